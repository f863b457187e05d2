/*
 * Computes binomial coefficients, binomial probabilities and their running sums, and the normal
 * density at 201 points, then packs such arrays into value-array chart data. binomialProbability
 * builds on binomialCoefficient and powerOf; bernoulliDistribution and accumulatedBernoulli call
 * it for each k, and gaussArray samples gaussDensity at gaussX(a). The chart builders only copy
 * values.
 */
#include "discrete/distributions.h"

#include <cmath>
#include <limits>

namespace zw {

namespace {

// An unsigned 128-bit integer, a GCC and Clang extension, for the exact part of
// binomialCoefficient.
__extension__ typedef unsigned __int128 Wide;

constexpr Wide kWideMax = ~static_cast<Wide>(0);

}  // namespace

long double binomialCoefficient(int n, int k) {
  if (n < 0 || k < 0 || k > n) return 0;
  // C(n, k) = C(n, n - k), and the smaller k takes fewer steps; e.g. C(10, 8) runs as C(10, 2).
  if (n < 2 * k) k = n - k;
  // C(n-k+i, i) = C(n-k+i-1, i-1) * (n-k+i) / i, every quotient whole.
  Wide exact = 1;
  int i = 1;
  for (; i <= k; ++i) {
    const auto factor = static_cast<Wide>(n - k + i);
    // Leaves the exact loop before exact * factor could overflow; the remaining steps continue in
    // long double from the same i.
    if (exact > kWideMax / factor) break;
    // Multiplying before dividing keeps each quotient whole; e.g. C(5, 2): i = 1 gives 1 * 4 / 1 =
    // 4, i = 2 gives 4 * 5 / 2 = 10.
    exact = exact * factor / static_cast<Wide>(i);
  }
  long double c = static_cast<long double>(exact);
  for (; i <= k; ++i) c = c * static_cast<long double>(n - k + i) / static_cast<long double>(i);
  return c;
}

long double powerOf(long double x, int e) {
  long double result = 1;
  // e.g. x^5: e = 5 takes x into the result and squares to x^2; e = 2 squares to x^4; e = 1
  // multiplies it in, giving x^5. The last squaring is skipped so it cannot overflow needlessly; e
  // <= 0 returns 1.
  while (e > 0) {
    if (e & 1) result *= x;
    e >>= 1;
    if (e > 0) x *= x;
  }
  return result;
}

long double binomialProbability(int n, int k, long double p) {
  if (k < 0 || k > n) return 0;
  return binomialCoefficient(n, k) * powerOf(p, k) * powerOf(1 - p, n - k);
}

std::vector<long double> bernoulliDistribution(int n, long double p) {
  std::vector<long double> values;
  for (int k = 0; k <= n; ++k) values.push_back(binomialProbability(n, k, p));
  return values;
}

AccumulatedDistribution accumulatedBernoulli(int n, long double p) {
  AccumulatedDistribution a;
  // Every k starts at 1, so rows after the loop stops keep 1; max(n, 0) keeps at least one entry
  // for a negative n.
  a.chart.assign(static_cast<std::size_t>(std::max(n, 0) + 1), 1.0L);
  long double sum = 0;
  // Stops once the running sum reaches 1; if rounding keeps it below 1, every row through n is
  // listed.
  for (int k = 0; k <= n && sum < 1; ++k) {
    const long double b = binomialProbability(n, k, p);
    sum += b;
    a.probability.push_back(b);
    a.sum.push_back(sum);
    a.chart[static_cast<std::size_t>(k)] = sum;
    ++a.listed;
  }
  return a;
}

long double gaussDensity(long double x, long double mu, long double sigma) {
  const long double t = (x - mu) / sigma;
  return std::exp(-t * t / 2) / kSqrtTwoPi / sigma;
}

std::array<long double, kGaussPoints> gaussArray(long double mu, long double sigma) {
  std::array<long double, kGaussPoints> values{};
  for (int a = 0; a < kGaussPoints; ++a) values[static_cast<std::size_t>(a)] = gaussDensity(gaussX(a), mu, sigma);
  return values;
}

namespace {

ValueArrayChart distributionChart(const char* title, const std::vector<long double>& values) {
  ValueArrayChart chart;
  chart.title = title;
  chart.xText = "n";
  chart.yText = "p";
  // At most kChartPoints values are charted, with x simply the index k.
  const std::size_t points = std::min<std::size_t>(values.size(), kChartPoints);
  for (std::size_t k = 0; k < points; ++k) chart.x.push_back(static_cast<long double>(k));
  chart.curves.emplace_back(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(points));
  return chart;
}

}  // namespace

ValueArrayChart bernoulliChart(const std::vector<long double>& values) {
  return distributionChart("Bernoulli", values);
}

ValueArrayChart accumulatedBernoulliChart(const std::vector<long double>& values) {
  return distributionChart("Bernoulli akkumuliert", values);
}

ValueArrayChart gaussChart(const std::array<long double, kGaussPoints>& values) {
  ValueArrayChart chart;
  chart.title = "Gauss";
  chart.xText = "x";
  chart.yText = "f(x)";
  for (int a = 0; a < kGaussPoints; ++a) chart.x.push_back(gaussX(a));
  chart.curves.emplace_back(values.begin(), values.end());
  return chart;
}

}  // namespace zw
