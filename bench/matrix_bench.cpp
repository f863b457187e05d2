// The matrix kernel at 20 x 20, the largest matrix the areas hold: inversion
// by exchange steps (as the "Invertieren" command runs it, and the whole
// command with norms and check product), the Gauss solution and the
// solution by inversion, the determinant, the eigenvalues alone and with
// eigenvectors and residuals, the characteristic polynomial; real and complex.
#include <benchmark/benchmark.h>

#include <random>

#include "numeric/matrix.h"
#include "numeric/matrixeigen.h"

namespace {

// Every matrix is kN by kN and every right-hand side has kN entries.
constexpr int kN = 20;

// Draws all 400 entries row by row from a fixed seed, so every run and every real benchmark times
// the same matrix.
zw::RealMatrix realMatrix() {
  std::mt19937_64 g(42);
  std::uniform_real_distribution<double> d(-1, 1);
  zw::RealMatrix a(kN, kN);
  for (int i = 0; i < kN; ++i)
    for (int j = 0; j < kN; ++j) a(i, j) = d(g);
  return a;
}

// Uses a seed apart from the real matrix. A braced list evaluates left to right, so each entry
// takes its real part from the first draw and its imaginary part from the second.
zw::ComplexMatrix complexMatrix() {
  std::mt19937_64 g(43);
  std::uniform_real_distribution<double> d(-1, 1);
  zw::ComplexMatrix a(kN, kN);
  for (int i = 0; i < kN; ++i)
    for (int j = 0; j < kN; ++j) a(i, j) = {d(g), d(g)};
  return a;
}

// Gives b = (1, 2, ..., 20) through b[i] = i + 1. The same template fills RealVec and ComplexVec,
// so their elements must accept a double.
template <class V>
V rightHandSide() {
  V b(kN);
  for (int i = 0; i < kN; ++i) b[i] = i + 1.0;
  return b;
}

// The copy is made inside the loop because invertInPlace overwrites its argument, so each
// iteration starts from the same matrix and the copy's cost is timed too.
void BM_RealInverse(benchmark::State& state) {
  const zw::RealMatrix a = realMatrix();
  for (auto _ : state) {
    zw::RealMatrix x = a;
    benchmark::DoNotOptimize(zw::invertInPlace(x));
    benchmark::DoNotOptimize(x);
  }
}
// No Unit is set here or below, so Google Benchmark reports these timings in its default
// nanoseconds.
BENCHMARK(BM_RealInverse);

void BM_RealInversionCommand(benchmark::State& state) {
  const zw::RealMatrix a = realMatrix();
  // Timed beside BM_RealInverse on the same matrix, the difference shows what the whole command
  // adds to the bare inversion.
  for (auto _ : state) benchmark::DoNotOptimize(zw::inversionReport(a));
}
BENCHMARK(BM_RealInversionCommand);

void BM_ComplexInverse(benchmark::State& state) {
  const zw::ComplexMatrix a = complexMatrix();
  for (auto _ : state) {
    zw::ComplexMatrix x = a;
    benchmark::DoNotOptimize(zw::invertInPlace(x));
    benchmark::DoNotOptimize(x);
  }
}
BENCHMARK(BM_ComplexInverse);

// The Gauss solution and the solution by inversion below get identical a and b, so their timings
// compare the two methods directly.
void BM_RealSolveGauss(benchmark::State& state) {
  const zw::RealMatrix a = realMatrix();
  const zw::RealVec b = rightHandSide<zw::RealVec>();
  for (auto _ : state) benchmark::DoNotOptimize(zw::solveGauss(a, b));
}
BENCHMARK(BM_RealSolveGauss);

void BM_RealSolveByInversion(benchmark::State& state) {
  const zw::RealMatrix a = realMatrix();
  const zw::RealVec b = rightHandSide<zw::RealVec>();
  for (auto _ : state) benchmark::DoNotOptimize(zw::solveByInversion(a, b));
}
BENCHMARK(BM_RealSolveByInversion);

void BM_ComplexSolveByInversion(benchmark::State& state) {
  const zw::ComplexMatrix a = complexMatrix();
  const zw::ComplexVec b = rightHandSide<zw::ComplexVec>();
  for (auto _ : state) benchmark::DoNotOptimize(zw::solveByInversion(a, b));
}
BENCHMARK(BM_ComplexSolveByInversion);

void BM_ComplexSolveGauss(benchmark::State& state) {
  const zw::ComplexMatrix a = complexMatrix();
  const zw::ComplexVec b = rightHandSide<zw::ComplexVec>();
  for (auto _ : state) benchmark::DoNotOptimize(zw::solveGauss(a, b));
}
BENCHMARK(BM_ComplexSolveGauss);

// Set against BM_RealRankAndDeterminant, this shows the cost of full pivoting and the rank over
// the plain determinant.
void BM_RealDeterminant(benchmark::State& state) {
  const zw::RealMatrix a = realMatrix();
  for (auto _ : state) benchmark::DoNotOptimize(zw::determinant(a));
}
BENCHMARK(BM_RealDeterminant);

void BM_ComplexDeterminant(benchmark::State& state) {
  const zw::ComplexMatrix a = complexMatrix();
  for (auto _ : state) benchmark::DoNotOptimize(zw::determinant(a));
}
BENCHMARK(BM_ComplexDeterminant);

// Rank and determinant with full pivoting.
void BM_RealRankAndDeterminant(benchmark::State& state) {
  const zw::RealMatrix a = realMatrix();
  for (auto _ : state) benchmark::DoNotOptimize(zw::eliminate(a));
}
BENCHMARK(BM_RealRankAndDeterminant);

void BM_ComplexRankAndDeterminant(benchmark::State& state) {
  const zw::ComplexMatrix a = complexMatrix();
  for (auto _ : state) benchmark::DoNotOptimize(zw::eliminate(a));
}
BENCHMARK(BM_ComplexRankAndDeterminant);

// The gap between this and BM_RealEigenpairs is the cost of the eigenvectors and residuals.
void BM_RealEigenvalues(benchmark::State& state) {
  const zw::RealMatrix a = realMatrix();
  for (auto _ : state) benchmark::DoNotOptimize(zw::eigenvaluesOnly(a));
}
BENCHMARK(BM_RealEigenvalues);

void BM_RealEigenpairs(benchmark::State& state) {
  const zw::RealMatrix a = realMatrix();
  for (auto _ : state) benchmark::DoNotOptimize(zw::eigenpairs(a));
}
BENCHMARK(BM_RealEigenpairs);

void BM_ComplexEigenvalues(benchmark::State& state) {
  const zw::ComplexMatrix a = complexMatrix();
  for (auto _ : state) benchmark::DoNotOptimize(zw::eigenvaluesOnly(a));
}
BENCHMARK(BM_ComplexEigenvalues);

void BM_ComplexEigenpairs(benchmark::State& state) {
  const zw::ComplexMatrix a = complexMatrix();
  for (auto _ : state) benchmark::DoNotOptimize(zw::eigenpairs(a));
}
BENCHMARK(BM_ComplexEigenpairs);

// Only the real matrix is timed for the characteristic polynomial.
void BM_RealCharacteristicPolynomial(benchmark::State& state) {
  const zw::RealMatrix a = realMatrix();
  for (auto _ : state) benchmark::DoNotOptimize(zw::characteristicPolynomial(a));
}
BENCHMARK(BM_RealCharacteristicPolynomial);

}  // namespace
