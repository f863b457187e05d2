/*
 * Tests the real and complex matrix routines: storing matrices and vectors in fixed records of
 * six-byte reals, sums, products, norms, summaries, conditioning, in-place inversion with rank and
 * determinant, elimination, square and rectangular linear systems, and the traced step text.
 * Results are checked against closed forms where one exists, such as the Hilbert inverse and
 * determinant and hand-worked 2 x 2 cases. Otherwise they are checked against residuals bounded by
 * condition times machine epsilon. The fixture resets the global number format before and after
 * each test, because the trace tests change it and check it.
 */
#include "numeric/matrix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "support/numtext.h"

namespace zw {
namespace {

// The double machine epsilon, 2^-52; the error bounds below scale it by a condition estimate.
constexpr double kEps = 2.220446049250313e-16;

// Builds a real matrix from nested rows; it needs at least one row, because the column count is
// taken from the first row.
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

// The complex counterpart of rm, with the same shape rules.
ComplexMatrix cm(std::initializer_list<std::initializer_list<Cplx>> rows) {
  ComplexMatrix m(static_cast<int>(rows.size()), static_cast<int>(rows.begin()->size()));
  int i = 0;
  for (const auto& r : rows) {
    int j = 0;
    for (Cplx x : r) m(i, j++) = x;
    ++i;
  }
  return m;
}

// Only the diagonal is written, so the off-diagonal zeros come from the new matrix starting at
// zero, which the "zero" singular case also assumes.
RealMatrix diagonal(const std::vector<double>& d) {
  RealMatrix m(static_cast<int>(d.size()), static_cast<int>(d.size()));
  for (std::size_t i = 0; i < d.size(); ++i) m(static_cast<int>(i), static_cast<int>(i)) = d[i];
  return m;
}

// Uses indices from 0, so h(i, j) = 1 / (i + j + 1); for n = 2 this gives [[1, 1/2], [1/2, 1/3]].
RealMatrix hilbert(int n) {
  RealMatrix h(n, n);
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) h(i, j) = 1.0 / (i + j + 1);
  return h;
}

// The exact inverse of the Hilbert matrix (integers):
// (-1)^(i+j) (i+j+1) C(n+i, n-j-1) C(n+j, n-i-1) C(i+j, i)^2, indices from 0.
long double binom(int n, int k) {
  // The product is built step by step as r * (n - k + i) / i, and every partial result is itself a
  // binomial, so it stays integral. For example, binom(5, 2) runs 1 * 4 / 1 = 4, then 4 * 5 / 2 =
  // 10. The result is 0 for k outside 0..n.
  if (k < 0 || k > n) return 0;
  long double r = 1;
  for (int i = 1; i <= k; ++i) r = r * (n - k + i) / i;
  return r;
}
// For n = 2 this gives [[4, -6], [-6, 12]], the inverse of [[1, 1/2], [1/2, 1/3]]. For i = 0, j =
// 1 the terms are sign -, factor 2, binom(2, 0) = 1 and binom(3, 1) = 3, giving -6. long double
// holds these integers exactly at the sizes used.
long double hilbertInverse(int n, int i, int j) {
  const long double c = binom(i + j, i);
  return ((i + j) % 2 ? -1 : 1) * (i + j + 1) * binom(n + i, n - j - 1) * binom(n + j, n - i - 1) * c * c;
}

// det(H_n) = c_n^4 / c_2n with c_n = 1! 2! ... (n-1)!.
long double hilbertDeterminant(int n) {
  // c(m) multiplies the running factorials 1!, 2!, ..., (m - 1)!, with f holding k!. For n = 2,
  // c(2) = 1 and c(4) = 12, so det(H2) = 1 / 12.
  auto c = [](int m) {
    long double p = 1, f = 1;
    for (int k = 1; k < m; ++k) {
      f *= k;
      p *= f;
    }
    return p;
  };
  const long double cn = c(n);
  return cn * cn * cn * cn / c(2 * n);
}

// A fixed seed makes each random matrix the same on every run, so failures can be reproduced; the
// draws are uniform in [lo, hi).
RealMatrix randomMatrix(int m, int n, unsigned seed, double lo = -1, double hi = 1) {
  std::mt19937_64 g(seed);
  std::uniform_real_distribution<double> d(lo, hi);
  RealMatrix a(m, n);
  for (int i = 0; i < m; ++i)
    for (int j = 0; j < n; ++j) a(i, j) = d(g);
  return a;
}

ComplexMatrix randomComplex(int n, unsigned seed) {
  std::mt19937_64 g(seed);
  std::uniform_real_distribution<double> d(-1, 1);
  ComplexMatrix a(n, n);
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) a(i, j) = {d(g), d(g)};
  return a;
}

// |A X - I|_F, the test of an inverse independent of how it was computed.
template <class M>
double inverseResidual(const M& a, const M& x) {
  // The result's value is taken without checking ok(), so a and x must have matching sizes.
  M p = matrixProduct(a, x).value;
  for (int i = 0; i < a.rows; ++i) p(i, i) -= 1.0;
  return frobeniusNorm(p);
}

template <class M>
double maxDifference(const M& a, const M& b) {
  double d = 0;
  for (int i = 0; i < a.rows; ++i)
    for (int j = 0; j < a.cols; ++j) d = std::max(d, std::abs(a(i, j) - b(i, j)));
  return d;
}

