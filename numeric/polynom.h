#pragma once
// Real and complex polynomials of degree at most 20: the stored records, their
// arithmetic, long division, derivative, evaluation and text forms, and the
// complex root finder that turns a coefficient polynomial into its factor form
// (leading factor times linear factors).
//
// Coefficient i multiplies x^i; the degree word gives the highest index in
// use.  The zero polynomial has degree 0 and coefficient 0.  The records hold
// exactly the bytes of the data files (little-endian).
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "numeric/komplex.h"
#include "support/pstring.h"
#include "support/real6.h"

namespace zw {

inline constexpr int kMaxPolyDegree = 20;
inline constexpr int kPolyCoefficients = kMaxPolyDegree + 1;

static_assert(std::endian::native == std::endian::little,
              "the polynomial records are stored little-endian as they lie in memory");

// Real polynomial: 21 real6 coefficients (index 0 first), then the degree.
struct RPol {
  std::array<real6, kPolyCoefficients> a{};
  std::uint16_t grad = 0;
};
static_assert(sizeof(RPol) == 128 && offsetof(RPol, grad) == 126, "RPol is stored as 128 bytes");

// Complex polynomial: 21 Komplex coefficients, then the degree.
struct CPol {
  std::array<Komplex, kPolyCoefficients> a{};
  std::uint16_t grad = 0;
};
static_assert(sizeof(CPol) == 254 && offsetof(CPol, grad) == 252, "CPol is stored as 254 bytes");

// Factor form: a CPol read differently.  a[0] is the leading factor c,
// a[1..grad] are the values a_k; it stands for c * (x + a_1) * ... * (x + a_d),
// so the zeros are -a_k.
using FaktPol = CPol;

// Real zero list: an RPol read differently.  a[0] is the real leading factor,
// a[1..grad] the values a_k of the real zeros (zero = -a_k), sorted by a_k
// descending (zeros ascending).
using RNullstellen = RPol;

// The library constants.
inline const RPol kRPolNull{};
inline const RPol kRPolEins{{real6::fromBytes({0x81, 0, 0, 0, 0, 0})}, 0};
inline const CPol kCPolNull{};
inline const CPol kCPolEins{{kCEins}, 0};

// ---- complex polynomials ----
CPol PADD(const CPol& a, const CPol& b);  // trims exactly-zero top coefficients
CPol PSUB(const CPol& a, const CPol& b);
// Product; degree overflow beyond 20 is reported to the status bar, counted
// as an arithmetic error, and the product is cut at degree 20.
CPol PMUL(const CPol& a, const CPol& b);
CPol pskal(const Komplex& s, const CPol& a);  // every coefficient times s
CPol pneg(const CPol& a);
Komplex PWERT(const Komplex& z, const CPol& a);  // Horner from the top
CPol PABL(const CPol& a);                        // derivative
// Long division n = q * d + r.  The message is empty unless something went
// wrong ("POLDIV:Das Nennerpolnom ist 0 !", "POLDIV:Polynomgradfehler !",
// " POLDIV-Rundungsfehler! " ...); it is never signalled as an arithmetic error.
void POLDIV(const CPol& n, const CPol& d, CPol& q, CPol& r, PString& meldung);
// Division by (x - z): the quotient, and the remainder a_0 + z * q_0.
CPol PDEFL(const Komplex& z, const CPol& a, Komplex& rest);
void pauskl(CPol& a);             // strips exactly-zero top coefficients
int pnullwurzeln(CPol& a);        // removes zero roots, returns their number
void normpol(CPol& a);            // monic, unless the top coefficient is exactly 1
CPol faktpolToCPol(const FaktPol& f);  // expands c * (x + a_1) * ... into coefficients
RPol cpolToRPol(const CPol& a);        // real parts
CPol rpolToCPol(const RPol& a);        // imaginary parts 0

// ---- real polynomials ----
// Product; beyond degree 20 the message "RPMUL :Polynomüberlauf!" and the
// product is cut at degree 20 (no error count).
RPol RPMUL(const RPol& a, const RPol& b);
RPol rpadd(const RPol& a, const RPol& b);
RPol rpsub(const RPol& a, const RPol& b);
RPol rpneg(const RPol& a);
RPol rpskal(long double s, const RPol& a);  // a zero factor gives the zero polynomial
long double rpwert(long double x, const RPol& a);
RPol rpabl(const RPol& a);

// ---- root finding ----
inline constexpr long double kRootFinderTolerance = 1e-16L;  // the two pass-through tolerances

// The settings of one search.  `trace`: 0 quiet; >= 1 reports every zero
// (the answer to the report replaces it); 1 also shows the factor form;
// > 1 writes the polynomials to the protocol, > 2 also every remainder.
//
// The tolerance is relative to the size of the zeros.  The search runs on
// Q(y) = P(s*y) / (a_n * s^m): P divided by its top coefficient a_n, its
// exact zero roots removed (m zeros remain), and x = s*y with s the power of
// two nearest the middle modulus of the zeros.  A zero z is accepted when
// |Q(z/s)| <= betragmin, that is |P(z)| <= betragmin * |a_n| * s^m.  For
// zeros around magnitude 1 (s = 1) this is |P(z)/a_n| <= betragmin.  For
// larger zeros (s > 1) the Newton search itself goes on towards
// |P(z)/a_n| <= betragmin, where the stored format allows it, so that
// scaling costs no accuracy.
struct SuchParameter {
  std::uint8_t trace = 0;
  std::uint8_t schrittzmax = 100;     // Newton steps per root before a restart
  long double betragmin = 1e-6L;      // a zero is accepted when |Q| <= this (above)
  long double relfehler = kRootFinderTolerance;  // passed through, not consulted
  long double absfehler = kRootFinderTolerance;
};
// The user's settings: steps and tolerance from "ANALYPAR2.DAT".
SuchParameter suchParameter();

// Steps and |Q| are recorded per zero in the order the zeros were found
// (before sorting), for the zeros other than the exact zero roots.
struct Faktorisierung {
  FaktPol f;                                              // the factor form
  std::array<std::uint16_t, kPolyCoefficients> schritte{};  // Newton steps per zero (0: by formula)
  std::array<real6, kPolyCoefficients> betrag{};            // |Q| at each zero as stored
  // Every zero meets the tolerance (|Q| <= betragmin), and the zeros
  // multiplied out give the polynomial back (within 1e-3 of the sum of the
  // magnitudes of Q's coefficients): a zero found twice is no factorisation.
  bool ok = false;
  // Arithmetic errors of the factorisation (values beyond the guarded range,
  // a vanishing derivative): when not 0, the zeros cannot be trusted.  They
  // are also added to the arithmetic error counter.
  std::uint16_t fehler = 0;
  long double skala = 1;  // s of the search (x = s*y)
};

// One zero by Newton's method with restarts.  kind 0 searches on the
// deflated polynomial p, kind 1 refines on the undeflated one (without
// restarts: it must stay at the zero it polishes).  z is the
// start and comes back as the best point; |P(z)| is returned in betrag, the
// steps of the last round in schritte, the number of restarts in neustarts.
bool FAKTORP(SuchParameter& par, int art, int nr, Komplex& z, const CPol& pabl, const CPol& p,
             std::uint16_t& schritte, long double& betrag, int* neustarts = nullptr);
// All zeros by deflation on Q (see SuchParameter), scaled back to x and
// rounded to the stored format; the factor form is always complete in degree.
Faktorisierung faktorisierecpolynom(SuchParameter& par, const CPol& p);
// The same for a real polynomial; allesReell when it succeeded and every
// entry of the factor form has an exactly zero imaginary part.
Faktorisierung rnullstellen(SuchParameter& par, const RPol& p, bool& allesReell);

// After a user-level search: imaginary parts below 1e-6 of the real part
// become 0, and so do those of entries within 1e-6 of the origin; real
// parts below 1e-6 of the imaginary part become 0 as well.
void bereinigeFaktPol(FaktPol& f);
// The same for the factor form of a real polynomial, whose non-real zeros
// come in conjugate pairs: a zero within 1e-3 (relative) of the real axis
// without a near-conjugate partner is the real zero the search approached
// from the complex plane (acceptance at |P| <= 1e-6 can leave an imaginary
// part of 1e-7 on it), and becomes real.
void bereinigeRFaktPol(FaktPol& f);
// Entries 1..d by real part descending (zeros ascending).
void sortiereFaktPol(FaktPol& f);
// The real entries of a cleaned factor form, as a real zero list.
RNullstellen reelleNullstellen(const FaktPol& f);

// ---- text forms (variable names of at most 4 characters) ----
// Each text is its pieces joined (terms of a sum, factors of a product), cut
// at 255 characters; pages flow the pieces over lines instead.
using TextPieces = std::vector<PString>;
PString joinPieces(const TextPieces& pieces);

PString potenzSuffix(int n);  // "^n" for n >= 2
PString monomSuffix(int n);   // "", "*x", "*x^n"
// Main real form: +3*x^2-x+1
PString rpolToStr(const RPol& a, const PString& var = "x");
TextPieces rpolPieces(const RPol& a, const PString& var = "x");
// Inside rational functions: 3*x^2-1*x+ 1
PString rpolToStrRfk(const RPol& a, const PString& var = "x");
TextPieces rpolPiecesRfk(const RPol& a, const PString& var = "x");
// Complex coefficients from the top, by their coefficient texts.
PString cpolToStr(const CPol& a, const PString& var = "x");
TextPieces cpolPieces(const CPol& a, const PString& var = "x");
// Ascending powers in an explicit display form 1..5.
PString cpolToStrForm(int form, const CPol& a, const PString& var = "x");
TextPieces cpolPiecesForm(int form, const CPol& a, const PString& var = "x");
// Factor form: 2*(x+1)*(x+1); in an explicit form 2 *(x+1) *x.
PString faktpolToStr(const FaktPol& f, const PString& var = "x");
TextPieces faktpolPieces(const FaktPol& f, const PString& var = "x");
PString faktpolToStrForm(int form, const FaktPol& f, const PString& var = "x");
TextPieces faktpolPiecesForm(int form, const FaktPol& f, const PString& var = "x");

}  // namespace zw
