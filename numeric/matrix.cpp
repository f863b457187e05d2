/*
 * Moves matrices and vectors between the stored records, whose entries are real6 or Komplex, and
 * working matrices of double or Cplx, and computes with them: sums, products, norms, summaries,
 * random fills, rank, determinant, inversion and the solution of linear systems. Most algorithms
 * are templates in the unnamed namespace that serve both element types through the overloads
 * magnitude2, magnitude, mul and reciprocal, and the public functions are thin overloads over
 * them. Every pivot search compares squared magnitudes with the square of pivotTolerance, which is
 * relative to the largest entry. A shape that does not fit comes back as an error in
 * MatrixOutcome, and the inversions and the real Gauss solver can append text lines to a trace.
 */
#include "numeric/matrix.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <type_traits>

#include "numeric/komplex.h"
#include "support/numtext.h"

namespace zw {
namespace {

// Squared magnitude: pivot searches compare it with a squared tolerance, so no square root is
// taken per entry.
double magnitude2(double x) { return x * x; }
double magnitude2(Cplx z) { return z.real() * z.real() + z.imag() * z.imag(); }
double magnitude(double x) { return std::fabs(x); }
// std::hypot forms sqrt(re^2 + im^2) without the overflow of squaring large parts.
double magnitude(Cplx z) { return std::hypot(z.real(), z.imag()); }

// Products without the library's NaN recovery call: the operands are finite.
inline Cplx mul(Cplx a, Cplx b) {
  // The schoolbook formula (ac - bd) + (ad + bc)j; for example (1+2j)(3+4j) = (3 - 8) + (4 + 6)j =
  // -5+10j.
  return {a.real() * b.real() - a.imag() * b.imag(), a.real() * b.imag() + a.imag() * b.real()};
}
inline double mul(double a, double b) { return a * b; }
inline Cplx reciprocal(Cplx z) {
  // Smith's formula keeps |z|^2 from overflowing or underflowing.
  const double re = z.real(), im = z.imag();
  // Divides by the larger component first. For z = 3+4j, |3| < |4|, so r = 0.75, d = 3*0.75 + 4 =
  // 6.25 and the result is 0.75/6.25 - j/6.25 = 0.12-0.16j, which is (3-4j)/25. The callers in
  // this file pass only pivots that passed the tolerance test.
  if (std::fabs(re) >= std::fabs(im)) {
    const double r = im / re, d = re + im * r;
    return {1 / d, -r / d};
  }
  const double r = re / im, d = re * r + im;
  return {r / d, -1 / d};
}
inline double reciprocal(double x) { return 1 / x; }

// Clamping a record's row or column count to 0..kMaxMatrixDim keeps every read inside the record's
// fixed arrays.
int clampDim(int d) { return std::clamp(d, 0, kMaxMatrixDim); }

// A value can be stored only when it is finite and within the magnitude real6 holds; the store
// functions check each entry before writing anything.
bool storable(double x) { return std::isfinite(x) && std::fabs(x) <= static_cast<double>(real6::maxValue()); }
bool storable(Cplx z) { return storable(z.real()) && storable(z.imag()); }

Komplex toKomplex(Cplx z) { return Komplex{real6(z.real()), real6(z.imag())}; }
Cplx fromKomplex(const Komplex& k) {
  // real6 is read through its long double conversion and then narrowed to double.
  return {static_cast<double>(static_cast<long double>(k.re)), static_cast<double>(static_cast<long double>(k.im))};
}

// The pivot tolerance of an m x n matrix: relative to its largest entry.
template <class T>
double pivotTolerance(const Matrix<T>& a) {
  // Grows with the larger dimension and the largest entry magnitude: a 3 x 4 matrix whose largest
  // entry is 10 gets 4 * 10 * kRankTolerance. Callers compare squared magnitudes with its square;
  // for a zero matrix it is 0.
  return kRankTolerance * std::max(a.rows, a.cols) * maxAbs(a);
}

// The digit setting 6 for the duration of a traced inversion.
class TraceDigits {
 public:
  // Saves the user's digit setting on construction and puts it back in the destructor, so the
  // setting returns on every way out of the inversion; copying is deleted so the restore happens
  // once.
  TraceDigits() : saved_(numberFormat().digits) { numberFormat().digits = 6; }
  ~TraceDigits() { numberFormat().digits = saved_; }
  TraceDigits(const TraceDigits&) = delete;
  TraceDigits& operator=(const TraceDigits&) = delete;

