#include "numeric/polynom.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

#include "support/abort.h"
#include "support/analypar2.h"
#include "support/messages.h"
#include "support/numtext.h"
#include "support/protocol.h"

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

PString polText(const CPol& a) { return cpolToStr(a, "x"); }

void protocolPolynomial(const char* label, const CPol& a) {
  protocolWriteRecord(PString(label) + polText(a));
}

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

// ---- root finding ----

namespace {
// A zero of a real polynomial this close to the real axis, without a
// conjugate partner, is real.
constexpr long double kNearAxis = 1e-3L;
}  // namespace

SuchParameter suchParameter() {
  SuchParameter p;
  p.schrittzmax = analysisParameters2().steps;
  p.betragmin = analysisParameters2().magnitudeError;
  return p;
}

namespace {

constexpr long double kRestartDistance = 10;
constexpr int kRestartDirections = 8;          // 45 degree steps; the eighth is never taken
constexpr long double kGoodEnough = 0.01L;     // no restart once |P| is this small

const char* endText(int code) {
  switch (code) {
    case 4: return ":minfktbetrag<=betragmin";
    case 5: return ":schrittnr>schrittzmax";
    case 6: return ":recherr>0";
    default: return "";
  }
}

}  // namespace

bool FAKTORP(SuchParameter& par, int art, int nr, Komplex& z, const CPol& pabl, const CPol& p,
             std::uint16_t& schritte, long double& betrag, int* neustarts) {
  std::uint16_t& errors = arithErrorCount();
  errors = 0;
  int step = 1;
  const int maxSteps = par.schrittzmax;
  if (art == 0 && CBETRAG(PWERT(z, pabl)) <= KLEIN) z.im += 1;

  long double best = CBETRAG(PWERT(z, p));
  Komplex bestPoint = z;
  const Komplex start = z;
  int restart = 0, restartsTaken = 0;
  long double relsw = 0, abssw = 0;
  int endCode = 0;
  if (best <= par.betragmin) {
    endCode = 4;
  } else {
    Komplex w = z;
    while (endCode == 0 && errors == 0 && !abortFlag()) {
      const Komplex slope = PWERT(w, pabl);
      if (CBETRAG(slope) > KLEIN) {
        const Komplex s = CDIV(PWERT(w, p), slope);
        const Komplex next = CSUB(w, s);
        const long double value = CBETRAG(PWERT(next, p));
        if (value < best) {
          best = value;
          bestPoint = next;
        }
        abssw = CBETRAG(s);
        const long double m = std::max(CBETRAG(w), CBETRAG(next));
        relsw = m > KLEIN ? abssw / m : 0;
        if (errors != 0) abssw = 0;
        else w = next;
      } else {
        if (par.trace >= 1) message("Polynomableitung ist zu klein !" + intToStr(nr) + " " + intToStr(step, 3));
        step = maxSteps;
        errors = 1;
      }
      ++step;

      if (best <= par.betragmin) endCode = 4;
      else if (step > maxSteps) endCode = 5;
      if (errors != 0) endCode = 6;
      if (endCode == 5 || endCode == 6) {
        const long double angle = restart * 2 * std::numbers::pi_v<long double> / kRestartDirections;
        const Komplex next = CADD(start, CPOLAR(kRestartDistance, angle));
        ++restart;
        // A refinement (kind 1) polishes a zero already found; restarting it
        // away from there can only land on another zero, found before.
        if (art == 0 && restart < kRestartDirections && best > kGoodEnough) {
          // A round that overflowed starts afresh: the errors of the
          // abandoned round must not end the new one before its first step.
          w = next;
          step = 1;
          endCode = 0;
          errors = 0;
          ++restartsTaken;
        } else {
          endCode = 4;
        }
      }
    }
  }

  const bool ok = best <= par.betragmin;
  if (neustarts) *neustarts = restartsTaken;
  z = bestPoint;
  betrag = best;
  schritte = static_cast<std::uint16_t>(std::clamp(step, 0, 65535));
  if (par.trace >= 1) {
    const PString report = "FAKTORP Nullstelle " + intToStr(nr) + " Art=" + intToStr(art) + " Ende:" +
                           intToStr(endCode) + endText(endCode) + " SNR=" + intToStr(step) + "/" +
                           intToStr(maxSteps) + " cbetrag:" + realToStr(best) + "/" +
                           realToStr(par.betragmin) + " RELSW:" + realToStr(relsw) +
                           " ABSSW:" + realToStr(abssw) + ":" + komplexToStr(z);
    par.trace = question(report) ? 1 : 0;
  }
  if (errors != 0) signalArithError("Rechenfehler FAKTORP :" + intToStr(errors, 3));
  return ok;
}