class MatrixTest : public ::testing::Test {
 protected:
  // The trace test sets numberFormat().digits, so the format is reset on both sides to keep tests
  // independent of their order.
  void SetUp() override { resetNumberFormat(); }
  void TearDown() override { resetNumberFormat(); }
};

// ---- records ----

TEST_F(MatrixTest, RecordsRoundTripAndKeepTheirOtherBytes) {
  // The name, labels and carried bytes are set before storing and checked afterwards, to show that
  // a store writes only the dimensions and the entries. The entry at [19][19] lies outside the new
  // 2 x 3 size and must come back zero.
  MatrixRecord r;
  r.name = "Test";
  r.labels[3][4] = "R12";
  r.carried[100] = 0x5a;
  r.carriedWord = {1, 2};
  r.carriedByte = 7;
  r.spa = 20;
  r.zei = 20;
  r.rmat[19][19] = 99;  // outside the 2 x 3 matrix stored below: cleared
  // 1e-30 and 4e37 sit near the range the record accepts; 1e39 below is refused.
  const RealMatrix a = rm({{1, -2.5, 3}, {1e-30, 4e37, 0}});
  ASSERT_TRUE(storeRealMatrix(a, r));
  EXPECT_EQ(r.zei, 2);
  EXPECT_EQ(r.spa, 3);
  EXPECT_TRUE(r.rmat[19][19].isZero());
  EXPECT_EQ(r.rmat[0][0].bytes(), (real6::Bytes{0x81, 0, 0, 0, 0, 0}));
  const RealMatrix back = realMatrixOf(r);
  EXPECT_EQ(back.rows, 2);
  EXPECT_EQ(back.cols, 3);
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(back(i, j), a(i, j), 1e-11 * std::fabs(a(i, j)));
  EXPECT_TRUE(r.name == "Test");
  EXPECT_TRUE(r.labels[3][4] == "R12");
  EXPECT_EQ(r.carried[100], 0x5a);
  EXPECT_EQ(r.carriedByte, 7);

  const ComplexMatrix c = cm({{{1, -1}, {0, 10}}});
  ASSERT_TRUE(storeComplexMatrix(c, r));
  EXPECT_EQ(r.cmat[0][0].im.bytes(), (real6::Bytes{0x81, 0, 0, 0, 0, 0x80}));
  EXPECT_EQ(r.cmat[0][1].im.bytes(), (real6::Bytes{0x84, 0, 0, 0, 0, 0x20}));
  EXPECT_EQ(maxDifference(complexMatrixOf(r), c), 0);
  // Storing the complex matrix leaves the real matrix entries untouched.
  EXPECT_EQ(r.rmat[1][1].bytes(), real6(4e37L).bytes());  // the real matrix stays

  // An entry beyond the stored range is refused and nothing changes.
  const MatrixRecord before = r;
  EXPECT_FALSE(storeRealMatrix(rm({{1, 1e39}}), r));
  // A refused store compares equal to the copy byte for byte, so it wrote nothing.
  EXPECT_EQ(std::memcmp(&before, &r, sizeof r), 0);
  EXPECT_FALSE(storeComplexMatrix(cm({{{0, -1e300}}}), r));

  // Dimensions beyond 20 in a damaged record are read as 20.
  r.spa = 200;
  EXPECT_EQ(realMatrixOf(r).cols, 20);

  VektorRecord v;
  RealVec x(2);
  x[0] = 10;
  x[1] = -1;
  ASSERT_TRUE(storeRealVector(x, v));
  EXPECT_EQ(v.n, 2);
  EXPECT_EQ(v.rwerte[0].bytes(), (real6::Bytes{0x84, 0, 0, 0, 0, 0x20}));
  EXPECT_EQ(realVectorOf(v)[1], -1);
}

// The suffix "^-1" is appended and the result cut to 40 characters: 39 + 4 = 43, so only "^"
// survives after the 39 x.
TEST_F(MatrixTest, InverseNameIsCutToFortyCharacters) {
  EXPECT_TRUE(inverseName("A") == "A^-1");
  const PStr<40> longName = std::string(39, 'x');
  EXPECT_EQ(inverseName(longName).utf8(), std::string(39, 'x') + "^");
}

// ---- arithmetic ----

TEST_F(MatrixTest, SumsAndProductsByHand) {
  const RealMatrix a = rm({{1, 2, 3}, {4, 5, 6}});
  const RealMatrix b = rm({{7, 8}, {9, 10}, {11, 12}});
  // Worked entry: 1 * 7 + 2 * 9 + 3 * 11 = 58.
  const auto p = matrixProduct(a, b);
  ASSERT_TRUE(p.ok());
  EXPECT_EQ(maxDifference(p.value, rm({{58, 64}, {139, 154}})), 0);
  const auto s = matrixSum(a, rm({{1, 1, 1}, {-4, -5, -6}}));
  ASSERT_TRUE(s.ok());
  EXPECT_EQ(maxDifference(s.value, rm({{2, 3, 4}, {0, 0, 0}})), 0);
  RealVec x(3);
  x[0] = 1;
  x[1] = 0;
  x[2] = -1;
  // Worked entries: 1 * 1 + 3 * (-1) = -2 and 4 * 1 + 6 * (-1) = -2.
  const auto ax = matrixTimesVector(a, x);
  ASSERT_TRUE(ax.ok());
  EXPECT_EQ(ax.value.n, 2);
  EXPECT_EQ(ax.value[0], -2);
  EXPECT_EQ(ax.value[1], -2);

  const ComplexMatrix c = cm({{{0, 1}, {1, 0}}});
  const auto cc = matrixProduct(c, cm({{{0, 1}}, {{2, 0}}}));
  ASSERT_TRUE(cc.ok());
  EXPECT_EQ(cc.value(0, 0), Cplx(1, 0));  // j*j + 1*2
  EXPECT_EQ(maxDifference(toComplex(a), cm({{1, 2, 3}, {4, 5, 6}})), 0);
}

