// The complex root finder on polynomials with known roots.  What it promises:
// every zero it accepts meets the tolerance on the scaled monic polynomial
// Q (|P(z)| <= tolerance * |a_n| * s^m, see SuchParameter), whatever the size
// of the coefficients and of the zeros; the factor form is complete in
// degree; expanding the factor form gives the polynomial back within what
// the residuals of its zeros allow; and a factorisation that went wrong says
// so (ok = 0 or arithmetic errors counted).
#include <gtest/gtest.h>

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <complex>
#include <cstdio>
#include <deque>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "numeric/rootfinder.h"
#include "support/abort.h"
#include "support/fpguard.h"
#include "tests/messagecapture.h"
#include "tests/rootpolys.h"

namespace zw {
namespace {

using C = std::complex<long double>;

C toC(const Komplex& k) { return {k.re, k.im}; }

using zw::testing::fromRoots;

C evalMonic(const CPol& p, C z) {
  C w = toC(p.a[p.grad]);
  for (int i = p.grad - 1; i >= 0; --i) w = w * z + toC(p.a[i]);
  return w / toC(p.a[p.grad]);
}

// |Q(z/s)| for the polynomial as the tolerance judges it: monic, its exact
// zero roots removed (m zeros remain), divided by s^m.
long double judgedResidual(const CPol& p, long double s, C z) {
  int u = 0;
  while (u < p.grad && CISTNULL(p.a[u])) ++u;
  const int m = p.grad - u;
  C w = 0;
  for (int i = p.grad; i >= u; --i) w = w * z + toC(p.a[i]);
  return std::abs(w / toC(p.a[p.grad])) / std::pow(s, static_cast<long double>(m));
}

int exactZeroRoots(const CPol& p) {
  int u = 0;
  while (u < p.grad && CISTNULL(p.a[u])) ++u;
  return u;
}

C evalMonicDerivative(const CPol& p, C z) {
  C w = static_cast<long double>(p.grad) * toC(p.a[p.grad]);
  for (int i = p.grad - 1; i >= 1; --i) w = w * z + static_cast<long double>(i) * toC(p.a[i]);
  return w / toC(p.a[p.grad]);
}

// The largest distance between a known root and the found zero matched to it
// (each found zero is used once, nearest first); with `relative`, each
// distance is taken relative to the known root's magnitude.
long double worstRootError(const std::vector<C>& known, const FaktPol& f, bool relative) {
  std::vector<C> found;
  for (int k = 1; k <= f.grad; ++k) found.push_back(-toC(f.a[k]));
  long double worst = 0;
  for (const C& r : known) {
    auto best = std::min_element(found.begin(), found.end(),
                                 [&](const C& a, const C& b) { return std::abs(a - r) < std::abs(b - r); });
    if (best == found.end()) return INFINITY;
    const long double error = std::abs(*best - r);
    worst = std::max(worst, relative ? error / std::max(std::abs(r), 1e-300L) : error);
    found.erase(best);
  }
  return worst;
}
long double maxRootError(const std::vector<C>& known, const FaktPol& f) {
  return worstRootError(known, f, false);
}
long double maxRelativeRootError(const std::vector<C>& known, const FaktPol& f) {
  return worstRootError(known, f, true);
}

struct RootCase {
  const char* name;
  C lead;
  std::vector<C> roots;
  int zeroTop = 0;       // exactly-zero coefficients above the top (degree word larger)
  bool expectAll = true;  // every zero is accepted (well-conditioned cases)
  long double rootError = 0;  // when set: every zero within this relative distance of its root
};

std::vector<C> circle(int n, long double radius, long double turn) {
  std::vector<C> r;
  for (int k = 0; k < n; ++k) r.push_back(std::polar(radius, turn + 2 * std::numbers::pi_v<long double> * k / n));
  return r;
}

std::vector<C> range(int from, int to, long double scale = 1) {
  std::vector<C> r;
  for (int k = from; k <= to; ++k) r.push_back(C(k * scale, 0));
  return r;
}

std::vector<C> join(std::vector<C> a, const std::vector<C>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

std::vector<RootCase> rootCases() {
  const C j(0, 1);
  return {
      {"deg1", 2, {C(2)}},
      {"deg2 real", 1, {C(1), C(2)}},
      {"deg2 conjugate", 3, {j, -j}},
      // The stored x + 1e6 cannot come closer to its zero than half a real6
      // step (5e-7), and |P'| = 1e6 there: |P| stays near 0.05 > 1e-6, and
      // the quadratic reports that instead of success.
      {"deg2 tiny against large", 1, {C(-1e6L), C(-1e-6L)}, 0, false, 1e-12L},
      {"deg3 unit roots", 1, circle(3, 1, 0)},
      {"deg4 complex coefficients", C(2, -1), {C(1, 1), C(-2, 0.5L), C(0, -3), C(0.5L, 0)}},
      {"deg5 integers", 1, range(1, 5)},
      {"deg5 conjugate pairs", 1, {C(1, 1), C(1, -1), C(-2), C(3, 2), C(3, -2)}},
      {"deg6 circle", C(0, 1), circle(6, 2, 0.3L)},
      {"deg8 unit roots", 1, circle(8, 1, 0)},
      {"deg10 circle", 1, circle(10, 1.5L, 0.1L)},
      {"deg10 integers", 1, range(1, 10), 0, false},
      {"deg12 complex", C(-3, 4), join(circle(6, 0.8L, 0.2L), circle(6, 2.5L, 0.7L))},
      {"deg15 circle", 1, circle(15, 1.2L, 0.05L)},
      // Newton from j1 is thrown beyond |z|^20 > 1e17 and every restart at
      // distance 10 overflows at once: the search reports failure.
      {"deg20 circle", 1, circle(20, 1.1L, 0.05L), 0, false},
      {"deg20 two rings", C(0.5L), join(circle(10, 0.7L, 0.1L), circle(10, 1.4L, 0.4L))},
      // Each zero found meets the tolerance, but they are not the zeros of
      // the polynomial: multiplied out they miss it by 1% (one zero found
      // twice, another missed), and the factorisation says so.
      {"deg20 reals 0.1..2", 1, range(1, 20, 0.1L), 0, false},
      {"cluster", 1, {C(1), C(1.001L), C(1.002L), C(2), C(3)}, 0, false},
      {"double and triple", 1, {C(1), C(1), C(1), C(-2), C(-2)}, 0, false},
      {"fourfold complex", 1, {C(0.5L, 1), C(0.5L, 1), C(0.5L, 1), C(0.5L, 1), C(-1)}, 0, false},
      {"huge leading factor", 1e12L, {C(1), C(-2), C(3), C(0, 1)}},
      {"tiny leading factor", 1e-12L, {C(1), C(-2), C(3), C(0, 1)}},
      {"large integer roots", 1, {C(100), C(-200), C(300, 100), C(300, -100)}, 0, true, 1e-12L},
      // |P'| ~ 1e8 at the zeros: |P| <= 1e-6 is out of reach of the real6
      // grid of the zeros, but on the scaled polynomial they are accepted.
      {"large roots", 1, {C(123.4567L), C(-234.5678L), C(345.678L, 98.765L), C(345.678L, -98.765L)}, 0, true,
       1e-11L},
      // Without scaling any point within 1e-2 of these met |P| <= 1e-6.
      {"small roots", 1, {C(1e-3L), C(-2e-3L), C(3e-3L)}, 0, true, 1e-9L},
      {"zero roots", 1, {C(0), C(0), C(1), C(-2, 1), C(3)}, 0, true, 1e-8L},
      {"top zeros", 1, {C(1), C(-2), C(0, 2)}, 3},
      // Coefficients or zeros far from 1: the search works on the scaled
      // polynomial, the guarded arithmetic (1e17) never cuts its values, and
      // the zeros come back scaled.
      {"1e18 x^2 - 1e18", 1e18L, {C(1), C(-1)}, 0, true, 1e-12L},
      {"1e-18 x^3 - 1e-18", 1e-18L, circle(3, 1, 0), 0, true, 1e-7L},
      {"x^2 - 1e20", 1, {C(1e10L), C(-1e10L)}, 0, true, 1e-12L},
      {"zeros 10000..50000", 1, range(1, 5, 10000), 0, true, 1e-9L},
      {"zeros 1e-5..5e-5", 1, range(1, 5, 1e-5L), 0, true, 1e-5L},
      {"complex zeros near 1e12", C(0, 1e-25L), {C(1e12L, 1e12L), C(2e12L, -1e12L), C(-3e12L), C(0, 5e11L)}, 0,
       true, 1e-9L},
      // Zeros 1e16 apart: no one scale brings both pairs near 1, the
      // coefficients reach 1e16 and the search overflows the guarded range.
      // The zeros are right, but the factorisation cannot vouch for them and
      // says so (errors counted, not ok).
      {"zeros 1e-8 and 1e8", 1, {C(1e-8L), C(-2e-8L), C(1e8L), C(0, 2e8L)}, 0, false, 1e-9L},
      // The zeros of the stored (12-digit) coefficients of (x-1)...(x-20)
      // are not 1..20: from 8 on they are complex pairs up to 2.5 off the
      // axis.  Each zero found meets the tolerance.
      {"zeros 1..20", 1, range(1, 20), 0, true},
  };
}

class RootFinderTest : public ::testing::TestWithParam<RootCase> {
 protected:
  void SetUp() override {
    arithErrorCount() = 0;
    abortFlag() = false;
  }
  testing::MessageCapture messages;
};

TEST_P(RootFinderTest, KeepsItsPromises) {
  const RootCase& c = GetParam();
  CPol p = fromRoots(c.lead, c.roots);
  const int degree = p.grad;
  p.grad = static_cast<std::uint16_t>(degree + c.zeroTop);
  SuchParameter par;
  const Faktorisierung r = faktorisierecpolynom(par, p);
  const FaktPol& f = r.f;

  // Complete in degree, with the leading coefficient as the leading factor.
  ASSERT_EQ(f.grad, degree);
  EXPECT_EQ(toC(f.a[0]), toC(p.a[degree]));

  CPol stripped = p;
  stripped.grad = static_cast<std::uint16_t>(degree);

  // Every zero that was accepted meets the tolerance as judged on the
  // zeros as stored; |Q| is recorded for every zero but the exact zero roots,
  // found by a search or by the formula.
  const int zeroRoots = exactZeroRoots(stripped);
  const int searched = degree - zeroRoots;
  int accepted = 0;
  for (int k = 0; k < searched; ++k)
    if (r.betrag[k] <= par.betragmin) ++accepted;
  int satisfied = 0, zeroEntries = 0;
  long double worstResidual = 0;
  for (int k = 1; k <= f.grad; ++k) {
    if (CISTNULL(f.a[k]) && zeroEntries < zeroRoots) {
      ++zeroEntries;
      continue;
    }
    const long double v = judgedResidual(stripped, r.skala, -toC(f.a[k]));
    worstResidual = std::max(worstResidual, v);
    if (v <= par.betragmin * (1 + 1e-9L)) ++satisfied;
  }
  EXPECT_EQ(zeroEntries, zeroRoots);
  EXPECT_GE(satisfied, accepted);
  // Success is reported only when every zero was accepted (and the zeros
  // multiplied out give the polynomial back, checked below).
  if (r.ok) {
    EXPECT_EQ(accepted, searched);
  }
  if (c.expectAll) {
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(accepted, searched);
    EXPECT_LE(worstResidual, par.betragmin);
    EXPECT_EQ(r.fehler, 0);
  }
  if (c.rootError > 0) {
    EXPECT_LE(maxRelativeRootError(c.roots, f), c.rootError);
  }

  // Expanding the factor form: each zero moves the coefficients by at most
  // its first-order error |P/P'| times the elementary symmetric sum of the
  // other zeros' magnitudes, plus the rounding of the stored coefficients.
  // Expanded in extended precision: the guarded PMUL would cut coefficients
  // beyond 1e17, which is not what is tested here.
  std::vector<C> roots;
  for (int k = 1; k <= f.grad; ++k) roots.push_back(-toC(f.a[k]));
  const CPol e = fromRoots(toC(f.a[0]), roots);
  ASSERT_EQ(e.grad, degree);
  std::vector<long double> mags;
  for (int k = 1; k <= f.grad; ++k) mags.push_back(std::abs(toC(f.a[k])));
  auto elementary = [&](int skip, int order) {
    std::vector<long double> s(order + 1, 0);
    s[0] = 1;
    for (int k = 0; k < static_cast<int>(mags.size()); ++k) {
      if (k == skip) continue;
      for (int i = order; i >= 1; --i) s[i] += s[i - 1] * mags[k];
    }
    return s[order];
  };
  long double worstExcess = 0;
  for (int i = 0; i <= degree; ++i) {
    long double bound = 0;
    for (int k = 1; k <= f.grad; ++k) {
      const C z = -toC(f.a[k]);
      const C slope = evalMonicDerivative(stripped, z);
      const long double step = std::abs(slope) > 0 ? std::abs(evalMonic(stripped, z) / slope) : 1;
      if (degree - 1 - i >= 0) bound += step * elementary(k - 1, degree - 1 - i);
    }
    bound = 4 * bound + 64 * std::ldexp(1.0L, -40) * elementary(-1, degree - i);
    bound *= std::abs(toC(f.a[0]));
    const long double diff = std::abs(toC(e.a[i]) - toC(stripped.a[i]));
    EXPECT_LE(diff, bound) << "coefficient " << i;
    worstExcess = std::max(worstExcess, bound > 0 ? diff / bound : 0);
  }

  int steps = 0;
  for (auto s : r.schritte) steps += s;
  std::printf("[measured] %-26s deg %2d  ok %d  errors %d  accepted %2d/%2d  max root error %.3Le (relative %.3Le)  "
              "worst |Q| %.3Le  s %Lg  expansion %.2Lf of bound  steps %d\n",
              c.name, degree, r.ok ? 1 : 0, r.fehler, accepted, searched, maxRootError(c.roots, f),
              maxRelativeRootError(c.roots, f), worstResidual, r.skala, worstExcess, steps);
}

INSTANTIATE_TEST_SUITE_P(Cases, RootFinderTest, ::testing::ValuesIn(rootCases()),
                         [](const ::testing::TestParamInfo<RootCase>& info) {
                           std::string n = info.param.name;
                           for (char& ch : n)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return n;
                         });

// ---- the searches themselves ----

class SearchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    arithErrorCount() = 0;
    abortFlag() = false;
  }
  void TearDown() override { abortFlag() = false; }
  testing::MessageCapture messages;
  SuchParameter par;
};

TEST_F(SearchTest, CubeRootsOfOneHaveMagnitudeOne) {
  const Faktorisierung r = faktorisierecpolynom(par, fromRoots(1, circle(3, 1, 0)));
  EXPECT_TRUE(r.ok);
  ASSERT_EQ(r.f.grad, 3);
  int negativeOne = 0;
  for (int k = 1; k <= 3; ++k) {
    const C a = toC(r.f.a[k]);
    EXPECT_NEAR(std::abs(a), 1, 1e-6);
    if (std::abs(a - C(-1)) < 1e-6) ++negativeOne;
    else EXPECT_NEAR(a.real(), 0.5, 1e-6);
  }
  EXPECT_EQ(negativeOne, 1);
}

TEST_F(SearchTest, SortsByMagnitudeAndAppendsExactZeroRoots) {
  // x^2 (x - j) (x - 3) (x + 0.5): the first zero found is j, exactly, and
  // deflating by it leaves two exactly-zero low coefficients.
  CPol p = fromRoots(1, {C(0, 1), C(0), C(0), C(3), C(-0.5L)});
  const Faktorisierung r = faktorisierecpolynom(par, p);
  ASSERT_EQ(r.f.grad, 5);
  EXPECT_TRUE(CISTNULL(r.f.a[4]));
  EXPECT_TRUE(CISTNULL(r.f.a[5]));
  for (int k = 1; k < 3; ++k) EXPECT_LE(BETRAGQUAD(r.f.a[k]), BETRAGQUAD(r.f.a[k + 1]));
  EXPECT_GT(BETRAGQUAD(r.f.a[1]), 0);
}

TEST_F(SearchTest, QuadraticFromItsFormula) {
  CPol p;
  p.a = {Komplex{2, 0}, Komplex{4, 0}, Komplex{2, 0}};
  p.grad = 2;
  const Faktorisierung r = faktorisierecpolynom(par, p);
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(faktpolToStr(r.f), "2*(x+1)*(x+1)");
}

TEST_F(SearchTest, ConstantAndZeroPolynomials) {
  CPol p;
  p.a[0] = Komplex{-4, 1};
  p.grad = 3;  // the top coefficients are zero
  Faktorisierung r = faktorisierecpolynom(par, p);
  EXPECT_EQ(r.f.grad, 0);
  EXPECT_TRUE(CGLEICH(r.f.a[0], p.a[0]));
  r = faktorisierecpolynom(par, CPol{});
  EXPECT_EQ(r.f.grad, 0);
  EXPECT_TRUE(CISTNULL(r.f.a[0]));
}

TEST_F(SearchTest, RestartsWhenNewtonCycles) {
  // Newton on x^3 - 2x + 2 from 0 cycles between 0 and 1 for ever; only a
  // restart around the start reaches a zero.
  CPol p;
  p.a = {Komplex{2, 0}, Komplex{-2, 0}, Komplex{0, 0}, Komplex{1, 0}};
  p.grad = 3;
  Komplex z{0, 0};
  std::uint16_t steps = 0;
  long double value = 0;
  int restarts = -1;
  EXPECT_TRUE(FAKTORP(par, 0, 1, z, PABL(p), p, steps, value, &restarts));
  EXPECT_GE(restarts, 1);
  EXPECT_LE(value, par.betragmin);
  EXPECT_LE(CBETRAG(PWERT(z, p)), par.betragmin);
}

TEST_F(SearchTest, RestartsAtMostSevenTimesAndNotOnceCloseEnough) {
  // 1e13 x - c: Newton lands on the real6 next to the zero in one step, and
  // there |P| stays above 0.01, so every restart is taken.
  const long double c = roundToReal6(1e13L * std::numbers::pi_v<long double>);
  const long double bestPossible = std::fabs(1e13L * roundToReal6(c / 1e13L) - c);
  ASSERT_GT(bestPossible, 0.01L);
  CPol p;
  p.a = {Komplex{-c, 0}, Komplex{1e13L, 0}};
  p.grad = 1;
  Komplex z{0, 1};
  std::uint16_t steps = 0;
  long double value = 0;
  int restarts = -1;
  EXPECT_FALSE(FAKTORP(par, 0, 1, z, PABL(p), p, steps, value, &restarts));
  EXPECT_EQ(restarts, 7);
  EXPECT_NEAR(value, bestPossible, 1e-3);
  // A refinement stays where it started: no restarts.
  z = Komplex{3, 0};
  EXPECT_FALSE(FAKTORP(par, 1, 1, z, PABL(p), p, steps, value, &restarts));
  EXPECT_EQ(restarts, 0);
  EXPECT_NEAR(value, bestPossible, 1e-3);

  // With a tolerance no point reaches, a best value <= 0.01 ends the search
  // after its first round.
  par.betragmin = 1e-30L;
  CPol q;
  q.a = {Komplex{-2, 0}, Komplex{0, 0}, Komplex{1, 0}};
  q.grad = 2;
  z = Komplex{1, 1};
  EXPECT_FALSE(FAKTORP(par, 0, 1, z, PABL(q), q, steps, value, &restarts));
  EXPECT_EQ(restarts, 0);
  EXPECT_EQ(steps, par.schrittzmax + 1);
  EXPECT_LE(value, 0.01L);
  EXPECT_NEAR(static_cast<long double>(z.re), std::sqrt(2.0L), 1e-9);
}

TEST_F(SearchTest, VanishingDerivativeIsAnArithmeticError) {
  // A constant: the derivative is zero at every start.
  CPol p;
  p.a[0] = Komplex{5, 0};
  Komplex z{0, 0};
  std::uint16_t steps = 0;
  long double value = 0;
  int restarts = -1;
  par.trace = 1;
  messages.answers = std::deque<bool>(1, true);
  EXPECT_FALSE(FAKTORP(par, 0, 3, z, PABL(p), p, steps, value, &restarts));
  EXPECT_EQ(restarts, 7);
  ASSERT_FALSE(messages.lines.empty());
  EXPECT_EQ(messages.lines.front(), "[Information] Polynomableitung ist zu klein !3   1");
  EXPECT_EQ(messages.lines.back(), "[Status 3]  Rechenfehler FAKTORP :  1");
}

TEST_F(SearchTest, TraceReportsEachZeroAndTheAnswerEndsTracing) {
  par.trace = 1;
  messages.answers = {false};
  const Faktorisierung r = faktorisierecpolynom(par, fromRoots(1, {C(1), C(2), C(3)}));
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(par.trace, 0);
  ASSERT_EQ(messages.lines.size(), 1u);  // one report, then tracing is off
  EXPECT_EQ(messages.lines[0].rfind("[Frage?] FAKTORP Nullstelle 1 Art=0 Ende:4:minfktbetrag<=betragmin SNR=", 0), 0u)
      << messages.lines[0];
}

TEST_F(SearchTest, TraceOneShowsTheFactorForm) {
  par.trace = 1;
  const Faktorisierung r = faktorisierecpolynom(par, fromRoots(2, {C(-1), C(-1)}));
  ASSERT_FALSE(messages.lines.empty());
  EXPECT_EQ(messages.lines.back(), "[Information] faktcpol:2*(x+1)*(x+1)");
  EXPECT_TRUE(r.ok);
}

TEST_F(SearchTest, AbortLeavesACompleteButFailedFactorForm) {
  abortFlag() = true;
  const Faktorisierung r = faktorisierecpolynom(par, fromRoots(1, range(1, 8)));
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.f.grad, 8);
}

