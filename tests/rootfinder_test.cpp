// The complex root finder on polynomials with known zeros.  Its promises:
// every well-conditioned zero right to 1e-11 relative to the exact zeros of
// the stored coefficients (computed here by Newton's method in quadruple
// precision, an independent second method); a multiple zero c of exactly
// stored coefficients reported as c, m times, right to 1e-9; the factor
// form multiplied out gives the polynomial back; a real polynomial's
// non-real zeros in exact conjugate pairs and its real zeros exactly real;
// the zeros flagged as assured exactly when their error bounds are small.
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
using zw::testing::fromRoots;

C toC(const Komplex& k) { return {k.re, k.im}; }

// ---- the reference: Newton in quadruple precision on the stored coefficients ----

struct Q {
  __float128 re = 0, im = 0;
};
Q operator+(Q a, Q b) { return {a.re + b.re, a.im + b.im}; }
Q operator-(Q a, Q b) { return {a.re - b.re, a.im - b.im}; }
Q operator*(Q a, Q b) { return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re}; }
Q operator/(Q a, Q b) {
  const __float128 m = b.re * b.re + b.im * b.im;
  return {(a.re * b.re + a.im * b.im) / m, (a.im * b.re - a.re * b.im) / m};
}
long double absQ(Q a) {
  const long double re = static_cast<long double>(a.re), im = static_cast<long double>(a.im);
  return std::hypot(re, im);
}

// The zero of the stored polynomial that Newton's method reaches from
// `start`, in quadruple precision (about 34 digits), with m the
// multiplicity (Newton on P^(m-1), whose zero is simple).
C quadZero(const CPol& p, C start, int m = 1) {
  std::vector<Q> a;
  for (int i = 0; i <= p.grad; ++i) a.push_back({p.a[i].re, p.a[i].im});
  for (int k = 1; k < m; ++k) {  // derivative m - 1 times
    std::vector<Q> d;
    for (std::size_t i = 1; i < a.size(); ++i) d.push_back(a[i] * Q{static_cast<__float128>(i), 0});
    a = d;
  }
  Q z{start.real(), start.imag()};
  for (int it = 0; it < 60; ++it) {
    Q v = a.back(), s{};
    for (int i = static_cast<int>(a.size()) - 2; i >= 0; --i) {
      s = s * z + v;
      v = v * z + a[static_cast<std::size_t>(i)];
    }
    if (s.re == 0 && s.im == 0) break;
    const Q step = v / s;
    z = z - step;
    if (absQ(step) <= 1e-32L * absQ(z)) break;
  }
  return {static_cast<long double>(z.re), static_cast<long double>(z.im)};
}

std::vector<C> foundZeros(const FaktPol& f) {
  std::vector<C> z;
  for (int k = 1; k <= f.grad; ++k) z.push_back(-toC(f.a[k]));
  return z;
}

// Each expected zero matched to a found one (nearest first, each used
// once); the largest distance relative to the expected zero's modulus.
long double worstRelativeError(const std::vector<C>& expected, std::vector<C> found) {
  long double worst = 0;
  for (const C& r : expected) {
    auto best = std::min_element(found.begin(), found.end(),
                                 [&](const C& a, const C& b) { return std::abs(a - r) < std::abs(b - r); });
    if (best == found.end()) return INFINITY;
    worst = std::max(worst, std::abs(*best - r) / std::abs(r));
    found.erase(best);
  }
  return worst;
}

// |coefficient of the expanded factor form - stored coefficient|, relative
// to the same coefficient of lead * prod (x + |z_k|): the backward error of
// the factor form.
long double backwardError(const CPol& p, const FaktPol& f) {
  std::vector<C> zeros = foundZeros(f);
  const CPol e = fromRoots(toC(f.a[0]), zeros);
  std::vector<C> magnitudes;
  for (const C& z : zeros) magnitudes.push_back(-std::abs(z));
  const CPol scale = fromRoots(std::abs(toC(f.a[0])), magnitudes);
  long double worst = 0;
  for (int i = 0; i <= p.grad; ++i) {
    const long double s = std::abs(toC(scale.a[i]));
    worst = std::max(worst, std::abs(toC(e.a[i]) - toC(p.a[i])) / s);
  }
  return worst;
}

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

