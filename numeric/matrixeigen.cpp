/*
 * Computes eigenvalues, unit eigenvectors with their residuals, and characteristic polynomials of
 * square real and complex matrices of at most kMaxMatrixDim rows. For eigenpairs, solveEigen may
 * divide the matrix by its mean magnitude, runs Eigen's solver on fixed-capacity matrices, and
 * hands values and vectors to collect. collect sorts the pairs, scales the values back, normalises
 * the vectors and measures each pair against the unscaled matrix. For the polynomial, the matrix
 * is copied into long double, reduced to Hessenberg form, expanded by a recurrence, and each
 * coefficient is range-checked. Both paths hold an FpShelter while computing.
 */
#include "numeric/matrixeigen.h"

#include <Eigen/Eigenvalues>
#include <algorithm>
#include <cmath>
#include <numeric>

#include "support/fpguard.h"
#include "support/numtext.h"

namespace zw {
namespace {

// At most 20 x 20: the matrices live on the stack, the solvers never allocate
// beyond their fixed maximum.
using EReal = Eigen::Matrix<double, Eigen::Dynamic, Eigen::Dynamic, Eigen::ColMajor, kMaxMatrixDim, kMaxMatrixDim>;
using EComplex = Eigen::Matrix<Cplx, Eigen::Dynamic, Eigen::Dynamic, Eigen::ColMajor, kMaxMatrixDim, kMaxMatrixDim>;

// Divides every entry by divisor, which is 1 when no scaling applies.
template <class E, class T>
E toEigen(const Matrix<T>& a, double divisor) {
  E m(a.rows, a.cols);
  for (int i = 0; i < a.rows; ++i)
    for (int j = 0; j < a.cols; ++j) m(i, j) = a(i, j) / divisor;
  return m;
}

using Plane = std::array<std::array<double, kMaxMatrixDim>, kMaxMatrixDim>;
// Lets the residual loop read real and complex entries alike, with a real entry's imaginary part
// taken as 0.
double re(double x) { return x; }
double im(double) { return 0; }
double re(Cplx z) { return z.real(); }
double im(Cplx z) { return z.imag(); }

bool finite(Cplx z) { return std::isfinite(z.real()) && std::isfinite(z.imag()); }

// Puts the pairs in order, normalises the vectors and measures them against
// the matrix as entered.
template <class T, class Values, class Vectors>
MatrixOutcome<EigenResult> collect(const Matrix<T>& a, const Values& values, const Vectors* vectors,
                                   double scale, bool scaled) {
  MatrixOutcome<EigenResult> out;
  EigenResult& r = out.value;
  const int n = a.rows;
  r.n = n;
  r.scale = scale;
  r.scaled = scaled;
  // The solver saw A/scale, so its eigenvalues times scale are those of A: scale 4 and solver
  // value 0.5 give 2.
  const double factor = scaled ? scale : 1;
  std::array<int, kMaxMatrixDim> order{};
  // Indices are sorted instead of values so that each eigenvector can follow its eigenvalue.
  std::iota(order.begin(), order.begin() + n, 0);
  std::array<Cplx, kMaxMatrixDim> lambda{};
  for (int k = 0; k < n; ++k) {
    lambda[k] = Cplx(values(k)) * factor;
    if (!finite(lambda[k])) {
      out.error = kRechenfehler;
      return out;
    }
  }
  // Ascending modulus, ties by real then imaginary part; for 1, -1 and i (all modulus 1) the order
  // is -1, i, 1. The stable sort keeps the solver's order for exact duplicates.
  std::stable_sort(order.begin(), order.begin() + n, [&](int p, int q) {
    const double mp = std::abs(lambda[p]), mq = std::abs(lambda[q]);
    if (mp != mq) return mp < mq;
    if (lambda[p].real() != lambda[q].real()) return lambda[p].real() < lambda[q].real();
    return lambda[p].imag() < lambda[q].imag();
  });
  for (int k = 0; k < n; ++k) r.values[k] = lambda[order[k]];
  // Without vectors, residuals and failed keep their defaults.
  if (!vectors) return out;

  r.vectors = ComplexMatrix(n, n);
  // Real and imaginary parts apart, so that the residual products below run
  // in real arithmetic along contiguous rows.
  Plane vr{}, vi{};
  for (int k = 0; k < n; ++k) {
    const int src = order[k];
    // Strict > takes the first of equally large components; biggest2 starting at -1 makes index 0
    // win even when every component is zero.
    int biggest = 0;
    double biggest2 = -1, length2 = 0;
    for (int i = 0; i < n; ++i) {
      const double m2 = std::norm(Cplx((*vectors)(i, src)));
      length2 += m2;
      if (m2 > biggest2) {
        biggest2 = m2;
        biggest = i;
      }
    }
    // Catches a zero vector as well as NaN, since NaN > 0 is false.
    if (!(length2 > 0) || !std::isfinite(length2)) {
      out.error = kRechenfehler;
      return out;
    }
    // Unit length with the largest component real and positive.
    const Cplx top = (*vectors)(biggest, src);
    // Dividing by |top|·|v| and multiplying by conj(top) gives unit length and a real positive top
    // component: for (0, 2i), phase = -2i/4 and the result is (0, 1).
    const Cplx phase = std::conj(top) / (std::sqrt(biggest2) * std::sqrt(length2));
    for (int i = 0; i < n; ++i) {
      const Cplx v = Cplx((*vectors)(i, src)) * phase;
      r.vectors(i, k) = v;
      vr[i][k] = v.real();
      vi[i][k] = v.imag();
    }
    // Sets the imaginary part to exactly zero, removing rounding left by the phase product.
    r.vectors(biggest, k).imag(0);
    vi[biggest][k] = 0;
  }
  // R = A V - V diag(lambda), column k the residual of pair k.
  Plane rr{}, ri{};
  // A V is formed from the unscaled A as (ar + i·ai)(vr + i·vi), so residuals hold for the matrix
  // as entered.
  for (int i = 0; i < n; ++i) {
    for (int l = 0; l < n; ++l) {
      const double ar = re(a(i, l)), ai = im(a(i, l));
      for (int k = 0; k < n; ++k) {
        rr[i][k] += ar * vr[l][k];
        ri[i][k] += ar * vi[l][k];
      }
      // Real matrices always have ai == 0 and skip this loop.
      if (ai != 0)
        for (int k = 0; k < n; ++k) {
          rr[i][k] -= ai * vi[l][k];
          ri[i][k] += ai * vr[l][k];
        }
    }
  }
  // A zero matrix divides by 1 instead of 0.
  const double norm = frobeniusNorm(a);
  std::array<double, kMaxMatrixDim> sum{};
  for (int i = 0; i < n; ++i)
    for (int k = 0; k < n; ++k) {
      const double lr = r.values[k].real(), li = r.values[k].imag();
      const double dr = rr[i][k] - (lr * vr[i][k] - li * vi[i][k]);
      const double di = ri[i][k] - (lr * vi[i][k] + li * vr[i][k]);
      sum[k] += dr * dr + di * di;
    }
  for (int k = 0; k < n; ++k) {
    r.residuals[k] = std::sqrt(sum[k]) / (norm > 0 ? norm : 1);
    // Written as !(<=) so that a NaN residual also counts as failed.
    if (!(r.residuals[k] <= kEigenResidualLimit)) ++r.failed;
  }
  return out;
}

template <class T>
bool shouldScale(const Matrix<T>& a, double scale) {
  // Scaling only takes effect above a limit that differs between real and complex matrices.
  return scale > (std::is_same_v<T, double> ? kRealScaleLimit : kComplexScaleLimit);
}

template <class T>
MatrixOutcome<EigenResult> solveEigen(const Matrix<T>& a, bool withVectors) {
  // A non-square or empty matrix gives kQuadMatrixErforderlich.
  if (!a.square() || a.rows == 0) return {{}, kQuadMatrixErforderlich};
  const double scale = meanMagnitude(a);
  const bool scaled = shouldScale(a, scale);
  const double divisor = scaled ? scale : 1;
  // The iteration's own flags (an underflow, a comparison with a NaN it
  // never uses) do not count; what it returns is checked instead.
  FpShelter shelter;
  if constexpr (std::is_same_v<T, double>) {
    Eigen::EigenSolver<EReal> solver(toEigen<EReal>(a, divisor), withVectors);
    if (solver.info() != Eigen::Success) return {{}, kRechenfehler};
    // The typed null pointer lets the Vectors template parameter be deduced.
    if (!withVectors) return collect<T>(a, solver.eigenvalues(), static_cast<const EComplex*>(nullptr), scale, scaled);
    // The real solver's eigenvectors() returns a computed complex matrix; keeping it in a local
    // lets collect take its address.
    const EComplex vectors = solver.eigenvectors();
    return collect<T>(a, solver.eigenvalues(), &vectors, scale, scaled);
  } else {
    Eigen::ComplexEigenSolver<EComplex> solver(toEigen<EComplex>(a, divisor), withVectors);
    if (solver.info() != Eigen::Success) return {{}, kRechenfehler};
    if (!withVectors) return collect<T>(a, solver.eigenvalues(), static_cast<const EComplex*>(nullptr), scale, scaled);
    return collect<T>(a, solver.eigenvalues(), &solver.eigenvectors(), scale, scaled);
  }
}

// ---- characteristic polynomial ----

template <class T>
using Wide = std::conditional_t<std::is_same_v<T, double>, long double, std::complex<long double>>;

long double abs2(long double x) { return x * x; }
long double abs2(std::complex<long double> z) { return std::norm(z); }
long double conjOf(long double x) { return x; }
std::complex<long double> conjOf(std::complex<long double> z) { return std::conj(z); }
// x / |x|, and 1 for 0.
long double unitOf(long double x) { return x < 0 ? -1 : 1; }
std::complex<long double> unitOf(std::complex<long double> z) {
  const long double m = std::abs(z);
  return m == 0 ? std::complex<long double>(1) : z / m;
}

// Upper Hessenberg form by Householder reflections H = Q* A Q, in place.
template <class W>
void toHessenberg(std::array<std::array<W, kMaxMatrixDim>, kMaxMatrixDim>& h, int n) {
  // Only columns 0..n-3 need zeroing; a matrix with n ≤ 2 is already Hessenberg.
  for (int k = 0; k + 2 < n; ++k) {
    long double sigma = 0;
    for (int i = k + 1; i < n; ++i) sigma += abs2(h[i][k]);
    // The column is already zero below the diagonal.
    if (sigma == 0) continue;
    const long double norm = std::sqrt(sigma);
    // alpha takes the sign opposite to h[k+1][k] so that v[k+1] adds magnitudes: for a column (3,
    // 4), alpha = -5 and v = (8, 4).
    const W alpha = -unitOf(h[k + 1][k]) * norm;
    std::array<W, kMaxMatrixDim> v{};
    for (int i = k + 1; i < n; ++i) v[i] = h[i][k];
    v[k + 1] -= alpha;
    long double vv = 0;
    for (int i = k + 1; i < n; ++i) vv += abs2(v[i]);
    if (vv == 0) continue;
    // H = (I - 2 v v* / v*v) H
    for (int j = 0; j < n; ++j) {
      W s = 0;
      for (int i = k + 1; i < n; ++i) s += conjOf(v[i]) * h[i][j];
      s *= 2 / vv;
      for (int i = k + 1; i < n; ++i) h[i][j] -= v[i] * s;
    }
    // H = H (I - 2 v v* / v*v)
    for (int i = 0; i < n; ++i) {
      W s = 0;
      for (int j = k + 1; j < n; ++j) s += h[i][j] * v[j];
      s *= 2 / vv;
      for (int j = k + 1; j < n; ++j) h[i][j] -= s * conjOf(v[j]);
    }
    // Stores exact zeros where rounding would leave tiny values.
    for (int i = k + 2; i < n; ++i) h[i][k] = 0;
  }
}

// det(H - x I) of an upper Hessenberg H by the recurrence over its leading
// principal submatrices (expansion along the last column, indices from 1):
// p_k = (h_kk - x) p_(k-1) + sum_(i<k) (-1)^(k-i) h_ik (prod_(j=i+1..k) h_(j,j-1)) p_(i-1).
template <class W>
std::array<W, kPolyCoefficients> hessenbergCharPoly(const std::array<std::array<W, kMaxMatrixDim>, kMaxMatrixDim>& h,
                                                    int n) {
  // p[k][d] is the coefficient of x^d in p_k; p[0] is the constant 1.
  std::array<std::array<W, kPolyCoefficients>, kMaxMatrixDim + 1> p{};
  p[0][0] = 1;
  for (int k = 1; k <= n; ++k) {
    // (h_(k-1,k-1) - x) p_(k-1)
    for (int d = 0; d < k; ++d) {
      p[k][d] += h[k - 1][k - 1] * p[k - 1][d];
      // The -x term shifts p_(k-1) up by one power with a minus sign; for n = 1 this gives h00 -
      // x.
      p[k][d + 1] -= p[k - 1][d];
    }
    W product = 1;
    // product collects the signed subdiagonal factors while i runs down; for n = 2 the result is
    // (h00 - x)(h11 - x) - h01·h10.
    for (int i = k - 1; i >= 1; --i) {
      product *= -h[i][i - 1];
      const W f = h[i - 1][k - 1] * product;
      // A zero term adds nothing to p[k].
      if (f == W(0)) continue;
      for (int d = 0; d < i; ++d) p[k][d] += f * p[i - 1][d];
    }
  }
  // The leading coefficient of det(H - xI) is (-1)^n.
  return p[n];
}

template <class T>
MatrixOutcome<std::array<Wide<T>, kPolyCoefficients>> charPolyCoefficients(const Matrix<T>& a) {
  MatrixOutcome<std::array<Wide<T>, kPolyCoefficients>> out;
  if (!a.square() || a.rows == 0) {
    out.error = kQuadMatrixErforderlich;
    return out;
  }
  const int n = a.rows;
  // The Hessenberg reduction and the recurrence run in long double.
  std::array<std::array<Wide<T>, kMaxMatrixDim>, kMaxMatrixDim> h{};
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      if constexpr (std::is_same_v<T, double>) {
        h[i][j] = a(i, j);
      } else {
        h[i][j] = {a(i, j).real(), a(i, j).imag()};
      }
    }
  FpShelter shelter;
  toHessenberg(h, n);
  out.value = hessenbergCharPoly(h, n);
  // Any coefficient whose modulus exceeds real6::maxValue, or is not finite, gives kRechenfehler.
  const long double limit = real6::maxValue();
  for (int d = 0; d <= n; ++d) {
    const long double m = std::sqrt(abs2(out.value[d]));
    if (!std::isfinite(m) || m > limit) {
      out.error = kRechenfehler;
      return out;
    }
  }
  return out;
}

}  // namespace

