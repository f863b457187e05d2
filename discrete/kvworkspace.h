#pragma once
// The KV workspace: the record buffer, the record shown as "DS=" and the
// record count, with the file steps of the area's commands.  The dialogs
// (record number, the 16 values, the name) belong to the area; the page is
// computed from the buffer whenever it is painted, so table, map and terms
// always show the same data.
#include <string>
#include <utility>

#include "discrete/kvpage.h"
#include "discrete/kvrecord.h"

namespace zw {

class KvWorkspace {
 public:
  explicit KvWorkspace(std::string path = kKvFile) : path_(std::move(path)) {}

  const KvRecord& buffer() const { return buffer_; }
  KvRecord& buffer() { return buffer_; }
  int currentRecord() const { return currentRecord_; }
  int recordCount() const { return recordCount_; }
  const std::string& path() const { return path_; }

  // Entering the area: refreshes the count and loads the current record.
  // Not ok: the input is to run on the buffer as it is (a missing file is the
  // first start and needs no message).
  KvLoadResult enter();
  // Loads record `number` (the last one when beyond) and makes the record
  // read the current one.  A failure leaves buffer and current record.
  KvLoadResult load(int number);
  // Writes the buffer at `number` (appending when beyond the count), makes
  // the written record the current one and refreshes the count.
  KvSaveResult save(int number);
  // Writes the buffer at the current record: the end of a completed input.
  KvSaveResult saveCurrent() { return save(currentRecord_); }
  // "Daten neu": all 289 bytes zero.
  void clear() { buffer_ = KvRecord{}; }

  KvPage page() const { return kvPage(currentRecord_, buffer_); }

 private:
  std::string path_;
  KvRecord buffer_;
  int currentRecord_ = 0;
  int recordCount_ = 0;
};

}  // namespace zw