std::vector<C> times(C z, int m) { return std::vector<C>(static_cast<std::size_t>(m), z); }

// ---- simple zeros: right to 1e-11 against the quadruple-precision reference ----

struct SimpleCase {
  const char* name;
  C lead;
  std::vector<C> roots;
  bool conditioned = true;  // every zero's relative condition <= 1e3: 1e-11 promised
};

std::vector<SimpleCase> simpleCases() {
  const C j(0, 1);
  return {
      {"deg1", 2, {C(2)}},
      {"deg2 real", 1, {C(1), C(2)}},
      {"deg2 conjugate", 3, {j, -j}},
      {"deg2 tiny against large", 1, {C(-1e6L), C(-1e-6L)}},
      {"deg3 unit roots", 1, circle(3, 1, 0)},
      {"deg4 complex coefficients", C(2, -1), {C(1, 1), C(-2, 0.5L), C(0, -3), C(0.5L, 0)}},
      {"deg5 integers", 1, range(1, 5)},
      {"deg5 conjugate pairs", 1, {C(1, 1), C(1, -1), C(-2), C(3, 2), C(3, -2)}},
      {"deg8 unit roots", 1, circle(8, 1, 0)},
      {"deg12 complex", C(-3, 4), join(circle(6, 0.8L, 0.2L), circle(6, 2.5L, 0.7L))},
      {"deg20 circle", 1, circle(20, 1.1L, 0.05L)},
      {"deg20 two rings", C(0.5L), join(circle(10, 0.7L, 0.1L), circle(10, 1.4L, 0.4L))},
      {"purely imaginary", 1, {C(0, 2), C(0, -2), C(0, 0.5L), C(0, -0.5L), C(0, 3)}},
      {"near the origin", 1, {C(5e-7L, 0), C(0, 5e-7L), C(0, -5e-7L), C(1)}},
      {"span 1e-6 .. 1e6", 1, {C(1e-6L), C(-1e-3L), C(1), C(0, 1e3L), C(0, -1e3L), C(-1e6L)}},
      {"huge leading factor", 1e30L, {C(1), C(-2), C(3), C(0, 1)}},
      {"tiny leading factor", 1e-30L, {C(1), C(-2), C(3), C(0, 1)}},
      {"1e18 x^2 - 1e18", 1e18L, {C(1), C(-1)}},
      {"x^2 - 1e20", 1, {C(1e10L), C(-1e10L)}},
      {"zeros 10000..50000", 1, range(1, 5, 10000)},
      {"zeros 1e-5..5e-5", 1, range(1, 5, 1e-5L)},
      {"complex zeros near 1e12", C(0, 1e-25L), {C(1e12L, 1e12L), C(2e12L, -1e12L), C(-3e12L), C(0, 5e11L)}},
      {"zeros 1e-8 and 1e8", 1, {C(1e-8L), C(-2e-8L), C(1e8L), C(0, 2e8L)}},
      {"zeros near 1e-30 and 1e30", 1, {C(1e-30L), C(2e-30L), C(1e30L)}},
      // Clusters of width 1e-3: every zero kept, real ones real.
      {"cluster 1e-3", 1, {C(1), C(1.001L), C(1.002L), C(2), C(3)}, false},
      // Ill-conditioned: the zeros of the stored (12-digit) coefficients
      // are far from 1..20 (pairs up to 2.5 off the axis), but they are
      // what the page must show, and each must be right.
      {"zeros 1..20", 1, range(1, 20), false},
      {"zeros 0.5..10", 1, range(1, 20, 0.5L), false},
  };
}

class SimpleZeros : public ::testing::TestWithParam<SimpleCase> {
 protected:
  void SetUp() override {
    arithErrorCount() = 0;
    abortFlag() = false;
  }
  testing::MessageCapture messages;
};