 private:
  std::uint8_t saved_;
};

// Trace lines are std::string in the cp1252 encoding.
std::string cp(const PString& text) { return text.cp1252(); }

PString valueText(double x) { return realToStr(x); }
// Complex entries appear in the display form in force.
PString valueText(Cplx z) { return komplexToStr(toKomplex(z)); }

template <class T>
void traceMatrix(TraceLines& out, const Matrix<T>& a, int width) {
  // One line per row, numbered from 1, each entry right-aligned in width columns.
  for (int i = 0; i < a.rows; ++i) out.push_back(traceRow(i + 1, a.row(i), a.cols, width));
}

// Four characters per digit: the digit setting 6 gives columns 24 wide.
int complexTraceWidth() { return 4 * numberFormat().digits; }

// Sign of the permutation i -> to[i] of 0..n-1.
int permutationSign(const std::array<int, kMaxMatrixDim>& to, int n) {
  // Walks each cycle once, marking its members; a cycle of even length is an odd permutation and
  // flips the sign. to = {1,2,0} is one cycle of length 3 and gives +1; to = {1,0,2} has cycles of
  // length 2 and 1 and gives -1.
  std::array<bool, kMaxMatrixDim> seen{};
  int sign = 1;
  for (int i = 0; i < n; ++i) {
    if (seen[i]) continue;
    int length = 0;
    for (int j = i; !seen[j]; j = to[j]) {
      seen[j] = true;
      ++length;
    }
    if (length % 2 == 0) sign = -sign;
  }
  return sign;
}

// Determinants accumulate in long double or complex long double, so the product of all pivots has
// more range and precision than double.
template <class T>
using Det = std::conditional_t<std::is_same_v<T, double>, long double, std::complex<long double>>;

template <class T>
Det<T> widen(T x) {
  // if constexpr picks the conversion at compile time, since a double has no real() member.
  if constexpr (std::is_same_v<T, double>) {
    return static_cast<long double>(x);
  } else {
    return {static_cast<long double>(x.real()), static_cast<long double>(x.imag())};
  }
}

// The exchange steps on the n x n matrix a, in place.  Returns the rank
// reached; colOf[r] is the column exchanged with row r.  `afterStep(k)` is
// called after step k (from 1).
template <class T, class AfterStep>
int exchangeSteps(Matrix<T>& a, std::array<int, kMaxMatrixDim>& colOf, Det<T>& det, AfterStep afterStep) {
  const int n = a.rows;
  // The tolerance comes from the matrix before the first step changes it.
  const double tol = pivotTolerance(a);
  const double tol2 = tol * tol;
  std::array<bool, kMaxMatrixDim> rowFree, colFree;
  rowFree.fill(true);
  colFree.fill(true);
  det = 1;
  // Each step takes the entry of largest magnitude among rows and columns not yet used and
  // exchanges it: the pivot becomes 1/p, the rest of its row is divided by p, every other row
  // loses f times the new pivot row, f being its entry in the pivot column, and that column entry
  // becomes -f/p.
  for (int k = 0; k < n; ++k) {
    double best = -1;
    int r = -1, c = -1;
    for (int i = 0; i < n; ++i) {
      if (!rowFree[i]) continue;
      const T* row = a.row(i);
      for (int j = 0; j < n; ++j) {
        if (!colFree[j]) continue;
        const double m = magnitude2(row[j]);
        if (m > best) {
          best = m;
          r = i;
          c = j;
        }
      }
    }
    // Stops when the largest remaining entry is not above the tolerance; det becomes 0 and k, the
    // number of steps done, is returned as the rank. The matrix is left part-way exchanged, and
    // invertInPlace restores it.
    if (!(best > tol2) || best == 0) {
      det = 0;
      return k;
    }
    rowFree[r] = colFree[c] = false;
    colOf[r] = c;
    const T p = a(r, c);
    // det collects the product of the pivots; the sign of the exchange order comes later. For
    // [[2,1],[4,3]], step 1 takes 4 in row 2, column 1: row 2 becomes [0.25, 0.75] and row 1
    // [-0.5, -0.5]. Step 2 takes -0.5 in row 1, column 2: row 1 becomes [1, -2] and row 2 [-0.5,
    // 1.5], with det = 4 * -0.5 = -2 and colOf = {1, 0} (0-based).
    det *= widen(p);
    const T pinv = reciprocal(p);
    T* pr = a.row(r);
    for (int j = 0; j < n; ++j) pr[j] = mul(pr[j], pinv);
    pr[c] = pinv;
    for (int i = 0; i < n; ++i) {
      if (i == r) continue;
      T* ri = a.row(i);
      const T f = ri[c];
      // A zero in the pivot column would leave the row as it is, so the update is skipped.
      if (f == T(0)) continue;
      for (int j = 0; j < n; ++j) ri[j] -= mul(f, pr[j]);
      // Overwrites the value the loop left in the pivot column, f - f/p, with -f/p, as the
      // exchange rule requires.
      ri[c] = -mul(f, pinv);
    }
    // Lets invertInPlace trace the matrix after each step.
    afterStep(k + 1);
  }
  return n;
}

// After all n exchange steps: the inverse is a(r, colOf[r']) at
// (colOf[r], r'); the determinant takes the sign of the permutation.
template <class T>
void putBackInOrder(Matrix<T>& a, const std::array<int, kMaxMatrixDim>& colOf, Det<T>& det) {
  const int n = a.rows;
  // Rows are read from a copy because writing them in place would overwrite entries still to be
  // read.
  const Matrix<T> t = a;
  // Continuing the example of exchangeSteps, colOf = {1, 0} gives the rows [1.5, -0.5] and [-2,
  // 1], the inverse of [[2,1],[4,3]], and the permutation's sign -1 turns det -2 into 2.
  for (int r = 0; r < n; ++r) {
    T* out = a.row(colOf[r]);
    for (int r2 = 0; r2 < n; ++r2) out[r2] = t(r, colOf[r2]);
  }
  if (permutationSign(colOf, n) < 0) det = -det;
}

template <class M, class Report, class Inv>
MatrixOutcome<Report> makeInversionReport(const M& a, Inv invert) {
  MatrixOutcome<Report> out;
  // Matrices below 2 x 2 are refused with kNichtQuadratisch as well, even a square 1 x 1.
  if (!a.square() || a.rows < 2) {
    out.error = kNichtQuadratisch;
    return out;
  }
  Report& rep = out.value;
  rep.inverse = a;
  // The copy in rep.inverse is inverted in place; invertInPlace gives a singular matrix back
  // unchanged, so the report then holds the original and the later fields keep their initial
  // values.
  const auto inv = invert(rep.inverse);
  rep.singular = inv.singular;
  rep.rank = inv.rank;
  rep.det = inv.det;
  rep.normMatrix = frobeniusNorm(a);
  if (rep.singular) return out;  // the inverse stays the matrix, no check product
  rep.normInverse = frobeniusNorm(rep.inverse);
  // The condition number in the Frobenius norm, ||A|| * ||A^-1||; the 2 x 2 identity gives sqrt(2)
  // * sqrt(2) = 2.
  rep.condition = rep.normMatrix * rep.normInverse;
  rep.check = matrixProduct(a, rep.inverse).value;
  // The check product should be the identity; entries at or below kCheckProductZero are rounding
  // residue and show as 0.
  clearSmallEntries(rep.check, kCheckProductZero);
  return out;
}

template <class T>
MatrixOutcome<Matrix<T>> sumOf(const Matrix<T>& a, const Matrix<T>& b) {
  MatrixOutcome<Matrix<T>> out;
  // Different sizes give kDimensionsfehler and leave the value as constructed.
  if (a.rows != b.rows || a.cols != b.cols) {
    out.error = kDimensionsfehler;
    return out;
  }
  out.value = Matrix<T>(a.rows, a.cols);
  for (int i = 0; i < a.rows; ++i)
    for (int j = 0; j < a.cols; ++j) out.value(i, j) = a(i, j) + b(i, j);
  return out;
}

template <class T>
MatrixOutcome<Matrix<T>> productOf(const Matrix<T>& a, const Matrix<T>& b) {
  MatrixOutcome<Matrix<T>> out;
  if (a.cols != b.rows) {
    out.error = kDimensionsfehler;
    return out;
  }
  Matrix<T>& c = out.value;
  c = Matrix<T>(a.rows, b.cols);
  // The loop order i, k, j keeps the innermost loop running along stored rows of b and c, and each
  // a(i, k) is read once.
  for (int i = 0; i < a.rows; ++i) {
    T* ci = c.row(i);
    for (int k = 0; k < a.cols; ++k) {
      const T f = a(i, k);
      const T* bk = b.row(k);
      for (int j = 0; j < b.cols; ++j) ci[j] += mul(f, bk[j]);
    }
  }
  return out;
}

template <class T>
MatrixOutcome<Vec<T>> timesVector(const Matrix<T>& a, const Vec<T>& x) {
  MatrixOutcome<Vec<T>> out;
  // A 2 x 3 matrix needs a vector of 3 and yields one of 2.
  if (a.cols != x.n) {
    out.error = kDimensionsfehler;
    return out;
  }
  out.value = Vec<T>(a.rows);
  for (int i = 0; i < a.rows; ++i) {
    T s{};
    for (int j = 0; j < a.cols; ++j) s += mul(a(i, j), x[j]);
    out.value[i] = s;
  }
  return out;
}

template <class T>
double frobenius(const Matrix<T>& a) {
  // Scaled by the largest entry: the squares of large entries would overflow.
  const double big = maxAbs(a);
  // An all-zero or empty matrix gives 0, and an infinite largest magnitude is returned as it is.
  if (big == 0 || !std::isfinite(big)) return big;
  double s = 0;
  for (int i = 0; i < a.rows; ++i)
    for (int j = 0; j < a.cols; ++j) s += magnitude2(a(i, j) / big);
  // Entries 3 and 4: big = 4, s = 0.75^2 + 1^2 = 1.5625, result 4 * 1.25 = 5.
  return big * std::sqrt(s);
}

template <class T>
double largest(const Matrix<T>& a) {
  // Starts at 0, so an empty matrix gives 0.
  double m = 0;
  for (int i = 0; i < a.rows; ++i)
    for (int j = 0; j < a.cols; ++j) m = std::max(m, magnitude(a(i, j)));
  return m;
}

template <class T>
double mean(const Matrix<T>& a) {
  // An empty matrix gives 0 instead of dividing by zero.
  if (a.rows == 0 || a.cols == 0) return 0;
  double s = 0;
  for (int i = 0; i < a.rows; ++i)
    for (int j = 0; j < a.cols; ++j) s += magnitude(a(i, j));
  return s / (a.rows * a.cols);
}

template <class T>
void clearSmall(Matrix<T>& a, double limit) {
  // The limit is inclusive: an entry of magnitude exactly limit becomes 0.
  for (int i = 0; i < a.rows; ++i)
    for (int j = 0; j < a.cols; ++j)
      if (magnitude(a(i, j)) <= limit) a(i, j) = T(0);
}

// Gaussian elimination with row and column swaps and the pivot of largest
// magnitude in the remaining block.
template <class T>
std::pair<int, Det<T>> fullPivotElimination(Matrix<T> a) {
  // The matrix is a copy, so the caller's stays untouched. Each step swaps the pivot to (k, k),
  // and every row or column swap flips the determinant's sign. Only the block right of and below
  // the pivot is updated; column k below the pivot keeps stale values because no later step reads
  // it.
  const int n = a.rows;
  const double tol2 = pivotTolerance(a) * pivotTolerance(a);
  Det<T> det = 1;
  for (int k = 0; k < n; ++k) {
    double best = -1;
    int r = k, c = k;
    for (int i = k; i < n; ++i)
      for (int j = k; j < n; ++j) {
        const double m = magnitude2(a(i, j));
        if (m > best) {
          best = m;
          r = i;
          c = j;
        }
      }
    // Stops with rank k and determinant 0 once the largest remaining entry is not above the
    // tolerance.
    if (!(best > tol2) || best == 0) return {k, Det<T>(0)};
    if (r != k) {
      std::swap_ranges(a.row(k), a.row(k) + n, a.row(r));
      det = -det;
    }
    if (c != k) {
      for (int i = 0; i < n; ++i) std::swap(a(i, k), a(i, c));
      det = -det;
    }
    const T p = a(k, k);
    det *= widen(p);
    const T pinv = reciprocal(p);
    const T* pk = a.row(k);
    for (int i = k + 1; i < n; ++i) {
      T* ri = a.row(i);
      const T f = mul(ri[k], pinv);
      if (f == T(0)) continue;
      for (int j = k + 1; j < n; ++j) ri[j] -= mul(f, pk[j]);
    }
  }
  return {n, det};
}

// The determinant by elimination with the largest entry of the column as
// pivot; 0 once a pivot is at or below the relative tolerance.
template <class T>
Det<T> partialPivotDeterminant(Matrix<T> a) {
  // A non-square matrix has determinant 0.
  if (!a.square()) return Det<T>(0);
  const int n = a.rows;
  const double tol2 = pivotTolerance(a) * pivotTolerance(a);
  Det<T> det = 1;
  for (int k = 0; k < n; ++k) {
    double best = -1;
    int r = k;
    for (int i = k; i < n; ++i) {
      const double m = magnitude2(a(i, k));
      if (m > best) {
        best = m;
        r = i;
      }
    }
    if (!(best > tol2) || best == 0) return Det<T>(0);
    if (r != k) {
      // Swaps only from column k on, since columns left of k are not read again.
      std::swap_ranges(a.row(k) + k, a.row(k) + n, a.row(r) + k);
      det = -det;
    }
    const T p = a(k, k);
    det *= widen(p);
    const T pinv = reciprocal(p);
    const T* pk = a.row(k);
    for (int i = k + 1; i < n; ++i) {
      T* ri = a.row(i);
      const T f = mul(ri[k], pinv);
      if (f == T(0)) continue;
      for (int j = k + 1; j < n; ++j) ri[j] -= mul(f, pk[j]);
    }
  }
  return det;
}

// The rank of any m x n matrix by the same elimination without the determinant.
template <class T>
int rankOf(Matrix<T> a) {
  const int m = a.rows, n = a.cols;
  const double tol2 = pivotTolerance(a) * pivotTolerance(a);
  const int steps = std::min(m, n);
  for (int k = 0; k < steps; ++k) {
    double best = -1;
    int r = k, c = k;
    for (int i = k; i < m; ++i)
      for (int j = k; j < n; ++j) {
        const double v = magnitude2(a(i, j));
        if (v > best) {
          best = v;
          r = i;
          c = j;
        }
      }
    // For [[1,2],[2,4]] step 1 moves 4 to the top left, giving [[4,2],[2,1]]; f = 0.5 makes the
    // last entry 1 - 0.5*2 = 0, so step 2 stops here and the rank is 1.
    if (!(best > tol2) || best == 0) return k;
    if (r != k) std::swap_ranges(a.row(k), a.row(k) + n, a.row(r));
    if (c != k)
      for (int i = 0; i < m; ++i) std::swap(a(i, k), a(i, c));
    const T pinv = reciprocal(a(k, k));
    for (int i = k + 1; i < m; ++i) {
      const T f = mul(a(i, k), pinv);
      if (f == T(0)) continue;
      for (int j = k + 1; j < n; ++j) a(i, j) -= mul(f, a(k, j));
    }
  }
  return steps;
}

}  // namespace

// ---- records ----

RealMatrix realMatrixOf(const MatrixRecord& r) {
  // Entries beyond the record's size are not read.
  RealMatrix m(clampDim(r.zei), clampDim(r.spa));
  for (int i = 0; i < m.rows; ++i)
    for (int j = 0; j < m.cols; ++j) m(i, j) = static_cast<double>(static_cast<long double>(r.rmat[i][j]));
  return m;
}

ComplexMatrix complexMatrixOf(const MatrixRecord& r) {
  ComplexMatrix m(clampDim(r.zei), clampDim(r.spa));
  for (int i = 0; i < m.rows; ++i)
    for (int j = 0; j < m.cols; ++j) m(i, j) = fromKomplex(r.cmat[i][j]);
  return m;
}

namespace {
// The size and every entry checked before anything is written: a value the
// stored format cannot hold leaves the record as it was.  `put(i, j, value)`
// stores one entry; entries outside the size are cleared (with a zero value).
template <class Matrix, class Put>
bool storeMatrix(const Matrix& m, MatrixRecord& r, Put put) {
  // A size outside 0..kMaxMatrixDim or any unstorable entry returns false before r is touched.
  if (m.rows < 0 || m.rows > kMaxMatrixDim || m.cols < 0 || m.cols > kMaxMatrixDim) return false;
  for (int i = 0; i < m.rows; ++i)
    for (int j = 0; j < m.cols; ++j)
      if (!storable(m(i, j))) return false;
  r.zei = static_cast<std::uint8_t>(m.rows);
  r.spa = static_cast<std::uint8_t>(m.cols);
  for (int i = 0; i < kMaxMatrixDim; ++i)
    for (int j = 0; j < kMaxMatrixDim; ++j)
      put(i, j, (i < m.rows && j < m.cols) ? m(i, j) : std::decay_t<decltype(m(0, 0))>{});
  return true;
}
}  // namespace

bool storeRealMatrix(const RealMatrix& m, MatrixRecord& r) {
  return storeMatrix(m, r, [&r](int i, int j, double v) { r.rmat[i][j] = real6(v); });
}

bool storeComplexMatrix(const ComplexMatrix& m, MatrixRecord& r) {
  return storeMatrix(m, r, [&r](int i, int j, Cplx v) { r.cmat[i][j] = toKomplex(v); });
}

RealVec realVectorOf(const VektorRecord& r) {
  RealVec v(clampDim(r.n));
  for (int i = 0; i < v.n; ++i) v[i] = static_cast<double>(static_cast<long double>(r.rwerte[i]));
  return v;
}

ComplexVec complexVectorOf(const VektorRecord& r) {
  ComplexVec v(clampDim(r.n));
  for (int i = 0; i < v.n; ++i) v[i] = fromKomplex(r.cwerte[i]);
  return v;
}

bool storeRealVector(const RealVec& v, VektorRecord& r) {
  // The same rules as storeMatrix: everything is checked first, and unused positions are zeroed.
  if (v.n < 0 || v.n > kMaxMatrixDim) return false;
  for (int i = 0; i < v.n; ++i)
    if (!storable(v[i])) return false;
  r.n = static_cast<std::uint8_t>(v.n);
  for (int i = 0; i < kMaxMatrixDim; ++i) r.rwerte[i] = i < v.n ? real6(v[i]) : real6();
  return true;
}

bool storeComplexVector(const ComplexVec& v, VektorRecord& r) {
  if (v.n < 0 || v.n > kMaxMatrixDim) return false;
  for (int i = 0; i < v.n; ++i)
    if (!storable(v[i])) return false;
  r.n = static_cast<std::uint8_t>(v.n);
  for (int i = 0; i < kMaxMatrixDim; ++i) r.cwerte[i] = i < v.n ? toKomplex(v[i]) : Komplex{};
  return true;
}

PStr<40> inverseName(const PStr<40>& name) {
  PStr<40> s = name;
  // "A" becomes "A^-1".
  s += "^-1";
  return s;
}

// ---- arithmetic ----

MatrixOutcome<RealMatrix> matrixSum(const RealMatrix& a, const RealMatrix& b) { return sumOf(a, b); }
MatrixOutcome<ComplexMatrix> matrixSum(const ComplexMatrix& a, const ComplexMatrix& b) { return sumOf(a, b); }
MatrixOutcome<RealMatrix> matrixProduct(const RealMatrix& a, const RealMatrix& b) { return productOf(a, b); }
MatrixOutcome<ComplexMatrix> matrixProduct(const ComplexMatrix& a, const ComplexMatrix& b) {
  return productOf(a, b);
}
MatrixOutcome<RealVec> matrixTimesVector(const RealMatrix& a, const RealVec& x) { return timesVector(a, x); }
MatrixOutcome<ComplexVec> matrixTimesVector(const ComplexMatrix& a, const ComplexVec& x) {
  return timesVector(a, x);
}

ComplexMatrix toComplex(const RealMatrix& a) {
  ComplexMatrix c(a.rows, a.cols);
  for (int i = 0; i < a.rows; ++i)
    for (int j = 0; j < a.cols; ++j) c(i, j) = a(i, j);
  return c;
}

// ---- norms, scaling, summary ----

double frobeniusNorm(const RealMatrix& a) { return frobenius(a); }
double frobeniusNorm(const ComplexMatrix& a) { return frobenius(a); }

double vectorNorm(const RealVec& v) {
  RealMatrix m(1, v.n);
  // The vector is copied into a 1 x n matrix so that it gets the scaling of frobenius; only the
  // first v.n entries of v.v are used.
  std::copy(v.v.begin(), v.v.begin() + v.n, m.row(0));
  return frobenius(m);
}

double vectorNorm(const ComplexVec& v) {
  ComplexMatrix m(1, v.n);
  std::copy(v.v.begin(), v.v.begin() + v.n, m.row(0));
  return frobenius(m);
}

double maxAbs(const RealMatrix& a) { return largest(a); }
double maxAbs(const ComplexMatrix& a) { return largest(a); }
double meanMagnitude(const RealMatrix& a) { return mean(a); }
double meanMagnitude(const ComplexMatrix& a) { return mean(a); }

RealMatrix scaled(const RealMatrix& a, double factor) {
  RealMatrix s = a;
  for (int i = 0; i < a.rows; ++i)
    for (int j = 0; j < a.cols; ++j) s(i, j) *= factor;
  return s;
}

ComplexMatrix scaled(const ComplexMatrix& a, Cplx factor) {
  ComplexMatrix s = a;
  for (int i = 0; i < a.rows; ++i)
    for (int j = 0; j < a.cols; ++j) s(i, j) = mul(s(i, j), factor);
  return s;
}

Conditioning conditioning(const RealMatrix& a) {
  Conditioning c;
  c.norm = frobeniusNorm(a);
  RealMatrix inverse = a;
  // The norm is always set; the inverse norm and the condition are set only for a square regular
  // matrix and otherwise keep their initial values. The inversion works on a copy and writes no
  // trace.
  if (a.square() && !invertInPlace(inverse).singular) {
    c.inverseNorm = frobeniusNorm(inverse);
    c.condition = c.norm * c.inverseNorm;
  }
  return c;
}

Conditioning conditioning(const ComplexMatrix& a) {
  Conditioning c;
  c.norm = frobeniusNorm(a);
  ComplexMatrix inverse = a;
  if (a.square() && !invertInPlace(inverse).singular) {
    c.inverseNorm = frobeniusNorm(inverse);
    c.condition = c.norm * c.inverseNorm;
  }
  return c;
}

void clearSmallEntries(RealMatrix& a, double limit) { clearSmall(a, limit); }
void clearSmallEntries(ComplexMatrix& a, double limit) { clearSmall(a, limit); }

MatrixSummary summarize(const RealMatrix& a) {
  MatrixSummary s;
  bool first = true;
  for (int i = 0; i < a.rows; ++i)
    for (int j = 0; j < a.cols; ++j) {
      const double x = a(i, j);
      if (x == 0) ++s.zeros;
      // For a real matrix min and max are signed values; an empty matrix keeps the initial fields.
      s.min = first ? x : std::min(s.min, x);
      s.max = first ? x : std::max(s.max, x);
      first = false;
    }
  // Only a non-empty square matrix can be symmetric; the break leaves the inner loop, and the loop
  // condition then ends the outer one.
  s.symmetric = a.square() && a.rows > 0;
  for (int i = 0; i < a.rows && s.symmetric; ++i)
    for (int j = 0; j < i; ++j)
      if (a(i, j) != a(j, i)) {
        s.symmetric = false;
        break;
      }
  // For real entries, hermitian and symmetric coincide.
  s.hermitian = s.symmetric;
  return s;
}

MatrixSummary summarize(const ComplexMatrix& a) {
  MatrixSummary s;
  bool first = true;
  for (int i = 0; i < a.rows; ++i)
    for (int j = 0; j < a.cols; ++j) {
      // min and max are magnitudes here.
      const double x = magnitude(a(i, j));
      if (a(i, j) == Cplx(0)) ++s.zeros;
      s.min = first ? x : std::min(s.min, x);
      s.max = first ? x : std::max(s.max, x);
      first = false;
    }
  s.symmetric = s.hermitian = a.square() && a.rows > 0;
  for (int i = 0; i < a.rows; ++i)
    for (int j = 0; j <= i; ++j) {
      if (j < i && a(i, j) != a(j, i)) s.symmetric = false;
      if (a(i, j) != std::conj(a(j, i))) s.hermitian = false;
    }
  return s;
}

// ---- random matrices ----

RealMatrix randomRealMatrix(int rows, int cols, double maximum, bool symmetric, std::mt19937_64& generator) {
  // Draws uniformly from [-maximum, maximum); the caller's generator advances, so successive calls
  // continue one sequence.
  std::uniform_real_distribution<double> draw(-maximum, maximum);
  RealMatrix m(clampDim(rows), clampDim(cols));
  for (int i = 0; i < m.rows; ++i)
    for (int j = 0; j < m.cols; ++j) m(i, j) = draw(generator);
  // The lower triangle copies the upper one; a non-square matrix ignores the request.
  if (symmetric && m.square())
    for (int i = 0; i < m.rows; ++i)
      for (int j = 0; j < i; ++j) m(i, j) = m(j, i);
  return m;
}

ComplexMatrix randomComplexMatrix(int rows, int cols, double maximum, bool hermitian, std::mt19937_64& generator) {
  std::uniform_real_distribution<double> draw(-maximum, maximum);
  ComplexMatrix m(clampDim(rows), clampDim(cols));
  for (int i = 0; i < m.rows; ++i)
    for (int j = 0; j < m.cols; ++j) {
      const double re = draw(generator);
      // The real part is drawn before the imaginary part, a fixed order of draws from the
      // generator.
      m(i, j) = {re, draw(generator)};
    }
  if (hermitian && m.square())
    for (int i = 0; i < m.rows; ++i) {
      // A hermitian matrix needs a real diagonal and a lower triangle conjugate to the upper one.
      m(i, i).imag(0);
      for (int j = 0; j < i; ++j) m(i, j) = std::conj(m(j, i));
    }
  return m;
}

// ---- elimination ----

Elimination eliminate(const RealMatrix& a) {
  // A non-square matrix gets its rank and determinant 0; a square one gets both from full
  // pivoting.
  if (!a.square()) return {rankOf(a), 0};
  const auto [rank, det] = fullPivotElimination(a);
  return {rank, det};
}

ComplexElimination eliminate(const ComplexMatrix& a) {
  if (!a.square()) return {rankOf(a), 0};
  const auto [rank, det] = fullPivotElimination(a);
  return {rank, det};
}

// The determinant uses partial pivoting, not the full pivoting of eliminate.
long double determinant(const RealMatrix& a) { return partialPivotDeterminant(a); }
std::complex<long double> determinant(const ComplexMatrix& a) { return partialPivotDeterminant(a); }

// ---- inversion ----

Inversion invertInPlace(RealMatrix& a, TraceLines* trace) {
  Inversion result;
  // A non-square matrix is left unchanged and reported singular with its rank.
  if (!a.square()) return {true, eliminate(a).rank, 0};
  const int n = a.rows;
  std::array<int, kMaxMatrixDim> colOf{};
  // Kept to restore a when the matrix turns out singular.
  const RealMatrix original = a;
  std::optional<TraceDigits> digits;
  std::array<std::string, kMaxMatrixDim> lastRow;
  if (trace) {
    // While tracing, the digit setting is 6 until the function returns, and each row's last traced
    // text is remembered.
    digits.emplace();
    trace->push_back(cp("Inversion reelle Matix:"));
    for (int i = 0; i < n; ++i) {
      lastRow[i] = traceRow(i + 1, a.row(i), n, 10);
      trace->push_back(lastRow[i]);
    }
  }
  long double det = 1;
  result.rank = exchangeSteps(a, colOf, det, [&](int k) {
    if (!trace) return;
    trace->push_back(cp("Step " + intToStr(k)));
    for (int i = 0; i < n; ++i) {
      std::string line = traceRow(i + 1, a.row(i), n, 10);
      // The step heading is always written; only rows whose text changed in this step follow it.
      if (line != lastRow[i]) {
        trace->push_back(line);
        lastRow[i] = line;
      }
    }
  });
  // A singular matrix is put back as it was with det 0, and the trace ends without an inverted
  // matrix.
  if (result.rank < n) {
    a = original;
    result.singular = true;
    result.det = 0;
    return result;
  }
  // The exchange steps leave the inverse permuted; putBackInOrder orders it and gives det its
  // sign.
  putBackInOrder(a, colOf, det);
  result.det = det;
  if (trace) {
    trace->push_back(cp("Invertierte Matix:"));
    traceMatrix(*trace, a, 10);
  }
  return result;
}

ComplexInversion invertInPlace(ComplexMatrix& a, TraceLines* trace) {
  ComplexInversion result;
  if (!a.square()) return {true, eliminate(a).rank, 0};
  const int n = a.rows;
  std::array<int, kMaxMatrixDim> colOf{};
  const ComplexMatrix original = a;
  // The complex trace keeps the user's digit setting and writes the whole matrix before the first
  // step and after every step.
  const int width = complexTraceWidth();
  if (trace) traceMatrix(*trace, a, width);
  std::complex<long double> det = 1;
  result.rank = exchangeSteps(a, colOf, det, [&](int) {
    if (trace) traceMatrix(*trace, a, width);
  });
  if (result.rank < n) {
    a = original;
    result.singular = true;
    result.det = 0;
  } else {
    putBackInOrder(a, colOf, det);
    result.det = det;
  }
  // The trace ends with the rank and the final matrix, which for a singular input is the original.
  if (trace) {
    if (result.singular) trace->push_back(cp(kSingulaer));
    trace->push_back(cp("Rang:" + intToStr(result.rank)));
    traceMatrix(*trace, a, width);
  }
  return result;
}

MatrixOutcome<InversionReport<RealMatrix>> inversionReport(const RealMatrix& a) {
  return makeInversionReport<RealMatrix, InversionReport<RealMatrix>>(
      a, [](RealMatrix& m) { return invertInPlace(m); });
}

MatrixOutcome<InversionReport<ComplexMatrix>> inversionReport(const ComplexMatrix& a) {
  return makeInversionReport<ComplexMatrix, InversionReport<ComplexMatrix>>(
      a, [](ComplexMatrix& m) { return invertInPlace(m); });
}

// ---- linear systems ----

namespace {
// x = A^-1 b; a singular A gives the zero vector with its rank.
template <class Result, class Matrix, class Vec>
MatrixOutcome<Result> solveThroughInverse(const Matrix& a, const Vec& b, TraceLines* trace) {
  MatrixOutcome<Result> out;
  // A must be square and b as long as A has rows.
  if (!a.square() || b.n != a.rows) {
    out.error = kDimensionsfehler;
    return out;
  }
  Matrix inv = a;
  const auto r = invertInPlace(inv, trace);
  out.value.rank = r.rank;
  out.value.singular = r.singular;
  out.value.x = Vec(a.rows);
  // The sizes fit, so the product's value is used without checking its error.
  if (!r.singular) out.value.x = matrixTimesVector(inv, b).value;
  return out;
}
}  // namespace

MatrixOutcome<Solution> solveByInversion(const RealMatrix& a, const RealVec& b, TraceLines* trace) {
  return solveThroughInverse<Solution>(a, b, trace);
}

MatrixOutcome<ComplexSolution> solveByInversion(const ComplexMatrix& a, const ComplexVec& b, TraceLines* trace) {
  return solveThroughInverse<ComplexSolution>(a, b, trace);
}

MatrixOutcome<Solution> solveGauss(const RealMatrix& a, const RealVec& b, TraceLines* trace) {
  MatrixOutcome<Solution> out;
  if (!a.square() || b.n != a.rows) {
    out.error = kDimensionsfehler;
    return out;
  }
  const int n = a.rows;
  const int w = n + 1;  // the right-hand side is column n
  constexpr int kW = kMaxMatrixDim + 1;
  // The augmented matrix lives in a fixed array with row stride kMaxMatrixDim + 1, so every size
  // up to kMaxMatrixDim fits without allocation.
  std::array<double, kMaxMatrixDim * kW> work{};
  auto at = [&](int i, int j) -> double& { return work[i * kW + j]; };
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) at(i, j) = a(i, j);
    at(i, n) = b[i];
  }
  // Compared with absolute values, not squares, since the entries are real.
  const double tol = pivotTolerance(a);
  const std::string dashes(40, '-');
  auto rowLine = [&](int i) { return traceRow(i + 1, &work[i * kW], w, 15); };
  auto printAll = [&] {
    for (int i = 0; i < n; ++i) trace->push_back(rowLine(i));
  };
  if (trace) {
    trace->push_back(dashes);
    trace->push_back(cp("Auflösung des Gleichungssystems:"));
    trace->push_back(cp("Matrix:"));
    std::string header(4, ' ');
    for (int j = 0; j < n; ++j) header += padLeft(intToStr(j + 1).cp1252(), 15);
    header += padLeft("RS", 15);
    trace->push_back(header);
    printAll();
  }
  Solution& sol = out.value;
  std::array<bool, kMaxMatrixDim> rowFree, colFree;
  rowFree.fill(true);
  colFree.fill(true);
  std::array<int, kMaxMatrixDim> pivotRow{}, pivotCol{};
  int steps = 0;

  // Eliminates column s from row t with the pivot row z; true when it changed.
  auto eliminateRow = [&](int t, int z, int s) {
    const double f = at(t, s) / at(z, s);
    if (f == 0) return false;
    double* rt = &work[t * kW];
    const double* rz = &work[z * kW];
    for (int j = 0; j < w; ++j) rt[j] -= f * rz[j];
    // The eliminated entry is set to exactly 0 instead of keeping a rounding residue;
    // sol.operations counts row eliminations.
    rt[s] = 0;
    ++sol.operations;
    return true;
  };
  auto stepHeader = [&](int step, int s, int z) {
    return "Schritt:" + intToStr(step) + "(s,z)=(" + intToStr(s + 1) + "," + intToStr(z + 1) + "):";
  };

  // Each step chooses the free column with the fewest non-zero entries in the free rows, then in
  // it the free row with the largest absolute entry; counts {2, 1, 3} choose the second column.
  // The pivot row then eliminates that column from the other free rows only.
  while (steps < n) {
    // Non-zero entries per column over the free rows (row by row, so the
    // loop runs along the stored rows).
    std::array<int, kW> count{};
    for (int i = 0; i < n; ++i) {
      if (!rowFree[i]) continue;
      const double* row = &work[i * kW];
      for (int j = 0; j < n; ++j) count[j] += row[j] != 0;
    }
    // fewest starts above any count, so the first free column always qualifies; a free column
    // exists while steps < n.
    int s = -1, fewest = n + 1;
    for (int j = 0; j < n; ++j)
      if (colFree[j] && count[j] < fewest) {
        fewest = count[j];
        s = j;
      }
    int z = -1;
    double best = 0;
    for (int i = 0; i < n; ++i)
      if (rowFree[i] && std::fabs(at(i, s)) > best) {
        best = std::fabs(at(i, s));
        z = i;
      }
    // z stays -1 when every free entry of the column is zero; a pivot not above tol marks the
    // system singular and ends the forward pass with fewer than n steps.
    if (z < 0 || !(best > tol)) {
      sol.singular = true;
      break;
    }
    rowFree[z] = colFree[s] = false;
    pivotRow[steps] = z;
    pivotCol[steps] = s;
    ++steps;
    bool headed = false;
    for (int t = 0; t < n; ++t) {
      // The step heading is written once, before the first changed row.
      if (!rowFree[t] || !eliminateRow(t, z, s) || !trace) continue;
      if (!headed) trace->push_back(cp(stepHeader(steps, s, z)));
      headed = true;
      trace->push_back(rowLine(t));
    }
  }
  if (trace) printAll();
  // Backwards, the pivot row of a regular system holds only its pivot and
  // the right-hand side (the other pivot columns are cleared already), so
  // only those two entries change; a singular system takes whole rows.
  auto eliminateBack = [&](int t, int z, int s) {
    if (sol.singular) return eliminateRow(t, z, s);
    const double f = at(t, s) / at(z, s);
    if (f == 0) return false;
    at(t, n) -= f * at(z, n);
    at(t, s) = 0;
    ++sol.operations;
    return true;
  };
  // Backwards, each pivot column is cleared from the pivot rows chosen before it; k stops at 1
  // because the first pivot row has no earlier one.
  for (int k = steps - 1; k > 0; --k) {
    bool headed = false;
    for (int l = 0; l < k; ++l) {
      if (!eliminateBack(pivotRow[l], pivotRow[k], pivotCol[k]) || !trace) continue;
      if (!headed) trace->push_back(cp(stepHeader(k + 1, pivotCol[k], pivotRow[k])));
      headed = true;
      trace->push_back(rowLine(pivotRow[l]));
    }
  }
  if (trace) printAll();
  // The rank is the number of pivots found.
  sol.rank = steps;
  sol.x = RealVec(n);
  if (!sol.singular)
    for (int k = 0; k < steps; ++k) sol.x[pivotCol[k]] = at(pivotRow[k], n) / at(pivotRow[k], pivotCol[k]);
  if (trace) {
    trace->push_back(cp("Lösung:"));
    std::string header(4, ' '), values(4, ' ');
    for (int j = 0; j < n; ++j) {
      header += padLeft(("x" + intToStr(j + 1)).cp1252(), 15);
      values += padLeft(realToStr(sol.x[j]).cp1252(), 15);
    }
    trace->push_back(header);
    trace->push_back(values);
    trace->push_back(dashes);
  }
  return out;
}