namespace {

// Roots of x^2 + p x + q as the factor form stores them (negated).  The
// larger one is h + s or h - s, whichever adds up; the smaller one follows
// from the product q, so that it does not drown in cancellation when |q| is
// tiny against |p|^2.
void quadraticEntries(const Komplex& p, const Komplex& q, Komplex& a1, Komplex& a2) {
  const Komplex h = CDIVR(p, 2);
  const Komplex s = CWURZEL(CSUB(CMUL(h, h), q));
  const long double along = static_cast<long double>(h.re) * s.re + static_cast<long double>(h.im) * s.im;
  a1 = along >= 0 ? CADD(h, s) : CSUB(h, s);
  a2 = CISTNULL(a1) ? kCNull : CDIV(q, a1);
}

// Selection sort of entries 1..d by BETRAGQUAD ascending; the first minimum wins.
void sortByMagnitude(FaktPol& f, int d) {
  for (int i = 1; i < d; ++i) {
    int m = i;
    long double mv = BETRAGQUAD(f.a[i]);
    for (int k = i + 1; k <= d; ++k) {
      const long double v = BETRAGQUAD(f.a[k]);
      if (v < mv) {
        m = k;
        mv = v;
      }
    }
    std::swap(f.a[i], f.a[m]);
  }
}

using CLong = std::complex<long double>;
CLong wide(const Komplex& a) { return {a.re, a.im}; }

// A value for a record; a part beyond the stored range is an arithmetic
// error (the store keeps the largest value and raises the overflow flag).
Komplex storeCounted(const CLong& v) {
  const Komplex k{v.real(), v.imag()};
  if (std::fabs(v.real()) > real6::maxValue() || std::fabs(v.imag()) > real6::maxValue())
    signalArithError("faktorisierecpolynom: Wert zu groß", k);
  return k;
}

// The power of two nearest the middle modulus of the zeros of a monic b
// (b[0] != 0), read from its Newton polygon: on the upper convex hull of the
// points (k, log|b_k|), an edge from i to j stands for j - i zeros of
// modulus about (|b_i| / |b_j|)^(1/(j-i)), the moduli growing from edge to
// edge.  The middle one is not pulled away by a single very small or very
// large zero, as the geometric mean |b_0|^(1/m) would be.
int middleRootExponent(const std::array<CLong, kPolyCoefficients>& b, int m) {
  std::array<long double, kPolyCoefficients> lg{};
  std::array<int, kPolyCoefficients> hull{};
  int n = 0;
  for (int k = 0; k <= m; ++k) {
    if (b[k] == CLong{}) continue;
    lg[k] = std::log2(std::abs(b[k]));
    while (n >= 2) {
      const int i = hull[n - 2], j = hull[n - 1];
      if ((lg[j] - lg[i]) * (k - i) > (lg[k] - lg[i]) * (j - i)) break;
      --n;  // j lies on or below the chord from i to k
    }
    hull[n++] = k;
  }
  const int lower = (m + 1) / 2, upper = m / 2 + 1;  // ranks of the middle zero(s), from 1
  long double sum = 0;
  int ranked = 0;
  for (int e = 0; e + 1 < n; ++e) {
    const int i = hull[e], j = hull[e + 1];
    const long double logModulus = (lg[i] - lg[j]) / (j - i);
    if (lower > ranked && lower <= ranked + j - i) sum += logModulus;
    if (upper > ranked && upper <= ranked + j - i) sum += logModulus;
    ranked += j - i;
  }
  return static_cast<int>(std::lround(sum / 2));
}

constexpr long double kReproduced = 1e-3L;

// The polynomial the search works on: the monic polynomial of the zeros
// divided by s, x = s*y, with s a power of two (exact in both number
// formats) near the middle modulus of the zeros.  Its zeros lie around
// magnitude 1, whatever the size of the coefficients or of the zeros, so
// that the guarded arithmetic of the search (components up to 1e17) and its
// tolerance apply to numbers it can handle.
struct ScaledMonic {
  CPol poly;                                   // as stored, top 1
  std::array<CLong, kPolyCoefficients> c{};    // the same unrounded
  int degree = 0;
  long double scale = 1;

