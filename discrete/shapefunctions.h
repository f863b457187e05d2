#pragma once
// The Lagrange shape functions of a set of support points (x_i, y_i),
// without any window: s_i(x) = Π_{j≠i} (x − x_j) / Π_{j≠i} (x_i − x_j), each
// expanded and scaled by y_i, their sum G(x) (the interpolating polynomial)
// and every step of the evaluation at one point x0; the texts the
// "Formfunktion" page writes; and the data sets, which are matrix records
// of "DATEN\formfkt.dat" used as a table of n rows (2 … 20) and 2 columns
// (x, y) with x0 in row n + 1, column 1.
#include <optional>
#include <vector>

#include "numeric/matrixrecord.h"
#include "numeric/polynom.h"
#include "support/pstring.h"

namespace zw::shape {

inline constexpr const char* kFile = "DATEN\\formfkt.dat";
inline constexpr int kMinPoints = 2, kMaxPoints = 20;

struct Point {
  long double x = 0, y = 0;
};

struct DataSet {
  std::vector<Point> points;
  long double x0 = 0;
};

// The points of a record: n = its rows kept to 2 … 20 (a damaged record
// may hold any byte there); x0 from row n + 1.  Row 21 (n = 20) lies just
// past the 20 × 20 matrix, in the first six bytes the record carries after it.
DataSet dataSetOf(const MatrixRecord& r);
// A record of n points (2 … 20) as the data entry leaves it: 2 columns, n
// rows, everything else as it was.
void setSize(MatrixRecord& r, int n);
// x0 into row n + 1.
void setX0(MatrixRecord& r, long double x0);
// A new data set: zeroed, 2 columns and 2 rows.
MatrixRecord newDataSet();
// Sorts the rows 1 … n by ascending x (selection sort, whole rows swapped).
void sortByX(MatrixRecord& r);

// The first pair i < j (0-based) with x_i = x_j, if any: no shape function
// exists then (a denominator would be 0).
std::optional<std::pair<int, int>> coincidingPair(const DataSet& d);

// One shape function and its value at x0.
struct ShapeFunction {
  std::vector<long double> atX0;    // x0 − x_j, j ≠ i, in j order
  std::vector<long double> atNode;  // x_i − x_j, j ≠ i
  long double numerator = 1, denominator = 1, value = 0;  // products; value = s_i(x0)
  std::vector<long double> scaled;  // coefficients of y_i·s_i(x), index = power
};

struct Interpolation {
  std::vector<ShapeFunction> s;
  std::vector<long double> g;  // coefficients of G(x) = Σ y_i·s_i(x)
  long double g0 = 0;          // Σ y_i·s_i(x0)
};

// None when two x values coincide.
std::optional<Interpolation> interpolate(const DataSet& d);

// Evaluation of a coefficient list (index = power) by Horner's rule.
long double polynomialValue(const std::vector<long double>& c, long double x);
// The polynomial as a stored polynomial (coefficients rounded to 6-byte
// reals; a coefficient beyond their range raises the overflow flag).
RPol toRPol(const std::vector<long double>& c);

// --- texts ---------------------------------------------------------------
// A sign before a number that has none of its own: "-" before x_j ≥ 0 and
// "+" with |x_j| otherwise, so the factor (x − x_j) reads as it computes.
PString numeratorFactor(long double xj);            // "(x-1)", "(x+2)", "(x-0)"
PString denominatorFactor(long double xi, long double xj);  // "(0-1)", "(1+2)"
// The factors for j = 1 … n, j ≠ i, each followed by "*" while j < n (so
// the product for i = n ends with "*"); one piece per factor.  i is 0-based.
TextPieces productPieces(int n, int i, const std::vector<PString>& factors);

// The pieces of the page's lines (a page flows them over lines) and their labels:
//   "s1(x)="     (x-1)/(0-1)
//   "y1*s1(x)="  the expanded y_i·s_i(x)          (rpolPieces of toRPol(scaled))
//   "S1(0.5)="   -0.5/(-1)=-0.5/-1=0.5
//   "G(0.5)="    1*0.5 +3*0.5 =2
PString shapeLabel(int i);
TextPieces shapePieces(const DataSet& d, int i);
PString scaledLabel(int i);
PString evaluationLabel(const DataSet& d, int i);
TextPieces evaluationPieces(const DataSet& d, const Interpolation& p, int i);
PString sumLabel(const DataSet& d);
TextPieces sumPieces(const DataSet& d, const Interpolation& p);

}  // namespace zw::shape
