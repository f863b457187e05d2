#pragma once
// Complex numbers: the Komplex record (two real6, 12 bytes as stored in the
// data files), the guarded arithmetic that every numeric command uses, and the
// text forms in which complex numbers are shown and typed.
//
// Guarded operations never stop a computation: on overflow or a division by
// (almost) zero they return a substitute value, count the event in the
// arithmetic error counter and keep a description in the last error text.
// Callers reset the counter before a calculation and look at it afterwards.
//
// The imaginary unit is written "j".
#include <array>
#include <cstdint>

#include "support/pstring.h"
#include "support/real6.h"

namespace zw {

struct Komplex {
  real6 re;
  real6 im;
};
static_assert(sizeof(Komplex) == 12, "Komplex is stored as two real6");

inline constexpr Komplex kCNull{};
inline constexpr Komplex kCEins{real6::fromBytes({0x81, 0, 0, 0, 0, 0}), {}};
inline constexpr Komplex kCMinusEins{real6::fromBytes({0x81, 0, 0, 0, 0, 0x80}), {}};

inline constexpr long double GROSS = 1e34L;      // BETRAGQUAD's result on overflow
inline constexpr long double KLEIN = 1e-34L;     // smallest magnitude taken as non-zero
inline constexpr long double GRENZE = 1e17L;     // largest component BETRAGQUAD and CMUL accept
inline constexpr long double EPSGRENZE = 1e-17L; // smallest difference taken as non-zero
inline constexpr long double kNegligibleImag = 1e-6L;  // coefficient texts drop smaller imaginary parts

// ---- error signalling ----
// The counter stops at 65535 instead of wrapping back to "no error".
std::uint16_t& arithErrorCount();
PString& arithErrorText();
// Message (cut to 80) + " " + operand text [+ " " + second operand text]
// becomes the last error text; the counter goes up.
void signalArithError(const PString& message, const Komplex& a);
void signalArithError(const PString& message, const Komplex& a, const Komplex& b);
// Without operands: counts and shows the message in the status bar at once;
// the last error text stays as it is.
void signalArithError(const PString& message);

// ---- arithmetic (computed in long double, rounded to real6 on return) ----
Komplex CADD(const Komplex& a, const Komplex& b);
Komplex CSUB(const Komplex& a, const Komplex& b);
void CADDTO(Komplex& a, const Komplex& b);    // a += b
void CSUBFROM(Komplex& a, const Komplex& b);  // a -= b
Komplex CNEG(const Komplex& a);
Komplex CKONJ(const Komplex& a);
Komplex CSKAL(const Komplex& a, long double r);  // (re*r, im*r)
Komplex CDIVR(const Komplex& a, long double r);  // (re/r, im/r), no zero check
// Replaces a component beyond +-GRENZE by +-GRENZE; true when one was.
bool CBEGRENZ(Komplex& a);
Komplex CMUL(const Komplex& a, const Komplex& b);  // clamped operands, signalled
Komplex CKEHR(const Komplex& a);                   // 1/a; below KLEIN divides by KLEIN
Komplex CDIV(const Komplex& a, const Komplex& b);  // 0 for a zero divisor
long double BETRAGQUAD(const Komplex& a);          // GROSS for components >= GRENZE
long double CBETRAG(const Komplex& a);
long double CVEKTNORM(int n, const Komplex* v);    // sqrt of the sum of BETRAGQUAD
long double CARG(const Komplex& a);                // radians; +-pi/2 for re = 0
long double CARGGRAD(const Komplex& a);            // degrees
Komplex CPOLAR(long double r, long double phi);
Komplex CPOLARGRAD(long double r, long double phiDegrees);
Komplex CWURZEL(const Komplex& a);
// The k-th (from 0) of the n n-th roots of a.
Komplex CNWURZEL(int k, int n, const Komplex& a);
bool CGLEICH(const Komplex& a, const Komplex& b);  // both parts exactly equal
inline bool CISTNULL(const Komplex& a) { return CGLEICH(a, kCNull); }
inline bool CNICHTNULL(const Komplex& a) { return !CGLEICH(a, kCNull); }
bool CKONJGLEICH(const Komplex& a, const Komplex& b);  // b is exactly the conjugate of a
bool CFASTKONJ(const Komplex& a, const Komplex& b);    // relative distance below 0.001
long double RRELABST(long double x, long double y);
long double CRELABST(const Komplex& a, const Komplex& b);
// Roots of x^2 + p x + q, negated as the factor form stores them:
// h + s and h - s with h = p/2, s = CWURZEL(h*h - q).
void CQUADWURZELN(const Komplex& p, const Komplex& q, Komplex& x1, Komplex& x2);

// The argument that the polar text forms show, in [-pi, pi): a negative
// real number shows the angle -pi (-180 degrees).
long double displayArgument(const Komplex& a);

// ---- text forms ----
// 1 "re+j*im", 2 "(re+j*im)", 3 "a*e^jphi°", 4 "(a*e^jb)", 5 "[re/im]".
inline constexpr int kKomplexFormCount = 5;
struct KomplexSettings {
  std::uint8_t form = 2;      // the display form in force
  std::uint8_t noParens = 0;  // suppresses the parentheses of form 2
};
KomplexSettings& komplexSettings();

PString komplexFormName(int form);  // empty outside 1..5

// All texts are cut to 80 characters; real parts come from the standard
// number conversion with the user's digit settings.
PString komplexToStr(const Komplex& a);                  // display form in force
PString komplexToStrForm(int form, const Komplex& a);    // explicit form 1..5
PString komplexToStrPlain(const Komplex& a);             // form 2 without parentheses
PString komplexToStrOrEmpty(const Komplex& a);           // empty for zero
PString komplexCoefText(const Komplex& a);               // a coefficient inside a sum
PString komplexEditText(int digits, const Komplex& a);   // for input fields: 3+j-4
// Reads an input field.  Besides the edit form (3+j-4, j, j2, 7, (3+j-4))
// it reads back what every display form writes: 3-j4, (3-j4),
// 5*e^j53.13°, (5*e^j0.9273) and [3/4]; an angle outside brackets is in
// degrees even without "°".  False, with `a` unchanged, when a part is no
// number or the value lies beyond the stored range, when the text (without
// its outer blanks) is longer than 40 characters, and when the imaginary
// part after "j" is longer than 20.
inline constexpr std::size_t kKomplexTextMax = 40;
inline constexpr std::size_t kKomplexImagTextMax = 20;
bool strToKomplex(const PString& text, Komplex& a);

// ---- the "Darstellung" choice ----
// The list "C-Darstellung" offers forms 1..4 (form 5 is reached only through
// coefficient texts and explicit calls).
inline constexpr const char* kKomplexFormListTitle = "C-Darstellung";
std::array<PString, 4> komplexFormChoices();
// Entry (0-based) to preselect: the form in force, the first for form 5.
int komplexFormChoiceIndex();
// Makes the chosen entry the display form; false (nothing changed) for an
// index outside the list.
bool chooseKomplexForm(int index);

}  // namespace zw