  CLong value(const CLong& y) const {
    CLong w = c[degree];
    for (int k = degree - 1; k >= 0; --k) w = w * y + c[k];
    return w;
  }

  // The entries 1..d of f (values a_k at this scale) multiplied out give
  // the polynomial back, each coefficient within a thousandth of the sum of
  // their magnitudes.  Zeros that meet the tolerance one by one can still be
  // one zero found twice and another missed (deflation of an
  // ill-conditioned polynomial); only the product shows that.
  // Zero roots that deflation left count as factors y.
  bool reproducedBy(const FaktPol& f, int d) const {
    if (degree == 0) return true;
    const int zeroRoots = degree - d;
    std::array<CLong, kPolyCoefficients> e{};
    e[static_cast<std::size_t>(zeroRoots)] = 1;
    for (int h = 1; h <= d; ++h) {
      const CLong a = wide(f.a[h]);
      for (int i = zeroRoots + h; i > zeroRoots; --i) e[i] = e[i - 1] + a * e[i];
      e[zeroRoots] *= a;
    }
    long double size = 0, worst = 0;
    for (int i = 0; i <= degree; ++i) {
      size += std::abs(c[i]);
      worst = std::max(worst, std::abs(e[i] - c[i]));
    }
    return worst <= kReproduced * size;
  }
};

ScaledMonic scaleMonic(const CPol& p) {
  ScaledMonic q;
  q.poly = p;
  q.degree = deg(p);
  const int m = q.degree;
  q.c[0] = wide(p.a[0]);
  if (m == 0) return q;
  // The division by the top coefficient in extended precision: no
  // substitutes for tops beyond 1e17 or below 1e-17, and no rounding before
  // the scaling.
  const CLong top = wide(p.a[m]);
  for (int k = 0; k <= m; ++k) q.c[k] = wide(p.a[k]) / top;
  const int e = middleRootExponent(q.c, m);
  q.scale = std::ldexp(1.0L, e);
  for (int k = 0; k < m; ++k) {
    q.c[k] = CLong(std::ldexp(q.c[k].real(), -e * (m - k)), std::ldexp(q.c[k].imag(), -e * (m - k)));
    q.poly.a[k] = storeCounted(q.c[k]);
  }
  q.c[m] = 1;
  q.poly.a[m] = kCEins;
  return q;
}

}  // namespace

Faktorisierung faktorisierecpolynom(SuchParameter& par, const CPol& p) {
  Faktorisierung out;
  // FAKTORP clears the error counter for every zero; the errors of the
  // whole factorisation are gathered here and handed on to the caller.
  const std::uint16_t callerErrors = arithErrorCount();
  arithErrorCount() = 0;
  int errors = 0;
  auto collectErrors = [&] {
    errors += arithErrorCount();
    arithErrorCount() = 0;
  };

  CPol poly = p;
  poly.grad = static_cast<std::uint16_t>(deg(p));
  clearAbove(poly);
  if (par.trace > 1) protocolPolynomial("CDet:", poly);
  pauskl(poly);
  if (par.trace > 1) protocolPolynomial("Cdet auskl.", poly);

  FaktPol& f = out.f;
  f.a[0] = poly.a[poly.grad];
  // Exact zero roots need no search; they are appended after the others.
  int zeroRoots = pnullwurzeln(poly);
  int d = poly.grad;
  const ScaledMonic q = scaleMonic(poly);
  poly = q.poly;
  out.skala = q.scale;
  if (par.trace > 1) protocolPolynomial("normpol:", poly);

  // The search does not stop before |P(z)/a_n| <= betragmin either, where
  // that is the stricter aim (zeros larger than 1): stopping at the first
  // point that meets the relative tolerance would give away accuracy that
  // the stored format still holds.  Success is judged by the tolerance.
  SuchParameter search = par;
  search.betragmin = par.betragmin * std::min(1.0L, std::pow(q.scale, -static_cast<long double>(d)));

  if (d == 1) {
    f.a[1] = poly.a[0];
  } else if (d == 2) {
    quadraticEntries(poly.a[1], poly.a[0], f.a[1], f.a[2]);
  } else if (d > 2) {
    CPol rest = poly;
    CPol monicDerivative;
    int h = 1;
    do {
      if (search.trace > 2) protocolPolynomial("Restp:", rest);
      const CPol restDerivative = PABL(rest);
      if (search.trace > 2) protocolPolynomial("Diffp:", restDerivative);
      if (h == 1) monicDerivative = restDerivative;
      Komplex z{0, 1};
      std::uint16_t steps = 0;
      long double value = 0;
      collectErrors();
      FAKTORP(search, 0, h, z, restDerivative, rest, steps, value);
      collectErrors();
      if (h > 1 && value <= par.betragmin) {
        FAKTORP(search, 1, h, z, monicDerivative, poly, steps, value);
        collectErrors();
      }
      out.schritte[h - 1] = steps;
      Komplex remainder;
      rest = PDEFL(z, rest, remainder);
      const int u = pnullwurzeln(rest);
      zeroRoots += u;
      if (search.trace > 2) protocolPolynomial("", rest);
      f.a[h] = CNEG(z);
      ++h;
      d -= u;
    } while (d >= h);
  }
  // |P| of every zero as it will be stored (scaling by a power of two is
  // exact), on the unrounded coefficients; success means every zero meets
  // the tolerance, whether a search or the formula found it.
  par.trace = search.trace;
  out.ok = true;
  for (int h = 1; h <= d; ++h) {
    const long double value = std::abs(q.value(-wide(f.a[h])));
    out.betrag[h - 1] = std::min(value, GROSS);
    out.ok = out.ok && value <= par.betragmin;
  }
  out.ok = out.ok && q.reproducedBy(f, d);
  sortByMagnitude(f, d);
  for (int k = 1; k <= d; ++k) f.a[k] = storeCounted(q.scale * wide(f.a[k]));
  for (int k = 1; k <= zeroRoots; ++k) f.a[d + k] = kCNull;
  f.grad = static_cast<std::uint16_t>(d + zeroRoots);

  collectErrors();
  out.fehler = static_cast<std::uint16_t>(std::min(errors, 65535));
  arithErrorCount() = static_cast<std::uint16_t>(std::min<int>(callerErrors + errors, 65535));
  if (par.trace == 1) message("faktcpol:" + faktpolToStr(f));
  return out;
}