TEST_P(SimpleZeros, RightToTheLastStoredDigit) {
  const SimpleCase& c = GetParam();
  const CPol p = fromRoots(c.lead, c.roots);
  SuchParameter par;
  const Faktorisierung r = faktorisierecpolynom(par, p);
  ASSERT_EQ(r.f.grad, p.grad);
  EXPECT_EQ(toC(r.f.a[0]), toC(p.a[p.grad]));
  EXPECT_EQ(r.fehler, 0);
  EXPECT_TRUE(r.ok);

  // The reference: each zero found, refined by Newton in quadruple
  // precision on the stored coefficients (the stored polynomial's own
  // zeros); matched one to one, the found zeros must be within 1e-11 of
  // them (plus the rounding to the stored format).
  const std::vector<C> found = foundZeros(r.f);
  std::vector<C> reference;
  for (const C& z : found) reference.push_back(quadZero(p, z));
  const long double forward = worstRelativeError(reference, found);
  EXPECT_LE(forward, 1e-11L);
  // The reference zeros are distinct: no zero found twice, none missed.
  for (std::size_t i = 0; i < reference.size(); ++i)
    for (std::size_t k = i + 1; k < reference.size(); ++k)
      EXPECT_GT(std::abs(reference[i] - reference[k]), 1e-9L * std::abs(reference[i])) << i << " " << k;
  // And near the zeros the polynomial was built from, where those are
  // well-conditioned.
  if (c.conditioned) {
    EXPECT_LE(worstRelativeError(c.roots, found), 1e-9L);
  }
  // Each radius holds its reference zero.
  for (std::size_t k = 0; k < found.size(); ++k)
    EXPECT_LE(std::abs(found[k] - reference[k]), static_cast<long double>(r.radius[k]) +
                                                     2e-12L * std::abs(found[k]));
  EXPECT_LE(backwardError(p, r.f), 1e-9L);
  std::printf("[measured] %-28s deg %2d  forward %.2Le  backward %.2Le\n", c.name, p.grad, forward,
              backwardError(p, r.f));
}

std::string caseName(const char* name) {
  std::string n = name;
  for (char& ch : n)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return n;
}

INSTANTIATE_TEST_SUITE_P(Cases, SimpleZeros, ::testing::ValuesIn(simpleCases()),
                         [](const ::testing::TestParamInfo<SimpleCase>& info) { return caseName(info.param.name); });

// ---- multiple zeros: c, m times ----

struct MultipleCase {
  const char* name;
  std::vector<C> multiple;  // each with its multiplicity below
  std::vector<int> m;
  std::vector<C> simple;    // further simple zeros
};

std::vector<MultipleCase> multipleCases() {
  // Multiple zeros whose coefficients are stored exactly (binary
  // fractions), so that the stored polynomial has them exactly.
  return {
      {"(x-0.5)^4", {C(0.5L)}, {4}, {}},
      {"(x-1)^5", {C(1)}, {5}, {}},
      {"(x+1)^2", {C(-1)}, {2}, {}},
      {"(x-2)^3 (x+1)", {C(2)}, {3}, {C(-1)}},
      {"double and triple", {C(1), C(-2)}, {3, 2}, {}},
      {"fourfold complex", {C(0.5L, 1)}, {4}, {C(-1)}},
      {"complex double pair", {C(0.25L, 0.75L), C(0.25L, -0.75L)}, {2, 2}, {C(3)}},
      {"double at 1e3", {C(1024)}, {2}, {C(-3), C(0.5L)}},
      {"triple at 1/64", {C(0.015625L)}, {3}, {C(4)}},
      {"triple imaginary", {C(0, 0.5L)}, {3}, {C(2)}},
      {"(x-1)^19", {C(1)}, {19}, {}},
      {"(x-1)^20", {C(1)}, {20}, {}},
      {"(x+2)^10 (x-3)^10", {C(-2), C(3)}, {10, 10}, {}},
  };
}

class MultipleZeros : public ::testing::TestWithParam<MultipleCase> {
 protected:
  void SetUp() override {
    arithErrorCount() = 0;
    abortFlag() = false;
  }
  testing::MessageCapture messages;
};