TEST_F(MatrixTest, MismatchedSizesGiveDimensionsfehler) {
  const RealMatrix a(2, 3), b(2, 2);
  EXPECT_TRUE(matrixProduct(a, b).error == "Dimensionsfehler");
  EXPECT_TRUE(matrixSum(a, b).error == "Dimensionsfehler");
  EXPECT_TRUE(matrixTimesVector(a, RealVec(2)).error == "Dimensionsfehler");
  EXPECT_TRUE(matrixSum(ComplexMatrix(1, 2), ComplexMatrix(2, 1)).error == "Dimensionsfehler");
  EXPECT_TRUE(solveGauss(a, RealVec(2)).error == "Dimensionsfehler");
  EXPECT_TRUE(solveByInversion(b, RealVec(3)).error == "Dimensionsfehler");
  EXPECT_TRUE(solveRectangular(ComplexMatrix(3, 2), ComplexVec(2)).error == "Dimensionsfehler");
  // The square-matrix check comes before any arithmetic and reports "nicht quadratisch" rather
  // than "Dimensionsfehler".
  EXPECT_TRUE(inversionReport(a).error == "nicht quadratisch");
  EXPECT_TRUE(inversionReport(rm({{5}})).error == "nicht quadratisch");
}

TEST_F(MatrixTest, NormsScaleAndSummary) {
  EXPECT_DOUBLE_EQ(frobeniusNorm(rm({{3, 4}})), 5);
  // Complex entries count by their modulus: |3 + 4j| = 5 and |12j| = 12, so sqrt(25 + 144) = 13.
  EXPECT_DOUBLE_EQ(frobeniusNorm(cm({{{3, 4}, {0, 0}}, {{0, 0}, {0, 12}}})), 13);
  // Entries whose squares overflow a double still give the norm.
  EXPECT_DOUBLE_EQ(frobeniusNorm(rm({{3e200, 4e200}})), 5e200);
  EXPECT_DOUBLE_EQ(meanMagnitude(rm({{8, -8}, {8, 8}})), 8);
  EXPECT_DOUBLE_EQ(maxAbs(rm({{1, -9}, {3, 2}})), 9);
  EXPECT_EQ(maxDifference(scaled(rm({{1, -2}}), 0.5), rm({{0.5, -1}})), 0);

  RealMatrix probe = rm({{1, 1e-7}, {-1e-6, 2e-6}});
  // With threshold 1e-6, the entries 1e-7 and -1e-6 become zero while 2e-6 stays.
  clearSmallEntries(probe, 1e-6);
  EXPECT_EQ(maxDifference(probe, rm({{1, 0}, {0, 2e-6}})), 0);

  struct Case {
    RealMatrix a;
    int zeros;
    double min, max;
    bool symmetric;
  };
  const Case cases[] = {
      {rm({{1, 2}, {2, 0}}), 1, 0, 2, true},
      {rm({{1, 2}, {3, 0}}), 1, 0, 3, false},
      {rm({{1, 2, 3}}), 0, 1, 3, false},
      {rm({{-5, 0}, {0, 0}}), 3, -5, 0, true},
  };
  for (const Case& c : cases) {
    const MatrixSummary s = summarize(c.a);
    EXPECT_EQ(s.zeros, c.zeros);
    EXPECT_EQ(s.min, c.min);
    EXPECT_EQ(s.max, c.max);
    EXPECT_EQ(s.symmetric, c.symmetric);
  }
  // The off-diagonal entries are conjugates and the diagonal is real, so the matrix is Hermitian
  // but not symmetric. The next matrix has equal off-diagonal entries and the diagonal 1 + j, so
  // it is the reverse.
  const MatrixSummary h = summarize(cm({{{1, 0}, {2, 1}}, {{2, -1}, {3, 0}}}));
  EXPECT_TRUE(h.hermitian);
  EXPECT_FALSE(h.symmetric);
  const MatrixSummary sym = summarize(cm({{{1, 1}, {2, 1}}, {{2, 1}, {3, 0}}}));
  EXPECT_TRUE(sym.symmetric);
  EXPECT_FALSE(sym.hermitian);
  EXPECT_DOUBLE_EQ(sym.max, 3);
}

