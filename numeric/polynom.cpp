#include "numeric/polynom.h"

#include <algorithm>
#include <cmath>
#include <complex>

#include "support/messages.h"
#include "support/numtext.h"

namespace zw {
namespace {

// A degree word from a file may hold anything; the arrays end at 20.
int deg(const CPol& a) { return std::min<int>(a.grad, kMaxPolyDegree); }
int deg(const RPol& a) { return std::min<int>(a.grad, kMaxPolyDegree); }

Komplex coef(const CPol& a, int i) { return i <= deg(a) ? a.a[i] : kCNull; }
long double coef(const RPol& a, int i) { return i <= deg(a) ? static_cast<long double>(a.a[i]) : 0.0L; }

// Clears the entries above the degree, so that a record never carries
// leftovers of a longer polynomial.
void clearAbove(CPol& a) { std::fill(a.a.begin() + deg(a) + 1, a.a.end(), kCNull); }

void trimReal(RPol& a) {
  while (a.grad > 0 && a.a[a.grad].isZero()) --a.grad;
}

// Complex arithmetic in extended precision for the evaluation loops, with the
// overflow guard of CMUL: a component beyond GRENZE is clamped and signalled,
// so that a wandering Newton iterate counts as an arithmetic error instead of
// overflowing the stored format.
struct CExt {
  long double re = 0, im = 0;
};
CExt ext(const Komplex& a) { return {a.re, a.im}; }
Komplex stored(const CExt& a) { return Komplex{a.re, a.im}; }

bool clampComponent(long double& x) {
  if (std::fabs(x) <= GRENZE) return false;
  x = x < 0 ? -GRENZE : GRENZE;
  return true;
}

CExt mulGuarded(CExt a, CExt b) {
  bool clamped = false;
  for (long double* part : {&a.re, &a.im, &b.re, &b.im}) clamped |= clampComponent(*part);
  if (clamped) signalArithError("CMUL: Wert zu groß", stored(a), stored(b));
  return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re};
}

CExt addExt(const CExt& a, const Komplex& b) { return {a.re + b.re, a.im + b.im}; }

}  // namespace

// ---- complex polynomials ----

namespace {
CPol addOrSub(const CPol& a, const CPol& b, bool subtract) {
  CPol r;
  const int n = std::max(deg(a), deg(b));
  for (int i = 0; i <= n; ++i) r.a[i] = subtract ? CSUB(coef(a, i), coef(b, i)) : CADD(coef(a, i), coef(b, i));
  r.grad = static_cast<std::uint16_t>(n);
  pauskl(r);
  return r;
}
}  // namespace

CPol PADD(const CPol& a, const CPol& b) { return addOrSub(a, b, false); }
CPol PSUB(const CPol& a, const CPol& b) { return addOrSub(a, b, true); }

CPol PMUL(const CPol& a, const CPol& b) {
  if (a.grad > kMaxPolyDegree) signalArithError("PMUL: Fehler Polynomgrad1:" + intToStr(a.grad));
  if (b.grad > kMaxPolyDegree) signalArithError("PMUL: Fehler Polynomgrad2:" + intToStr(b.grad));
  const int sum = a.grad + b.grad;
  // The "ü" of both overflow messages is stored as Windows-1252 0xFC, a
  // proper ü; the DOS byte 0x81 is undefined in Windows-1252 and would show
  // as garbage.
  if (sum > kMaxPolyDegree) signalArithError("PMUL: Polynomüberlauf:" + intToStr(sum));
  CPol r;
  r.grad = static_cast<std::uint16_t>(std::min(sum, kMaxPolyDegree));
  for (int i = 0; i <= deg(a); ++i)
    for (int j = 0; j <= deg(b) && i + j <= kMaxPolyDegree; ++j)
      CADDTO(r.a[i + j], CMUL(a.a[i], b.a[j]));
  return r;
}

CPol pskal(const Komplex& s, const CPol& a) {
  CPol r;
  r.grad = static_cast<std::uint16_t>(deg(a));
  for (int i = 0; i <= deg(a); ++i) r.a[i] = CMUL(s, a.a[i]);
  return r;
}

CPol pneg(const CPol& a) {
  CPol r;
  r.grad = static_cast<std::uint16_t>(deg(a));
  for (int i = 0; i <= deg(a); ++i) r.a[i] = CNEG(a.a[i]);
  return r;
}