TEST_P(MultipleZeros, ReportedAsOneValueMTimes) {
  const MultipleCase& c = GetParam();
  std::vector<C> roots = c.simple;
  for (std::size_t k = 0; k < c.multiple.size(); ++k) roots = join(roots, times(c.multiple[k], c.m[k]));
  const CPol p = fromRoots(1, roots);
  SuchParameter par;
  const Faktorisierung r = faktorisierecpolynom(par, p);
  ASSERT_EQ(r.f.grad, p.grad);
  EXPECT_TRUE(r.ok);
  const std::vector<C> found = foundZeros(r.f);
  for (std::size_t k = 0; k < c.multiple.size(); ++k) {
    // m entries equal in the stored format, within 1e-9 of c.
    const C want = c.multiple[k];
    auto near = [&](const C& z) { return std::abs(z - want) <= 1e-9L * std::abs(want); };
    const auto first = std::find_if(found.begin(), found.end(), near);
    ASSERT_NE(first, found.end());
    EXPECT_EQ(std::count(found.begin(), found.end(), *first), c.m[k]) << "multiplicity of " << want.real();
    EXPECT_EQ(std::count_if(found.begin(), found.end(), near), c.m[k]);
  }
  EXPECT_LE(worstRelativeError(roots, found), 1e-9L);
  EXPECT_LE(backwardError(p, r.f), 1e-9L);
}

INSTANTIATE_TEST_SUITE_P(Cases, MultipleZeros, ::testing::ValuesIn(multipleCases()),
                         [](const ::testing::TestParamInfo<MultipleCase>& info) { return caseName(info.param.name); });

// A multiple zero whose coefficients are rounded to the stored format:
// the polynomial lies within that rounding of (x - c)^m, so c is reported
// m times, right to 1e-9.
TEST(MultipleZerosRounded, WithinTheStoredRoundingOfAMultipleZero) {
  for (int m = 2; m <= 5; ++m)
    for (const C c : {C(0.3L), C(-1.7L), C(0.1L, 0.2L)}) {
      const CPol p = fromRoots(1, times(c, m));
      SuchParameter par;
      const Faktorisierung r = faktorisierecpolynom(par, p);
      const std::vector<C> found = foundZeros(r.f);
      ASSERT_EQ(found.size(), static_cast<std::size_t>(m));
      for (const C& z : found) EXPECT_LE(std::abs(z - c), 1e-9L * std::abs(c)) << m << " " << c.real();
      EXPECT_TRUE(r.ok);
    }
}

// ---- real polynomials ----

TEST(RealPolynomials, ConjugatePairsExactAndRealZerosReal) {
  // Random real coefficients, degrees 3..20, coefficients from 1e-3 to 1e3
  // and one large zero now and then: every non-real entry has its exact
  // conjugate, an odd degree has a real zero, and no page is flagged
  // without cause (every zero checked against the quadruple reference).
  std::mt19937_64 generator(20240611);
  std::uniform_real_distribution<long double> draw(-1, 1), exponent(-3, 3);
  int flagged = 0, wrongFlag = 0;
  for (int t = 0; t < 300; ++t) {
    RPol p;
    p.grad = static_cast<std::uint16_t>(3 + t % 18);
    for (int i = 0; i <= p.grad; ++i) p.a[i] = draw(generator) * std::pow(10.0L, exponent(generator));
    if (t % 3 == 0) p.a[p.grad] = static_cast<long double>(p.a[p.grad]) * 1e-6L;  // a zero near 1e6
    SuchParameter par;
    bool allReal = false;
    Faktorisierung r = rnullstellen(par, p, allReal);
    ASSERT_EQ(r.f.grad, p.grad);
    int real = 0;
    for (int k = 1; k <= r.f.grad; ++k) {
      const Komplex& a = r.f.a[k];
      if (a.im.isZero()) {
        ++real;
        continue;
      }
      int partners = 0;
      for (int j = 1; j <= r.f.grad; ++j)
        if (a.re == r.f.a[j].re && static_cast<long double>(a.im) == -static_cast<long double>(r.f.a[j].im))
          ++partners;
      EXPECT_GE(partners, 1) << t << " entry " << k;
    }
    if (p.grad % 2 == 1) {
      EXPECT_GE(real, 1) << t;
    }
    const CPol c = rpolToCPol(p);
    const std::vector<C> found = foundZeros(r.f);
    std::vector<C> reference;
    for (const C& z : found) reference.push_back(quadZero(c, z));
    const bool right = worstRelativeError(reference, found) <= 1e-6L;
    if (!r.ok) ++flagged;
    if (!r.ok && right) ++wrongFlag;
    EXPECT_TRUE(right || !r.ok) << t;  // an unflagged page is right
  }
  EXPECT_LE(wrongFlag, 3);  // false alarms are rare
  std::printf("[measured] random real polynomials: %d of 300 flagged, %d of them without cause\n", flagged,
              wrongFlag);
}