MatrixOutcome<ComplexSolution> solveGauss(const ComplexMatrix& a, const ComplexVec& b) {
  MatrixOutcome<ComplexSolution> out;
  if (!a.square() || b.n != a.rows) {
    out.error = kDimensionsfehler;
    return out;
  }
  const int n = a.rows;
  ComplexMatrix m = a;
  ComplexVec y = b;
  // Partial pivoting on copies of A and b; the right-hand side follows every row swap.
  const double tol2 = pivotTolerance(a) * pivotTolerance(a);
  ComplexSolution& sol = out.value;
  sol.x = ComplexVec(n);
  for (int k = 0; k < n; ++k) {
    double best = -1;
    int r = k;
    for (int i = k; i < n; ++i) {
      const double v = magnitude2(m(i, k));
      if (v > best) {
        best = v;
        r = i;
      }
    }
    if (!(best > tol2) || best == 0) {
      sol.singular = true;
      // The rank of a singular system comes from rankOf on the original matrix, not from the step
      // reached.
      sol.rank = rankOf(a);
      sol.x = ComplexVec(n);
      return out;
    }
    if (r != k) {
      // Only columns from k on are swapped; columns left of k are not read again.
      std::swap_ranges(m.row(k) + k, m.row(k) + n, m.row(r) + k);
      std::swap(y[k], y[r]);
    }
    const Cplx pinv = reciprocal(m(k, k));
    const Cplx* pk = m.row(k);
    for (int i = k + 1; i < n; ++i) {
      Cplx* ri = m.row(i);
      const Cplx f = mul(ri[k], pinv);
      if (f == Cplx(0)) continue;
      for (int j = k + 1; j < n; ++j) ri[j] -= mul(f, pk[j]);
      y[i] -= mul(f, y[k]);
    }
  }
  // Back substitution from the last row: x[k] = (y[k] - the sum of the later terms) / pivot.
  for (int k = n - 1; k >= 0; --k) {
    Cplx s = y[k];
    const Cplx* rk = m.row(k);
    for (int j = k + 1; j < n; ++j) s -= mul(rk[j], sol.x[j]);
    sol.x[k] = mul(s, reciprocal(rk[k]));
  }
  sol.rank = n;
  return out;
}

