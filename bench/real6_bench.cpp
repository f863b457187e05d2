// Cost of storing into real6 (rounding to the 6-byte layout) and reading back,
// and of the guarded complex arithmetic that matrix and root-finding loops run.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "numeric/komplex.h"
#include "support/real6.h"

namespace {

std::vector<long double> sampleValues() {
  std::vector<long double> v;
  long double x = 0.7310585786300049L;
  for (int i = 0; i < 1024; ++i) {
    x = x * 3.9L * (1 - x);  // spread mantissas; exponents from the index
    v.push_back((i % 2 ? -x : x) * std::ldexp(1.0L, (i % 120) - 60));
  }
  return v;
}

std::vector<zw::Komplex> sampleKomplex() {
  const auto v = sampleValues();
  std::vector<zw::Komplex> k;
  for (std::size_t i = 0; i + 1 < v.size(); i += 2)
    k.push_back({std::fmod(v[i], 100.0L) + 1, std::fmod(v[i + 1], 100.0L)});
  return k;
}

void BM_Real6Pack(benchmark::State& state) {
  const auto values = sampleValues();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(zw::real6::pack(values[i++ & 1023]));
  }
}
BENCHMARK(BM_Real6Pack);

void BM_Real6Unpack(benchmark::State& state) {
  std::vector<zw::real6> stored;
  for (long double x : sampleValues()) stored.emplace_back(x);
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(static_cast<long double>(stored[i++ & 1023]));
  }
}
BENCHMARK(BM_Real6Unpack);

// A multiply-accumulate as the matrix loops do it: read two, store one.
void BM_Real6MulAdd(benchmark::State& state) {
  std::vector<zw::real6> a, b;
  for (long double x : sampleValues()) {
    a.emplace_back(x);
    b.emplace_back(1 / x);
  }
  zw::real6 sum = 0.0L;
  std::size_t i = 0;
  for (auto _ : state) {
    sum += a[i & 1023] * b[(i + 7) & 1023];
    ++i;
    if ((i & 1023) == 0) sum = 0.0L;
  }
  benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_Real6MulAdd);

// One guarded binary operation on varied operands.
void BM_Binary(benchmark::State& state, zw::Komplex (*op)(const zw::Komplex&, const zw::Komplex&)) {
  const auto k = sampleKomplex();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(op(k[i & 511], k[(i + 3) & 511]));
    ++i;
  }
}
BENCHMARK_CAPTURE(BM_Binary, CMUL, &zw::CMUL);
BENCHMARK_CAPTURE(BM_Binary, CDIV, &zw::CDIV);

// A complex dot product of length 20 (one row times one column of the
// largest matrix).
void BM_ComplexDot20(benchmark::State& state) {
  const auto k = sampleKomplex();
  for (auto _ : state) {
    zw::Komplex sum{};
    for (int j = 0; j < 20; ++j) zw::CADDTO(sum, zw::CMUL(k[j], k[j + 20]));
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_ComplexDot20);

void BM_KomplexToStr(benchmark::State& state) {
  const auto k = sampleKomplex();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(zw::komplexToStr(k[i++ & 511]));
  }
}
BENCHMARK(BM_KomplexToStr);

void BM_StrToKomplex(benchmark::State& state) {
  std::vector<zw::PString> texts;
  for (const auto& a : sampleKomplex()) texts.push_back(zw::komplexEditText(12, a));
  std::size_t i = 0;
  zw::Komplex a;
  for (auto _ : state) {
    benchmark::DoNotOptimize(zw::strToKomplex(texts[i++ & 511], a));
  }
}
BENCHMARK(BM_StrToKomplex);

}  // namespace