Komplex PWERT(const Komplex& z, const CPol& a) {
  const CExt x = ext(z);
  CExt w = ext(a.a[deg(a)]);
  for (int i = deg(a) - 1; i >= 0; --i) w = addExt(mulGuarded(w, x), a.a[i]);
  return stored(w);
}

CPol PABL(const CPol& a) {
  CPol r;
  if (deg(a) == 0) return r;
  r.grad = static_cast<std::uint16_t>(deg(a) - 1);
  for (int i = 1; i <= deg(a); ++i) r.a[i - 1] = CSKAL(a.a[i], i);
  return r;
}

void POLDIV(const CPol& n, const CPol& d, CPol& q, CPol& r, PString& meldung) {
  q = kCPolNull;
  r = kCPolNull;
  meldung.clear();
  const int dg = deg(d);
  if (dg == 0 && CISTNULL(d.a[0])) {
    meldung = "POLDIV:Das Nennerpolnom ist 0 !";
    return;
  }
  if (CISTNULL(d.a[dg])) {
    meldung = "POLDIV:Polynomgradfehler !";
    return;
  }
  if (dg == 0) {
    q.grad = static_cast<std::uint16_t>(deg(n));
    for (int i = 0; i <= deg(n); ++i) q.a[i] = CDIV(n.a[i], d.a[0]);
    return;
  }
  const int m = deg(n) - dg;
  if (m < 0) {
    r = n;
    r.grad = static_cast<std::uint16_t>(deg(n));
    clearAbove(r);
    return;
  }
  q.grad = static_cast<std::uint16_t>(m);
  CPol rest = n;
  rest.grad = static_cast<std::uint16_t>(deg(n));
  clearAbove(rest);
  for (int i = m; i >= 0; --i) {
    // The coefficient of the power that this step must cancel (zero when an
    // earlier step already cancelled more than one power).
    const Komplex c = CDIV(coef(rest, i + dg), d.a[dg]);
    q.a[i] = c;
    CPol monom;
    monom.a[i] = c;
    monom.grad = static_cast<std::uint16_t>(i);
    rest = PSUB(rest, PMUL(monom, d));
    const int expected = i + dg - 1;
    if (rest.grad > expected) {
      meldung += " POLDIV-Rundungsfehler! " + intToStr(rest.grad) + " " + realToStr(CBETRAG(rest.a[rest.grad]));
      rest.grad = static_cast<std::uint16_t>(expected);
      clearAbove(rest);
    }
  }
  r = rest;
}

CPol PDEFL(const Komplex& z, const CPol& a, Komplex& rest) {
  CPol q;
  const int n = deg(a);
  if (n == 0) {
    rest = a.a[0];
    return q;
  }
  q.grad = static_cast<std::uint16_t>(n - 1);
  const CExt x = ext(z);
  q.a[n - 1] = a.a[n];
  for (int k = n - 1; k >= 1; --k) q.a[k - 1] = stored(addExt(mulGuarded(x, ext(q.a[k])), a.a[k]));
  rest = stored(addExt(mulGuarded(x, ext(q.a[0])), a.a[0]));
  return q;
}

void pauskl(CPol& a) {
  a.grad = static_cast<std::uint16_t>(deg(a));
  while (a.grad > 0 && CISTNULL(a.a[a.grad])) --a.grad;
}

int pnullwurzeln(CPol& a) {
  const int n = deg(a);
  int u = 0;
  while (u < n && CISTNULL(a.a[u])) ++u;
  if (u == 0) return 0;
  for (int i = 0; i <= n - u; ++i) a.a[i] = a.a[i + u];
  for (int i = n - u + 1; i <= n; ++i) a.a[i] = kCNull;
  a.grad = static_cast<std::uint16_t>(n - u);
  return u;
}

void normpol(CPol& a) {
  const int n = deg(a);
  const Komplex top = a.a[n];
  if (CGLEICH(top, kCEins)) return;
  // Divided in extended precision and rounded once: CDIV would put a
  // substitute in place of every quotient by a top beyond 1e17 or below
  // 1e-17, and such tops are ordinary polynomials.
  const std::complex<long double> t{top.re, top.im};
  for (int i = 0; i < n; ++i) {
    if (CISTNULL(top)) {  // a damaged degree word: counted, as CDIV does
      a.a[i] = CDIV(a.a[i], top);
      continue;
    }
    const std::complex<long double> q = std::complex<long double>{a.a[i].re, a.a[i].im} / t;
    a.a[i] = Komplex{q.real(), q.imag()};
  }
  a.a[n] = kCEins;
}

