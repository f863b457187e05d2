#pragma once
// Classical distributions of the "Statistik" workspace: binomial
// coefficients, the binomial ("Bernoulli") distribution and its accumulated
// form, and the normal ("Gauss") density.  Pure computation in extended
// precision; the area in statisticsarea.h turns the results into pages.
//
// An overflow or a division by zero (a Gauss spread of 0) raises the
// processor's fault flags, which stop the running command at its next
// floating-point checkpoint (support/fpguard.h); nothing here hides them.
#include <array>
#include <cstdint>
#include <vector>

#include "support/pstring.h"

namespace zw {

inline constexpr int kMinTrials = 3;    // "Versuchszahl" of the Bernoulli dialog
inline constexpr int kMaxTrials = 200;
inline constexpr int kChartPoints = 201;  // a value-array chart holds at most this many points
inline constexpr int kMaxChartCurves = 10;
inline constexpr int kGaussPoints = 201;  // x = -10.0 .. +10.0 in steps of 0.1
inline constexpr long double kSqrtTwoPi = 2.5066282746310005024157652848110453L;

// C(n, k) for 0 <= k <= n (0 otherwise).  Exact whenever the coefficient is
// below 2^64 (every integer up to there is a long double): the running
// quotients C(n-k+i, i) are integers, carried in 128-bit integers.  Larger
// coefficients continue in extended precision, correctly rounded to a few
// units in the last place; one beyond the extended range (n above about
// 16000) gives infinity with the overflow flag raised.
long double binomialCoefficient(int n, int k);

// x^e for a whole e >= 0 by repeated squaring; 0^0 = 1.
long double powerOf(long double x, int e);

// B(n, k, p) = C(n, k) p^k (1 - p)^(n - k) for 0 <= p <= 1.
long double binomialProbability(int n, int k, long double p);

// B(n, k, p) for k = 0 .. n.
std::vector<long double> bernoulliDistribution(int n, long double p);

// The accumulated list: rows k = 0 .. listed-1 with B(n, k, p) and the sum
// through row k.  Rows are listed while the sum before them is below 1, so
// the list ends with the row where the sum first reaches 1; the rows after
// it hold 1 in `chart` and are not listed.
struct AccumulatedDistribution {
  int listed = 0;
  std::vector<long double> probability;  // listed rows
  std::vector<long double> sum;          // P(X <= k) for the listed rows
  std::vector<long double> chart;        // k = 0 .. n: P(X <= k), 1 after the list
};
AccumulatedDistribution accumulatedBernoulli(int n, long double p);

// phi((x - mu) / sigma) / sigma with phi(t) = e^(-t^2/2) / sqrt(2 pi).
long double gaussDensity(long double x, long double mu, long double sigma);
// The density at x = (a - 100) / 10 for a = 0 .. 200.
std::array<long double, kGaussPoints> gaussArray(long double mu, long double sigma);
inline long double gaussX(int a) { return static_cast<long double>(a - 100) / 10; }

// The data of a value-array chart: a title, the axis texts, the x values and
// up to ten curves with one y value per x value.
struct ValueArrayChart {
  PString title;
  PString xText, yText;
  std::vector<long double> x;
  std::vector<std::vector<long double>> curves;
};

// Entries 0 .. n of a distribution array against k.
ValueArrayChart bernoulliChart(const std::vector<long double>& values);
ValueArrayChart accumulatedBernoulliChart(const std::vector<long double>& values);
ValueArrayChart gaussChart(const std::array<long double, kGaussPoints>& values);

}  // namespace zw