Faktorisierung rnullstellen(SuchParameter& par, const RPol& p, bool& allesReell) {
  Faktorisierung out = faktorisierecpolynom(par, rpolToCPol(p));
  allesReell = out.ok;
  for (int k = 0; k <= out.f.grad; ++k) allesReell = allesReell && out.f.a[k].im.isZero();
  return out;
}

void bereinigeFaktPol(FaktPol& f) {
  for (int k = 0; k <= deg(f); ++k) {
    const long double re = std::fabs(static_cast<long double>(f.a[k].re));
    const long double im = std::fabs(static_cast<long double>(f.a[k].im));
    // The second case: a zero at the origin, where the ratio says nothing
    // (x^3 - x searched from j1 finds 0 + j2E-14, which is the real zero 0).
    if ((re > kNegligibleImag && im / re < kNegligibleImag) || (re <= kNegligibleImag && im <= kNegligibleImag))
      f.a[k].im = real6();
    // Likewise a real part that is only the rounding of a purely imaginary
    // zero (x^2 + 1 gives 2.5E-20 + j1).
    else if (im > kNegligibleImag && re / im < kNegligibleImag)
      f.a[k].re = real6();
  }
}

void bereinigeRFaktPol(FaktPol& f) {
  bereinigeFaktPol(f);
  const int d = deg(f);
  for (int k = 1; k <= d; ++k) {
    const long double re = f.a[k].re, im = f.a[k].im;
    if (im == 0 || std::fabs(im) >= kNearAxis * std::max(1.0L, std::fabs(re))) continue;
    bool paired = false;
    for (int j = 1; j <= d && !paired; ++j) paired = j != k && !f.a[j].im.isZero() && CFASTKONJ(f.a[k], f.a[j]);
    if (!paired) f.a[k].im = real6();
  }
}

void sortiereFaktPol(FaktPol& f) {
  const int d = deg(f);
  for (int i = 1; i < d; ++i) {
    int m = i;
    for (int k = i + 1; k <= d; ++k)
      if (static_cast<long double>(f.a[k].re) > f.a[m].re) m = k;
    std::swap(f.a[i], f.a[m]);
  }
}

RNullstellen reelleNullstellen(const FaktPol& f) {
  RNullstellen z;
  z.a[0] = f.a[0].re;
  int n = 0;
  for (int k = 1; k <= deg(f); ++k)
    if (f.a[k].im.isZero()) z.a[++n] = f.a[k].re;
  z.grad = static_cast<std::uint16_t>(n);
  return z;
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
