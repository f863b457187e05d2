#include "numeric/matrixeigen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <vector>

namespace zw {
namespace {

RealMatrix rm(std::initializer_list<std::initializer_list<double>> rows) {
  RealMatrix m(static_cast<int>(rows.size()), static_cast<int>(rows.begin()->size()));
  int i = 0;
  for (const auto& r : rows) {
    int j = 0;
    for (double x : r) m(i, j++) = x;
    ++i;
  }
  return m;
}

RealMatrix randomMatrix(int n, unsigned seed) {
  std::mt19937_64 g(seed);
  std::uniform_real_distribution<double> d(-1, 1);
  RealMatrix a(n, n);
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) a(i, j) = d(g);
  return a;
}

// Eigenvalues sorted as the kernel sorts them.
std::vector<Cplx> sorted(std::vector<Cplx> v) {
  std::stable_sort(v.begin(), v.end(), [](Cplx p, Cplx q) {
    if (std::abs(p) != std::abs(q)) return std::abs(p) < std::abs(q);
    if (p.real() != q.real()) return p.real() < q.real();
    return p.imag() < q.imag();
  });
  return v;
}

// Every pair meets A v = lambda v to the relative residual the kernel
// reports, recomputed here, and every vector has length 1.
template <class M>
void expectEigenpairs(const M& a, const EigenResult& r, double limit) {
  const ComplexMatrix ac = [&] {
    if constexpr (std::is_same_v<M, RealMatrix>) {
      return toComplex(a);
    } else {
      return a;
    }
  }();
  const double norm = frobeniusNorm(ac);
  for (int k = 0; k < r.n; ++k) {
    SCOPED_TRACE(k);
    ComplexVec v(r.n);
    for (int i = 0; i < r.n; ++i) v[i] = r.vectors(i, k);
    EXPECT_NEAR(vectorNorm(v), 1, 1e-14);
    ComplexVec av = matrixTimesVector(ac, v).value;
    for (int i = 0; i < r.n; ++i) av[i] -= r.values[k] * v[i];
    const double residual = vectorNorm(av) / (norm > 0 ? norm : 1);
    EXPECT_LE(residual, limit);
    EXPECT_NEAR(r.residuals[k], residual, 1e-15 + 1e-6 * residual);
  }
  EXPECT_EQ(r.failed, 0);
}

struct KnownCase {
  const char* what;
  RealMatrix a;
  std::vector<Cplx> values;  // from a closed form
  double tolerance;
};

std::vector<KnownCase> knownCases() {
  std::vector<KnownCase> cases;
  cases.push_back({"identity", RealMatrix::identity(6), std::vector<Cplx>(6, 1.0), 1e-15});
  cases.push_back({"diagonal", rm({{3, 0, 0}, {0, -1, 0}, {0, 0, 2}}), {-1, 2, 3}, 1e-15});
  cases.push_back({"triangular", rm({{1, 5, -7}, {0, 4, 2}, {0, 0, -6}}), {1, 4, -6}, 1e-14});
  cases.push_back({"symmetric", rm({{2, 1}, {1, 2}}), {1, 3}, 1e-15});
  const double t = 0.6;
  cases.push_back({"rotation", rm({{std::cos(t), -std::sin(t)}, {std::sin(t), std::cos(t)}}),
                   {std::polar(1.0, -t), std::polar(1.0, t)}, 1e-15});
  cases.push_back({"1e-7 I", scaled(RealMatrix::identity(3), 1e-7), std::vector<Cplx>(3, 1e-7), 1e-22});
  cases.push_back({"singular", rm({{1, 2}, {2, 4}}), {0, 5}, 1e-14});
  // The second difference matrix: 2 - 2 cos(k pi / (n + 1)).
  RealMatrix d(12, 12);
  std::vector<Cplx> dv;
  for (int i = 0; i < 12; ++i) {
    d(i, i) = 2;
    if (i > 0) d(i, i - 1) = d(i - 1, i) = -1;
    dv.push_back(2 - 2 * std::cos((i + 1) * std::numbers::pi / 13));
  }
  cases.push_back({"second difference 12", d, dv, 1e-14});
  // All entries 8: eigenvalues of the matrix as entered, 24, 0, 0.
  RealMatrix eights(3, 3);
  eights.a.fill(0);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) eights(i, j) = 8;
  cases.push_back({"all eights", eights, {0, 0, 24}, 1e-13});
  return cases;
}