TEST_F(MatrixTest, ConditioningAndRandomMatrices) {
  // diag(2, 0.5): norms sqrt(4.25) both, condition 4.25.
  const Conditioning c = conditioning(rm({{2, 0}, {0, 0.5}}));
  EXPECT_DOUBLE_EQ(c.norm, std::sqrt(4.25));
  EXPECT_DOUBLE_EQ(c.inverseNorm, std::sqrt(4.25));
  EXPECT_DOUBLE_EQ(c.condition, 4.25);
  // Frobenius norm sqrt(1 + 4 + 4 + 16) = 5; a singular matrix reports its inverse norm and
  // condition as 0.
  const Conditioning s = conditioning(rm({{1, 2}, {2, 4}}));
  EXPECT_DOUBLE_EQ(s.norm, 5);
  EXPECT_EQ(s.inverseNorm, 0);
  EXPECT_EQ(s.condition, 0);
  // For [3j]: 3 times 1 / 3 = 1.
  EXPECT_DOUBLE_EQ(conditioning(cm({{{0, 3}}})).condition, 1);

  std::mt19937_64 g(1);
  // With the fourth argument true, a square result is symmetric (Hermitian for complex), while
  // false gives a non-Hermitian one. The 3 x 5 bound allows entries up to 10 sqrt 2 rather than
  // 10.
  const RealMatrix r = randomRealMatrix(6, 6, 100, true, g);
  EXPECT_TRUE(summarize(r).symmetric);
  EXPECT_LE(maxAbs(r), 100);
  EXPECT_GT(maxAbs(r), 0);
  const RealMatrix rect = randomRealMatrix(3, 5, 10, true, g);
  EXPECT_EQ(rect.rows, 3);
  EXPECT_EQ(rect.cols, 5);
  EXPECT_LE(maxAbs(rect), 10 * std::sqrt(2.0));
  const ComplexMatrix h = randomComplexMatrix(5, 5, 1, true, g);
  EXPECT_TRUE(summarize(h).hermitian);
  EXPECT_FALSE(summarize(randomComplexMatrix(5, 5, 1, false, g)).hermitian);
}

// ---- inversion, rank and determinant ----

// Each case: the matrix, its determinant from a closed form, and its exact
// inverse where that is known (empty otherwise: checked by the product).
struct InverseCase {
  const char* what;
  RealMatrix a;
  long double det;
  RealMatrix inverse;
  // A tolerance of 0 demands the exact inverse.
  double tolerance;  // on the inverse, relative to its largest entry
};

std::vector<InverseCase> inverseCases() {
  std::vector<InverseCase> cases;
  cases.push_back({"identity 20", RealMatrix::identity(20), 1, RealMatrix::identity(20), 0});
  cases.push_back({"diagonal", diagonal({2, -4, 0.5, 8}), -32, diagonal({0.5, -0.25, 2, 0.125}), 0});
  cases.push_back({"1e-7 I", scaled(RealMatrix::identity(5), 1e-7), 1e-35L, scaled(RealMatrix::identity(5), 1e7),
                   1e-15});
  cases.push_back({"swap", rm({{0, 1}, {1, 0}}), -1, rm({{0, 1}, {1, 0}}), 0});
  // det = 1e-7 * 1 - 1e-8 * 1 = 9e-8; the inverse is the adjugate [[1, -1e-8], [-1, 1e-7]] divided
  // by that determinant.
  cases.push_back({"small first row", rm({{1e-7, 1e-8}, {1, 1}}), 9e-8L,
                   scaled(rm({{1, -1e-8}, {-1, 1e-7}}), 1 / 9e-8), 1e-14});
  // Upper bidiagonal (1 on, -1 above the diagonal): the inverse is the upper
  // triangle of ones.
  RealMatrix bidiagonal = RealMatrix::identity(20), ones(20, 20);
  for (int i = 0; i < 20; ++i) {
    if (i + 1 < 20) bidiagonal(i, i + 1) = -1;
    for (int j = i; j < 20; ++j) ones(i, j) = 1;
  }
  cases.push_back({"triangular 20", bidiagonal, 1, ones, 1e-15});
  const double t = 0.7;
  const RealMatrix rot = rm({{std::cos(t), -std::sin(t), 0}, {std::sin(t), std::cos(t), 0}, {0, 0, 1}});
  // A rotation's inverse is its transpose, and its determinant is 1.
  cases.push_back({"rotation", rot, 1, rm({{std::cos(t), std::sin(t), 0}, {-std::sin(t), std::cos(t), 0}, {0, 0, 1}}),
                   1e-15});
  const RealMatrix sym = rm({{2, -1, 0}, {-1, 2, -1}, {0, -1, 2}});
  // det = 2 * (4 - 1) + 1 * (-2) = 4; check row 1 of the product: (2 * 3 - 2) / 4 = 1, (4 - 4) / 4
  // = 0, (2 - 2) / 4 = 0.
  cases.push_back({"symmetric", sym, 4, scaled(rm({{3, 2, 1}, {2, 4, 2}, {1, 2, 3}}), 0.25), 1e-15});
  // Nearly singular: det 1e-10, inverse [[1 + 1e-10, -1], [-1, 1]] / 1e-10.
  const double delta = (1 + 1e-10) - 1;  // exact in double
  // The condition is about 4e10 here, and 4e10 times eps is roughly 1e-5, hence the loose
  // tolerance.
  cases.push_back({"nearly singular", rm({{1, 1}, {1, 1 + delta}}), delta,
                   scaled(rm({{1 + delta, -1}, {-1, 1}}), 1 / delta), 1e-5});
  return cases;
}

TEST_F(MatrixTest, InversesAndDeterminantsWithKnownAnswers) {
  for (const InverseCase& c : inverseCases()) {
    SCOPED_TRACE(c.what);
    RealMatrix x = c.a;
    // invertInPlace overwrites x with the inverse; the original stays in c.a for the product
    // checks and the two other determinant routes.
    const Inversion r = invertInPlace(x);
    ASSERT_FALSE(r.singular);
    EXPECT_EQ(r.rank, c.a.rows);
    // Determinants range from 1e-35 to 1, so they are compared as a ratio to the closed form, not
    // as a difference.
    EXPECT_NEAR(static_cast<double>(r.det / c.det), 1, 1e-9);
    EXPECT_LE(maxDifference(x, c.inverse), c.tolerance * maxAbs(c.inverse));
    const Elimination e = eliminate(c.a);
    EXPECT_EQ(e.rank, c.a.rows);
    EXPECT_NEAR(static_cast<double>(e.det / c.det), 1, 1e-9);
    EXPECT_NEAR(static_cast<double>(determinant(c.a) / c.det), 1, 1e-9);
  }
}