// Three real zeros packed into a width of 1e-3, with and without other
// zeros beside them, near 0.01, 1, -7 and 250: all come out real.  (Four or
// more that close are finer than the rounding of the stored coefficients
// resolves: near -7 the stored polynomial's zeros move by some 3e-3.)
TEST(RealPolynomials, ClustersOfWidthOneThousandthKeepEveryRealZero) {
  struct Case {
    long double centre;
    std::vector<long double> others;
  };
  const Case cases[] = {{1, {}}, {1, {2, 3}}, {-7, {0.5L}}, {250, {-1, 4}}, {0.01L, {5}}, {-7, {}}};
  for (const Case& c : cases) {
    std::vector<C> roots{C(c.centre), C(c.centre + 5e-4L), C(c.centre + 1e-3L)};
    for (long double o : c.others) roots.push_back(C(o));
    const CPol cp = fromRoots(C(1), roots);
    RPol p;
    p.grad = cp.grad;
    for (int i = 0; i <= cp.grad; ++i) p.a[i] = static_cast<long double>(cp.a[i].re);
    SuchParameter par;
    bool allReal = false;
    const Faktorisierung r = rnullstellen(par, p, allReal);
    int real = 0;
    for (int k = 1; k <= r.f.grad; ++k)
      if (r.f.a[k].im.isZero()) ++real;
    EXPECT_EQ(real, static_cast<int>(roots.size())) << c.centre;
  }
}

// The stored polynomial in quadruple precision at a real point.
__float128 storedValue(const RPol& p, __float128 x) {
  __float128 v = static_cast<long double>(p.a[p.grad]);
  for (int i = p.grad - 1; i >= 0; --i) v = v * x + static_cast<long double>(p.a[i]);
  return v;
}

