#pragma once
// Real and complex polynomials of degree at most 20: the stored records, their
// arithmetic, long division, derivative, evaluation and text forms.  The
// root finder that turns a coefficient polynomial into its factor form is in
// numeric/rootfinder.h.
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