CPol faktpolToCPol(const FaktPol& f) {
  CPol r;
  r.a[0] = f.a[0];
  for (int k = 1; k <= deg(f); ++k) {
    CPol linear;
    linear.a[0] = f.a[k];
    linear.a[1] = kCEins;
    linear.grad = 1;
    r = PMUL(r, linear);
  }
  return r;
}

RPol cpolToRPol(const CPol& a) {
  RPol r;
  r.grad = static_cast<std::uint16_t>(deg(a));
  for (int i = 0; i <= deg(a); ++i) r.a[i] = a.a[i].re;
  return r;
}

CPol rpolToCPol(const RPol& a) {
  CPol r;
  r.grad = static_cast<std::uint16_t>(deg(a));
  for (int i = 0; i <= deg(a); ++i) r.a[i].re = a.a[i];
  return r;
}

// ---- real polynomials ----

RPol RPMUL(const RPol& a, const RPol& b) {
  const int sum = deg(a) + deg(b);
  if (sum > kMaxPolyDegree) message("RPMUL :Polynomüberlauf!");  // ü as 0xFC, as in PMUL
  RPol r;
  r.grad = static_cast<std::uint16_t>(std::min(sum, kMaxPolyDegree));
  std::array<long double, kPolyCoefficients> acc{};
  for (int i = 0; i <= deg(a); ++i)
    for (int j = 0; j <= deg(b) && i + j <= kMaxPolyDegree; ++j)
      acc[i + j] += static_cast<long double>(a.a[i]) * b.a[j];
  for (int i = 0; i <= r.grad; ++i) r.a[i] = acc[i];
  return r;
}

namespace {
RPol realAddOrSub(const RPol& a, const RPol& b, long double sign) {
  RPol r;
  const int n = std::max(deg(a), deg(b));
  for (int i = 0; i <= n; ++i) r.a[i] = coef(a, i) + sign * coef(b, i);
  r.grad = static_cast<std::uint16_t>(n);
  trimReal(r);
  return r;
}
}  // namespace

RPol rpadd(const RPol& a, const RPol& b) { return realAddOrSub(a, b, 1); }
RPol rpsub(const RPol& a, const RPol& b) { return realAddOrSub(a, b, -1); }

RPol rpneg(const RPol& a) { return rpskal(-1, a); }

RPol rpskal(long double s, const RPol& a) {
  RPol r;
  if (s == 0) return r;
  r.grad = static_cast<std::uint16_t>(deg(a));
  for (int i = 0; i <= deg(a); ++i) r.a[i] = s * a.a[i];
  return r;
}

long double rpwert(long double x, const RPol& a) {
  long double w = a.a[deg(a)];
  for (int i = deg(a) - 1; i >= 0; --i) w = w * x + a.a[i];
  return w;
}

RPol rpabl(const RPol& a) {
  RPol r;
  if (deg(a) == 0) return r;
  r.grad = static_cast<std::uint16_t>(deg(a) - 1);
  for (int i = 1; i <= deg(a); ++i) r.a[i - 1] = i * static_cast<long double>(a.a[i]);
  return r;
}

// ---- text forms ----
// Each form is built as pieces (a term, a factor) so that a page can flow a
// long polynomial over several lines; the texts join the pieces and stop at
// 255 characters.

PString potenzSuffix(int n) { return n >= 2 ? "^" + intToStr(n) : PString(); }

PString monomSuffix(int n) {
  if (n == 0) return {};
  if (n == 1) return "*x";
  return "*x^" + intToStr(n);
}

PString joinPieces(const TextPieces& pieces) {
  PString s;
  for (const PString& p : pieces) s += p;
  return s;
}

namespace {
PString variable(const PString& var) { return PStr<4>(var); }
const TextPieces kZeroText{PString("0")};
}  // namespace

TextPieces rpolPieces(const RPol& a, const PString& var) {
  if (deg(a) == 0) return {realToStr(a.a[0])};
  const PString x = variable(var);
  TextPieces out;
  for (int i = deg(a); i >= 1; --i) {
    const long double c = a.a[i];
    if (c == 0) continue;
    PString s;
    if (c > 0) s += "+";
    if (c == -1) s += "-";
    if (std::fabs(c) != 1) s += realToStr(c) + "*";
    out.push_back(s + x + potenzSuffix(i));
  }
  const long double c0 = a.a[0];
  if (c0 > 0) out.push_back("+" + realToStr(c0));
  if (c0 < 0) out.push_back(realToStr(c0));
  return out.empty() ? kZeroText : out;
}