// Clusters of 3 to 7 real zeros within 1e-3, typed as reals: the 12-digit
// coefficients move such zeros by up to some per cent, and make some of
// them pairs.  Judged against the stored polynomial, in quadruple
// precision: every sign change of it (a real zero) on a fine grid over the
// cluster's region has a real zero reported there; every simple real zero
// reported lies at a sign change; every non-real zero reported is one of
// the stored polynomial's own (Newton in quadruple precision from it stays
// off the axis).  A zero reported m times (the polynomial within its stored
// rounding of one with an m-fold zero) stands for its cluster.
TEST(RealPolynomials, ClustersKeepTheRealZerosOfTheStoredPolynomial) {
  struct Companions {
    const char* name;
    std::vector<C> roots;
  };
  const Companions companions[] = {{"alone", {}}, {"with 2.5", {C(2.5L)}}, {"with -1, +-j", {C(-1), C(0, 1), C(0, -1)}}};
  const long double centres[] = {1, -7, 250, 0.01L, 3.3L, 12, -0.4L, 100};
  int realReported = 0, realStored = 0;
  for (int k = 3; k <= 7; ++k)
    for (long double c : centres)
      for (const Companions& with : companions) {
        std::vector<C> roots = with.roots;
        for (int i = 0; i < k; ++i) roots.push_back(C(c + 1e-3L * i / (k - 1)));
        const CPol cp = fromRoots(C(1), roots);
        RPol p;
        p.grad = cp.grad;
        for (int i = 0; i <= cp.grad; ++i) p.a[i] = static_cast<long double>(cp.a[i].re);
        SuchParameter par;
        bool allReal = false;
        const Faktorisierung r = rnullstellen(par, p, allReal);
        const std::vector<C> found = foundZeros(r.f);
        const std::string label = "cluster of " + std::to_string(k) + " at " + std::to_string(static_cast<double>(c)) +
                                  " " + with.name;
        const long double region = 0.05L * std::fabs(c) + 0.01L;  // how far the stored rounding moves them
        const long double mid = c + 5e-4L;
        auto multiplicity = [&](const C& z) { return std::count(found.begin(), found.end(), z); };

        // Every real zero of the stored polynomial in the region (a sign change
        // on the grid) has a reported real zero at it, or a multiple one in
        // the cluster.
        constexpr int kGrid = 40000;
        const long double step = 2 * region / kGrid;
        __float128 before = storedValue(p, mid - region);
        for (int g = 1; g <= kGrid; ++g) {
          const long double x = mid - region + g * step;
          const __float128 value = storedValue(p, x);
          if ((before < 0 && value > 0) || (before > 0 && value < 0)) {
            ++realStored;
            const bool reported = std::any_of(found.begin(), found.end(), [&](const C& z) {
              if (z.imag() != 0) return false;
              if (multiplicity(z) > 1) return std::fabs(z.real() - mid) <= region;
              return z.real() >= x - step - 1e-9L * std::fabs(x) && z.real() <= x + 1e-9L * std::fabs(x);
            });
            EXPECT_TRUE(reported) << label << ": real zero near " << static_cast<double>(x) << " not reported";
          }
          if (value != 0) before = value;
        }
        for (const C& z : found) {
          if (std::fabs(z.real() - mid) > region) continue;
          if (z.imag() == 0) {
            ++realReported;
            if (multiplicity(z) > 1) continue;
            // A simple real zero: the stored polynomial changes sign across it.
            const long double x = z.real(), d = 1e-9L * std::fabs(x);
            const __float128 left = storedValue(p, x - d), right = storedValue(p, x + d);
            EXPECT_TRUE((left < 0 && right > 0) || (left > 0 && right < 0))
                << label << ": " << static_cast<double>(x) << " is no real zero of the stored polynomial";
          } else if (multiplicity(z) == 1) {
            const C reference = quadZero(rpolToCPol(p), z);
            EXPECT_LE(std::abs(reference - z), 1e-9L * std::abs(z)) << label;
            EXPECT_GT(std::fabs(reference.imag()), 1e-20L * std::abs(reference))
                << label << ": " << static_cast<double>(z.real()) << " is real in the stored polynomial";
          }
        }
      }
  std::printf("[measured] clusters: %d real zeros of the stored polynomials found by sign changes, %d real entries reported\n",
              realStored, realReported);
}

TEST(RealPolynomials, CutShortTheSearchSaysSo) {
  // With the sweeps cut to a few the zeros are not always found: whenever
  // the result claims to be assured, every zero is within betragmin of a
  // zero of the polynomial (the quadruple reference); some searches cut to
  // one sweep are flagged.
  std::mt19937_64 generator(77);
  std::uniform_real_distribution<long double> draw(-1, 1);
  for (int steps : {1, 2, 3, 5}) {
    int flagged = 0;
    for (int t = 0; t < 40; ++t) {
      RPol p;
      p.grad = 20;
      for (int i = 0; i <= 20; ++i) p.a[i] = draw(generator);
      SuchParameter par;
      par.schrittzmax = static_cast<std::uint8_t>(steps);
      bool allReal = false;
      const Faktorisierung r = rnullstellen(par, p, allReal);
      ASSERT_EQ(r.f.grad, 20);
      if (!r.ok) {
        ++flagged;
        continue;
      }
      const CPol c = rpolToCPol(p);
      for (const C& z : foundZeros(r.f)) {
        const C ref = quadZero(c, z);
        EXPECT_LE(std::abs(z - ref), par.betragmin * std::abs(ref)) << steps << " " << t;
      }
    }
    if (steps == 1) {
      EXPECT_GT(flagged, 0);  // the flag is not simply always set
    }
    std::printf("[measured] %d sweeps: %d of 40 flagged\n", steps, flagged);
  }
}