TEST_F(MatrixTest, HilbertMatricesFiveToTen) {
  for (int n = 5; n <= 10; ++n) {
    SCOPED_TRACE(n);
    const RealMatrix h = hilbert(n);
    RealMatrix x = h;
    const Inversion r = invertInPlace(x);
    ASSERT_FALSE(r.singular);
    // The computed inverse has a forward error of about cond * eps against
    // the exact integer inverse (cond(H10) = 1.6e13).
    double exactMax = 0, diff = 0;
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j) {
        const double exact = static_cast<double>(hilbertInverse(n, i, j));
        exactMax = std::max(exactMax, std::fabs(exact));
        diff = std::max(diff, std::fabs(x(i, j) - exact));
      }
    // The condition is estimated from the Frobenius norms of H and of the computed inverse. For n
    // = 10, 10 * cond * eps comes to a few hundredths, which bounds the relative error.
    const double cond = frobeniusNorm(h) * frobeniusNorm(x);
    EXPECT_LE(diff / exactMax, 10 * cond * kEps);
    EXPECT_LE(inverseResidual(h, x), 10 * cond * kEps);
    EXPECT_NEAR(static_cast<double>(r.det / hilbertDeterminant(n)), 1, 10 * cond * kEps);
    EXPECT_NEAR(static_cast<double>(eliminate(h).det / hilbertDeterminant(n)), 1, 10 * cond * kEps);
    EXPECT_NEAR(static_cast<double>(determinant(h) / hilbertDeterminant(n)), 1, 10 * cond * kEps);
  }
}

TEST_F(MatrixTest, RandomTwentyByTwenty) {
  for (unsigned seed : {1u, 2u, 3u}) {
    // Entries up to 10000 make the determinants large, so they are compared as ratios; b uses
    // another seed and the default range of ±1.
    const RealMatrix a = randomMatrix(20, 20, seed, -10000, 10000);
    RealMatrix x = a;
    const Inversion r = invertInPlace(x);
    ASSERT_FALSE(r.singular);
    const double cond = frobeniusNorm(a) * frobeniusNorm(x);
    EXPECT_LE(inverseResidual(a, x), 20 * cond * kEps);
    // det(A B) = det(A) det(B), and the inversion and the elimination agree.
    const RealMatrix b = randomMatrix(20, 20, seed + 100);
    const long double dab = eliminate(matrixProduct(a, b).value).det;
    EXPECT_NEAR(static_cast<double>(dab / (eliminate(a).det * eliminate(b).det)), 1, 1e-10);
    EXPECT_NEAR(static_cast<double>(r.det / eliminate(a).det), 1, 1e-12);
    EXPECT_NEAR(static_cast<double>(determinant(a) / eliminate(a).det), 1, 1e-12);
  }
}

