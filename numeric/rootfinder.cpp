#include "numeric/rootfinder.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>
#include <numbers>
#include <vector>

#include "support/abort.h"
#include "support/analypar2.h"
#include "support/messages.h"
#include "support/numtext.h"
#include "support/protocol.h"

namespace zw {
namespace {

// A degree word from a file may hold anything; the arrays end at 20.
int deg(const CPol& a) { return std::min<int>(a.grad, kMaxPolyDegree); }

void protocolPolynomial(const char* label, const CPol& a) {
  protocolWriteRecord(PString(label) + cpolToStr(a, "x"));
}

}  // namespace

SuchParameter suchParameter() {
  SuchParameter p;
  p.schrittzmax = analysisParameters2().steps;
  p.betragmin = analysisParameters2().magnitudeError;
  return p;
}

// ---- the single-zero Newton search ----

namespace {

constexpr long double kRestartDistance = 10;
constexpr int kRestartDirections = 8;       // 45 degree steps; the eighth is never taken
constexpr long double kGoodEnough = 0.01L;  // no restart once |P| is this small

const char* endText(int code) {
  switch (code) {
    case 4: return ":minfktbetrag<=betragmin";
    case 5: return ":schrittnr>schrittzmax";
    case 6: return ":recherr>0";
    default: return "";
  }
}

// The report of one zero at trace level >= 1; the answer replaces the level.
void reportZero(SuchParameter& par, int nr, int art, int endCode, int steps, long double value,
                long double relsw, long double abssw, const Komplex& z) {
  const PString report = "FAKTORP Nullstelle " + intToStr(nr) + " Art=" + intToStr(art) + " Ende:" +
                         intToStr(endCode) + endText(endCode) + " SNR=" + intToStr(steps) + "/" +
                         intToStr(par.schrittzmax) + " cbetrag:" + realToStr(value) + "/" +
                         realToStr(par.betragmin) + " RELSW:" + realToStr(relsw) + " ABSSW:" + realToStr(abssw) +
                         ":" + komplexToStr(z);
  par.trace = question(report) ? 1 : 0;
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
  if (par.trace >= 1) reportZero(par, nr, art, endCode, step, best, relsw, abssw, z);
  if (errors != 0) signalArithError("Rechenfehler FAKTORP :" + intToStr(errors, 3));
  return ok;
}

// ---- the simultaneous search ----

namespace {

using CLong = std::complex<long double>;
constexpr int kMaxRoots = kMaxPolyDegree;

// Complex double arithmetic written out: the library's complex division
// guards against infinities at several times the cost, and every divisor
// here is finite.
struct Cd {
  double re = 0, im = 0;
};
inline Cd operator+(Cd a, Cd b) { return {a.re + b.re, a.im + b.im}; }
inline Cd operator-(Cd a, Cd b) { return {a.re - b.re, a.im - b.im}; }
inline Cd operator*(Cd a, Cd b) { return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re}; }
// No hypot: every modulus here lies far inside the range of the squares
// (zeros and coefficient ratios of stored polynomials stay within 1e77),
// and hypot costs as much as the rest of a Horner step.
inline double abs(Cd a) { return std::sqrt(a.re * a.re + a.im * a.im); }
// 1/b, scaled (Smith) so that |b|^2 neither overflows nor underflows.
inline Cd recip(Cd b) {
  if (std::fabs(b.re) >= std::fabs(b.im)) {
    const double r = b.im / b.re, d = b.re + b.im * r;
    return {1 / d, -r / d};
  }
  const double r = b.re / b.im, d = b.re * r + b.im;
  return {r / d, -1 / d};
}
inline Cd operator/(Cd a, Cd b) { return a * recip(b); }
// 1/d for the sums of the Aberth correction: one division, and Smith's
// form only where |d|^2 leaves the range.
inline Cd fastRecip(Cd d) {
  const double m = d.re * d.re + d.im * d.im;
  if (m > 1e-290 && m < 1e290) {
    const double s = 1 / m;
    return {d.re * s, -d.im * s};
  }
  return recip(d);
}

// The same in extended precision for the polishing.
struct Cl {
  long double re = 0, im = 0;
};
inline Cl operator+(Cl a, Cl b) { return {a.re + b.re, a.im + b.im}; }
inline Cl operator-(Cl a, Cl b) { return {a.re - b.re, a.im - b.im}; }
inline Cl operator*(Cl a, Cl b) { return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re}; }
inline long double abs(Cl a) { return std::sqrt(a.re * a.re + a.im * a.im); }
inline Cl recip(Cl b) {
  if (std::fabs(b.re) >= std::fabs(b.im)) {
    const long double r = b.im / b.re, d = b.re + b.im * r;
    return {1 / d, -r / d};
  }
  const long double r = b.re / b.im, d = b.re * r + b.im;
  return {r / d, -1 / d};
}
inline Cl operator/(Cl a, Cl b) { return a * recip(b); }

constexpr double kEpsDouble = std::numeric_limits<double>::epsilon() / 2;
constexpr long double kEpsLong = std::numeric_limits<long double>::epsilon() / 2;
// The unit rounding of the stored format (39-bit fraction): the precision
// to which a stored coefficient is known.
constexpr long double kEpsStored = 0x1p-40L;
// A polynomial within this many stored roundings of each coefficient of
// one with a multiple zero is taken to have it.
constexpr long double kMultipleSlack = 4;
// The widest group (relative to its centre) taken for one multiple zero.
// The stored rounding (1e-12) splits an m-fold zero into a cluster of
// relative width about 1e-12^(1/m): 4e-3 for m = 5.  Zeros of an
// ill-conditioned polynomial that merely lie within that rounding of one
// another stay apart (unless the evaluation's own rounding scatters an
// exact multiple zero wider: withinRoundingSpread).
constexpr long double kClusterSpread = 0.02L;

// A member of a group this close to the axis (relative to the group's
// spread) counts as on it when the group is tested for mirror symmetry.
constexpr long double kOnAxis = 0.25L;

// A disc wider than this, relative to its zero, is narrowed by compensated
// evaluation (well-conditioned zeros never need it).
constexpr long double kNarrow = 1e-10L;

// Steps this small (relative) that shrink by less than a fifth: the
// iteration is creeping towards a multiple zero.
constexpr double kCreep = 1e-3;
// A step this small (relative) ends a zero's double-precision iteration.
constexpr double kSettled = kEpsDouble;

constexpr int kMaxPolish = 10;   // extended sweeps
// A cluster that is no multiple zero is followed on until its zeros part:
// for at most this many sweeps more.
constexpr int kMaxResolve = 40;
// A single zero on its circle starts at the ratio of the two coefficients
// of its hull edge (the zero itself, when the moduli are well apart), turned
// off the axis by this angle, alternately up and down.
constexpr double kSingleTurn = 0.1;
constexpr double kApart = 1.1;
// A value within this many rounding bounds is taken to be rounding noise.
constexpr long double kNoise = 16;
// A disc this narrow (relative to its zero) is far below what the stored
// format shows (2^-40): the zero needs no further step.
constexpr long double kHeld = 1e-14L;


// binomial(i, k) for 0 <= k <= i <= 20, exact.
struct Binomials {
  long double c[kPolyCoefficients][kPolyCoefficients]{};
  constexpr Binomials() {
    for (int i = 0; i < kPolyCoefficients; ++i) {
      c[i][0] = 1;
      for (int k = 1; k <= i; ++k) c[i][k] = c[i - 1][k - 1] + (k < i ? c[i - 1][k] : 0);
    }
  }
};
constexpr Binomials kBinomial;

// ---- compensated Horner evaluation ----
// Error-free transformations in extended precision (Knuth's sum, Dekker's
// product with Veltkamp's split at 32 bits): the result is as accurate as
// if computed with twice the precision, then rounded.

inline void twoSum(long double a, long double b, long double& s, long double& e) {
  s = a + b;
  const long double z = s - a;
  e = (a - (s - z)) + (b - z);
}

inline void split(long double a, long double& h, long double& l) {
  constexpr long double kFactor = 4294967297.0L;  // 2^32 + 1
  const long double c = kFactor * a;
  h = c - (c - a);
  l = a - h;
}


// sum c[i] x^i (i = 0..n) and a bound on its error; on request also the
// derivative (plain) and sum |c[i]| |x|^i.  x is split once; each
// step splits the running value once for its four products.
CLong compensatedHorner(const Cl* c, const long double* magnitudes, int n, Cl x, long double& bound,
                        Cl* derivative = nullptr, long double* magnitude = nullptr) {
  Cl h = c[n], err{}, dh{};
  long double size = magnitudes[n];
  const long double ax = abs(x);
  long double xrh, xrl, xih, xil;
  split(x.re, xrh, xrl);
  split(x.im, xih, xil);
  auto product = [](long double a, long double ah, long double al, long double b, long double bh, long double bl,
                    long double& e) {
    const long double p = a * b;
    e = al * bl - (((p - ah * bh) - al * bh) - ah * bl);
    return p;
  };
  for (int i = n - 1; i >= 0; --i) {
    dh = dh * x + h;  // the derivative, plainly, for the caller's step
    long double hrh, hrl, hih, hil;
    split(h.re, hrh, hrl);
    split(h.im, hih, hil);
    long double e1, e2, e3, e4, pr, er, pi, ei, sr, esr, si, esi;
    const long double p1 = product(h.re, hrh, hrl, x.re, xrh, xrl, e1);
    const long double p2 = product(h.im, hih, hil, x.im, xih, xil, e2);
    const long double p3 = product(h.re, hrh, hrl, x.im, xih, xil, e3);
    const long double p4 = product(h.im, hih, hil, x.re, xrh, xrl, e4);
    twoSum(p1, -p2, pr, er);
    twoSum(p3, p4, pi, ei);
    twoSum(pr, c[i].re, sr, esr);
    twoSum(pi, c[i].im, si, esi);
    h = {sr, si};
    err = err * x + Cl{e1 - e2 + er + esr, e3 + e4 + ei + esi};
    size = size * ax + magnitudes[i];
  }
  const Cl r = h + err;
  // The compensated result errs by one rounding of itself plus a second-
  // order term (Graillat, Langlois, Louvet: gamma_2n^2 times the size).
  const long double g = 4 * (2 * n + 2) * kEpsLong;
  bound = 2 * kEpsLong * abs(r) + g * g * size;
  if (derivative) *derivative = dh;
  if (magnitude) *magnitude = size;
  return {r.re, r.im};
}

// The same in double (SSE) arithmetic, which costs a third of the
// extended one: good to some 1e-30 of the magnitude sum, which narrows
// the discs of all but the worst-conditioned zeros below the stored
// precision.  The point is a double plus its remainder; the remainder's
// products are 2^-53 of the main ones, and their rounding lies within the
// second-order term of the bound.  Only for magnitudes far inside the range
// of double (doubleSafe), where no error term underflows.  Like the
// extended version it needs every product and sum rounded on its own (no
// contraction into fused multiply-adds, as in the ISO modes we build in).
inline void twoSumDouble(double a, double b, double& s, double& e) {
  s = a + b;
  const double z = s - a;
  e = (a - (s - z)) + (b - z);
}

inline void splitDouble(double a, double& h, double& l) {
  constexpr double kFactor = 134217729.0;  // 2^27 + 1
  const double c = kFactor * a;
  h = c - (c - a);
  l = a - h;
}

CLong compensatedHornerDouble(const Cd* c, const double* magnitudes, int n, Cl x, long double& bound,
                              Cl& derivative, long double& magnitude) {
  const Cd xh{static_cast<double>(x.re), static_cast<double>(x.im)};
  const Cd xl{static_cast<double>(x.re - xh.re), static_cast<double>(x.im - xh.im)};
  Cd h = c[n], err{}, dh{};
  double size = magnitudes[n];
  const double ax = abs(xh);
  double xrh, xrl, xih, xil;
  splitDouble(xh.re, xrh, xrl);
  splitDouble(xh.im, xih, xil);
  auto product = [](double a, double ah, double al, double b, double bh, double bl, double& e) {
    const double p = a * b;
    e = al * bl - (((p - ah * bh) - al * bh) - ah * bl);
    return p;
  };
  for (int i = n - 1; i >= 0; --i) {
    dh = dh * xh + h;
    double hrh, hrl, hih, hil;
    splitDouble(h.re, hrh, hrl);
    splitDouble(h.im, hih, hil);
    double e1, e2, e3, e4, pr, er, pi, ei, sr, esr, si, esi;
    const double p1 = product(h.re, hrh, hrl, xh.re, xrh, xrl, e1);
    const double p2 = product(h.im, hih, hil, xh.im, xih, xil, e2);
    const double p3 = product(h.re, hrh, hrl, xh.im, xih, xil, e3);
    const double p4 = product(h.im, hih, hil, xh.re, xrh, xrl, e4);
    twoSumDouble(p1, -p2, pr, er);
    twoSumDouble(p3, p4, pi, ei);
    twoSumDouble(pr, c[i].re, sr, esr);
    twoSumDouble(pi, c[i].im, si, esi);
    const Cd tail = h * xl;
    h = {sr, si};
    err = err * xh + Cd{e1 - e2 + er + esr + tail.re, e3 + e4 + ei + esi + tail.im};
    size = size * ax + magnitudes[i];
  }
  const long double re = static_cast<long double>(h.re) + err.re, im = static_cast<long double>(h.im) + err.im;
  const long double g = 4 * (2 * n + 2) * static_cast<long double>(kEpsDouble);
  bound = 2 * kEpsDouble * std::sqrt(re * re + im * im) + g * g * size;
  derivative = {dh.re, dh.im};
  magnitude = size;
  return {re, im};
}

// The k-th Taylor coefficient P^(k)(c) / k! = sum binomial(i, k) a_i c^(i-k)
// with a bound on its rounding error, and the same sum over the magnitudes
// (what a perturbation of every coefficient by its stored rounding moves it
// by, divided by that rounding).  Plainly evaluated: the bound (some 1e-17
// of that sum) is far below the stored rounding (1e-12) that the test for a
// multiple zero allows, so compensation would not change its verdict.
CLong taylorCoefficient(const Cl* a, int n, int k, Cl c, long double& bound, long double& size) {
  const long double ac = abs(c);
  Cl t{kBinomial.c[n][k] * a[n].re, kBinomial.c[n][k] * a[n].im};
  size = abs(t);
  // binomial(i, k) has at most 18 bits, a stored coefficient 40: exact.
  for (int i = n - 1; i >= k; --i) {
    const Cl ti{kBinomial.c[i][k] * a[i].re, kBinomial.c[i][k] * a[i].im};
    t = t * c + ti;
    size = size * ac + abs(ti);
  }
  bound = 4 * (n - k + 1) * kEpsLong * size;
  return {t.re, t.im};
}

// ---- the polynomial in the two precisions ----

struct Problem {
  int n = 0;                                  // degree, > 0; a[0] != 0
  std::array<Cl, kPolyCoefficients> a{};      // the stored coefficients, exact
  std::array<long double, kPolyCoefficients> aa{};  // |a|
  std::array<Cd, kPolyCoefficients> b{};      // a / a_n in double
  std::array<double, kPolyCoefficients> ab{};  // |b|
  bool real = true;                           // all coefficients real
  int maxSweeps = 100;                        // the user's step limit
  std::array<Cd, kPolyCoefficients> ad{};     // a in double (exact: 40-bit fractions)
  std::array<double, kPolyCoefficients> aad{};  // |ad|
  bool doubleSafe = false;                    // see compensatedHornerDouble
};

// p(z) / p'(z) in double for the Aberth step; true when |p(z)| is already
// down to the rounding error of its evaluation.  Outside the unit circle
// the reversed polynomial is evaluated at 1/z, so that no power of z
// overflows, whatever the size of the zeros: with rev(w) = w^n p(1/w),
// p/p' = 1 / (w (n - w rev'(w) / rev(w))).
bool newtonRatio(const Problem& q, Cd z, Cd& ratio) {
  const int n = q.n;
  const double az = abs(z);
  Cd p, dp;
  double size;
  if (az <= 1) {
    p = q.b[n];
    size = q.ab[n];
    for (int k = n - 1; k >= 0; --k) {
      dp = dp * z + p;
      p = p * z + q.b[k];
      size = size * az + q.ab[k];
    }
    if (p.re == 0 && p.im == 0) {
      ratio = {};
      return true;
    }
    ratio = (dp.re == 0 && dp.im == 0) ? p : p / dp;
  } else {
    const Cd w = recip(z);
    const double aw = 1 / az;
    p = q.b[0];
    size = q.ab[0];
    for (int k = 1; k <= n; ++k) {
      dp = dp * w + p;
      p = p * w + q.b[k];
      size = size * aw + q.ab[k];
    }
    if (p.re == 0 && p.im == 0) {
      ratio = {};
      return true;
    }
    const Cd t = Cd{static_cast<double>(n), 0} - w * (dp / p);
    const Cd d = w * t;
    ratio = (d.re == 0 && d.im == 0) ? Cd{} : recip(d);
  }
  return abs(p) <= 4 * (n + 1) * kEpsDouble * size;
}

// The starting points: on the upper convex hull of the points
// (k, log|b_k|) an edge from i to j stands for j - i zeros of modulus about
// (|b_i| / |b_j|)^(1/(j-i)); they start evenly on that circle, each circle
// turned a little against the others, and none on the real axis.  An edge
// of one zero gives its argument as well: -b_i / b_j (zeros 1 .. 20 of
// Wilkinson's polynomial start on the positive axis instead of all round,
// which halves the sweeps).
void startingPoints(const Problem& q, std::array<Cd, kMaxRoots>& z) {
  const int n = q.n;
  std::array<double, kPolyCoefficients> lg{};
  std::array<int, kPolyCoefficients> hull{};
  int h = 0;
  for (int k = 0; k <= n; ++k) {
    if (q.ab[k] == 0) continue;
    lg[k] = std::log(q.ab[k]);
    while (h >= 2) {
      const int i = hull[h - 2], j = hull[h - 1];
      if ((lg[j] - lg[i]) * (k - i) > (lg[k] - lg[i]) * (j - i)) break;
      --h;  // j lies on or below the chord from i to k
    }
    hull[h++] = k;
  }
  constexpr double kTwoPi = 2 * std::numbers::pi;
  constexpr double kTurn = 0.7;
  std::array<double, kPolyCoefficients> radii{};
  for (int e = 0; e + 1 < h; ++e) radii[e] = std::exp((lg[hull[e]] - lg[hull[e + 1]]) / (hull[e + 1] - hull[e]));
  int next = 0;
  for (int e = 0; e + 1 < h; ++e) {
    const int i = hull[e], j = hull[e + 1], count = j - i;
    const double radius = radii[e];
    // Only an edge whose circle stands apart from its neighbours' (zeros of
    // about equal moduli would all start at one point).
    const bool apart = (e == 0 || radius > kApart * radii[e - 1]) && (e + 2 >= h || radii[e + 1] > kApart * radius);
    if (count == 1 && apart) {
      const Cd ratio = Cd{-q.b[i].re, -q.b[i].im} / q.b[j];
      const double t = e % 2 ? kSingleTurn : -kSingleTurn;
      z[next++] = ratio * Cd{std::cos(t), std::sin(t)};
      continue;
    }
    for (int l = 0; l < count; ++l) {
      const double angle = kTwoPi * l / count + kTwoPi * i / n + kTurn;
      z[next++] = {radius * std::cos(angle), radius * std::sin(angle)};
    }
  }
}

// The Aberth-Ehrlich iteration in double, each zero corrected as soon as
// its neighbours are (Gauss-Seidel).  A zero whose value is down to its
// rounding error stops moving; the others go on.
void aberthDouble(const Problem& q, std::array<Cd, kMaxRoots>& z, std::array<int, kMaxRoots>& steps) {
  const int n = q.n;
  std::array<bool, kMaxRoots> done{};
  std::array<double, kMaxRoots> last{};
  last.fill(std::numeric_limits<double>::infinity());
  int open = n;
  for (int sweep = 0; sweep < q.maxSweeps && open > 0 && !abortFlag(); ++sweep) {
    for (int i = 0; i < n; ++i) {
      if (done[i]) continue;
      Cd ratio;
      if (newtonRatio(q, z[i], ratio)) {
        done[i] = true;
        --open;
        continue;
      }
      Cd sum;
      for (int j = 0; j < n; ++j)
        if (j != i) sum = sum + fastRecip(z[i] - z[j]);
      const Cd correction = ratio / (Cd{1, 0} - ratio * sum);
      z[i] = z[i] - correction;
      ++steps[i];
      if (!std::isfinite(z[i].re) || !std::isfinite(z[i].im)) {
        // Cannot happen with finite coefficients; a start next to the
        // origin keeps the search alive if it does.
        z[i] = {0.5 * std::cos(i + 0.3), 0.5 * std::sin(i + 0.3)};
        continue;
      }
      // Converged (after a step this small the cubic convergence leaves an
      // error at the rounding level); or close and only creeping on (the
      // linear convergence towards a multiple zero, which the extended
      // stage settles).
      const double step = abs(correction), size = abs(z[i]);
      if (step <= kSettled * size || (step <= kCreep * size && step > 0.2 * last[i])) {
        done[i] = true;
        --open;
      }
      last[i] = step;
    }
  }
}

// p and p' in extended precision on the stored coefficients, with the
// running bound of the rounding error of p.
void hornerLong(const Problem& q, Cl z, Cl& p, Cl& dp, long double& bound) {
  const int n = q.n;
  const long double az = abs(z);
  p = q.a[n];
  dp = {};
  long double size = q.aa[n];
  for (int k = n - 1; k >= 0; --k) {
    dp = dp * z + p;
    p = p * z + q.a[k];
    size = size * az + q.aa[k];
  }
  bound = 4 * (n + 1) * kEpsLong * size;
}

// The same iteration in extended precision on the stored coefficients,
// from one snapshot of all zeros at a time (Jacobi), which gives the
// inclusion radii on the way: with W_i = p(z_i) / (a_n prod_{j != i}
// (z_i - z_j)), the discs of radius n |W_i| around the z_i hold every zero
// of the stored polynomial, and a connected group of k discs holds exactly
// k zeros.  |p(z_i)| counts with its rounding bound.  A disc around the
// old point grows by the step to stay around the new one.  From double
// accuracy one sweep almost always reaches the full precision (the
// convergence is cubic).
// Some disc is wider than kNarrow of its zero without touching another
// (within a cluster, the test for a multiple zero takes over).
bool wideAndAlone(const std::array<Cl, kMaxRoots>& z, const std::array<long double, kMaxRoots>& r, int n) {
  for (int i = 0; i < n; ++i) {
    if (r[i] <= kNarrow * abs(z[i])) continue;
    bool alone = true;
    for (int j = 0; j < n && alone; ++j) alone = j == i || abs(z[i] - z[j]) > r[i] + r[j];
    if (alone) return true;
  }
  return false;
}

// `resolve`: on while any zero still takes a step that counts, for up to
// kMaxResolve sweeps.
void aberthLong(const Problem& q, std::array<Cl, kMaxRoots>& z, std::array<long double, kMaxRoots>& r,
                std::array<long double, kMaxRoots>& rho, std::array<int, kMaxRoots>& steps, bool resolve = false) {
  // Resolving, every step that still counts is progress (the approach to a
  // cluster goes back and forth before its zeros part).
  const long double progress = resolve ? std::numeric_limits<long double>::infinity() : 0.1L;
  const int maxSweeps = resolve ? kMaxResolve : kMaxPolish;
  const int n = q.n;
  std::array<Cl, kMaxRoots> correction{};
  // Plain sweeps; where a disc stays wide (an ill-conditioned zero, whose
  // value drowns in the rounding of a plain evaluation), p is evaluated
  // compensated, which narrows the disc by the precision gained.
  int sweeps = 0;
  std::array<long double, kMaxRoots> last{};
  last.fill(std::numeric_limits<long double>::infinity());
  // How each zero is evaluated: plain, compensated in double, compensated
  // in extended precision.
  enum Evaluation : std::uint8_t { kPlain, kCompensatedDouble, kCompensatedLong };
  std::array<std::uint8_t, kMaxRoots> exact{};
  // A real polynomial's zeros off the axis come in pairs: each one below
  // the axis that mirrors one above is set to its exact mirror image and
  // follows it (its value, disc and step are the mirror images of its
  // partner's), which halves the work on such pairs.  Not while a cluster
  // is resolved: a real zero and a pair may have to pass one another there,
  // which the pair, held mirrored, cannot do.
  std::array<int, kMaxRoots> mirrorOf{};
  mirrorOf.fill(-1);
  if (q.real && !resolve) {
    for (int i = 0; i < n; ++i) {
      if (z[i].im <= 0) continue;
      int best = -1;
      long double distance = 0;
      for (int j = 0; j < n; ++j) {
        if (z[j].im >= 0 || mirrorOf[j] >= 0) continue;
        const long double d = abs(z[i] - Cl{z[j].re, -z[j].im});
        if (best < 0 || d < distance) {
          best = j;
          distance = d;
        }
      }
      if (best >= 0 && distance < 0.5L * z[i].im) {
        mirrorOf[best] = i;
        z[best] = {z[i].re, -z[i].im};
      }
    }
  }
  // A zero whose disc is already far below the stored precision is held
  // where it was last evaluated: its value there stays valid, so its disc
  // is recomputed for every new position of the others (the inclusion
  // needs all discs from one set of points) without evaluating again.
  std::array<bool, kMaxRoots> held{};
  std::array<long double, kMaxRoots> heldValue{}, heldSize{};
  while (true) {
    bool moved = false;
    for (int i = 0; i < n; ++i) {
      if (mirrorOf[i] >= 0) continue;  // follows its partner, below
      if (held[i]) {
        long double product = q.aa[n] * q.aa[n];
        for (int j = 0; j < n; ++j) {
          if (j == i) continue;
          const Cl d = z[i] - z[j];
          product *= d.re * d.re + d.im * d.im;
        }
        const long double root = std::sqrt(product);
        r[i] = product > 0 ? n * heldValue[i] / root : std::numeric_limits<long double>::infinity();
        rho[i] = product > 0 ? n * kMultipleSlack * kEpsStored * heldSize[i] / root
                             : std::numeric_limits<long double>::infinity();
        correction[i] = {};
        // The others moved it out of reach of the held value: evaluate again.
        held[i] = r[i] <= kHeld * abs(z[i]);
        continue;
      }
      // The sum only steers the step (its fixed point is a zero whatever
      // its precision): in double, where a division costs a fraction of an
      // extended one.  The product bounds the radius: extended.
      Cd sum;
      long double product = q.aa[n] * q.aa[n];
      long double nearest = std::numeric_limits<long double>::infinity();  // squared
      for (int j = 0; j < n; ++j) {
        if (j == i) continue;
        const Cl d = z[i] - z[j];
        sum = sum + fastRecip(Cd{static_cast<double>(d.re), static_cast<double>(d.im)});
        const long double squared = d.re * d.re + d.im * d.im;
        product *= squared;
        nearest = std::min(nearest, squared);
      }
      const long double root = std::sqrt(product);
      Cl p, dp;
      long double bound, size;
      auto evaluate = [&] {
        if (exact[i] == kCompensatedLong) {
          const CLong value = compensatedHorner(q.a.data(), q.aa.data(), n, z[i], bound, &dp, &size);
          p = {value.real(), value.imag()};
        } else if (exact[i] == kCompensatedDouble) {
          const CLong value = compensatedHornerDouble(q.ad.data(), q.aad.data(), n, z[i], bound, dp, size);
          p = {value.real(), value.imag()};
          // Far out or far in, the error terms may leave the range of
          // double: extended precision instead.
          if (!(size > 1e-200L && size < 1e200L) || !std::isfinite(p.re) || !std::isfinite(p.im)) {
            exact[i] = kCompensatedLong;
            const CLong again = compensatedHorner(q.a.data(), q.aa.data(), n, z[i], bound, &dp, &size);
            p = {again.real(), again.imag()};
          }
        } else {
          hornerLong(q, z[i], p, dp, bound);
          size = bound / (4 * (n + 1) * kEpsLong);
        }
        r[i] = product > 0 ? n * (abs(p) + bound) / root : std::numeric_limits<long double>::infinity();
        // The same disc for every polynomial within the stored rounding of
        // these coefficients: |p| replaced by what that rounding can make of it.
        rho[i] = product > 0 ? n * kMultipleSlack * kEpsStored * size / root
                             : std::numeric_limits<long double>::infinity();
      };
      evaluate();
      // A disc left wide, alone, by a value that drowns in the rounding of
      // its evaluation (an ill-conditioned zero) narrows no further with
      // such steps: from now on this zero is evaluated compensated, in
      // double where that is safe, in extended precision where even that
      // leaves it wide.  (A zero in a cluster is left to the test for a
      // multiple zero.)
      while (exact[i] != kCompensatedLong && r[i] > kNarrow * abs(z[i]) && abs(p) <= kNoise * bound &&
             4 * r[i] * r[i] < nearest) {
        exact[i] = exact[i] == kPlain && q.doubleSafe ? kCompensatedDouble : kCompensatedLong;
        evaluate();
      }
      correction[i] = {};
      if (r[i] <= kHeld * abs(z[i])) {
        held[i] = true;
        heldValue[i] = abs(p) + bound;
        heldSize[i] = size;
        continue;
      }
      if (abs(p) > bound) {
        const Cl ratio = (dp.re == 0 && dp.im == 0) ? p : p / dp;
        const Cl c = ratio / (Cl{1, 0} - ratio * Cl{sum.re, sum.im});
        if (std::isfinite(c.re) && std::isfinite(c.im)) {
          correction[i] = c;
          const long double step = abs(c);
          // Still converging fast; a zero in a cluster creeps (linearly)
          // and is left to the test for a multiple zero.
          if (step > 1e-10L * abs(z[i]) && step < progress * last[i]) moved = true;
          last[i] = step;
        }
      }
    }
    for (int i = 0; i < n; ++i) {
      const int k = mirrorOf[i];
      if (k < 0) continue;
      r[i] = r[k];
      rho[i] = rho[k];
      correction[i] = {correction[k].re, -correction[k].im};
      exact[i] = exact[k];
      last[i] = last[k];
      held[i] = held[k];
    }
    for (int i = 0; i < n; ++i) {
      if (correction[i].re == 0 && correction[i].im == 0) continue;
      z[i] = z[i] - correction[i];
      r[i] += abs(correction[i]);
      rho[i] += abs(correction[i]);
      ++steps[i];
    }
    // On while some zero converges fast or some disc is still wide where
    // no other disc meets it.
    if ((!moved && !wideAndAlone(z, r, n)) || ++sweeps >= maxSweeps) break;
  }
}

// One zero of the result: value, multiplicity, inclusion radius.
struct Zero {
  Cl z;
  int m = 1;
  long double radius = 0;
  int steps = 0;
  bool assured = false;  // the radius is known to be small (set at the end)
};

// Newton on the (m-1)-st Taylor coefficient, whose simple zero is the m-fold
// zero of P; evaluated compensated, in real arithmetic on the axis of a
// real polynomial.  Returns false when P is not within the precision of
// its stored coefficients of (x - c)^m * q.  `radius` is the uncertainty
// of c as that zero.
bool refineMultiple(const Problem& q, Cl& c, int m, long double& radius, int& steps) {
  const bool onAxis = q.real && c.im == 0;
  // Newton steps on t_(m-1), a simple zero: quadratic convergence.
  for (int it = 0; it < 8; ++it) {
    Cl slope{};
    // t_(m-1)(x) and its derivative m t_m(x) by Horner on binomial(i, m-1) a_i.
    Cl t{kBinomial.c[q.n][m - 1] * q.a[q.n].re, kBinomial.c[q.n][m - 1] * q.a[q.n].im};
    for (int i = q.n - 1; i >= m - 1; --i) {
      slope = slope * c + t;
      t = t * c + Cl{kBinomial.c[i][m - 1] * q.a[i].re, kBinomial.c[i][m - 1] * q.a[i].im};
    }
    if (slope.re == 0 && slope.im == 0) return false;
    Cl step = t / slope;
    if (onAxis) step.im = 0;
    c = c - step;
    ++steps;
    if (abs(step) <= 4 * kEpsLong * abs(c)) break;
  }
  // The test: every t_k, k < m, within what the stored rounding of the
  // coefficients can make of it (the evaluation's own error does not count
  // against the polynomial).
  long double bound = 0;  // on |t_(m-1)(c)|
  for (int k = m - 1; k >= 0; --k) {
    long double b, s;
    const CLong tk = taylorCoefficient(q.a.data(), q.n, k, c, b, s);
    if (std::abs(tk) > kMultipleSlack * kEpsStored * s + b) return false;
    if (k == m - 1) bound = std::abs(tk) + b;
  }
  // The uncertainty of c as the simple zero of t_(m-1): twice its Newton
  // step, with the slope m t_m evaluated plainly (only its size counts).
  Cl slope{kBinomial.c[q.n][m] * q.a[q.n].re, kBinomial.c[q.n][m] * q.a[q.n].im};
  long double slopeSize = abs(slope);
  for (int i = q.n - 1; i >= m; --i) {
    const Cl ti{kBinomial.c[i][m] * q.a[i].re, kBinomial.c[i][m] * q.a[i].im};
    slope = slope * c + ti;
    slopeSize = slopeSize * abs(c) + abs(ti);
  }
  const long double denominator = m * (abs(slope) - 4 * (q.n + 1) * kEpsLong * slopeSize);
  radius = denominator > 0 ? 2 * bound / denominator : std::numeric_limits<long double>::infinity();
  return true;
}

// Whether the plain evaluation's rounding alone can scatter the
// approximations of an exact m-fold zero at c as far as `spread`: that
// scatter is twice (rounding bound / |t_m|)^(1/m), so the test compares
// (spread / 2)^m with the ratio (no fractional power needed).  A high
// multiplicity scatters them widely ((x - 1)^20: about 0.1).
bool withinRoundingSpread(const Problem& q, Cl c, int m, long double spread) {
  Cl t{kBinomial.c[q.n][m] * q.a[q.n].re, kBinomial.c[q.n][m] * q.a[q.n].im};
  long double size = q.aa[q.n];
  const long double ac = abs(c);
  for (int i = q.n - 1; i >= m; --i) t = t * c + Cl{kBinomial.c[i][m] * q.a[i].re, kBinomial.c[i][m] * q.a[i].im};
  for (int i = q.n - 1; i >= 0; --i) size = size * ac + q.aa[i];
  const long double top = abs(t);
  if (top == 0) return spread == 0;
  long double power = 1;
  for (int k = 0; k < m; ++k) power *= spread / 2;
  return power <= 4 * (q.n + 1) * kEpsLong * size / top;
}

// Groups of touching discs (union-find over n <= 20 discs).
int groups(const std::array<Cl, kMaxRoots>& z, const std::array<long double, kMaxRoots>& r, int n,
           std::array<int, kMaxRoots>& group) {
  for (int i = 0; i < n; ++i) group[i] = i;
  auto root = [&](int i) {
    while (group[i] != i) i = group[i] = group[group[i]];
    return i;
  };
  for (int i = 0; i < n; ++i)
    for (int j = i + 1; j < n; ++j)
      if (abs(z[i] - z[j]) <= r[i] + r[j]) group[root(i)] = root(j);
  std::array<int, kMaxRoots> top{};
  for (int i = 0; i < n; ++i) top[i] = root(i);
  int count = 0;
  std::array<int, kMaxRoots> label;
  label.fill(-1);
  for (int i = 0; i < n; ++i) {
    if (label[top[i]] < 0) label[top[i]] = count++;
    group[i] = label[top[i]];
  }
  return count;
}

// The zeros of a real polynomial come in conjugate pairs; a zero whose disc
// reaches the real axis is real (its disc, mirrored, holds its conjugate:
// one zero in a disc that is its own mirror image lies on the axis).  The
// others are paired with their nearest mirror image of equal multiplicity;
// one left without a partner is real as well (its partner can only be
// itself).
void makeConjugate(std::vector<Zero>& zeros) {
  std::vector<Zero> out;
  std::vector<int> upper, lower;
  for (int i = 0; i < static_cast<int>(zeros.size()); ++i) {
    Zero& z = zeros[static_cast<std::size_t>(i)];
    if (std::fabs(z.z.im) <= z.radius) {
      z.radius += std::fabs(z.z.im);
      z.z.im = 0;
      out.push_back(z);
    } else {
      (z.z.im > 0 ? upper : lower).push_back(i);
    }
  }
  std::vector<bool> taken(zeros.size(), false);
  for (int u : upper) {
    const Zero& a = zeros[static_cast<std::size_t>(u)];
    int best = -1;
    long double distance = 0;
    for (int l : lower) {
      const Zero& b = zeros[static_cast<std::size_t>(l)];
      if (taken[static_cast<std::size_t>(l)] || b.m != a.m) continue;
      const long double d = abs(a.z - Cl{b.z.re, -b.z.im});
      if (best < 0 || d < distance) {
        best = l;
        distance = d;
      }
    }
    if (best < 0) continue;
    taken[static_cast<std::size_t>(best)] = true;
    taken[static_cast<std::size_t>(u)] = true;
    const Zero& b = zeros[static_cast<std::size_t>(best)];
    Zero pair = a;
    pair.z = {(a.z.re + b.z.re) / 2, (a.z.im - b.z.im) / 2};
    pair.radius = std::max(a.radius, b.radius) + distance / 2;
    pair.steps = std::max(a.steps, b.steps);
    out.push_back(pair);
    pair.z.im = -pair.z.im;
    out.push_back(pair);
  }
  for (int i : upper)
    if (!taken[static_cast<std::size_t>(i)]) lower.push_back(i);
  for (int i : lower) {
    if (taken[static_cast<std::size_t>(i)]) continue;
    Zero z = zeros[static_cast<std::size_t>(i)];
    z.radius += std::fabs(z.z.im);
    z.z.im = 0;
    out.push_back(z);
  }
  zeros = std::move(out);
}

// All zeros of the problem (degree >= 1, no zero roots).
std::vector<Zero> solve(const Problem& q) {
  const int n = q.n;
  std::vector<Zero> zeros;
  if (n == 1) {
    const CLong z = -CLong(q.a[0].re, q.a[0].im) / CLong(q.a[1].re, q.a[1].im);
    Zero r;
    r.z = {z.real(), z.imag()};
    r.radius = 2 * kEpsLong * std::abs(z);
    zeros.push_back(r);
    return zeros;
  }
  std::array<Cd, kMaxRoots> zd{};
  std::array<int, kMaxRoots> steps{};
  startingPoints(q, zd);
  aberthDouble(q, zd, steps);
  std::array<Cl, kMaxRoots> z{};
  for (int i = 0; i < n; ++i) z[i] = {zd[i].re, zd[i].im};
  std::array<long double, kMaxRoots> r{}, rho{};
  aberthLong(q, z, r, rho, steps);
  // Zeros whose discs still overlap were left creeping towards one another,
  // as approximations of a multiple zero do.  When such a group is no
  // multiple zero (a cluster of distinct zeros, say three real ones within
  // 1e-3), its points are not yet its zeros: the iteration goes on until
  // they part.
  {
    std::array<int, kMaxRoots> overlap{};
    const int count = groups(z, r, n, overlap);
    bool unresolved = false;
    for (int g = 0; g < count && !unresolved; ++g) {
      Cl centre;
      int m = 0;
      long double extent = 0;
      for (int i = 0; i < n; ++i)
        if (overlap[i] == g) {
          centre = centre + z[i];
          ++m;
        }
      if (m < 2) continue;
      centre = {centre.re / m, centre.im / m};
      for (int i = 0; i < n; ++i)
        if (overlap[i] == g) extent = std::max(extent, abs(z[i] - centre) + r[i]);
      if (q.real && std::fabs(centre.im) <= extent) centre.im = 0;
      long double radius = 0;
      int unused = 0;
      unresolved = !refineMultiple(q, centre, m, radius, unused);
    }
    if (unresolved) aberthLong(q, z, r, rho, steps, true);
  }

  // Candidates for a multiple zero: zeros whose discs touch for some
  // polynomial within the stored rounding of the coefficients (a multiple
  // zero of the exact coefficients splits under that rounding into a
  // cluster that the stored polynomial's own discs may well tell apart).
  // The discs of the stored polynomial itself (r) say what is certain.
  std::array<long double, kMaxRoots> wide{};
  for (int i = 0; i < n; ++i) wide[i] = std::max(r[i], rho[i]);
  std::array<int, kMaxRoots> group{}, certain{};
  const int count = groups(z, wide, n, group);
  groups(z, r, n, certain);
  std::array<long double, kMaxRoots> known{};  // the extent of each zero's certain group
  for (int i = 0; i < n; ++i) {
    Cl centre;
    int size = 0;
    for (int j = 0; j < n; ++j)
      if (certain[j] == certain[i]) {
        centre = centre + z[j];
        ++size;
      }
    if (size == 1) {
      known[i] = r[i];
      continue;
    }
    centre = {centre.re / size, centre.im / size};
    for (int j = 0; j < n; ++j)
      if (certain[j] == certain[i]) known[i] = std::max(known[i], abs(z[j] - centre) + r[j]);
    known[i] += abs(z[i] - centre);
  }
  // A group is one multiple zero when the test says so; otherwise it is
  // split at the longest edge of its spanning tree (the widest gap) and
  // each part is tried in turn, down to single zeros.
  auto settle = [&](auto& self, const int* members, int m) -> void {
    if (m == 1) {
      Zero s;
      s.z = z[members[0]];
      s.radius = known[members[0]];
      s.steps = steps[members[0]];
      zeros.push_back(s);
      return;
    }
    Cl centre;
    for (int k = 0; k < m; ++k) centre = centre + z[members[k]];
    centre = {centre.re / m, centre.im / m};
    long double extent = 0, spread = 0;
    int groupSteps = 0;
    for (int k = 0; k < m; ++k) {
      const int i = members[k];
      extent = std::max(extent, abs(z[i] - centre) + wide[i]);
      spread = std::max(spread, abs(z[i] - centre));
      groupSteps = std::max(groupSteps, steps[i]);
    }
    // A real polynomial's group that reaches the axis has its centre there
    // (the group is its own mirror image).
    if (q.real && std::fabs(centre.im) <= extent) centre.im = 0;
    // Only then is it one: the mirror partner of each member off the axis
    // belongs to it as well.  A group of one real zero and one member of a
    // pair would leave the pair's other member without a partner, to be
    // taken for a real zero the polynomial does not have.
    bool mirrored = true;
    if (q.real && centre.im == 0) {
      std::array<bool, kMaxRoots> inGroup{};
      for (int k = 0; k < m; ++k) inGroup[members[k]] = true;
      for (int k = 0; k < m && mirrored; ++k) {
        const Cl& a = z[members[k]];
        if (std::fabs(a.im) <= kOnAxis * spread) continue;
        int partner = -1;
        long double best = std::fabs(a.im);  // nearer its mirror image than the axis
        for (int j = 0; j < n; ++j) {
          if (j == members[k]) continue;
          const long double d = abs(z[j] - Cl{a.re, -a.im});
          if (d < best) {
            best = d;
            partner = j;
          }
        }
        mirrored = partner < 0 || inGroup[partner];
      }
    }
    Cl c = centre;
    long double radius = 0;
    if (mirrored && (spread <= kClusterSpread * abs(centre) || withinRoundingSpread(q, centre, m, spread)) &&
        refineMultiple(q, c, m, radius, groupSteps) && abs(c - centre) <= extent) {
      Zero multiple;
      multiple.z = c;
      multiple.m = m;
      multiple.radius = radius;
      multiple.steps = groupSteps;
      zeros.push_back(multiple);
      return;
    }
    // Prim's spanning tree (on squared distances: only their order counts);
    // the longest edge splits the group.
    std::array<int, kMaxRoots> parent, below, above;
    std::array<long double, kMaxRoots> reach;
    std::array<bool, kMaxRoots> in{};
    parent.fill(-1);
    reach.fill(std::numeric_limits<long double>::infinity());
    reach[0] = 0;
    int cutChild = -1;
    long double cutLength = -1;
    for (int round = 0; round < m; ++round) {
      int next = -1;
      for (int k = 0; k < m; ++k)
        if (!in[k] && (next < 0 || reach[k] < reach[next])) next = k;
      in[next] = true;
      if (parent[next] >= 0 && reach[next] > cutLength) {
        cutLength = reach[next];
        cutChild = next;
      }
      const Cl from = z[members[next]];
      for (int k = 0; k < m; ++k) {
        if (in[k]) continue;
        const Cl d = z[members[k]] - from;
        const long double squared = d.re * d.re + d.im * d.im;
        if (squared < reach[k]) {
          reach[k] = squared;
          parent[k] = next;
        }
      }
    }
    // The part below the cut edge: cutChild and every member whose path to
    // the root of the tree passes through it.
    int belowCount = 0, aboveCount = 0;
    for (int k = 0; k < m; ++k) {
      int v = k;
      while (v >= 0 && v != cutChild) v = parent[v];
      if (v == cutChild) below[belowCount++] = members[k];
      else above[aboveCount++] = members[k];
    }
    self(self, below.data(), belowCount);
    self(self, above.data(), aboveCount);
  };
  for (int g = 0; g < count; ++g) {
    std::array<int, kMaxRoots> members;
    int m = 0;
    for (int i = 0; i < n; ++i)
      if (group[i] == g) members[m++] = i;
    settle(settle, members.data(), m);
  }
  if (q.real) makeConjugate(zeros);
  return zeros;
}

// A value for a record; a part beyond the stored range is an arithmetic
// error (the store keeps the largest value and raises the overflow flag).
Komplex storeCounted(const Cl& v) {
  const Komplex k{v.re, v.im};
  if (std::fabs(v.re) > real6::maxValue() || std::fabs(v.im) > real6::maxValue())
    signalArithError("faktorisierecpolynom: Wert zu groß", k);
  return k;
}

// |P(z)| / |a_n| at a zero as stored.
long double monicResidual(const Problem& q, const Komplex& z) {
  Cl p, dp;
  long double bound;
  hornerLong(q, Cl{z.re, z.im}, p, dp, bound);
  return abs(p) / abs(q.a[q.n]);
}

}  // namespace

