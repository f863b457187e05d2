/*
 * Maps chain links to and from fixed 40-byte records, reads and writes the chain file record by
 * record, and sums a chain into its closing dimension. Reading and writing both stop at
 * kMaxChainLinks, so extra links in memory or on disk are dropped.
 */
#include "tables/masskette.h"

#include <algorithm>
#include <cmath>

#include "support/files.h"
#include "support/real6.h"

namespace zw {

std::array<std::uint8_t, kChainRecordSize> encodeChainLink(const ChainLink& link) {
  std::array<std::uint8_t, kChainRecordSize> r{};
  link.name.toField(r.data());
  r[21] = link.subtracts ? 1 : 0;
  real6(link.nominal).toBytes(r.data() + 22);
  real6(link.upper).toBytes(r.data() + 28);
  real6(link.lower).toBytes(r.data() + 34);
  return r;
}

ChainLink decodeChainLink(const std::uint8_t* r) {
  ChainLink link;
  link.name = PStr<20>::fromField(r);
  link.subtracts = r[21] != 0;
  link.nominal = real6::unpack(r + 22);
  link.upper = real6::unpack(r + 28);
  link.lower = real6::unpack(r + 34);
  return link;
}

bool readChain(const std::string& path, std::vector<ChainLink>& links) {
  links.clear();
  const RecordFile file(diskPath(path), kChainRecordSize);
  if (!fileExists(file.path())) return true;
  const int count = std::min<int>(file.count(), kMaxChainLinks);
  std::array<std::uint8_t, kChainRecordSize> record{};
  for (int k = 0; k < count; ++k) {
    if (!file.read(k, record.data())) {
      // A failed read empties links, so a caller never gets part of a chain.
      links.clear();
      return false;
    }
    links.push_back(decodeChainLink(record.data()));
  }
  return true;
}

bool writeChain(const std::string& path, const std::vector<ChainLink>& links) {
  std::string bytes;
  for (std::size_t k = 0; k < links.size() && k < kMaxChainLinks; ++k) {
    const auto r = encodeChainLink(links[k]);
    bytes.append(reinterpret_cast<const char*>(r.data()), r.size());
  }
  return writeFileAtomically(diskPath(path), bytes);
}

ClosingDimension closingDimension(const std::vector<ChainLink>& links) {
  ClosingDimension c;
  long double squares = 0;
  for (const ChainLink& l : links) {
    // Deviations are ordered first: upper -0.2 and lower +0.1 act as hi 0.1 and lo -0.2.
    const long double hi = std::max(l.upper, l.lower), lo = std::min(l.upper, l.lower);
    const long double sign = l.subtracts ? -1 : 1;
    c.nominal += sign * l.nominal;
    // A subtracted link is smallest when it is largest.
    c.maximum += sign * l.nominal + (l.subtracts ? -lo : hi);
    c.minimum += sign * l.nominal + (l.subtracts ? -hi : lo);
    // Example: a link of 10 with deviations +0.2 and -0.1 adds 10.05; a subtracted one takes 10.05
    // off.
    c.centre += sign * (l.nominal + (hi + lo) / 2);
    c.tolerance += hi - lo;
    // Tolerances 0.3 and 0.4 give tolerance 0.7 and statistical tolerance sqrt(0.09 + 0.16) = 0.5.
    squares += (hi - lo) * (hi - lo);
  }
  c.upper = c.maximum - c.nominal;
  c.lower = c.minimum - c.nominal;
  c.statisticalTolerance = std::sqrt(squares);
  return c;
}

}  // namespace zw
