#pragma once
// The KV data sets: Boolean functions of the four variables A, B, C, D, one
// fixed-size record each in "DATEN\kv-vekt.dat" (no header, record numbers
// from 0).  Combination number n (0..15) holds A, B, C, D in bits 3, 2, 1, 0.
//
//   offset  size  field
//        0     1  not used (0 in a new record; never read)
//        1    32  values: byte 1 + n is the value of combination n (0 false,
//                 1 true, 2 don't care); bytes 17..32 are not used
//       33   256  name: length-prefixed, at most 250 characters entered
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "support/pstring.h"

namespace zw {

inline constexpr const char* kKvFile = "DATEN\\kv-vekt.dat";
inline constexpr int kKvCombinations = 16;
// The record count is held in a byte.
inline constexpr int kMaxKvRecords = 255;
inline constexpr std::size_t kKvNameLimit = 250;  // characters the input accepts

inline constexpr std::uint8_t kKvFalse = 0;
inline constexpr std::uint8_t kKvTrue = 1;
inline constexpr std::uint8_t kKvDontCare = 2;

struct KvRecord {
  std::uint8_t unused = 0;
  std::array<std::uint8_t, 32> values{};  // values[n]: combination n, n < 16
  PString name;
};
static_assert(sizeof(KvRecord) == 289 && offsetof(KvRecord, values) == 1 && offsetof(KvRecord, name) == 33,
              "a kv-vekt.dat record is 289 bytes");

// The stored bytes of a record and back.  fromBytes needs exactly 289 bytes.
std::string kvRecordBytes(const KvRecord& record);
std::optional<KvRecord> kvRecordFromBytes(std::string_view bytes);

// The first combination (0..15) whose value is not 0, 1 or 2, if any.
std::optional<int> firstInvalidKvValue(const KvRecord& record);

// The row label of combination n: A/a, B/b, C/c, D/d for bits 3..0, capital
// when the bit is 1 (0 -> "abcd", 5 -> "aBcD", 15 -> "ABCD").
PString kvCombinationLabel(int n);
// The four binary digits of n, A first (5 -> "0101").
PString kvCombinationDigits(int n);

// One field of the KV input: exactly "x" is a don't care (2); otherwise a
// whole number 0..2 (blanks around it and a sign allowed).  "X" is refused.
std::optional<std::uint8_t> kvFieldValue(std::string_view text);
// The field text that shows a stored value: its decimal number.
PString kvFieldText(std::uint8_t value);
// Takes the 16 field texts into the record when every one of them is valid;
// otherwise the record stays as it was and the result is the first invalid
// field (0..15), so a cancelled retry never leaves half an input behind.
std::optional<int> applyKvFields(const std::array<std::string, kKvCombinations>& texts, KvRecord& record);

// Whole records in the file, at most 255; 0 when it is missing.  A trailing
// partial record (a file cut short) is not counted.
int kvRecordCount(const std::string& path = kKvFile);

enum class KvLoadStatus {
  ok,
  noFile,       // missing or unreadable: "Datei … konnte nicht geöffnet werden!"
  noRecord,     // the file holds no whole record: "Datei … : Falscher Index!"
  invalidValue  // a value other than 0, 1, 2: the record is refused
};

struct KvLoadResult {
  KvLoadStatus status = KvLoadStatus::noFile;
  int record = -1;  // the record that was read (the last one when the number lay beyond)
  PString message;  // empty when ok
  bool ok() const { return status == KvLoadStatus::ok; }
};

// Reads record `number`, or the last record when `number` is not below the
// record count.  Only a record that is whole and holds valid values replaces
// `record`; on any failure `record` and the file stay as they were.  The
// caller decides whether to show the message (on entering the workspace a
// missing file simply starts the input).
KvLoadResult loadKvRecord(int number, KvRecord& record, const std::string& path = kKvFile);

struct KvSaveResult {
  bool ok = false;
  int record = -1;  // where it was written: `number`, or the count when that lay beyond
  int count = 0;    // records in the file afterwards
  PString message;  // empty when ok
};

// Writes the record at `number`; a number beyond the count appends.  The
// file and its folder are created when missing; the file is replaced whole
// through the safe write, so a failure leaves the old records.  A 256th
// record is refused because the record count is held in a byte.
KvSaveResult saveKvRecord(int number, const KvRecord& record, const std::string& path = kKvFile);

}  // namespace zw