TEST(MatrixEigen, KnownEigenvalues) {
  for (const KnownCase& c : knownCases()) {
    SCOPED_TRACE(c.what);
    const auto r = eigenpairs(c.a);
    ASSERT_TRUE(r.ok());
    ASSERT_EQ(r.value.n, c.a.rows);
    const std::vector<Cplx> expected = sorted(c.values);
    for (int k = 0; k < r.value.n; ++k) EXPECT_LE(std::abs(r.value.values[k] - expected[k]), c.tolerance) << k;
    expectEigenpairs(c.a, r.value, 1e-15);
    const auto only = eigenvaluesOnly(c.a);
    ASSERT_TRUE(only.ok());
    EXPECT_EQ(only.value.vectors.rows, 0);
    for (int k = 0; k < r.value.n; ++k) EXPECT_LE(std::abs(only.value.values[k] - expected[k]), c.tolerance) << k;
  }
}

TEST(MatrixEigen, SymmetricVectorsAreTheKnownOnes) {
  const auto r = eigenpairs(rm({{2, 1}, {1, 2}}));
  ASSERT_TRUE(r.ok());
  const double h = std::sqrt(0.5);
  // lambda 1: (1, -1)/sqrt2 with the first (largest, first on ties) component positive.
  EXPECT_NEAR(std::abs(r.value.vectors(0, 0) - Cplx(h)), 0, 1e-15);
  EXPECT_NEAR(std::abs(r.value.vectors(1, 0) - Cplx(-h)), 0, 1e-15);
  EXPECT_NEAR(std::abs(r.value.vectors(0, 1) - Cplx(h)), 0, 1e-15);
  EXPECT_NEAR(std::abs(r.value.vectors(1, 1) - Cplx(h)), 0, 1e-15);
}

TEST(MatrixEigen, ScalingIsReportedButValuesAreOfTheMatrixAsEntered) {
  RealMatrix eights(3, 3);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) eights(i, j) = 8;
  const auto r = eigenpairs(eights);
  ASSERT_TRUE(r.ok());
  EXPECT_TRUE(r.value.scaled);
  EXPECT_DOUBLE_EQ(r.value.scale, 8);
  EXPECT_NEAR(r.value.values[2].real(), 24, 1e-13);

  const auto small = eigenpairs(rm({{4, 0}, {0, 4}}));  // mean 2: not above 4
  ASSERT_TRUE(small.ok());
  EXPECT_FALSE(small.value.scaled);
  // Complex matrices are scaled only above 10.
  ComplexMatrix c(2, 2);
  c(0, 0) = c(1, 1) = 16;
  const auto cr = eigenpairs(c);
  ASSERT_TRUE(cr.ok());
  EXPECT_FALSE(cr.value.scaled);
  EXPECT_NEAR(std::abs(cr.value.values[0] - Cplx(16)), 0, 1e-14);
}

TEST(MatrixEigen, HilbertEigenvaluesMultiplyToTheDeterminant) {
  for (int n = 5; n <= 10; ++n) {
    SCOPED_TRACE(n);
    RealMatrix h(n, n);
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j) h(i, j) = 1.0 / (i + j + 1);
    const auto r = eigenpairs(h);
    ASSERT_TRUE(r.ok());
    long double product = 1;
    double trace = 0;
    for (int k = 0; k < n; ++k) {
      EXPECT_EQ(r.value.values[k].imag(), 0);  // symmetric: real
      EXPECT_GT(r.value.values[k].real(), 0);  // positive definite
      product *= r.value.values[k].real();
      trace += r.value.values[k].real();
    }
    double exactTrace = 0;
    for (int i = 0; i < n; ++i) exactTrace += 1.0 / (2 * i + 1);
    EXPECT_NEAR(trace, exactTrace, 1e-14);
    // The smallest eigenvalue is known only to about eps |H| absolutely, so
    // the product to eps |H| / lambda_min relatively.
    const double relative = 1e-15 * r.value.values[n - 1].real() / r.value.values[0].real();
    EXPECT_NEAR(static_cast<double>(product / eliminate(h).det), 1, 10 * relative);
    expectEigenpairs(h, r.value, 1e-14);
  }
}

