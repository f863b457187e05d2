/*
 * Keeps the buffer, the current record number and the count in step with the file by wrapping the
 * record load and save.
 */
#include "discrete/kvworkspace.h"

namespace zw {

KvLoadResult KvWorkspace::enter() {
  recordCount_ = kvRecordCount(path_);
  return load(currentRecord_);
}

KvLoadResult KvWorkspace::load(int number) {
  KvLoadResult result = loadKvRecord(number, buffer_, path_);
  if (result.ok()) currentRecord_ = result.record;
  return result;
}

KvSaveResult KvWorkspace::save(int number) {
  KvSaveResult result = saveKvRecord(number, buffer_, path_);
  if (result.ok) currentRecord_ = result.record;
  // Refreshed even when the write failed.
  recordCount_ = kvRecordCount(path_);
  return result;
}

}  // namespace zw