MatrixOutcome<RectangularSolution> solveRectangular(const ComplexMatrix& a, const ComplexVec& b) {
  MatrixOutcome<RectangularSolution> out;
  if (b.n != a.rows) {
    out.error = kDimensionsfehler;
    return out;
  }
  const int m = a.rows, n = a.cols;
  constexpr int kW = kMaxMatrixDim + 1;
  std::array<Cplx, kMaxMatrixDim * kW> work{};
  auto at = [&](int i, int j) -> Cplx& { return work[i * kW + j]; };
  for (int i = 0; i < m; ++i) {
    for (int j = 0; j < n; ++j) at(i, j) = a(i, j);
    at(i, n) = b[i];
  }
  const double tol2 = pivotTolerance(a) * pivotTolerance(a);
  std::array<bool, kMaxMatrixDim> rowFree, colFree;
  rowFree.fill(true);
  colFree.fill(true);
  std::array<int, kMaxMatrixDim> pivotRow{}, pivotCol{};
  RectangularSolution& sol = out.value;
  const int maxSteps = std::min(m, n);
  // Gauss-Jordan with full pivoting on the augmented matrix: the pivot row is divided by its
  // pivot, right-hand side column n included, and the pivot column is cleared in every other row.
  // It stops at min(m, n) pivots or when no entry exceeds the tolerance; the pivot count is the
  // rank.
  while (sol.rank < maxSteps) {
    double best = -1;
    int r = -1, c = -1;
    for (int i = 0; i < m; ++i) {
      if (!rowFree[i]) continue;
      for (int j = 0; j < n; ++j) {
        if (!colFree[j]) continue;
        const double v = magnitude2(at(i, j));
        if (v > best) {
          best = v;
          r = i;
          c = j;
        }
      }
    }
    if (!(best > tol2) || best == 0) break;
    rowFree[r] = colFree[c] = false;
    pivotRow[sol.rank] = r;
    pivotCol[sol.rank] = c;
    ++sol.rank;
    const Cplx pinv = reciprocal(at(r, c));
    for (int j = 0; j <= n; ++j) at(r, j) = mul(at(r, j), pinv);
    // Set exactly, instead of the rounded product p * (1/p).
    at(r, c) = 1;
    for (int i = 0; i < m; ++i) {
      if (i == r) continue;
      const Cplx f = at(i, c);
      if (f == Cplx(0)) continue;
      for (int j = 0; j <= n; ++j) at(i, j) -= mul(f, at(r, j));
      at(i, c) = 0;
    }
  }
  sol.x = ComplexVec(n);
  // Unknowns without a pivot stay 0; each pivot unknown takes its row's right-hand side.
  for (int k = 0; k < sol.rank; ++k) sol.x[pivotCol[k]] = at(pivotRow[k], n);
  ComplexVec residual = matrixTimesVector(a, sol.x).value;
  for (int i = 0; i < m; ++i) residual[i] -= b[i];
  // The residual ||A x - b||. For A = [[1],[1]] and b = [1, 3]: the pivot 1 leaves row 2 as [0 |
  // 2], x = [1], and A x - b = [0, -2] has norm 2.
  sol.residual = vectorNorm(residual);
  return out;
}

// ---- printing ----

std::string padLeft(std::string_view text, int width) {
  std::string s;
  // Right-aligns text in width columns; longer text is kept whole. "RS" at width 15 gets 13 blanks
  // before it.
  if (static_cast<int>(text.size()) < width) s.assign(width - text.size(), ' ');
  s += text;
  return s;
}

namespace {
template <class T>
std::string traceRowOf(int row, const T* values, int count, int width) {
  // Appended piece by piece: GCC 12 at -O3 warns falsely on "Z" + string.
  std::string line = "Z";
  // A line reads "Z", the row number formatted by intToStr(row, 2), ":", then every value
  // right-aligned in width columns.
  line += intToStr(row, 2).cp1252();
  line += ':';
  for (int j = 0; j < count; ++j) line += padLeft(valueText(values[j]).cp1252(), width);
  return line;
}
}  // namespace

std::string traceRow(int row, const double* values, int count, int width) {
  return traceRowOf(row, values, count, width);
}

std::string traceRow(int row, const Cplx* values, int count, int width) {
  return traceRowOf(row, values, count, width);
}

}  // namespace zw