TEST(MatrixEigen, ComplexHermitianHasRealEigenvalues) {
  // [[2, j], [-j, 2]]: eigenvalues 1 and 3.
  ComplexMatrix h(2, 2);
  h(0, 0) = h(1, 1) = 2;
  h(0, 1) = {0, 1};
  h(1, 0) = {0, -1};
  const auto r = eigenpairs(h);
  ASSERT_TRUE(r.ok());
  EXPECT_NEAR(std::abs(r.value.values[0] - Cplx(1)), 0, 1e-15);
  EXPECT_NEAR(std::abs(r.value.values[1] - Cplx(3)), 0, 1e-15);
  expectEigenpairs(h, r.value, 1e-15);

  // A random Hermitian 20 x 20: real eigenvalues summing to the trace.
  std::mt19937_64 g(7);
  std::uniform_real_distribution<double> d(-1, 1);
  ComplexMatrix big(20, 20);
  double trace = 0;
  for (int i = 0; i < 20; ++i) {
    big(i, i) = d(g);
    trace += big(i, i).real();
    for (int j = 0; j < i; ++j) {
      big(i, j) = {d(g), d(g)};
      big(j, i) = std::conj(big(i, j));
    }
  }
  const auto rb = eigenpairs(big);
  ASSERT_TRUE(rb.ok());
  double sum = 0;
  for (int k = 0; k < 20; ++k) {
    EXPECT_LE(std::fabs(rb.value.values[k].imag()), 1e-14);
    sum += rb.value.values[k].real();
  }
  EXPECT_NEAR(sum, trace, 1e-13);
  expectEigenpairs(big, rb.value, 1e-14);
}

TEST(MatrixEigen, DefectiveJordanBlocks) {
  // J_3(2) and J_2(-1) in one matrix, hidden by a similarity with the
  // bidiagonal S (1 on, 1 above the diagonal) and its inverse (upper
  // triangle of alternating signs): A = S J S^-1.
  const int n = 5;
  RealMatrix j(n, n), s(n, n), sinv(n, n);
  const double diag[n] = {2, 2, 2, -1, -1};
  for (int i = 0; i < n; ++i) {
    j(i, i) = diag[i];
    s(i, i) = 1;
    if (i + 1 < n) s(i, i + 1) = 1;
    for (int k = i; k < n; ++k) sinv(i, k) = ((k - i) % 2) ? -1 : 1;
  }
  j(0, 1) = j(1, 2) = 1;
  j(3, 4) = 1;
  const RealMatrix a = matrixProduct(matrixProduct(s, j).value, sinv).value;
  const auto r = eigenpairs(a);
  ASSERT_TRUE(r.ok());
  // A block of size k moves its eigenvalue by about eps^(1/k).
  int near2 = 0, nearMinus1 = 0;
  for (int k = 0; k < n; ++k) {
    if (std::abs(r.value.values[k] - Cplx(2)) < 1e-4) ++near2;
    if (std::abs(r.value.values[k] - Cplx(-1)) < 1e-6) ++nearMinus1;
  }
  EXPECT_EQ(near2, 3);
  EXPECT_EQ(nearMinus1, 2);
  // Each computed pair is an exact pair of a nearby matrix.
  expectEigenpairs(a, r.value, 1e-14);
}

