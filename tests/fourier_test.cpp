/*
 * Checks the sawtooth Fourier series and the RC filter responses against values computed
 * independently in the test. Partial sums are compared with a Simpson integral of the Dirichlet
 * kernel, with a written-out two-harmonic sum, and with the sawtooth itself within a tail bound,
 * together with the mean value at the jump and the f(t) + f(1 − t) = A symmetry. The tables also
 * fix the exact sawtooth samples and the harmonic count steps. Filter amplitudes and phases are
 * compared with the complex transfer functions 1/(1+jx) and jx/(1+jx).
 */
#include "discrete/fourier.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>

namespace zw::fourier {
namespace {

// Long-double π keeps the expected values as precise as the 1e-9 to 1e-15 tolerances need.
constexpr long double kPi = std::numbers::pi_v<long double>;

// Σ_{k=1..n} sin(kθ)/k by a second route: the integral from 0 to θ of the
// Dirichlet kernel Σ cos(kφ) = sin((n + ½)φ) / (2 sin(φ/2)) − ½ (Simpson).
long double sineSumByKernel(int n, long double theta) {
  auto kernel = [n](long double phi) {
    // As φ → 0, sin((n+½)φ)/(2 sin(φ/2)) tends to n + ½, so the kernel tends to n. The guard
    // returns that limit instead of dividing 0 by 0.
    if (std::fabs(phi) < 1e-12L) return static_cast<long double>(n);
    return std::sin((n + 0.5L) * phi) / (2 * std::sin(phi / 2)) - 0.5L;
  };
  // Simpson's rule needs an even m. The weights run 1, 4, 2, …, 4, 1 because i = 19999 is odd and
  // gets 4.
  const int m = 20000;
  const long double h = theta / m;
  long double s = kernel(0) + kernel(theta);
  for (int i = 1; i < m; ++i) s += (i % 2 ? 4 : 2) * kernel(i * h);
  return s * h / 3;
}

TEST(FourierSawtooth, PartialSumMatchesTheDirichletKernelIntegral) {
  for (int n : {2, 5, 20, 80}) {
    const SawtoothSeries s = sawtoothSeries(n);
    for (long double t : {0.0L, 0.01L, 0.13L, 0.25L, 0.5L, 0.77L, 0.99L, 1.0L, 1.37L, 1.9L}) {
      // f(t) = A/2 − (A/π) Σ sin(2πkt)/k; the kernel integral over θ in 0 … 2π.
      long double theta = 2 * kPi * (t - std::floor(t));
      const long double expected = kAmplitude / 2 - kAmplitude / kPi * sineSumByKernel(n, theta);
      EXPECT_NEAR(partialSum(s, t), expected, 1e-9) << "n=" << n << " t=" << static_cast<double>(t);
    }
  }
}

TEST(FourierSawtooth, TwoHarmonicsGiveTheWrittenOutSum) {
  const SawtoothSeries s = sawtoothSeries(2);
  for (int i = 0; i <= kSawIntervals; i += 7) {
    const long double t = sawTime(i);
    // The constants are A/2, A/π and A/(2π) with A = 5, the value that the 2.5 = A/2 checks below
    // imply.
    const long double expected =
        2.5L - (5 / kPi) * std::sin(2 * kPi * t) - (5 / (2 * kPi)) * std::sin(4 * kPi * t);
    EXPECT_NEAR(partialSum(s, t), expected, 1e-9) << "t=" << static_cast<double>(t);
  }
}

TEST(FourierSawtooth, ConvergesToTheSawtoothAwayFromTheJumpAndKeepsItsSymmetry) {
  const SawtoothSeries s = sawtoothSeries(kMaxHarmonics);
  for (long double t : {0.2L, 0.35L, 0.5L, 0.8L, 1.3L, 1.6L}) {
    // The remainder of the series is below A / (π n · 2 sin(π·distance to the jump)).
    const long double d = std::min(t - std::floor(t), std::ceil(t) - t);
    const long double bound = kAmplitude / (kPi * kMaxHarmonics * 2 * std::sin(kPi * d)) * 2;
    EXPECT_NEAR(partialSum(s, t), sawtooth(t), bound) << static_cast<double>(t);
  }
  // At the jump and half-way the sum is the mean value A/2; f(t) + f(1 − t) = A.
  for (int n : {2, 7, 20})
    for (long double t : {0.0L, 0.5L, 1.0L}) EXPECT_NEAR(partialSum(sawtoothSeries(n), t), 2.5L, 1e-9);
  // Symmetry about t = ½: partial sums at t and 1 − t must add up to the amplitude.
  for (long double t : {0.1L, 0.33L, 0.45L})
    EXPECT_NEAR(partialSum(s, t) + partialSum(s, 1 - t), kAmplitude, 1e-9);
}

// Each unit of t spans 100 intervals, and the value climbs 0.05 per interval. At i = 100 it is 5,
// and at i = 101 it starts again at 0.05.
TEST(FourierSawtooth, ExactSawtoothPoints) {
  const struct {
    int i;
    long double value;
  } cases[] = {{0, 0}, {1, 0.05L}, {50, 2.5L}, {100, 5}, {101, 0.05L}, {150, 2.5L}, {200, 5}};
  for (const auto& c : cases) EXPECT_NEAR(sawtooth(sawTime(c.i)), c.value, 1e-15) << c.i;
}

// The table shows steps of 5, with plus held at 20 (30 and 18 both go to 20) and minus held at 5
// (3 rises to 5, 5 stays 5).
TEST(FourierSawtooth, HarmonicSteps) {
  const struct {
    int from, plus, minus;
  } cases[] = {{18, 20, 13}, {30, 20, 25}, {7, 12, 5}, {3, 8, 5}, {15, 20, 10}, {20, 20, 15}, {5, 10, 5}};
  for (const auto& c : cases) {
    EXPECT_EQ(harmonicsPlus(c.from), c.plus) << c.from;
    EXPECT_EQ(harmonicsMinus(c.from), c.minus) << c.from;
  }
}

TEST(FourierFilter, ResponsesMatchTheComplexTransferFunctions) {
  for (int i = 0; i <= kFilterIntervals; ++i) {
    const long double f = filterFrequency(i);
    // x = 1.256·f. The low-pass is 1/(1+jx) and the high-pass jx/(1+jx), with phases converted to
    // degrees.
    const std::complex<long double> jx(0, 1.256L * f);
    const std::complex<long double> low = 1.0L / (1.0L + jx);
    EXPECT_NEAR(response(Filter::LowPass, Quantity::Amplitude, f), std::abs(low), 1e-15) << i;
    EXPECT_NEAR(response(Filter::LowPass, Quantity::Phase, f), std::arg(low) * 180 / kPi, 1e-12) << i;
    // Frequency 0 is left to EdgeValues, where the high-pass amplitude and phase are both exactly
    // 0.
    if (i == 0) continue;
    const std::complex<long double> high = jx / (1.0L + jx);
    EXPECT_NEAR(response(Filter::HighPass, Quantity::Amplitude, f), std::abs(high), 1e-15) << i;
    EXPECT_NEAR(response(Filter::HighPass, Quantity::Phase, f), std::arg(high) * 180 / kPi, 1e-12) << i;
  }
}

TEST(FourierFilter, EdgeValues) {
  EXPECT_EQ(response(Filter::LowPass, Quantity::Amplitude, 0), 1);
  EXPECT_EQ(response(Filter::LowPass, Quantity::Phase, 0), 0);
  EXPECT_EQ(response(Filter::HighPass, Quantity::Amplitude, 0), 0);
  EXPECT_EQ(response(Filter::HighPass, Quantity::Phase, 0), 0);
  // 100 intervals reach 8 kHz, where x = 1.256·8 = 10.048.
  EXPECT_NEAR(filterFrequency(100), 8, 1e-15);
  // x = 10.048 at 8 kHz.
  EXPECT_NEAR(response(Filter::LowPass, Quantity::Amplitude, 8), 1 / std::sqrt(10.048L * 10.048L + 1), 1e-15);
  EXPECT_NEAR(response(Filter::LowPass, Quantity::Amplitude, 8), 0.0990, 5e-5);
  // Half power where ωRC = 1: amplitudes 1/√2, phases −45° and +45°.
  const long double corner = 1 / 1.256L;
  EXPECT_NEAR(response(Filter::LowPass, Quantity::Amplitude, corner), std::sqrt(0.5L), 1e-15);
  EXPECT_NEAR(response(Filter::HighPass, Quantity::Amplitude, corner), std::sqrt(0.5L), 1e-15);
  EXPECT_NEAR(response(Filter::LowPass, Quantity::Phase, corner), -45, 1e-12);
  EXPECT_NEAR(response(Filter::HighPass, Quantity::Phase, corner), 45, 1e-12);
}

TEST(FourierFilter, DegreesKeepWholeTurnsExact) {
  // EXPECT_EQ rather than EXPECT_NEAR: whole and half turns must come out exact.
  EXPECT_EQ(degrees(kPi), 180);
  EXPECT_EQ(degrees(2 * kPi), 360);
  EXPECT_EQ(degrees(0), 0);
  EXPECT_NEAR(degrees(kPi / 4), 45, 1e-12);
  EXPECT_NEAR(degrees(-kPi / 2), -90, 1e-12);
}

}  // namespace
}  // namespace zw::fourier
