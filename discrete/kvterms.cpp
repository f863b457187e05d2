#include "discrete/kvterms.h"

#include <bit>

namespace zw {

std::uint16_t kvTermCells(const KvTerm& term) {
  std::uint16_t cells = 0;
  for (int n = 0; n < kKvCombinations; ++n)
    if ((n & term.mask) == (term.minterm & term.mask)) cells = static_cast<std::uint16_t>(cells | (1u << n));
  return cells;
}

int kvTermLiterals(const KvTerm& term) { return std::popcount(static_cast<unsigned>(term.mask & 15u)); }

KvTermList kvInitialTerms(const KvRecord& record) {
  KvTermList terms;
  for (int n = 0; n < kKvCombinations; ++n) {
    const std::uint8_t v = record.values[static_cast<std::size_t>(n)];
    if (v == kKvTrue || v == kKvDontCare) terms.push_back({15, static_cast<std::uint8_t>(n), v});
  }
  return terms;
}

bool kvMergeStep(KvTermList& terms) {
  for (std::size_t a = 0; a + 1 < terms.size(); ++a) {
    for (std::size_t b = a + 1; b < terms.size(); ++b) {
      if (terms[a].mask != terms[b].mask) continue;
      const unsigned differing = (terms[a].minterm ^ terms[b].minterm) & 15u;
      if (std::popcount(differing) != 1) continue;
      terms[a].mask = static_cast<std::uint8_t>(terms[a].mask & ~differing);
      terms.erase(terms.begin() + static_cast<std::ptrdiff_t>(b));
      return true;
    }
  }
  return false;
}

std::vector<KvTermList> kvMergeSequence(const KvRecord& record) {
  std::vector<KvTermList> lines{kvInitialTerms(record)};
  for (int step = 0; step < kKvMaxMergeSteps; ++step) {
    KvTermList next = lines.back();
    if (!kvMergeStep(next)) break;
    lines.push_back(std::move(next));
  }
  return lines;
}

PString kvTermText(const KvTerm& term) {
  static constexpr char kUpper[] = "ABCD", kLower[] = "abcd";
  PString text;
  for (int i = 0; i < 4; ++i) {
    const int bit = 3 - i;
    if ((term.mask >> bit) & 1) text += ((term.minterm >> bit) & 1) ? kUpper[i] : kLower[i];
  }
  return text;
}

PString kvTermListText(const KvTermList& terms) {
  PString text;
  for (std::size_t k = 0; k < terms.size(); ++k) {
    if (k > 0) text += " v ";
    text += kvTermText(terms[k]);
  }
  return text;
}

KvCell kvCellOf(int combination) {
  for (int r = 0; r < kKvMapSize; ++r)
    for (int c = 0; c < kKvMapSize; ++c)
      if (kKvLayout[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] == combination) return {r, c};
  return {};
}

KvGrid kvGrid(const KvRecord& record) {
  KvGrid grid{};
  for (int r = 0; r < kKvMapSize; ++r)
    for (int c = 0; c < kKvMapSize; ++c)
      grid[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] =
          record.values[kKvLayout[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]];
  return grid;
}

}  // namespace zw
