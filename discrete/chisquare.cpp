/*
 * Computes Pearson's statistic and loads and saves chi-square data sets kept as pairs of
 * fixed-size records. Loading first checks that set k exists, then checks the stored count and the
 * value ranges before it hands the data back. Saving reads the whole file, patches the pair of
 * records in memory, creates the folder the path names, and writes everything back in one atomic
 * write.
 */
#include "discrete/chisquare.h"

#include <cmath>
#include <cstring>

#include "support/files.h"
#include "support/messages.h"
#include "support/numtext.h"

namespace zw {

namespace {

constexpr std::size_t kRecordSize = sizeof(ChiSquareRecord);

RecordFile chiFile(const std::string& path) { return RecordFile(path, kRecordSize, 2 * kMaxChiSets); }

// Returns everything before the last slash or backslash, for example "DATEN" for
// "DATEN\\chiquad.dat", and an empty string for a bare file name.
std::string folderOf(const std::string& storedPath) {
  const std::size_t cut = storedPath.find_last_of("\\/");
  return cut == std::string::npos ? std::string() : storedPath.substr(0, cut);
}

}  // namespace

std::optional<long double> chiSquare(const ChiSquareData& d) {
  if (d.n < 1) return std::nullopt;
  long double total = 0;
  for (int i = 1; i <= d.n; ++i) {
    if (d.sample(i) < 0 || d.probability(i) < 0) return std::nullopt;
    total += d.sample(i);
  }
  // Every entry is already known to be non-negative here, so a total of zero means no sample was
  // observed.
  if (total <= 0) return std::nullopt;
  long double chi = 0;
  for (int i = 1; i <= d.n; ++i) {
    const long double expected = total * d.probability(i);
    const long double observed = d.sample(i);
    if (expected == 0) {
      if (observed != 0) return std::nullopt;
      continue;
    }
    chi += (observed - expected) * (observed - expected) / expected;
  }
  return chi;
}

int chiSquareSetCount(const std::string& path) { return chiFile(path).count() / 2; }

ChiSquareLoad loadChiSquare(int k, const std::string& path) {
  ChiSquareLoad result;
  const RecordFile file = chiFile(path);
  // A missing file returns neither data nor a message. A k out of range or a failed read does give
  // a message.
  if (!fileExists(path)) return result;
  ChiSquareData d;
  if (k < 0 || k >= file.count() / 2 || !file.read(2 * k, &d.stichproben) ||
      !file.read(2 * k + 1, &d.wahrscheinlichkeit)) {
    result.message = fileMessage(PString(path), 2);
    return result;
  }
  const long double stored = d.stichproben.slots[kChiCountSlot];
  // The count is stored as a real and rounded before the range test. For example, 59.9999 becomes
  // 60 and passes, while 60.6 becomes 61 and is refused.
  const long double rounded = std::nearbyint(stored);
  bool valid = rounded >= kMinChiValues && rounded <= kMaxChiValues;
  if (valid) {
    d.n = static_cast<int>(rounded);
    for (int i = 1; i <= d.n; ++i)
      if (d.sample(i) < 0 || d.probability(i) < 0 || d.probability(i) > 1) valid = false;
  }
  if (!valid) {
    result.message = "Datei " + PString(path) + " : Datensatz " + intToStr(k) + " ist beschädigt";
    return result;
  }
  result.data = d;
  return result;
}

bool saveChiSquare(int k, const ChiSquareData& d, const std::string& path) {
  const int sets = chiSquareSetCount(path);
  // k may equal the current count, which appends a set. Anything larger would leave a gap of
  // unwritten sets.
  if (k < 0 || k > sets || k >= kMaxChiSets) return false;
  std::string bytes;
  if (fileExists(path) && !readWholeFile(diskPath(path), bytes)) return false;
  // A torn last record (a file cut short) is dropped with the append.
  const std::size_t whole = static_cast<std::size_t>(sets) * 2 * kRecordSize;
  const std::size_t at = static_cast<std::size_t>(k) * 2 * kRecordSize;
  if (at == whole) bytes.resize(whole + 2 * kRecordSize);
  ChiSquareRecord samples = d.stichproben;
  // The count goes into a copy, so the caller's record stays as it was.
  samples.slots[kChiCountSlot] = static_cast<long double>(d.n);
  std::memcpy(bytes.data() + at, &samples, kRecordSize);
  std::memcpy(bytes.data() + at + kRecordSize, &d.wahrscheinlichkeit, kRecordSize);
  const std::string folder = folderOf(path);
  if (!folder.empty() && !ensureFolder(folder)) return false;
  return writeFileAtomically(path, bytes);
}

}  // namespace zw