TEST_F(SearchTest, ArithmeticErrorsReachTheCaller) {
  // Each zero search starts with a cleared error counter; the errors of the
  // whole factorisation come back in `fehler` and on top of the counter the
  // caller had.
  arithErrorCount() = 2;
  Faktorisierung r = faktorisierecpolynom(par, fromRoots(1, circle(3, 1, 0)));
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.fehler, 0);
  EXPECT_EQ(arithErrorCount(), 2);

  // Zeros 1e16 apart overflow the guarded range of the search.
  r = faktorisierecpolynom(par, fromRoots(1, {C(1e-8L), C(-2e-8L), C(1e8L), C(0, 2e8L)}));
  EXPECT_FALSE(r.ok);
  EXPECT_GT(r.fehler, 0);
  EXPECT_EQ(arithErrorCount(), 2 + r.fehler);
}

TEST_F(SearchTest, ZerosThatDoNotMultiplyOutToThePolynomialAreNoSuccess) {
  // (x - 0.1) ... (x - 2) with 12-digit coefficients: every zero found meets
  // the tolerance, but multiplied out they miss the polynomial by about 1%.
  const CPol p = fromRoots(1, range(1, 20, 0.1L));
  const Faktorisierung r = faktorisierecpolynom(par, p);
  for (int k = 0; k < 20; ++k) EXPECT_LE(r.betrag[k], par.betragmin) << k;
  std::vector<C> roots;
  for (int k = 1; k <= r.f.grad; ++k) roots.push_back(-toC(r.f.a[k]));
  const CPol e = fromRoots(1, roots);
  long double size = 0, worst = 0;
  for (int i = 0; i <= 20; ++i) {
    size += std::abs(toC(p.a[i]));
    worst = std::max(worst, std::abs(toC(e.a[i]) - toC(p.a[i])));
  }
  EXPECT_GT(worst, 1e-3L * size);
  EXPECT_FALSE(r.ok);
}

