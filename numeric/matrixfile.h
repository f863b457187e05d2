#pragma once
// The matrix files: typed files of 17 390-byte records in "DATEN\", record
// numbers from 0, the count held in a byte (at most 255 records).
//
//   "DATEN\ANAMATRIX.DAT"  real matrices
//   "DATEN\CMATRIX.DAT"    complex matrices
//
// A record is the matrix record, the vector record of the right-hand side,
// and a block of 124 bytes and a 16-bit word of settings, which are carried
// as they were read.  Every write replaces the file whole (temporary file and
// rename), so a failure leaves the old records as they were.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "numeric/matrixrecord.h"
#include "support/pstring.h"

namespace zw {

inline constexpr const char* kRMatrixFile = "DATEN\\ANAMATRIX.DAT";
inline constexpr const char* kCMatrixFile = "DATEN\\CMATRIX.DAT";
inline constexpr int kMaxMatrixRecords = 255;

struct MatrixFileRecord {
  MatrixRecord matrix;
  VektorRecord vektor;
  std::array<std::uint8_t, 124> settings{};
  std::array<std::uint8_t, 2> settingsWord{};
};
static_assert(sizeof(MatrixFileRecord) == 17390, "the matrix file record is stored as 17390 bytes");
static_assert(offsetof(MatrixFileRecord, vektor) == 16443 && offsetof(MatrixFileRecord, settings) == 17264 &&
              offsetof(MatrixFileRecord, settingsWord) == 17388);

// The record for saving a matrix without a right-hand side: an empty vector
// record whose count is the number of columns.
MatrixFileRecord fileRecordWithoutVector(const MatrixRecord& m);

class MatrixFile {
 public:
  explicit MatrixFile(std::string storedPath) : path_(std::move(storedPath)) {}

  const std::string& path() const { return path_; }  // as stored: "DATEN\ANAMATRIX.DAT"
  // Whole records, at most 255; a missing or unreadable file has none, and a
  // trailing partial record (a file cut short) is not counted.
  int count() const;
  // Record i.  False, with `record` zeroed and `error` set, when i is not a
  // record of the file ("Datei … : Falscher Index!") or the record's rows,
  // columns or entry count lie beyond 20 ("Datei … : Dimensionsfehler").
  bool read(int i, MatrixFileRecord& record, PString& error) const;
  // i < count replaces record i, i == count appends (creating the file and
  // its folder); anything else, a record with dimensions beyond 20, and an
  // append beyond record 255 are refused.
  bool write(int i, const MatrixFileRecord& record);
  bool remove(int i);

 private:
  std::string path_;
};

}  // namespace zw
