#pragma once
// Dense real and complex matrices of at most 20 x 20: the working form of the
// matrix record, sums and products, norms and scaling, the pivoted
// elimination (rank, determinant), inversion by exchange steps, linear
// systems, and the traced steps of inversion and solution as text lines.
//
// Work is done in double (complex: std::complex<double>); the records store
// real6, so a value comes in with about 12 significant digits and leaves
// rounded to them again.  The determinant is accumulated in long double,
// because the product of twenty pivots easily leaves the range of double.
//
// Rank and singularity are judged relative to the matrix's own scale: a
// pivot counts as zero when it is at most kRankTolerance * n * max|a_ij| (n =
// the larger dimension).  So 1e-7 * I is regular and every digit a
// well-conditioned matrix has survives, however small its entries are.
//
// Nothing here shows anything: the routines return values, and errors as the
// message texts the matrix pages show.
#include <array>
#include <complex>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "numeric/matrixrecord.h"
#include "support/pstring.h"

namespace zw {

// The relative rank tolerance: the unit roundoff of double.  Pivots at or
// below kRankTolerance * n * max|a_ij| are taken as zero.
inline constexpr double kRankTolerance = 2.220446049250313e-16;

// The message texts of the matrix commands.
inline constexpr const char* kDimensionsfehler = "Dimensionsfehler";
inline constexpr const char* kNichtQuadratisch = "nicht quadratisch";
inline constexpr const char* kQuadMatrixErforderlich = "quad. Matrix erforderlich";
inline constexpr const char* kMatrixIstSingulaer = "Matrix ist singulär:";
inline constexpr const char* kSingulaer = "Singulär";
inline constexpr const char* kRechenfehler = "Rechenfehler";

template <class T>
struct Matrix {
  int rows = 0;
  int cols = 0;
  // Row-major with the record's stride of 20; entries outside rows x cols are 0.
  std::array<T, kMaxMatrixDim * kMaxMatrixDim> a{};

  Matrix() = default;
  Matrix(int m, int n) : rows(m), cols(n) {}
  T& operator()(int i, int j) { return a[i * kMaxMatrixDim + j]; }
  const T& operator()(int i, int j) const { return a[i * kMaxMatrixDim + j]; }
  T* row(int i) { return a.data() + i * kMaxMatrixDim; }
  const T* row(int i) const { return a.data() + i * kMaxMatrixDim; }
  bool square() const { return rows == cols; }
  static Matrix identity(int n) {
    Matrix m(n, n);
    for (int i = 0; i < n; ++i) m(i, i) = T(1);
    return m;
  }
};

template <class T>
struct Vec {
  int n = 0;
  std::array<T, kMaxMatrixDim> v{};

