/*
 * Converts KV records to and from their 289 stored bytes, checks and parses the 16 values, and
 * reads and writes single records of the record file. Loading checks the file, the count and the
 * values before anything reaches the caller's record. Saving keeps the record number between 0 and
 * one past the end, and counts the file again after the write.
 */
#include "discrete/kvrecord.h"

#include <algorithm>
#include <cstring>

#include "support/files.h"
#include "support/messages.h"
#include "support/numtext.h"

namespace zw {

std::string kvRecordBytes(const KvRecord& record) {
  std::string bytes(sizeof(KvRecord), '\0');
  bytes[0] = static_cast<char>(record.unused);
  // All 32 value bytes are copied, the unused ones after combination 15 included.
  std::memcpy(bytes.data() + offsetof(KvRecord, values), record.values.data(), record.values.size());
  record.name.toField(reinterpret_cast<std::uint8_t*>(bytes.data() + offsetof(KvRecord, name)));
  return bytes;
}

std::optional<KvRecord> kvRecordFromBytes(std::string_view bytes) {
  // Any other length, a partial record included, gives no record. A buffer of sizeof(KvRecord)
  // always gives one, and the dereference in loadKvRecord relies on that.
  if (bytes.size() != sizeof(KvRecord)) return std::nullopt;
  KvRecord record;
  record.unused = static_cast<std::uint8_t>(bytes[0]);
  std::memcpy(record.values.data(), bytes.data() + offsetof(KvRecord, values), record.values.size());
  record.name = PString::fromField(reinterpret_cast<const std::uint8_t*>(bytes.data() + offsetof(KvRecord, name)));
  return record;
}

std::optional<int> firstInvalidKvValue(const KvRecord& record) {
  for (int n = 0; n < kKvCombinations; ++n)
    if (record.values[static_cast<std::size_t>(n)] > kKvDontCare) return n;
  return std::nullopt;
}

PString kvCombinationLabel(int n) {
  static constexpr char kUpper[] = "ABCD", kLower[] = "abcd";
  PString label;
  // Bit 3 gives the first letter: n = 9 (1001) gives A, b, c, D, so "AbcD".
  for (int i = 0; i < 4; ++i) label += ((n >> (3 - i)) & 1) ? kUpper[i] : kLower[i];
  return label;
}

PString kvCombinationDigits(int n) {
  PString digits;
  for (int bit = 3; bit >= 0; --bit) digits += ((n >> bit) & 1) ? '1' : '0';
  return digits;
}

std::optional<std::uint8_t> kvFieldValue(std::string_view text) {
  // Compared before trimming, so only the bare lowercase x is a don't care; " x" and "X" fall
  // through and fail as non-digits.
  if (text == "x") return kKvDontCare;
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    // Capping at 1000 keeps a long digit string from overflowing int; any capped value is above 2
    // and refused below.
    value = std::min(value * 10 + (c - '0'), 1000);  // anything that large is out of range anyway
  }
  // A minus sign passes only on zero: "-0" gives 0 and "-1" is refused, while "+2" gives 2.
  if (negative && value != 0) return std::nullopt;
  if (value > kKvDontCare) return std::nullopt;
  return static_cast<std::uint8_t>(value);
}

PString kvFieldText(std::uint8_t value) { return intToStr(value); }

std::optional<int> applyKvFields(const std::array<std::string, kKvCombinations>& texts, KvRecord& record) {
  // Parsed into a local array first, so the record is touched only after all 16 fields have
  // passed.
  std::array<std::uint8_t, kKvCombinations> values{};
  for (int n = 0; n < kKvCombinations; ++n) {
    const auto v = kvFieldValue(texts[static_cast<std::size_t>(n)]);
    if (!v) return n;
    values[static_cast<std::size_t>(n)] = *v;
  }
  std::copy(values.begin(), values.end(), record.values.begin());
  return std::nullopt;
}

int kvRecordCount(const std::string& path) {
  return std::min(RecordFile(path, sizeof(KvRecord)).count(), kMaxKvRecords);
}

KvLoadResult loadKvRecord(int number, KvRecord& record, const std::string& path) {
  KvLoadResult result;
  const PString fileName(path);
  if (!fileExists(path)) {
    result.message = fileMessage(fileName, 1);
    return result;
  }
  const int count = kvRecordCount(path);
  if (count == 0) {
    result.status = KvLoadStatus::noRecord;
    result.message = fileMessage(fileName, 2);
    return result;
  }
  // A negative number also reads the last record: with count 5, number 9 and number -1 both give k
  // = 4.
  const int k = number >= 0 && number < count ? number : count - 1;
  std::string bytes(sizeof(KvRecord), '\0');
  if (!RecordFile(path, sizeof(KvRecord)).read(k, bytes.data())) {
    result.message = fileMessage(fileName, 1);
    return result;
  }
  // bytes has exactly the record size, so the optional is always engaged.
  const KvRecord read = *kvRecordFromBytes(bytes);
  if (const auto bad = firstInvalidKvValue(read)) {
    result.status = KvLoadStatus::invalidValue;
    result.record = k;
    result.message = "Datei " + fileName + " : Datensatz " + intToStr(k) + ", " + kvCombinationLabel(*bad) +
                     ": ungültiger Wert " + intToStr(read.values[static_cast<std::size_t>(*bad)]);
    return result;
  }
  record = read;
  result.status = KvLoadStatus::ok;
  result.record = k;
  return result;
}

KvSaveResult saveKvRecord(int number, const KvRecord& record, const std::string& path) {
  KvSaveResult result;
  const PString fileName(path);
  const bool existed = fileExists(path);
  const int count = kvRecordCount(path);
  // An append goes at most one past the end: count 3 and number 7 give k = 3, and a negative
  // number gives 0. With 255 records k becomes 255 and the write is refused.
  const int k = std::clamp(number, 0, count);
  result.count = count;
  if (k >= kMaxKvRecords) {
    result.message = fileMessage(fileName, 2);
    return result;
  }
  const std::string bytes = kvRecordBytes(record);
  if (!RecordFile(path, sizeof(KvRecord)).write(k, bytes.data())) {
    result.message = fileMessage(fileName, existed ? 1 : 4);
    return result;
  }
  result.ok = true;
  result.record = k;
  // Counted again after the write, so an append shows in the count.
  result.count = kvRecordCount(path);
  return result;
}

}  // namespace zw
