// The root finder on the families a user meets: random real and complex
// coefficients (degree 5, 10, 20), the zeros 0.5, 1, ..., double zeros,
// Wilkinson's polynomial (x - 1) ... (x - 20), and zeros on two rings; the
// expansion of a factor form for comparison.  Targets (median per call):
// degree 20 random <= 50 us, degree 5 <= 5 us, no family more than three
// times the random case of its degree.
#include <benchmark/benchmark.h>

#include <complex>
#include <numbers>
#include <random>
#include <vector>

#include "numeric/rootfinder.h"
#include "tests/rootpolys.h"

namespace {

using C = std::complex<long double>;
using zw::testing::fromRoots;

// Coefficients uniform in [-1, 1] (both parts for complex ones), a fixed
// draw per degree so that every run times the same polynomials.
std::vector<zw::CPol> randomPolynomials(int degree, bool complexCoefficients) {
  std::mt19937_64 generator(4711 + degree);
  std::uniform_real_distribution<long double> draw(-1, 1);
  std::vector<zw::CPol> out(16);
  for (zw::CPol& p : out) {
    p.grad = static_cast<std::uint16_t>(degree);
    for (int i = 0; i <= degree; ++i) p.a[i] = zw::Komplex{draw(generator), complexCoefficients ? draw(generator) : 0};
  }
  return out;
}

void factoriseAll(benchmark::State& state, const std::vector<zw::CPol>& polys) {
  int failed = 0;
  std::size_t k = 0;
  for (auto _ : state) {
    zw::SuchParameter par;
    const zw::Faktorisierung r = zw::faktorisierecpolynom(par, polys[k]);
    k = (k + 1) % polys.size();
    failed += r.ok ? 0 : 1;
    benchmark::DoNotOptimize(r);
  }
  state.counters["not assured"] = failed;
}

void BM_RandomReal(benchmark::State& state) {
  factoriseAll(state, randomPolynomials(static_cast<int>(state.range(0)), false));
}
BENCHMARK(BM_RandomReal)->Arg(5)->Arg(10)->Arg(20);

void BM_RandomComplex(benchmark::State& state) {
  factoriseAll(state, randomPolynomials(static_cast<int>(state.range(0)), true));
}
BENCHMARK(BM_RandomComplex)->Arg(5)->Arg(10)->Arg(20);

// Zeros 0.5, 1, ..., degree / 2.
void BM_HalfIntegerZeros(benchmark::State& state) {
  std::vector<C> roots;
  for (int k = 1; k <= state.range(0); ++k) roots.push_back(C(0.5L * k));
  factoriseAll(state, {fromRoots(1, roots)});
}
BENCHMARK(BM_HalfIntegerZeros)->Arg(5)->Arg(10)->Arg(20);

// Zeros 1, 1, 2, 2, ...: degree / 2 double zeros.
void BM_DoubleZeros(benchmark::State& state) {
  std::vector<C> roots;
  for (int k = 1; k <= state.range(0) / 2; ++k) roots.insert(roots.end(), 2, C(k));
  factoriseAll(state, {fromRoots(1, roots)});
}
BENCHMARK(BM_DoubleZeros)->Arg(10)->Arg(20);

void BM_Wilkinson20(benchmark::State& state) {
  std::vector<C> roots;
  for (int k = 1; k <= 20; ++k) roots.push_back(C(k));
  factoriseAll(state, {fromRoots(1, roots)});
}
BENCHMARK(BM_Wilkinson20);

// Half the zeros on a ring of radius 0.7, half on one of radius 1.4.
zw::CPol rings(int degree) {
  std::vector<C> roots;
  for (int k = 0; k < degree; ++k) {
    const long double radius = k % 2 ? 1.4L : 0.7L;
    roots.push_back(std::polar(radius, 0.3L + 2 * std::numbers::pi_v<long double> * k / degree));
  }
  return fromRoots(1, roots);
}

void BM_Rings(benchmark::State& state) { factoriseAll(state, {rings(static_cast<int>(state.range(0)))}); }
BENCHMARK(BM_Rings)->Arg(5)->Arg(10)->Arg(20);

void BM_ExpandFactorForm(benchmark::State& state) {
  zw::SuchParameter par;
  const zw::FaktPol f = zw::faktorisierecpolynom(par, rings(static_cast<int>(state.range(0)))).f;
  for (auto _ : state) benchmark::DoNotOptimize(zw::faktpolToCPol(f));
}
BENCHMARK(BM_ExpandFactorForm)->Arg(5)->Arg(10)->Arg(20);

}  // namespace