TEST_F(SearchTest, ZerosBeyondTheStoredRangeAreErrors) {
  // 1e-30 x - 1e30: the zero 1e60 cannot be stored.
  CPol p;
  p.a = {Komplex{-1e30L, 0}, Komplex{1e-30L, 0}};
  p.grad = 1;
  const Faktorisierung r = faktorisierecpolynom(par, p);
  EXPECT_EQ(r.fehler, 1);
  EXPECT_TRUE(fetestexcept(FE_OVERFLOW));  // the command stops at its next checkpoint
  clearFpFaults();
}

TEST_F(SearchTest, RealSearchFlagsAllRealOnlyForExactlyRealEntries) {
  RPol p;
  p.a = {real6(-6), real6(11), real6(-6), real6(1)};  // (x-1)(x-2)(x-3)
  p.grad = 3;
  bool allReal = true;
  Faktorisierung r = rnullstellen(par, p, allReal);
  bool exact = r.ok;
  for (int k = 0; k <= r.f.grad; ++k) exact = exact && r.f.a[k].im.isZero();
  EXPECT_EQ(allReal, exact);
  // Cleaned and sorted, the real zero list holds 1, 2, 3 ascending.
  bereinigeFaktPol(r.f);
  sortiereFaktPol(r.f);
  const RNullstellen z = reelleNullstellen(r.f);
  ASSERT_EQ(z.grad, 3);
  EXPECT_EQ(static_cast<long double>(z.a[0]), 1);
  for (int k = 1; k <= 3; ++k) EXPECT_NEAR(-static_cast<long double>(z.a[k]), k, 1e-6);

  p.a = {real6(1), real6(0), real6(1)};  // x^2 + 1
  p.grad = 2;
  r = rnullstellen(par, p, allReal);
  EXPECT_FALSE(allReal);
  bereinigeFaktPol(r.f);
  EXPECT_EQ(reelleNullstellen(r.f).grad, 0);
}

