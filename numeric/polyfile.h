#pragma once
// The polynomial files: record stores (support/recordstore.h) in "DATEN\".
//
//   "DATEN\RPOL2.DAT"  256 bytes: the real zero list as last computed, then
//                      the RPol coefficients
//   "DATEN\CPOL.DAT"   508 bytes: the factor form as last computed, then the
//                      CPol coefficients
#include "numeric/polynom.h"
#include "support/recordstore.h"

namespace zw {

inline constexpr const char* kRPolFile = "DATEN\\RPOL2.DAT";
inline constexpr const char* kCPolFile = "DATEN\\CPOL.DAT";
inline constexpr int kMaxPolyRecords = kMaxStoredRecords;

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

// A damaged record read from the file: degree words beyond 20 are read as 20.
void normaliseRecord(RPolSatz& s);
void normaliseRecord(CPolSatz& s);

using RPolDatei = RecordStore<RPolSatz>;
using CPolDatei = RecordStore<CPolSatz>;

}  // namespace zw
