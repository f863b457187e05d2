#pragma once
// A data file of fixed-size records of one type ("DATEN\RPOL2.DAT", the
// matrix, function and data-set files): record numbers from 0, the count is
// the file size in whole records and is held in a byte, so at most 255
// records are addressable.  Every write replaces the file whole through
// writeFileAtomically, so a failure leaves the old data.
//
// A record type may define `void normaliseRecord(Record&)` (found by
// argument-dependent lookup) to bring a damaged record read from the file
// back into range, e.g. a degree word beyond the largest degree.
#include <algorithm>
#include <string>
#include <type_traits>

#include "support/files.h"
#include "support/messages.h"

namespace zw {

inline constexpr int kMaxStoredRecords = 255;

template <class Record>
class RecordStore {
  static_assert(std::is_trivially_copyable_v<Record>, "records are stored as their bytes");

 public:
  explicit RecordStore(std::string storedPath) : path_(std::move(storedPath)) {}

  const std::string& path() const { return path_; }  // as stored: "DATEN\RPOL2.DAT"

  // Whole records, at most 255; a missing or unreadable file counts as empty.
  int count() const { return file().count(); }

  // Record i for i < count.  Otherwise the record comes back zeroed, the
  // file error "Falscher Index" is shown, and the result is false.
  bool read(int i, Record& record) const {
    record = Record{};
    if (i < 0 || i >= count() || !file().read(i, &record)) {
      record = Record{};
      fileError(PString(path_), 2);
      return false;
    }
    if constexpr (requires { normaliseRecord(record); }) normaliseRecord(record);
    return true;
  }

  // i < count replaces record i, i == count appends (creating the file and
  // its folder); anything else, and an append beyond record 255, is refused.
  bool write(int i, const Record& record) {
    if (i < 0 || i > count() || i >= kMaxStoredRecords) return false;
    return file().write(i, &record);
  }

  // Removes record i; the records after it move up by one.
  bool remove(int i) {
    if (i < 0 || i >= count()) return false;
    return file().remove(i);
  }

 private:
  RecordFile file() const { return RecordFile(path_, sizeof(Record), kMaxStoredRecords); }

  std::string path_;
};

}  // namespace zw