  Vec() = default;
  explicit Vec(int size) : n(size) {}
  T& operator[](int i) { return v[i]; }
  const T& operator[](int i) const { return v[i]; }
};

using Cplx = std::complex<double>;
using RealMatrix = Matrix<double>;
using ComplexMatrix = Matrix<Cplx>;
using RealVec = Vec<double>;
using ComplexVec = Vec<Cplx>;

// A value or the message that says why there is none.
template <class T>
struct MatrixOutcome {
  T value{};
  PString error;  // empty on success
  bool ok() const { return error.empty(); }
};

// ---- records ----
// Dimensions beyond 20 (a damaged record) are read as 20.
RealMatrix realMatrixOf(const MatrixRecord& r);
ComplexMatrix complexMatrixOf(const MatrixRecord& r);
// Stores the matrix and its dimensions; the entries outside it are cleared,
// name, labels and the other matrix stay.  False, with the record unchanged,
// when an entry lies beyond the stored range of real6.
bool storeRealMatrix(const RealMatrix& m, MatrixRecord& r);
bool storeComplexMatrix(const ComplexMatrix& m, MatrixRecord& r);
RealVec realVectorOf(const VektorRecord& r);
ComplexVec complexVectorOf(const VektorRecord& r);
bool storeRealVector(const RealVec& v, VektorRecord& r);
bool storeComplexVector(const ComplexVec& v, VektorRecord& r);
// The name of the inverse: the name with "^-1" appended, cut to 40 characters.
PStr<40> inverseName(const PStr<40>& name);

// ---- arithmetic ----
// Sizes that do not fit give "Dimensionsfehler".
MatrixOutcome<RealMatrix> matrixSum(const RealMatrix& a, const RealMatrix& b);
MatrixOutcome<ComplexMatrix> matrixSum(const ComplexMatrix& a, const ComplexMatrix& b);
MatrixOutcome<RealMatrix> matrixProduct(const RealMatrix& a, const RealMatrix& b);
MatrixOutcome<ComplexMatrix> matrixProduct(const ComplexMatrix& a, const ComplexMatrix& b);
MatrixOutcome<RealVec> matrixTimesVector(const RealMatrix& a, const RealVec& x);
MatrixOutcome<ComplexVec> matrixTimesVector(const ComplexMatrix& a, const ComplexVec& x);
ComplexMatrix toComplex(const RealMatrix& a);  // imaginary parts 0

// ---- norms, scaling, summary ----
double frobeniusNorm(const RealMatrix& a);
double frobeniusNorm(const ComplexMatrix& a);
double vectorNorm(const RealVec& v);
double vectorNorm(const ComplexVec& v);
double maxAbs(const RealMatrix& a);
double maxAbs(const ComplexMatrix& a);
// The mean magnitude of the entries, sum |a_ij| / (rows * cols) (0 for an
// empty matrix): the scale the eigenvalue commands report.
double meanMagnitude(const RealMatrix& a);
double meanMagnitude(const ComplexMatrix& a);
// Real matrices are scaled when the mean magnitude exceeds 4, complex ones
// when it exceeds 10.
inline constexpr double kRealScaleLimit = 4;
inline constexpr double kComplexScaleLimit = 10;
RealMatrix scaled(const RealMatrix& a, double factor);
ComplexMatrix scaled(const ComplexMatrix& a, Cplx factor);
// The Frobenius norms of the matrix and its inverse and their product, the
// condition the solution page shows ("FNorm:", " INorm:", " Cond:"); the
// inverse's norm and the condition are 0 for a singular or non-square matrix.
struct Conditioning {
  double norm = 0;
  double inverseNorm = 0;
  double condition = 0;
};
Conditioning conditioning(const RealMatrix& a);
Conditioning conditioning(const ComplexMatrix& a);
// Entries with |x| <= limit become 0 (the check product of the inversion).
void clearSmallEntries(RealMatrix& a, double limit);
void clearSmallEntries(ComplexMatrix& a, double limit);

// What the matrix lists show per record.
struct MatrixSummary {
  int zeros = 0;    // "Null": entries that are exactly 0
  double min = 0;   // "Min", "Max": of the entries (complex: of their magnitudes)
  double max = 0;
  bool symmetric = false;  // "Symmetrisch" (square, a_ij = a_ji exactly)
  bool hermitian = false;  // " Hermitisch" (square, a_ij = conj(a_ji) exactly)
};
MatrixSummary summarize(const RealMatrix& a);
MatrixSummary summarize(const ComplexMatrix& a);

// ---- random matrices ("Zufallsmatrix erzeugen?") ----
// Entries uniform in [-maximum, maximum] (complex: both parts); symmetric
// (complex: Hermitian, with a real diagonal) when asked and square.
inline constexpr double kDefaultRandomMaximum = 10000;
RealMatrix randomRealMatrix(int rows, int cols, double maximum, bool symmetric, std::mt19937_64& generator);
ComplexMatrix randomComplexMatrix(int rows, int cols, double maximum, bool hermitian, std::mt19937_64& generator);

// ---- elimination, rank, determinant ----
// The elimination with the pivot of largest magnitude among the free rows
// and columns: the rank, and the determinant (0 when the rank is short).
// A non-square matrix gets its rank and determinant 0.
struct Elimination {
  int rank = 0;
  long double det = 0;
};
Elimination eliminate(const RealMatrix& a);
struct ComplexElimination {
  int rank = 0;
  std::complex<long double> det = 0;
};
ComplexElimination eliminate(const ComplexMatrix& a);
// The determinant alone, by elimination with the largest entry of each
// column as pivot (half the search of the full pivoting); 0 when a pivot is
// at or below the relative tolerance, and for a non-square matrix.
long double determinant(const RealMatrix& a);
std::complex<long double> determinant(const ComplexMatrix& a);
inline int matrixRank(const RealMatrix& a) { return eliminate(a).rank; }
inline int matrixRank(const ComplexMatrix& a) { return eliminate(a).rank; }

// ---- traced steps ----
// The lines a traced routine writes (Windows-1252, without line ends); the
// caller puts them into "temp.txt".  A row of a 20-column system is longer
// than a PString holds, so the lines are plain strings.
using TraceLines = std::vector<std::string>;

// ---- inversion by exchange steps ----
// Each step takes the pivot of largest magnitude among the free rows and
// columns (the first in row order on ties) and exchanges its row and column;
// at the end rows and columns are put back in order, and the determinant
// changes sign when that needs an odd number of row swaps.  A singular matrix
// (rank short) is left unchanged.  With `trace`: "Inversion reelle Matix:",
// "Step k" and the rows that changed, "Invertierte Matix:" (digit setting 6
// for the duration).
struct Inversion {
  bool singular = false;
  int rank = 0;
  long double det = 0;
};
Inversion invertInPlace(RealMatrix& a, TraceLines* trace = nullptr);
// Complex: with `trace` the matrix in the display form, after every step,
// "Singulär" when singular, "Rang:" and the rank, then the result.
struct ComplexInversion {
  bool singular = false;
  int rank = 0;
  std::complex<long double> det = 0;
};
ComplexInversion invertInPlace(ComplexMatrix& a, TraceLines* trace = nullptr);

// ---- the inversion command ----
// Everything the "Invertieren" page shows: the inverse, its determinant,
// the Frobenius norms of the matrix and the inverse, their product (the
// condition), and the check product A * inverse with entries |x| <= 1e-6
// cleared.  A matrix that is not square, or has only one row, gives
// "nicht quadratisch"; a singular one gives singular = true with the
// inverse equal to the matrix (the page shows "Matrix ist singulär:" and the
// determinant).
template <class M>
struct InversionReport {
  M inverse;
  M check;
  bool singular = false;
  int rank = 0;
  std::conditional_t<std::is_same_v<M, RealMatrix>, long double, std::complex<long double>> det{};
  double normMatrix = 0;   // "FrobeniusNorm="
  double normInverse = 0;  // "FrobeniusNorm inv(M)="
  double condition = 0;    // "Condition=": their product
};
inline constexpr double kCheckProductZero = 1e-6;
MatrixOutcome<InversionReport<RealMatrix>> inversionReport(const RealMatrix& a);
MatrixOutcome<InversionReport<ComplexMatrix>> inversionReport(const ComplexMatrix& a);

// ---- linear systems ----
// By inversion: x = A^-1 * b.  A non-square matrix or a vector of another
// size gives the message; a singular matrix gives singular with x = 0.
struct Solution {
  bool singular = false;
  int rank = 0;
  int operations = 0;  // row operations of the Gauss solution
  RealVec x;
};
MatrixOutcome<Solution> solveByInversion(const RealMatrix& a, const RealVec& b, TraceLines* trace = nullptr);
// Gauss elimination with steps on the system with the right-hand side
// appended: the pivot column is the free column with the fewest non-zero
// entries (sparse systems stay sparse), the pivot row the free row with the
// largest entry in it; a pivot at or below the relative tolerance makes the
// system singular.  Then the same elimination backwards, and x_s = rhs / pivot.
// With `trace`: the dashed line, "Auflösung des Gleichungssystems:",
// "Matrix:", every step "Schritt:" with "(s,z)=(s,z):" and the changed rows,
// the matrix before and after the backward pass, "Lösung:" and the values.
MatrixOutcome<Solution> solveGauss(const RealMatrix& a, const RealVec& b, TraceLines* trace = nullptr);
struct ComplexSolution {
  bool singular = false;
  int rank = 0;
  ComplexVec x;
};
MatrixOutcome<ComplexSolution> solveByInversion(const ComplexMatrix& a, const ComplexVec& b,
                                                TraceLines* trace = nullptr);
// The same system by Gaussian elimination with the largest entry of each
// column as pivot and back substitution, without forming the inverse; a
// pivot at or below the relative tolerance makes it singular, with the rank
// from the full-pivot elimination and x = 0.
MatrixOutcome<ComplexSolution> solveGauss(const ComplexMatrix& a, const ComplexVec& b);
// The m x n system A x = b (any m, n up to 20) by Gauss-Jordan elimination
// with the pivot of largest magnitude among the free rows and columns; the
// elimination stops when that is at or below the relative tolerance, and the
// rank is the number of steps done.  Unknowns without a pivot are 0; the
// residual is the Euclidean norm of A x - b over all equations (0 for a
// consistent system, the misfit of the others for an inconsistent one).
struct RectangularSolution {
  int rank = 0;
  double residual = 0;
  ComplexVec x;
};
MatrixOutcome<RectangularSolution> solveRectangular(const ComplexMatrix& a, const ComplexVec& b);

// ---- printing ----
// One row of a traced matrix: "Z", the row number (width 2), ":", then each
// value right-aligned in `width` columns (a longer value is not cut).
std::string traceRow(int row, const double* values, int count, int width);
std::string traceRow(int row, const Cplx* values, int count, int width);
// Right-aligns a Windows-1252 text in width columns.
std::string padLeft(std::string_view text, int width);

}  // namespace zw