TEST_F(MatrixTest, SingularMatricesKeepTheirEntries) {
  struct Case {
    const char* what;
    RealMatrix a;
    int rank;
  };
  RealMatrix outer(5, 5);
  for (int i = 0; i < 5; ++i)
    for (int j = 0; j < 5; ++j) outer(i, j) = (i + 1.0) * (j - 2.5);
  const Case cases[] = {
      {"zero row", rm({{1, 2, 3}, {0, 0, 0}, {4, 5, 7}}), 2},
      {"1..9", rm({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}), 2},
      {"rank one", outer, 1},
      {"zero", RealMatrix(4, 4), 0},
      {"tiny but dependent", scaled(rm({{1, 2}, {2, 4}}), 1e-30), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RealMatrix x = c.a;
    const Inversion r = invertInPlace(x);
    EXPECT_TRUE(r.singular);
    EXPECT_EQ(r.rank, c.rank);
    EXPECT_EQ(r.det, 0);
    // A singular matrix leaves invertInPlace with its input unchanged and reports det 0 together
    // with the rank reached.
    EXPECT_EQ(maxDifference(x, c.a), 0);
    EXPECT_EQ(matrixRank(c.a), c.rank);
    EXPECT_EQ(eliminate(c.a).det, 0);
    EXPECT_EQ(determinant(c.a), 0);
  }
  EXPECT_EQ(matrixRank(rm({{1, 2, 3}, {2, 4, 6}})), 1);
  EXPECT_EQ(matrixRank(rm({{1, 0}, {0, 1}, {1, 1}})), 2);
  EXPECT_EQ(matrixRank(cm({{{0, 1}, {1, 0}}, {{-1, 0}, {0, 1}}})), 1);  // row 2 = j * row 1
}

TEST_F(MatrixTest, InversionReportHasNormsConditionAndCheck) {
  // Frobenius norm sqrt(16 + 49 + 4 + 36) = sqrt(105); the inverse gives 0.36 + 0.49 + 0.04 + 0.16
  // = 1.05; the condition is sqrt(110.25) = 10.5.
  const RealMatrix a = rm({{4, 7}, {2, 6}});  // det 10, inverse [[0.6, -0.7], [-0.2, 0.4]]
  const auto rep = inversionReport(a);
  ASSERT_TRUE(rep.ok());
  EXPECT_FALSE(rep.value.singular);
  EXPECT_NEAR(static_cast<double>(rep.value.det), 10, 1e-13);
  EXPECT_LE(maxDifference(rep.value.inverse, rm({{0.6, -0.7}, {-0.2, 0.4}})), 1e-15);
  EXPECT_NEAR(rep.value.normMatrix, std::sqrt(105.0), 1e-13);
  EXPECT_NEAR(rep.value.normInverse, std::sqrt(1.05), 1e-14);
  EXPECT_NEAR(rep.value.condition, std::sqrt(105.0 * 1.05), 1e-12);
  EXPECT_LE(maxDifference(rep.value.check, RealMatrix::identity(2)), 1e-15);
  EXPECT_EQ(rep.value.check(0, 1), 0);  // small entries cleared
  EXPECT_EQ(rep.value.check(1, 0), 0);

  const auto singular = inversionReport(rm({{1, 2}, {2, 4}}));
  ASSERT_TRUE(singular.ok());
  EXPECT_TRUE(singular.value.singular);
  EXPECT_EQ(singular.value.det, 0);
  // For a singular input the report's inverse holds the original entries.
  EXPECT_EQ(maxDifference(singular.value.inverse, rm({{1, 2}, {2, 4}})), 0);

  const ComplexMatrix c = cm({{{0, 1}, {0, 0}}, {{0, 0}, {2, 0}}});  // diag(j, 2)
  const auto crep = inversionReport(c);
  ASSERT_TRUE(crep.ok());
  EXPECT_LE(maxDifference(crep.value.inverse, cm({{{0, -1}, {0, 0}}, {{0, 0}, {0.5, 0}}})), 1e-16);
  EXPECT_NEAR(std::abs(crep.value.det - std::complex<long double>(0, 2)), 0, 1e-15);
}

TEST_F(MatrixTest, ComplexInversionHermitianAndRandom) {
  // Hermitian positive definite: [[2, j], [-j, 2]], det 3, inverse [[2, -j], [j, 2]] / 3.
  ComplexMatrix h = cm({{{2, 0}, {0, 1}}, {{0, -1}, {2, 0}}});
  const ComplexMatrix original = h;
  const ComplexInversion r = invertInPlace(h);
  ASSERT_FALSE(r.singular);
  EXPECT_NEAR(std::abs(r.det - std::complex<long double>(3)), 0, 1e-15);
  EXPECT_LE(maxDifference(h, cm({{{2.0 / 3, 0}, {0, -1.0 / 3}}, {{0, 1.0 / 3}, {2.0 / 3, 0}}})), 1e-15);
  EXPECT_LE(inverseResidual(original, h), 1e-15);

  for (unsigned seed : {5u, 6u}) {
    const ComplexMatrix a = randomComplex(20, seed);
    ComplexMatrix x = a;
    const ComplexInversion ri = invertInPlace(x);
    ASSERT_FALSE(ri.singular);
    const double cond = frobeniusNorm(a) * frobeniusNorm(x);
    EXPECT_LE(inverseResidual(a, x), 20 * cond * kEps);
    EXPECT_NEAR(std::abs(ri.det / eliminate(a).det - std::complex<long double>(1)), 0, 1e-12);
    EXPECT_NEAR(std::abs(determinant(a) / eliminate(a).det - std::complex<long double>(1)), 0, 1e-12);
    // Solutions by Gauss and by inversion, checked by the residual.
    ComplexVec truth(20);
    // The true solution has entries (i - 9.5) + 0.5i j; the right side is built from it, so both
    // solvers must recover it to within 1e-10.
    for (int i = 0; i < 20; ++i) truth[i] = {i - 9.5, 0.5 * i};
    const ComplexVec rhs = matrixTimesVector(a, truth).value;
    for (const auto& solved : {solveGauss(a, rhs), solveByInversion(a, rhs)}) {
      ASSERT_TRUE(solved.ok());
      EXPECT_FALSE(solved.value.singular);
      EXPECT_EQ(solved.value.rank, 20);
      double err = 0;
      for (int i = 0; i < 20; ++i) err = std::max(err, std::abs(solved.value.x[i] - truth[i]));
      EXPECT_LE(err, 1e-10);
    }
  }

  // The 2 x 2 determinant ad - bc.
  const ComplexMatrix g = cm({{{1, 2}, {3, -1}}, {{0, 1}, {2, 2}}});
  const Cplx expected = Cplx(1, 2) * Cplx(2, 2) - Cplx(3, -1) * Cplx(0, 1);
  const auto e = eliminate(g).det;
  EXPECT_NEAR(std::abs(Cplx(static_cast<double>(e.real()), static_cast<double>(e.imag())) - expected), 0, 1e-14);

  // Row 1 is (1 + j) times row 2, so the rank is 1; the failed inversion must leave s unchanged,
  // as the final check confirms.
  ComplexMatrix s = cm({{{1, 1}, {2, 2}}, {{1, 0}, {2, 0}}});
  const ComplexMatrix sOriginal = s;
  const ComplexInversion rs = invertInPlace(s);
  EXPECT_TRUE(rs.singular);
  EXPECT_EQ(rs.rank, 1);
  EXPECT_EQ(determinant(sOriginal), std::complex<long double>(0));
  ComplexVec ones(2);
  ones[0] = ones[1] = 1;
  const auto gs = solveGauss(sOriginal, ones);
  ASSERT_TRUE(gs.ok());
  EXPECT_TRUE(gs.value.singular);
  EXPECT_EQ(gs.value.rank, 1);
  EXPECT_TRUE(solveGauss(ComplexMatrix(2, 3), ones).error == "Dimensionsfehler");
  EXPECT_EQ(maxDifference(s, sOriginal), 0);
}

// ---- linear systems ----

TEST_F(MatrixTest, SolutionsByResidual) {
  for (unsigned seed : {11u, 12u}) {
    const RealMatrix a = randomMatrix(20, 20, seed);
    RealVec truth(20);
    for (int i = 0; i < 20; ++i) truth[i] = i - 9.5;
    const RealVec b = matrixTimesVector(a, truth).value;
    for (const auto& solved : {solveGauss(a, b), solveByInversion(a, b)}) {
      ASSERT_TRUE(solved.ok());
      EXPECT_FALSE(solved.value.singular);
      RealVec r = matrixTimesVector(a, solved.value.x).value;
      for (int i = 0; i < 20; ++i) r[i] -= b[i];
      // The residual is bounded relative to |A| |x|, which does not depend on how x was computed.
      EXPECT_LE(vectorNorm(r), 1e-12 * frobeniusNorm(a) * vectorNorm(solved.value.x));
      double err = 0;
      for (int i = 0; i < 20; ++i) err = std::max(err, std::fabs(solved.value.x[i] - truth[i]));
      EXPECT_LE(err, 1e-9);
    }
  }
  // A tridiagonal system keeps its zeros; x = (1, 2, 3, 4, 5).
  RealMatrix t(5, 5);
  for (int i = 0; i < 5; ++i) {
    t(i, i) = 4;
    if (i > 0) t(i, i - 1) = -1;
    if (i < 4) t(i, i + 1) = -1;
  }
  RealVec x(5);
  for (int i = 0; i < 5; ++i) x[i] = i + 1;
  // The right side is t times (1, ..., 5), so elimination must give back 1 to 5.
  const auto g = solveGauss(t, matrixTimesVector(t, x).value);
  ASSERT_TRUE(g.ok());
  for (int i = 0; i < 5; ++i) EXPECT_NEAR(g.value.x[i], i + 1, 1e-14);

  // Small entries: 1e-7 I x = 1e-7 (1, 1) gives (1, 1).
  RealVec tiny(2);
  tiny[0] = tiny[1] = 1e-7;
  // Pivots of 1e-7 are not taken for zero, so the system solves exactly.
  const auto s = solveGauss(scaled(RealMatrix::identity(2), 1e-7), tiny);
  ASSERT_TRUE(s.ok());
  EXPECT_FALSE(s.value.singular);
  EXPECT_DOUBLE_EQ(s.value.x[0], 1);

  const auto sing = solveGauss(rm({{1, 2}, {2, 4}}), tiny);
  ASSERT_TRUE(sing.ok());
  EXPECT_TRUE(sing.value.singular);
  EXPECT_EQ(sing.value.rank, 1);
  EXPECT_TRUE(solveByInversion(rm({{1, 2}, {2, 4}}), tiny).value.singular);

  ComplexVec cb(2);
  cb[0] = {2, 1};
  cb[1] = {0, 2};
  const auto cs = solveByInversion(cm({{{2, 0}, {0, 1}}, {{0, -1}, {2, 0}}}), cb);
  ASSERT_TRUE(cs.ok());
  // [[2, j], [-j, 2]] (1, j) = (2 - 1, -j + 2j) ... check by the residual.
  const ComplexVec back = matrixTimesVector(cm({{{2, 0}, {0, 1}}, {{0, -1}, {2, 0}}}), cs.value.x).value;
  EXPECT_LE(std::abs(back[0] - cb[0]) + std::abs(back[1] - cb[1]), 1e-15);
}

TEST_F(MatrixTest, RectangularComplexSystems) {
  // Overdetermined and consistent: x = (1, j, -1).
  const ComplexMatrix a = cm({{{1, 0}, {2, 0}, {0, 1}},
                              {{0, 1}, {1, 0}, {1, 0}},
                              {{3, 0}, {0, 0}, {1, -1}},
                              {{1, 1}, {1, 1}, {1, 1}}});
  ComplexVec truth(3);
  truth[0] = 1;
  truth[1] = {0, 1};
  truth[2] = -1;
  const auto r = solveRectangular(a, matrixTimesVector(a, truth).value);
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(r.value.rank, 3);
  EXPECT_LE(r.value.residual, 1e-14);
  for (int i = 0; i < 3; ++i) EXPECT_LE(std::abs(r.value.x[i] - truth[i]), 1e-14);

  // Inconsistent: x = 1 and x = 3; the first equation is the pivot (ties go
  // to the first row), so x = 1 and the other misses by 2.
  ComplexVec b(2);
  b[0] = 1;
  b[1] = 3;
  const auto inc = solveRectangular(cm({{1}, {1}}), b);
  ASSERT_TRUE(inc.ok());
  EXPECT_EQ(inc.value.rank, 1);
  EXPECT_NEAR(std::abs(inc.value.x[0] - Cplx(1)), 0, 1e-15);
  EXPECT_NEAR(inc.value.residual, 2, 1e-15);

  // Underdetermined: x + y + z = 3, x - y = 0; one unknown stays 0.
  ComplexVec u(2);
  u[0] = 3;
  u[1] = 0;
  const auto und = solveRectangular(cm({{1, 1, 1}, {1, -1, 0}}), u);
  ASSERT_TRUE(und.ok());
  EXPECT_EQ(und.value.rank, 2);
  EXPECT_LE(und.value.residual, 1e-15);
  int zeros = 0;
  // The second equation forces x = y, so the first gives 2x + z = 3; the solver sets one unknown
  // to 0 and the other two satisfy both equations.
  for (int i = 0; i < 3; ++i) zeros += und.value.x[i] == Cplx(0);
  EXPECT_EQ(zeros, 1);
}

// ---- traced steps ----

std::string pad(const char* s, int w) { return padLeft(s, w); }
// Converts a UTF-8 literal to cp1252, since trace lines containing umlauts are compared in that
// encoding.
std::string cp(const char* utf8) { return PString(utf8).cp1252(); }

TEST_F(MatrixTest, TracedInversionOfTheSwap) {
  RealMatrix a = rm({{0, 1}, {1, 0}});
  TraceLines t;
  // Nine digits are set here so that the check below can show the trace restores them after
  // printing with six.
  numberFormat().digits = 9;
  const Inversion r = invertInPlace(a, &t);
  EXPECT_EQ(numberFormat().digits, 9);  // restored after the trace's 6 digits
  EXPECT_EQ(r.det, -1);
  const TraceLines expected = {
      "Inversion reelle Matix:",
      "Z 1:" + pad("0", 10) + pad("1", 10),
      "Z 2:" + pad("1", 10) + pad("0", 10),
      "Step 1",  // no row changed: none printed
      "Step 2",
      "Invertierte Matix:",
      "Z 1:" + pad("0", 10) + pad("1", 10),
      "Z 2:" + pad("1", 10) + pad("0", 10),
  };
  EXPECT_EQ(t, expected);

  // Six digits while tracing: 1/3 prints as 0.333333.
  RealMatrix third = rm({{3}});
  TraceLines t3;
  invertInPlace(third, &t3);
  // The last trace line is the inverse's only row: 1/3 at six digits, padded to width 10.
  EXPECT_EQ(t3.back(), "Z 1:" + pad("0.333333", 10));
}

TEST_F(MatrixTest, TracedGaussSolution) {
  RealVec b(2);
  b[0] = 3;
  b[1] = 4;
  TraceLines t;
  const auto s = solveGauss(rm({{2, 1}, {1, 3}}), b, &t);
  ASSERT_TRUE(s.ok());
  EXPECT_EQ(s.value.operations, 2);
  EXPECT_NEAR(s.value.x[0], 1, 1e-15);
  EXPECT_NEAR(s.value.x[1], 1, 1e-15);
  const std::string dashes(40, '-');
  const std::string row1 = "Z 1:" + pad("2", 15) + pad("1", 15) + pad("3", 15);
  const std::string row2 = "Z 2:" + pad("0", 15) + pad("2.5", 15) + pad("2.5", 15);
  const std::string row1b = "Z 1:" + pad("2", 15) + pad("0", 15) + pad("2", 15);
  // Step 1 subtracts 0.5 * row 1 from row 2, giving (0, 2.5, 2.5); step 2 subtracts 0.4 * row 2
  // from row 1, giving (2, 0, 2). Each step prints the changed row, then the whole matrix, and x =
  // (2 / 2, 2.5 / 2.5) = (1, 1).
  const TraceLines expected = {
      dashes,
      cp("Auflösung des Gleichungssystems:"),
      "Matrix:",
      "    " + pad("1", 15) + pad("2", 15) + pad("RS", 15),
      row1,
      "Z 2:" + pad("1", 15) + pad("3", 15) + pad("4", 15),
      "Schritt:1(s,z)=(1,1):",
      row2,
      row1,
      row2,
      "Schritt:2(s,z)=(2,2):",
      row1b,
      row1b,
      row2,
      cp("Lösung:"),
      "    " + pad("x1", 15) + pad("x2", 15),
      "    " + pad("1", 15) + pad("1", 15),
      dashes,
  };
  EXPECT_EQ(t, expected);

  // Twenty unknowns: a traced row is 4 + 21 * 15 characters, kept whole.
  RealVec ones(20);
  for (int i = 0; i < 20; ++i) ones[i] = 1;
  TraceLines big;
  ASSERT_TRUE(solveGauss(RealMatrix::identity(20), ones, &big).ok());
  // big[4] is the first matrix row: "Z 1:" plus 20 coefficients and the right side, each 15 wide,
  // so 4 + 315 = 319 characters.
  EXPECT_EQ(big[4].size(), 4u + 21 * 15);
}

TEST_F(MatrixTest, TracedComplexInversionReportsRank) {
  ComplexMatrix a = cm({{{1, 0}, {2, 0}}, {{2, 0}, {4, 0}}});
  TraceLines t;
  const ComplexInversion r = invertInPlace(a, &t);
  EXPECT_TRUE(r.singular);
  ASSERT_GE(t.size(), 4u);
  // The rank report sits near the end of the trace, with "Singulär" fourth from last and "Rang:1"
  // third from last.
  EXPECT_EQ(t[t.size() - 4], cp("Singulär"));
  EXPECT_EQ(t[t.size() - 3], "Rang:1");
}

}  // namespace
}  // namespace zw