TEST(MatrixEigen, RandomTwentyByTwenty) {
  for (unsigned seed : {1u, 2u, 3u}) {
    const RealMatrix a = randomMatrix(20, seed);
    const auto r = eigenpairs(a);
    ASSERT_TRUE(r.ok());
    Cplx sum = 0;
    std::complex<long double> product = 1;
    for (int k = 0; k < 20; ++k) {
      sum += r.value.values[k];
      product *= std::complex<long double>(r.value.values[k].real(), r.value.values[k].imag());
    }
    double trace = 0;
    for (int i = 0; i < 20; ++i) trace += a(i, i);
    EXPECT_NEAR(sum.real(), trace, 1e-12);
    EXPECT_NEAR(sum.imag(), 0, 1e-12);
    EXPECT_NEAR(std::abs(product / std::complex<long double>(eliminate(a).det) - 1.0L), 0, 1e-10);
    expectEigenpairs(a, r.value, 1e-14);
    // Non-real eigenvalues of a real matrix come in conjugate pairs.
    for (int k = 0; k < 20; ++k) {
      if (r.value.values[k].imag() == 0) continue;
      int partners = 0;
      for (int l = 0; l < 20; ++l) partners += std::abs(r.value.values[l] - std::conj(r.value.values[k])) < 1e-12;
      EXPECT_GE(partners, 1);
    }
  }
}

TEST(MatrixEigen, NonSquareIsRefused) {
  EXPECT_TRUE(eigenpairs(RealMatrix(2, 3)).error == "quad. Matrix erforderlich");
  EXPECT_TRUE(eigenpairs(ComplexMatrix(0, 0)).error == "quad. Matrix erforderlich");
  EXPECT_TRUE(characteristicPolynomial(RealMatrix(3, 2)).error == "quad. Matrix erforderlich");
}

TEST(MatrixEigen, StatusTexts) {
  EigenResult r;
  r.n = 4;
  EXPECT_EQ(eigenvectorStatus(r).utf8(), "Die Eigenvektoren wurden berechnet");
  r.failed = 1;
  EXPECT_EQ(eigenvectorStatus(r).utf8(), "1/4 Eigenvektoren konnten nicht berechnet werden");
}

// ---- characteristic polynomial ----

// Coefficients of prod (r_k - x), ascending powers, by direct expansion.
std::vector<long double> fromRoots(const std::vector<long double>& roots) {
  std::vector<long double> p{1};
  for (long double r : roots) {
    std::vector<long double> q(p.size() + 1, 0);
    for (std::size_t i = 0; i < p.size(); ++i) {
      q[i] += r * p[i];
      q[i + 1] -= p[i];
    }
    p = q;
  }
  return p;
}

TEST(MatrixCharPoly, KnownPolynomials) {
  struct Case {
    const char* what;
    RealMatrix a;
    std::vector<long double> coefficients;  // ascending
    double tolerance;                       // relative to the largest coefficient
  };
  std::vector<Case> cases;
  // [[a, b], [c, d]]: x^2 - (a + d) x + ad - bc.
  cases.push_back({"2x2", rm({{1, 2}, {3, 4}}), {-2, -5, 1}, 1e-15});
  cases.push_back({"triangular", rm({{1, 9, 9, 9}, {0, 2, 9, 9}, {0, 0, -3, 9}, {0, 0, 0, 0.5}}),
                   fromRoots({1, 2, -3, 0.5}), 1e-14});
  // The companion matrix of (x - 1)(x - 2)...(x - 8): det(C - x I) = that polynomial.
  std::vector<long double> roots;
  for (int k = 1; k <= 8; ++k) roots.push_back(k);
  const std::vector<long double> p = fromRoots(roots);  // leading +1 (even degree)
  RealMatrix companion(8, 8);
  for (int i = 1; i < 8; ++i) companion(i, i - 1) = 1;
  for (int i = 0; i < 8; ++i) companion(i, 7) = static_cast<double>(-p[i]);
  cases.push_back({"companion", companion, p, 1e-14});
  RealMatrix second(6, 6);
  std::vector<long double> sroots;
  for (int i = 0; i < 6; ++i) {
    second(i, i) = 2;
    if (i > 0) second(i, i - 1) = second(i - 1, i) = -1;
    sroots.push_back(2 - 2 * std::cos((i + 1) * std::numbers::pi_v<long double> / 7));
  }
  cases.push_back({"second difference", second, fromRoots(sroots), 1e-13});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto r = characteristicPolynomial(c.a);
    ASSERT_TRUE(r.ok());
    ASSERT_EQ(r.value.grad, c.a.rows);
    long double biggest = 0;
    for (long double x : c.coefficients) biggest = std::max(biggest, std::fabs(x));
    for (int d = 0; d <= c.a.rows; ++d)
      EXPECT_NEAR(static_cast<double>(r.value.a[d]), static_cast<double>(c.coefficients[d]),
                  c.tolerance * static_cast<double>(biggest))
          << d;
  }
}