TEST(RealPolynomials, CasesUsersMet) {
  struct Case {
    const char* name;
    std::vector<long double> coefficients;  // from x^0 up
    std::vector<C> zeros;                   // expected (closed forms or 20-digit references)
    long double tolerance;
  };
  const std::vector<Case> cases = {
      // x^2 + 2.5E-13: +-j5E-7, not two real zeros near the origin.
      {"x^2 + 2.5E-13", {2.5e-13L, 0, 1}, {C(0, 5e-7L), C(0, -5e-7L)}, 1e-11L},
      // 2x^3 + x^2 - 5x + 3 (Cardano).
      {"2x^3+x^2-5x+3",
       {3, -5, 1, 2},
       {C(-2.0636603331495721958L), C(0.78183016657478609792L, 0.34000793325135728220L),
        C(0.78183016657478609792L, -0.34000793325135728220L)},
       1e-11L},
      // A well-conditioned zero 2.0557 beside four tiny ones.
      {"tiny coefficients",
       {-7.144859186560156e-23L, -1.1728680952557724e-16L, -7.632391128483054e-11L, -2.3005415879517876e-5L,
        -2.679959066226729L, -0.7520277882395021L, 1},
       {C(2.0557033612044070307L), C(-1.3036669887107016731L)},
       1e-11L},
  };
  for (const Case& c : cases) {
    RPol p;
    p.grad = static_cast<std::uint16_t>(c.coefficients.size() - 1);
    for (std::size_t i = 0; i < c.coefficients.size(); ++i) p.a[i] = c.coefficients[i];
    SuchParameter par;
    bool allReal = false;
    Faktorisierung r = rnullstellen(par, p, allReal);
    bereinigeRFaktPol(r.f);
    EXPECT_TRUE(r.ok) << c.name;
    const std::vector<C> found = foundZeros(r.f);
    if (!c.zeros.empty()) {
      EXPECT_LE(worstRelativeError(c.zeros, found), c.tolerance) << c.name;
    }
    // Against the quadruple reference, and the real zeros exactly real.
    const CPol cp = rpolToCPol(p);
    for (const C& z : found) {
      const C ref = quadZero(cp, z);
      EXPECT_LE(std::abs(z - ref), 1e-11L * std::abs(ref)) << c.name;
      if (ref.imag() == 0) {
        EXPECT_EQ(z.imag(), 0) << c.name;
      }
    }
  }
}

TEST(RealPolynomials, LargeZerosWithoutOverflow) {
  // Degree 9, coefficients up to 1.3E7 and a zero near -1.6E5: found, no
  // arithmetic error, no floating-point fault.
  RPol p;
  p.grad = 9;
  const long double a[] = {1.3e7L, -2.5e6L, 3.7e5L, 1.1e6L, -8.8e5L, 4.4e5L, 1.2e6L, 9.9e5L, 1.3e7L, 80};
  for (int i = 0; i <= 9; ++i) p.a[i] = a[i];
  clearFpFaults();
  SuchParameter par;
  bool allReal = false;
  const Faktorisierung r = rnullstellen(par, p, allReal);
  EXPECT_EQ(faultFlags(), 0);
  EXPECT_EQ(r.fehler, 0);
  EXPECT_TRUE(r.ok);
  const CPol cp = rpolToCPol(p);
  const std::vector<C> found = foundZeros(r.f);
  for (const C& z : found) EXPECT_LE(std::abs(z - quadZero(cp, z)), 1e-11L * std::abs(z));
  EXPECT_LE(worstRelativeError({C(-162499.92384672L)}, found), 1e-11L);
}

// ---- the sign changes of the page ----