TEST_F(SearchTest, RandomRealPolynomialsKeepTheirConjugatePairs) {
  // Non-real zeros of a real polynomial come in pairs, so an odd degree has
  // a real zero; a refinement that wandered to a zero found before would
  // leave a duplicate and break the pairs.
  std::mt19937_64 generator(20240611);
  std::uniform_real_distribution<long double> draw(-50, 50);
  int withoutRealZero = 0, unpaired = 0;
  for (int t = 0; t < 400; ++t) {
    RPol p;
    p.grad = static_cast<std::uint16_t>(3 + t % 7);
    for (int i = 0; i <= p.grad; ++i) p.a[i] = draw(generator);
    bool allReal = false;
    Faktorisierung r = rnullstellen(par, p, allReal);
    ASSERT_EQ(r.f.grad, p.grad);
    bereinigeRFaktPol(r.f);
    int nonReal = 0;
    for (int k = 1; k <= r.f.grad; ++k) nonReal += r.f.a[k].im.isZero() ? 0 : 1;
    if (nonReal % 2 != 0) ++unpaired;
    if (p.grad % 2 == 1 && reelleNullstellen(r.f).grad == 0) ++withoutRealZero;
  }
  EXPECT_EQ(unpaired, 0);
  EXPECT_EQ(withoutRealZero, 0);
}

}  // namespace
}  // namespace zw