Faktorisierung faktorisierecpolynom(SuchParameter& par, const CPol& p) {
  Faktorisierung out;
  const std::uint16_t callerErrors = arithErrorCount();
  arithErrorCount() = 0;

  CPol poly = p;
  poly.grad = static_cast<std::uint16_t>(deg(p));
  std::fill(poly.a.begin() + poly.grad + 1, poly.a.end(), kCNull);
  if (par.trace > 1) protocolPolynomial("CDet:", poly);
  pauskl(poly);
  if (par.trace > 1) protocolPolynomial("Cdet auskl.", poly);

  FaktPol& f = out.f;
  f.a[0] = poly.a[poly.grad];
  // Exact zero roots need no search; they are appended after the others.
  const int zeroRoots = pnullwurzeln(poly);
  const int d = poly.grad;
  if (par.trace > 1) {
    CPol monic = poly;
    normpol(monic);
    protocolPolynomial("normpol:", monic);
  }

  out.ok = true;
  if (d > 0) {
    Problem q;
    q.n = d;
    q.maxSweeps = std::max<int>(par.schrittzmax, 1);
    const CLong top(poly.a[d].re, poly.a[d].im);
    for (int k = 0; k <= d; ++k) {
      q.a[k] = {poly.a[k].re, poly.a[k].im};
      q.aa[k] = abs(q.a[k]);
      q.real = q.real && poly.a[k].im.isZero();
      const CLong b = CLong(q.a[k].re, q.a[k].im) / top;
      q.b[k] = {static_cast<double>(b.real()), static_cast<double>(b.imag())};
      q.ab[k] = abs(q.b[k]);
      q.ad[k] = {static_cast<double>(q.a[k].re), static_cast<double>(q.a[k].im)};
      q.aad[k] = abs(q.ad[k]);
    }
    // Compensated evaluation in double: coefficients exact in double and
    // far from both ends of its range (each evaluation checks its own
    // sizes as well).
    q.doubleSafe = true;
    for (int k = 0; k <= d; ++k) {
      const bool exactInDouble = q.ad[k].re == q.a[k].re && q.ad[k].im == q.a[k].im;
      const bool inRange = q.aa[k] == 0 || (q.aa[k] > 1e-150L && q.aa[k] < 1e20L);
      q.doubleSafe = q.doubleSafe && exactInDouble && inRange;
    }
    std::vector<Zero> zeros = solve(q);

    // Entries a = -z, each multiple zero m times, by modulus ascending; of
    // equal moduli (a conjugate pair) the one with the larger imaginary
    // part first.
    struct Entry {
      Komplex a;
      long double re, im;  // a as stored, for sorting
      long double radius;
      int steps;
      bool assured;
    };
    std::vector<Entry> entries;
    for (Zero& z : zeros) {
      // A part smaller than the zero's inclusion radius has no digit that
      // the polynomial vouches for: it is stored as 0, which the disc
      // allows (unless the other part is as small: a zero stays non-zero).
      const long double re = std::fabs(z.z.re), im = std::fabs(z.z.im);
      if (im <= z.radius && re > z.radius) z.z.im = 0;
      if (re <= z.radius && im > z.radius) z.z.re = 0;
      const Komplex a = storeCounted(Cl{-z.z.re, -z.z.im});
      // A zero below the stored range is stored as 0, which it is not.
      const bool assured = z.radius <= par.betragmin * abs(z.z) && !CISTNULL(a);
      for (int k = 0; k < z.m; ++k) entries.push_back({a, a.re, a.im, z.radius, z.steps, assured});
    }
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& x, const Entry& y) {
      const long double mx = x.re * x.re + x.im * x.im, my = y.re * y.re + y.im * y.im;
      if (mx != my) return mx < my;
      return x.im > y.im;
    });
    // Every zero accounted for, each multiple one m times; should a
    // miscount ever happen, the form stays complete and says it failed.
    if (static_cast<int>(entries.size()) != d) {
      out.ok = false;
      entries.resize(static_cast<std::size_t>(d), Entry{kCNull, 0, 0, 0, 0, false});
    }
    for (int k = 1; k <= d; ++k) {
      const Entry& e = entries[static_cast<std::size_t>(k - 1)];
      f.a[k] = e.a;
      out.schritte[k - 1] = static_cast<std::uint16_t>(std::min(e.steps, 65535));
      out.radius[k - 1] = std::min(e.radius, real6::maxValue());
      const Komplex zero = CNEG(e.a);
      // A multiple zero, and the partner of a real polynomial's pair, has
      // the value of the entry before it (Horner's scheme commutes with
      // conjugation exactly).
      const Komplex previous = f.a[k - 1];
      const bool repeated = k > 1 && previous.re == e.a.re &&
                            (previous.im == e.a.im || (q.real && previous.im == -e.a.im));
      out.betrag[k - 1] = repeated ? out.betrag[k - 2] : real6(std::min(monicResidual(q, zero), real6::maxValue()));
      out.ok = out.ok && e.assured;
      if (par.trace >= 1) {
        const long double modulus = std::hypot(static_cast<long double>(zero.re), static_cast<long double>(zero.im));
        reportZero(par, k, 0, e.assured ? 4 : 5, e.steps, out.betrag[k - 1], modulus > 0 ? e.radius / modulus : 0,
                   e.radius, zero);
      }
    }
    if (abortFlag()) out.ok = false;
  }
  for (int k = 1; k <= zeroRoots; ++k) f.a[d + k] = kCNull;
  f.grad = static_cast<std::uint16_t>(d + zeroRoots);

  const int errors = arithErrorCount();
  out.fehler = static_cast<std::uint16_t>(errors);
  out.ok = out.ok && errors == 0;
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
    if (re > kNegligibleImag && im / re < kNegligibleImag) f.a[k].im = real6();
  }
}

void bereinigeRFaktPol(FaktPol& f) { bereinigeFaktPol(f); }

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

RNullstellen signChangingZeros(const FaktPol& f) {
  std::vector<long double> values;
  for (int k = 1; k <= deg(f); ++k)
    if (f.a[k].im.isZero()) values.push_back(f.a[k].re);
  std::sort(values.begin(), values.end(), std::greater<>());  // a_k descending: zeros ascending
  RNullstellen z;
  z.a[0] = f.a[0].re;
  int n = 0;
  for (std::size_t i = 0; i < values.size();) {
    std::size_t j = i;
    while (j < values.size() && values[j] == values[i]) ++j;
    if ((j - i) % 2 == 1) z.a[++n] = values[i];
    i = j;
  }
  z.grad = static_cast<std::uint16_t>(n);
  return z;
}

}  // namespace zw