TextPieces rpolPiecesRfk(const RPol& a, const PString& var) {
  if (deg(a) == 0) return {realToStr(a.a[0])};
  const PString x = variable(var);
  TextPieces out;
  for (int i = deg(a); i >= 0; --i) {
    const long double c = a.a[i];
    if (c == 0) continue;
    PString s;
    if (c > 0 && !out.empty()) s += "+ ";
    if (c != 1 || i == 0) {
      s += realToStr(c);
      if (i >= 1) s += "*";
    }
    if (i >= 1) s += x + potenzSuffix(i);
    out.push_back(s);
  }
  return out.empty() ? kZeroText : out;
}

TextPieces cpolPieces(const CPol& a, const PString& var) {
  if (deg(a) == 0) return {komplexToStr(a.a[0])};
  const PString x = variable(var);
  TextPieces out;
  for (int i = deg(a); i >= 1; --i) {
    const Komplex& c = a.a[i];
    if (CISTNULL(c)) continue;
    PString s;
    if (CGLEICH(c, kCEins)) {
      if (!out.empty()) s += "+";
    } else {
      s += komplexCoefText(c) + "*";
    }
    out.push_back(s + x + potenzSuffix(i));
  }
  if (CNICHTNULL(a.a[0])) out.push_back(komplexCoefText(a.a[0]));
  return out.empty() ? kZeroText : out;
}

TextPieces cpolPiecesForm(int form, const CPol& a, const PString& var) {
  const PString x = variable(var);
  TextPieces out;
  for (int i = 0; i <= deg(a); ++i) {
    const Komplex& c = a.a[i];
    if (CISTNULL(c)) continue;
    PString s;
    if (CGLEICH(c, kCMinusEins)) {
      s += i == 0 ? "-1" : "-";
    } else if (CGLEICH(c, kCEins)) {
      if (!out.empty()) s += "+";
      if (i == 0) s += "1";
    } else {
      // A text with its own sign (-2, or +j2 for a purely imaginary value)
      // gets no "+" before it, as in the factor form.
      const PString t = komplexToStrForm(form, c);
      if (!out.empty() && t[0] != '-' && t[0] != '+') s += "+";
      s += t;
      if (i >= 1) s += "*";
    }
    if (i >= 1) s += x + potenzSuffix(i);
    out.push_back(s);
  }
  return out.empty() ? kZeroText : out;
}

namespace {
// form 0: the display form in force, without the explicit-form rules.
TextPieces factorPieces(const FaktPol& f, const PString& var, int form) {
  const bool explicitForm = form != 0;
  auto text = [&](const Komplex& c) { return explicitForm ? komplexToStrForm(form, c) : komplexToStr(c); };
  if (deg(f) == 0) return {text(f.a[0])};
  const PString x = variable(var);
  const char* joint = explicitForm ? " *" : "*";
  TextPieces out;
  if (!CGLEICH(f.a[0], kCEins)) out.push_back(text(f.a[0]) + joint);
  for (int k = 1; k <= deg(f); ++k) {
    PString s;
    if (k > 1) s += joint;
    if (explicitForm && CISTNULL(f.a[k])) {
      out.push_back(s + x);
      continue;
    }
    // A text with its own sign (-2, or +j1 for a purely imaginary value)
    // gets no "+" before it.
    const PString t = text(f.a[k]);
    s += "(" + x;
    if (t[0] != '-' && t[0] != '+') s += "+";
    out.push_back(s + t + ")");
  }
  return out;
}
}  // namespace

TextPieces faktpolPieces(const FaktPol& f, const PString& var) { return factorPieces(f, var, 0); }
TextPieces faktpolPiecesForm(int form, const FaktPol& f, const PString& var) {
  return factorPieces(f, var, std::clamp(form, 1, kKomplexFormCount));
}

PString rpolToStr(const RPol& a, const PString& var) { return joinPieces(rpolPieces(a, var)); }
PString rpolToStrRfk(const RPol& a, const PString& var) { return joinPieces(rpolPiecesRfk(a, var)); }
PString cpolToStr(const CPol& a, const PString& var) { return joinPieces(cpolPieces(a, var)); }
PString cpolToStrForm(int form, const CPol& a, const PString& var) {
  return joinPieces(cpolPiecesForm(form, a, var));
}
PString faktpolToStr(const FaktPol& f, const PString& var) { return joinPieces(faktpolPieces(f, var)); }
PString faktpolToStrForm(int form, const FaktPol& f, const PString& var) {
  return joinPieces(faktpolPiecesForm(form, f, var));
}

}  // namespace zw
