#pragma once
// Rational functions N(x)/D(x): the stored records of "DATEN\RRFK.DAT" and
// "DATEN\CRFK.DAT", the partial fraction decomposition, its check by
// recombination and its text.
#include <array>
#include <complex>
#include <cstdint>

#include "numeric/polynom.h"
#include "support/pstring.h"
#include "support/recordstore.h"

namespace zw {

inline constexpr const char* kRRfkFile = "DATEN\\RRFK.DAT";
inline constexpr const char* kCRfkFile = "DATEN\\CRFK.DAT";

// A real rational function: numerator, then denominator.
struct RRfkSatz {
  RPol zaehler;
  RPol nenner;
};
static_assert(sizeof(RRfkSatz) == 256 && offsetof(RRfkSatz, nenner) == 128, "RRFK.DAT records are 256 bytes");

// A complex rational function (coefficient form).
struct CRfkSatz {
  CPol zaehler;
  CPol nenner;
};
static_assert(sizeof(CRfkSatz) == 508 && offsetof(CRfkSatz, nenner) == 254, "CRFK.DAT records are 508 bytes");

// A damaged record: degree words beyond 20 are read as 20.
void normaliseRecord(RRfkSatz& s);
void normaliseRecord(CRfkSatz& s);

// The partial fraction record.  Entry i (0..last) stands for c_i * x^power_i
// (order 0) or c_i / (x + a_i)^order_i (order >= 1, power byte 1).  The
// polynomial entries come first (powers 0, 1, ...), then the fractions pole
// by pole, orders k, k - 1, ..., 1.
#pragma pack(push, 1)
struct PartialBruch {
  std::array<Komplex, kPolyCoefficients> c{};
  std::array<std::uint8_t, kPolyCoefficients> potenz{};
  std::uint8_t letzter = 0;
  std::array<Komplex, kPolyCoefficients> a{};
  std::array<std::uint8_t, kPolyCoefficients> ordnung{};
  std::uint8_t letzter2 = 0;
};
#pragma pack(pop)
static_assert(sizeof(PartialBruch) == 548 && offsetof(PartialBruch, a) == 274 &&
                  offsetof(PartialBruch, ordnung) == 526,
              "the partial fraction record is 548 bytes");

struct PartialBruchErgebnis {
  PartialBruch pb;
  int eintraege = 0;  // entries in use (last index + 1)
  bool ok = false;    // false: a zero denominator, or more entries than the record holds
};

// Groups the factor form's entries into distinct poles (relative distance
// below 1e-6 to a group's first member).
struct Pol {
  Komplex a;  // the pole is -a
  int vielfachheit = 1;
};
std::vector<Pol> gruppierePole(const FaktPol& nennerFaktor, long double toleranz = 1e-6L);

// N/D with D = nennerFaktor (its expanded form being d).  The coefficient of
// order k - s at a pole u of multiplicity k is the s-th Taylor coefficient of
// R/Q at u (R the remainder, Q the denominator without that pole).
PartialBruchErgebnis partialBruchZerlegung(const CPol& n, const CPol& d, const FaktPol& nennerFaktor);

// The decomposition over one denominator (the product of (x + a_i) over the
// fraction entries, the factor form's leading factor left out).
void rekombiniere(const PartialBruch& pb, CPol& zaehler, CPol& nenner);

// The value of the decomposition at x (in extended precision).
std::complex<long double> partialBruchWert(const PartialBruch& pb, std::complex<long double> x);

// "PB-Funktion:": the entries in order, joined by " + " unless the next
// entry starts with "-".
TextPieces partialBruchPieces(const PartialBruch& pb, const PString& var = "x");

// N(x)/D(x) by Horner; 0 when D(x) is exactly 0.
long double rrfkWert(const RRfkSatz& f, long double x);

using RRfkDatei = RecordStore<RRfkSatz>;
using CRfkDatei = RecordStore<CRfkSatz>;

}  // namespace zw
