/*
 * Reads, writes and removes the fixed-size records of a matrix file by index, opening a new
 * RecordFile for each call. Reads and writes check the index against the record count, which is
 * clamped to kMaxMatrixRecords, and refuse any record whose rows, columns or vector entries exceed
 * 20, so callers never get dimensions beyond the fixed arrays.
 */
#include "numeric/matrixfile.h"

#include <algorithm>

#include "support/files.h"
#include "support/messages.h"

namespace zw {
namespace {
// Only upper bounds are tested, because the stored counts are unsigned bytes and cannot be
// negative.
bool dimensionsFit(const MatrixFileRecord& r) {
  return r.matrix.zei <= kMaxMatrixDim && r.matrix.spa <= kMaxMatrixDim && r.vektor.n <= kMaxMatrixDim;
}
}  // namespace

MatrixFileRecord fileRecordWithoutVector(const MatrixRecord& m) {
  MatrixFileRecord r;
  r.matrix = m;
  r.vektor.n = m.spa;
  return r;
}

int MatrixFile::count() const {
  return std::min(RecordFile(path_, sizeof(MatrixFileRecord)).count(), kMaxMatrixRecords);
}

bool MatrixFile::read(int i, MatrixFileRecord& record, PString& error) const {
  record = MatrixFileRecord{};
  error.clear();
  if (i < 0 || i >= count() || !RecordFile(path_, sizeof(MatrixFileRecord)).read(i, &record)) {
    record = MatrixFileRecord{};
    error = fileMessage(PString(path_), 2);
    return false;
  }
  if (!dimensionsFit(record)) {
    record = MatrixFileRecord{};
    error = fileMessage(PString(path_), 0) + " : Dimensionsfehler";
    return false;
  }
  return true;
}

bool MatrixFile::write(int i, const MatrixFileRecord& record) {
  // i == count appends a record; the kMaxMatrixRecords test stops that append once the file
  // already holds 255 records.
  if (i < 0 || i > count() || i >= kMaxMatrixRecords || !dimensionsFit(record)) return false;
  return RecordFile(path_, sizeof(MatrixFileRecord)).write(i, &record);
}

bool MatrixFile::remove(int i) {
  if (i < 0 || i >= count()) return false;
  return RecordFile(path_, sizeof(MatrixFileRecord)).remove(i);
}

}  // namespace zw
