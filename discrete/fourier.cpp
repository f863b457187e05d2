/*
 * Computes the saw-tooth Fourier coefficients, their partial sum and the exact saw-tooth, plus the
 * amplitude and phase responses of the two RC filters. It also provides the harmonic-count steps
 * and the point-to-time and point-to-frequency maps used for the charts.
 */
#include "discrete/fourier.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "support/real6.h"

namespace zw::fourier {

namespace {
constexpr long double kPi = std::numbers::pi_v<long double>;
constexpr long double kDegreesPerRadian = 57.29577951308232L;
// As a 6-byte real holds it.
long double stored(long double v) { return static_cast<long double>(real6(v)); }
}  // namespace

// The result can drop: 30 gives 20. Likewise harmonicsMinus can rise, with 3 giving 5.
int harmonicsPlus(int n) { return std::min(n + 5, 20); }
int harmonicsMinus(int n) { return std::max(n - 5, 5); }

SawtoothSeries sawtoothSeries(int n) {
  // Out-of-range counts are clamped to 0..80. The vectors hold n + 1 entries so that harmonic k
  // sits at index k.
  n = std::clamp(n, 0, kMaxHarmonics);
  SawtoothSeries s;
  s.n = n;
  s.c0 = stored(kAmplitude / 2);
  s.a.assign(static_cast<std::size_t>(n) + 1, 0);
  s.phi.assign(static_cast<std::size_t>(n) + 1, 0);
  for (int k = 1; k <= n; ++k) {
    s.a[static_cast<std::size_t>(k)] = stored(kAmplitude / (k * kPi));
    s.phi[static_cast<std::size_t>(k)] = stored(kPi);
  }
  return s;
}

long double partialSum(const SawtoothSeries& s, long double t) {
  long double f = s.c0;
  for (int k = 1; k <= s.n; ++k)
    f += s.a[static_cast<std::size_t>(k)] * std::sin(2 * kPi * k * t + s.phi[static_cast<std::size_t>(k)]);
  return f;
}

long double sawtooth(long double x) {
  // Only one period is subtracted: x = 1.5 gives 2.5, and x = 1 stays 5.
  if (x > 1) x -= 1;
  return kAmplitude * x;
}

long double sawTime(int i) { return kSawEnd * i / kSawIntervals; }
long double filterFrequency(int i) { return kFilterStep * i; }

long double degrees(long double radians) {
  // The exact comparisons make π give exactly 180 and 2π exactly 360, instead of the product's
  // rounded value.
  if (radians == kPi) return 180;
  if (radians == 2 * kPi) return 360;
  return radians * kDegreesPerRadian;
}

long double response(Filter filter, Quantity quantity, long double f) {
  const long double x = kOmegaRC * f;
  if (filter == Filter::LowPass) {
    // At f = 0 the low-pass gives amplitude 1 and phase 0. At f = 1, where x = 1.256, the
    // amplitude is about 0.62.
    if (quantity == Quantity::Amplitude) return 1 / std::sqrt(x * x + 1);
    return degrees(std::atan2(-x, 1.0L));
  }
  // The check also catches negative f and NaN, and it keeps 1/x below from dividing by zero.
  if (!(f > 0)) return 0;
  if (quantity == Quantity::Amplitude) return x / std::sqrt(x * x + 1);
  return degrees(std::atan2(1 / x, 1.0L));
}

const char* filterTitle(Filter filter, Quantity quantity) {
  if (filter == Filter::LowPass)
    return quantity == Quantity::Amplitude ? "Tiefpass-Frequenzgang" : "Tiefpass-Phasengang";
  return quantity == Quantity::Amplitude ? "Hochpass-Frequenzgang" : "Hochpass-Phasengang";
}

}  // namespace zw::fourier