TEST(MatrixCharPoly, DenseMatricesAgreeWithDeterminantTraceAndEigenvalues) {
  for (int n : {3, 7, 10}) {
    SCOPED_TRACE(n);
    const RealMatrix a = randomMatrix(n, 40u + static_cast<unsigned>(n));
    const auto r = characteristicPolynomial(a);
    ASSERT_TRUE(r.ok());
    // Constant term det(A); next to the top (-1)^(n-1) trace(A); top (-1)^n.
    EXPECT_NEAR(static_cast<double>(r.value.a[0] / eliminate(a).det), 1, 1e-10);
    double trace = 0;
    for (int i = 0; i < n; ++i) trace += a(i, i);
    EXPECT_NEAR(static_cast<double>(r.value.a[n - 1]), (n % 2 ? 1 : -1) * trace, 1e-11);
    EXPECT_EQ(static_cast<double>(r.value.a[n]), n % 2 ? -1 : 1);
    // Every eigenvalue is a zero: |p(lambda)| small against sum |c_k| |lambda|^k.
    const auto e = eigenvaluesOnly(a);
    ASSERT_TRUE(e.ok());
    for (int k = 0; k < n; ++k) {
      std::complex<long double> value = 0, z = {e.value.values[k].real(), e.value.values[k].imag()};
      long double size = 0;
      for (int d = n; d >= 0; --d) {
        value = value * z + static_cast<long double>(r.value.a[d]);
        size = size * std::abs(z) + std::fabs(static_cast<long double>(r.value.a[d]));
      }
      EXPECT_LE(static_cast<double>(std::abs(value) / size), 1e-10) << k;
    }
  }
}

TEST(MatrixCharPoly, ComplexAndOutOfRange) {
  // diag(j, -j): (j - x)(-j - x) = x^2 + 1.
  ComplexMatrix c(2, 2);
  c(0, 0) = {0, 1};
  c(1, 1) = {0, -1};
  c(0, 1) = {5, 5};  // triangular: no effect
  const auto r = characteristicPolynomial(c);
  ASSERT_TRUE(r.ok());
  ASSERT_EQ(r.value.grad, 2);
  EXPECT_NEAR(static_cast<double>(r.value.a[0].re), 1, 1e-15);
  EXPECT_NEAR(static_cast<double>(r.value.a[0].im), 0, 1e-15);
  EXPECT_NEAR(static_cast<double>(r.value.a[1].re), 0, 1e-15);
  EXPECT_NEAR(static_cast<double>(r.value.a[2].re), 1, 1e-15);

  // A dense Hermitian matrix: the coefficients are real, and the constant
  // term is the determinant.
  ComplexMatrix h(3, 3);
  h(0, 0) = 2;
  h(1, 1) = 3;
  h(2, 2) = 1;
  h(0, 1) = {1, 1};
  h(1, 0) = {1, -1};
  h(1, 2) = {0, 2};
  h(2, 1) = {0, -2};
  const auto rh = characteristicPolynomial(h);
  ASSERT_TRUE(rh.ok());
  const auto det = eliminate(h).det;
  EXPECT_NEAR(static_cast<double>(rh.value.a[0].re), static_cast<double>(det.real()), 1e-11);
  for (int d = 0; d <= 3; ++d) EXPECT_NEAR(static_cast<double>(rh.value.a[d].im), 0, 1e-11);
  EXPECT_NEAR(static_cast<double>(rh.value.a[2].re), 6, 1e-11);  // trace, with (-x)^3 leading

  // 1000 I of 20 rows: the constant term 1e60 cannot be stored.
  EXPECT_TRUE(characteristicPolynomial(scaled(RealMatrix::identity(20), 1000)).error == "Rechenfehler");
}

}  // namespace
}  // namespace zw
