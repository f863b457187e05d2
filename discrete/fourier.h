#pragma once
// The arithmetic of the "Fourier" area, without any window: the Fourier
// partial sum of the saw-tooth signal of amplitude 5 and period 1 against
// the exact saw-tooth, and the amplitude and phase responses of a
// first-order low-pass and high-pass filter (ωRC = 1.256·f, f in kHz).
#include <array>
#include <vector>

namespace zw::fourier {

inline constexpr long double kAmplitude = 5;
inline constexpr int kDefaultHarmonics = 20;   // "Max-Potenz" at start
inline constexpr int kMinHarmonics = 2, kMaxHarmonics = 80;
inline constexpr int kSawIntervals = 200;      // t = 0 … 2 in 201 points
inline constexpr long double kSawEnd = 2;
inline constexpr int kFilterIntervals = 100;   // f = 0 … 8 kHz in 101 points
inline constexpr long double kFilterStep = 0.08L, kFilterEnd = 8;
inline constexpr long double kOmegaRC = 1.256L;  // ωRC per kHz

// "Fourier-Sum+": five harmonics more, but at most 20 (also from above 20).
int harmonicsPlus(int n);
// "Fourier-Sum-": five harmonics fewer, but at least 5.
int harmonicsMinus(int n);

// The coefficients of the saw-tooth series up to harmonic n, each held as
// the 6-byte real a record would hold: c0 = A/2, a_k = A/(k·π), φ_k = π
// (entries 1..n of a and phi; entry 0 unused).
struct SawtoothSeries {
  long double c0 = 0;
  std::vector<long double> a, phi;
  int n = 0;
};
SawtoothSeries sawtoothSeries(int n);
// c0 + Σ a_k·sin(2π·k·t + φ_k).
long double partialSum(const SawtoothSeries& s, long double t);
// The exact saw-tooth at x in 0 … 2: A·x, A·(x − 1) beyond 1 (so 5 at x = 1).
long double sawtooth(long double x);

// t of point i (0 … 200), f of point i (0 … 100).
long double sawTime(int i);
long double filterFrequency(int i);

enum class Filter { LowPass, HighPass };
enum class Quantity { Amplitude, Phase };

// Radians to degrees; exactly π gives 180 and exactly 2π gives 360.
long double degrees(long double radians);
// The response at f (kHz): the amplitude Ua/Ue, or the phase in degrees.
// The high-pass at f = 0 gives 0 for both.
long double response(Filter filter, Quantity quantity, long double f);

// The chart texts: "Tiefpass-Frequenzgang", "Hochpass-Phasengang", …
const char* filterTitle(Filter filter, Quantity quantity);

}  // namespace zw::fourier
