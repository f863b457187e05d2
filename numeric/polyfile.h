#pragma once
// The polynomial files: typed files of fixed-size records in "DATEN\",
// record numbers from 0.  The record count is the file size in whole records
// and is held in a byte, so at most 255 records are addressable.
//
//   "DATEN\RPOL2.DAT"  256 bytes: the real zero list as last computed, then
//                      the RPol coefficients
//   "DATEN\CPOL.DAT"   508 bytes: the factor form as last computed, then the
//                      CPol coefficients
#include <string>

#include "numeric/polynom.h"

namespace zw {

inline constexpr const char* kRPolFile = "DATEN\\RPOL2.DAT";
inline constexpr const char* kCPolFile = "DATEN\\CPOL.DAT";
inline constexpr int kMaxPolyRecords = 255;

struct RPolSatz {
  RNullstellen nullstellen;
  RPol koeff;
};
static_assert(sizeof(RPolSatz) == 256 && offsetof(RPolSatz, koeff) == 128, "RPOL2.DAT records are 256 bytes");

struct CPolSatz {
  FaktPol faktor;
  CPol koeff;
};
static_assert(sizeof(CPolSatz) == 508 && offsetof(CPolSatz, koeff) == 254, "CPOL.DAT records are 508 bytes");

// One polynomial file.  A file that is missing or cannot be read counts as
// empty; a trailing partial record is not counted.  Every write replaces the
// file whole (temporary file and rename), so a failure leaves the old data.
template <class Satz>
class PolyDatei {
 public:
  explicit PolyDatei(std::string storedPath) : path_(std::move(storedPath)) {}

  const std::string& path() const { return path_; }  // as stored: "DATEN\RPOL2.DAT"
  // Whole records, at most 255.
  int count() const;
  // Record i for i < count.  Otherwise both halves come back as zero
  // records, "not found" is reported, and the result is false.  A degree word
  // beyond 20 (a damaged record) is read as 20.
  bool read(int i, Satz& satz) const;
  // i < count replaces record i, i == count appends (creating the file and
  // its folder); anything else, and an append beyond record 255, is refused.
  bool write(int i, const Satz& satz);
  // Removes record i; the records after it move up by one.
  bool remove(int i);

 private:
  std::string path_;
};

using RPolDatei = PolyDatei<RPolSatz>;
using CPolDatei = PolyDatei<CPolSatz>;

}  // namespace zw