MatrixOutcome<EigenResult> eigenpairs(const RealMatrix& a) { return solveEigen(a, true); }
MatrixOutcome<EigenResult> eigenpairs(const ComplexMatrix& a) { return solveEigen(a, true); }
MatrixOutcome<EigenResult> eigenvaluesOnly(const RealMatrix& a) { return solveEigen(a, false); }
MatrixOutcome<EigenResult> eigenvaluesOnly(const ComplexMatrix& a) { return solveEigen(a, false); }

// With 2 failures out of 5 the text is "2/5" followed by kEigenvektorenNichtBerechnet.
PString eigenvectorStatus(const EigenResult& r) {
  if (r.failed == 0) return kEigenvektorenWurdenBerechnet;
  return intToStr(r.failed) + "/" + intToStr(r.n) + kEigenvektorenNichtBerechnet;
}

MatrixOutcome<RPol> characteristicPolynomial(const RealMatrix& a) {
  MatrixOutcome<RPol> out;
  const auto c = charPolyCoefficients(a);
  if (!c.ok()) {
    out.error = c.error;
    return out;
  }
  // The degree equals the row count; coefficients 0..n are copied in increasing power.
  out.value.grad = static_cast<std::uint16_t>(a.rows);
  for (int d = 0; d <= a.rows; ++d) out.value.a[d] = c.value[d];
  return out;
}

MatrixOutcome<CPol> characteristicPolynomial(const ComplexMatrix& a) {
  MatrixOutcome<CPol> out;
  const auto c = charPolyCoefficients(a);
  if (!c.ok()) {
    out.error = c.error;
    return out;
  }
  out.value.grad = static_cast<std::uint16_t>(a.rows);
  // Each complex long double coefficient is rebuilt as a Komplex from its real and imaginary
  // parts.
  for (int d = 0; d <= a.rows; ++d) out.value.a[d] = Komplex{c.value[d].real(), c.value[d].imag()};
  return out;
}

}  // namespace zw