TEST(SignChanges, OddMultiplicitiesOnceEach) {
  struct Case {
    std::vector<long double> entries;  // a_k of the factor form (zeros -a_k), real
    std::vector<long double> zeros;    // expected, ascending
  };
  const std::vector<Case> cases = {
      {{-0.5L, -0.5L, -0.5L}, {0.5L}},                // a triple zero of P': one extremum
      {{-0.5L, -0.5L}, {}},                           // a double zero of P'': no inflection point
      {{0, 0}, {}},                                   // x^2: a saddle of x^3
      {{1, -2, -2, 3}, {-3, -1}},                     // the double zero 2 drops out
      {{-1, -1, -1, -1, -1}, {1}},
      {{2, -1}, {-2, 1}},
  };
  for (const Case& c : cases) {
    FaktPol f;
    f.a[0] = Komplex{1, 0};
    f.grad = static_cast<std::uint16_t>(c.entries.size());
    for (std::size_t k = 0; k < c.entries.size(); ++k) f.a[k + 1] = Komplex{c.entries[k], 0};
    const RNullstellen z = signChangingZeros(f);
    ASSERT_EQ(z.grad, c.zeros.size());
    for (std::size_t k = 0; k < c.zeros.size(); ++k) EXPECT_EQ(-static_cast<long double>(z.a[k + 1]), c.zeros[k]);
  }
  // Non-real entries never count.
  FaktPol f;
  f.a[0] = Komplex{1, 0};
  f.a[1] = Komplex{1, 1};
  f.a[2] = Komplex{1, -1};
  f.a[3] = Komplex{-4, 0};
  f.grad = 3;
  const RNullstellen z = signChangingZeros(f);
  ASSERT_EQ(z.grad, 1);
  EXPECT_EQ(static_cast<long double>(z.a[1]), -4);
}

TEST(SignChanges, ExtremaAndInflectionPointsOfAFourfoldZero) {
  // (x - 0.5)^4: P' = 4 (x - 0.5)^3 changes sign at 0.5 (one extremum),
  // P'' = 12 (x - 0.5)^2 does not (no inflection point).
  const CPol p = fromRoots(1, times(C(0.5L), 4));
  const RPol rp = cpolToRPol(p);
  SuchParameter par;
  bool allReal = false;
  Faktorisierung d1 = rnullstellen(par, rpabl(rp), allReal);
  Faktorisierung d2 = rnullstellen(par, rpabl(rpabl(rp)), allReal);
  bereinigeRFaktPol(d1.f);
  bereinigeRFaktPol(d2.f);
  const RNullstellen extrema = signChangingZeros(d1.f);
  ASSERT_EQ(extrema.grad, 1);
  EXPECT_EQ(static_cast<long double>(extrema.a[1]), -0.5L);
  EXPECT_EQ(signChangingZeros(d2.f).grad, 0);
}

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
  // The errors of the whole factorisation come back in `fehler` and on top
  // of the counter the caller had.
  arithErrorCount() = 2;
  Faktorisierung r = faktorisierecpolynom(par, fromRoots(1, circle(3, 1, 0)));
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.fehler, 0);
  EXPECT_EQ(arithErrorCount(), 2);

  // Zeros 1e16 apart are no error any more.
  r = faktorisierecpolynom(par, fromRoots(1, {C(1e-8L), C(-2e-8L), C(1e8L), C(0, 2e8L)}));
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.fehler, 0);
  EXPECT_EQ(arithErrorCount(), 2);

  // A zero beyond the stored range is.
  CPol p;
  p.a = {Komplex{-1e30L, 0}, Komplex{1e-30L, 0}};
  p.grad = 1;
  r = faktorisierecpolynom(par, p);
  EXPECT_EQ(r.fehler, 1);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(arithErrorCount(), 3);
  clearFpFaults();
}

TEST_F(SearchTest, IllConditionedZerosMultiplyOutToThePolynomial) {
  // (x - 0.1) ... (x - 2) with 12-digit coefficients: the old deflating
  // search found one zero twice and missed another (1% off when multiplied
  // out); all of them now, to the rounding of the coefficients.
  const CPol p = fromRoots(1, range(1, 20, 0.1L));
  const Faktorisierung r = faktorisierecpolynom(par, p);
  EXPECT_TRUE(r.ok);
  EXPECT_LE(backwardError(p, r.f), 1e-9L);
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

TEST_F(SearchTest, ZerosBelowTheStoredRangeAreNotAssured) {
  // 1e30 x + 1e-30: the zero -1e-60 is stored as 0, which it is not.
  CPol p;
  p.a = {Komplex{1e-30L, 0}, Komplex{1e30L, 0}};
  p.grad = 1;
  const Faktorisierung r = faktorisierecpolynom(par, p);
  ASSERT_EQ(r.f.grad, 1);
  EXPECT_TRUE(CISTNULL(r.f.a[1]));
  EXPECT_FALSE(r.ok);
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
