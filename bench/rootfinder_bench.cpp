// The complex root finder on polynomials of degree 5, 10 and 20 with zeros on
// two rings (real and complex coefficients), and on a real polynomial with
// integer zeros; the expansion of a factor form for comparison.
#include <benchmark/benchmark.h>

#include <complex>
#include <numbers>
#include <vector>

#include "numeric/rootfinder.h"
#include "tests/rootpolys.h"

namespace {

using C = std::complex<long double>;

zw::CPol fromRoots(const std::vector<C>& roots) { return zw::testing::fromRoots(1, roots); }

// Half the zeros on a ring of radius 0.7, half on one of radius 1.4.
zw::CPol rings(int degree) {
  std::vector<C> roots;
  for (int k = 0; k < degree; ++k) {
    const long double radius = k % 2 ? 1.4L : 0.7L;
    roots.push_back(std::polar(radius, 0.3L + 2 * std::numbers::pi_v<long double> * k / degree));
  }
  return fromRoots(roots);
}

zw::CPol integers(int degree) {
  std::vector<C> roots;
  for (int k = 1; k <= degree; ++k) roots.push_back(C(k * 0.5L));
  return fromRoots(roots);
}

void factorise(benchmark::State& state, const zw::CPol& p) {
  int failed = 0;
  for (auto _ : state) {
    zw::SuchParameter par;
    const zw::Faktorisierung r = zw::faktorisierecpolynom(par, p);
    failed += r.ok ? 0 : 1;
    benchmark::DoNotOptimize(r);
  }
  state.counters["failed"] = failed;
}

void BM_FactoriseRings(benchmark::State& state) { factorise(state, rings(static_cast<int>(state.range(0)))); }
BENCHMARK(BM_FactoriseRings)->Arg(5)->Arg(10)->Arg(20);

void BM_FactoriseRealZeros(benchmark::State& state) {
  factorise(state, integers(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_FactoriseRealZeros)->Arg(5)->Arg(10)->Arg(20);

void BM_ExpandFactorForm(benchmark::State& state) {
  zw::SuchParameter par;
  const zw::FaktPol f = zw::faktorisierecpolynom(par, rings(static_cast<int>(state.range(0)))).f;
  for (auto _ : state) benchmark::DoNotOptimize(zw::faktpolToCPol(f));
}
BENCHMARK(BM_ExpandFactorForm)->Arg(5)->Arg(10)->Arg(20);

}  // namespace
