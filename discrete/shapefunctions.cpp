/*
 * Reads support points and x0 from a matrix record, builds the Lagrange shape functions of those
 * points, and produces the text pieces that narrate them. interpolate first refuses any data set
 * with two equal x values. For each point it then expands Π(x − x_j) one factor at a time into a
 * coefficient list, scales that list by y_i over Π(x_i − x_j), and adds it into G. The same loop
 * keeps every difference and product, so evaluationPieces and sumPieces can print the computation
 * at x0 exactly as it was done. The record helpers size themselves through pointCount, so x0
 * always sits right after the current row count.
 */
#include "discrete/shapefunctions.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "support/numtext.h"

namespace zw::shape {

namespace {

// Tolerance relative to the summed absolute contributions to one power: a coefficient no larger
// than 64 rounding units of that sum is treated as cancelled and set to 0.
constexpr long double kCancellation = 64 * std::numeric_limits<long double>::epsilon();

// A damaged row byte never gives fewer than 2 or more than 20 points: 0 reads as 2 and 255 reads
// as 20.
int pointCount(const MatrixRecord& r) { return std::clamp<int>(r.zei, kMinPoints, kMaxPoints); }

// Row n + 1, column 1: inside the matrix up to n = 19, in the carried bytes
// right after it for n = 20.
long double readX0(const MatrixRecord& r, int n) {
  // rmat is 0-based, so index n is row n + 1 of the table.
  if (n < kMaxMatrixDim) return r.rmat[static_cast<std::size_t>(n)][0];
  return real6::unpack(r.carried.data());
}

// "-" before a value ≥ 0; a negative value gives "+" and its magnitude.
PString signedValue(long double v) { return v < 0 ? "+" + realToStr(-v) : "-" + realToStr(v); }

// The numeric differences are joined with "*" just like the factor texts, so a line of numbers
// matches its line of factors piece for piece.
TextPieces valuePieces(int n, int i, const std::vector<long double>& values) {
  std::vector<PString> texts;
  for (long double v : values) texts.push_back(realToStr(v));
  return productPieces(n, i, texts);
}

}  // namespace

// Only columns 0 and 1 of the first n rows are read; any other cells of the record are ignored.
DataSet dataSetOf(const MatrixRecord& r) {
  const int n = pointCount(r);
  DataSet d;
  for (int i = 0; i < n; ++i) {
    const auto& row = r.rmat[static_cast<std::size_t>(i)];
    d.points.push_back({row[0], row[1]});
  }
  d.x0 = readX0(r, n);
  return d;
}

// Out-of-range counts are clamped, so 25 stores 20 and 0 stores 2. Call this before setX0, because
// the place of x0 depends on the stored row count.
void setSize(MatrixRecord& r, int n) {
  r.spa = 2;
  r.zei = static_cast<std::uint8_t>(std::clamp(n, kMinPoints, kMaxPoints));
}

// Writes where dataSetOf reads, so both must see the same row count: if the size changes
// afterwards, x0 stays in the old row.
void setX0(MatrixRecord& r, long double x0) {
  const int n = pointCount(r);
  if (n < kMaxMatrixDim) r.rmat[static_cast<std::size_t>(n)][0] = x0;
  else real6(x0).toBytes(r.carried.data());
}

// The size is set through setSize, so the record reads as two points.
MatrixRecord newDataSet() {
  MatrixRecord r;
  setSize(r, 2);
  return r;
}

// Only rows 0 … n−1 take part, so the x0 row after them stays in place; swapping whole rows keeps
// every y with its x.
void sortByX(MatrixRecord& r) {
  const int n = pointCount(r);
  for (int i = 0; i < n - 1; ++i) {
    int smallest = i;
    for (int j = i + 1; j < n; ++j)
      if (r.rmat[static_cast<std::size_t>(j)][0] < r.rmat[static_cast<std::size_t>(smallest)][0]) smallest = j;
    if (smallest != i) std::swap(r.rmat[static_cast<std::size_t>(i)], r.rmat[static_cast<std::size_t>(smallest)]);
  }
}

// The comparison is exact, so x values that differ only in the last bit count as distinct. Pairs
// are tried by i first, so (0, 2) is reported before (1, 2).
std::optional<std::pair<int, int>> coincidingPair(const DataSet& d) {
  const int n = static_cast<int>(d.points.size());
  for (int i = 0; i < n; ++i)
    for (int j = i + 1; j < n; ++j)
      if (d.points[static_cast<std::size_t>(i)].x == d.points[static_cast<std::size_t>(j)].x)
        return std::make_pair(i, j);
  return std::nullopt;
}

// Runs from the highest power down. For c = {1, 0, 2} at x = 3, v goes to 2, then 2·3 + 0 = 6,
// then 6·3 + 1 = 19. An empty list gives 0.
long double polynomialValue(const std::vector<long double>& c, long double x) {
  long double v = 0;
  for (auto it = c.rbegin(); it != c.rend(); ++it) v = v * x + *it;
  return v;
}

// Example with x = {0, 1}, y = {1, 3} and i = 0: the product {1} times (x − 1) becomes {−1, 1},
// the denominator is 0 − 1 = −1, and scaling by 1/−1 gives {1, −1}, which is 1 − x.
std::optional<Interpolation> interpolate(const DataSet& d) {
  if (coincidingPair(d)) return std::nullopt;
  const int n = static_cast<int>(d.points.size());
  Interpolation p;
  // n points give at most degree n − 1, hence n coefficients; with no points the list still holds
  // a single 0.
  p.g.assign(static_cast<std::size_t>(std::max(n, 1)), 0);
  std::vector<long double> magnitude(p.g.size(), 0);  // Σ |contributions| per power
  for (int i = 0; i < n; ++i) {
    const Point& pi = d.points[static_cast<std::size_t>(i)];
    ShapeFunction s;
    std::vector<long double> product{1};  // Π (x − x_j), index = power
    for (int j = 0; j < n; ++j) {
      if (j == i) continue;
      const long double xj = d.points[static_cast<std::size_t>(j)].x;
      s.atX0.push_back(d.x0 - xj);
      s.atNode.push_back(pi.x - xj);
      s.numerator *= d.x0 - xj;
      s.denominator *= pi.x - xj;
      std::vector<long double> next(product.size() + 1, 0);
      for (std::size_t k = 0; k < product.size(); ++k) {
        // Multiplying by (x − x_j): each coefficient moves up one power, and −x_j times it stays
        // at its own power.
        next[k + 1] += product[k];
        next[k] -= xj * product[k];
      }
      product = std::move(next);
    }
    // Every factor of the denominator is non-zero here, because coinciding x values were refused
    // above.
    s.value = s.numerator / s.denominator;
    // y_i / denominator is applied once to the whole expanded numerator, which yields the
    // coefficients of y_i·s_i(x) directly.
    const long double scale = pi.y / s.denominator;
    for (long double& c : product) c *= scale;
    s.scaled = product;
    for (std::size_t k = 0; k < product.size(); ++k) {
      p.g[k] += product[k];
      magnitude[k] += std::fabs(product[k]);
    }
    // G(x0) is summed from the narrated values rather than by evaluating g, so it matches the
    // "G(x0)=" line exactly.
    p.g0 += pi.y * s.value;
    p.s.push_back(std::move(s));
  }
  // A coefficient that cancels to within the rounding of its terms is 0
  // (x^2 - 1 through three points, not x^2 - 5E-20*x - 1).
  for (std::size_t k = 0; k < p.g.size(); ++k)
    if (std::fabs(p.g[k]) <= kCancellation * magnitude[k]) p.g[k] = 0;
  return p;
}

// Coefficients past kMaxPolyDegree are dropped, and trailing zeros lower grad: {−1, 0, 1, 0} gets
// grad 2 when the degree limit allows 3. An empty or all-zero list gets grad 0.
RPol toRPol(const std::vector<long double>& c) {
  RPol r;
  const int top = std::min(static_cast<int>(c.size()) - 1, kMaxPolyDegree);
  for (int k = 0; k <= top; ++k) r.a[static_cast<std::size_t>(k)] = c[static_cast<std::size_t>(k)];
  int grad = std::max(top, 0);
  while (grad > 0 && r.a[static_cast<std::size_t>(grad)].isZero()) --grad;
  r.grad = static_cast<std::uint16_t>(grad);
  return r;
}

PString numeratorFactor(long double xj) { return "(x" + signedValue(xj) + ")"; }

PString denominatorFactor(long double xi, long double xj) { return "(" + realToStr(xi) + signedValue(xj) + ")"; }

// next walks the factor list separately from j, because that list has no entry for i; if the list
// runs short, the loop ends early.
TextPieces productPieces(int n, int i, const std::vector<PString>& factors) {
  TextPieces pieces;
  std::size_t next = 0;
  for (int j = 0; j < n && next < factors.size(); ++j) {
    if (j == i) continue;
    pieces.push_back(factors[next++]);
    if (j < n - 1) pieces.back() += "*";
  }
  return pieces;
}

PString shapeLabel(int i) { return "s" + intToStr(i + 1) + "(x)="; }
PString scaledLabel(int i) { return "y" + intToStr(i + 1) + "*s" + intToStr(i + 1) + "(x)="; }

TextPieces shapePieces(const DataSet& d, int i) {
  const int n = static_cast<int>(d.points.size());
  const long double xi = d.points[static_cast<std::size_t>(i)].x;
  std::vector<PString> num, den;
  for (int j = 0; j < n; ++j) {
    if (j == i) continue;
    num.push_back(numeratorFactor(d.points[static_cast<std::size_t>(j)].x));
    den.push_back(denominatorFactor(xi, d.points[static_cast<std::size_t>(j)].x));
  }
  TextPieces pieces = productPieces(n, i, num);
  pieces.push_back("/");
  for (PString& p : productPieces(n, i, den)) pieces.push_back(std::move(p));
  return pieces;
}

PString evaluationLabel(const DataSet& d, int i) { return "S" + intToStr(i + 1) + "(" + realToStr(d.x0) + ")="; }

TextPieces evaluationPieces(const DataSet& d, const Interpolation& p, int i) {
  const int n = static_cast<int>(d.points.size());
  const ShapeFunction& s = p.s[static_cast<std::size_t>(i)];
  TextPieces pieces = valuePieces(n, i, s.atX0);
  pieces.push_back("/(");
  for (PString& t : valuePieces(n, i, s.atNode)) pieces.push_back(std::move(t));
  // For the header's example (x0 = 0.5, x = {0, 1}, i = 0), the numerator is −0.5, the denominator
  // is −1 and the value is 0.5.
  pieces.push_back(")=" + realToStr(s.numerator) + "/" + realToStr(s.denominator));
  pieces.push_back("=" + realToStr(s.value));
  return pieces;
}

PString sumLabel(const DataSet& d) { return "G(" + realToStr(d.x0) + ")="; }

TextPieces sumPieces(const DataSet& d, const Interpolation& p) {
  const int n = static_cast<int>(d.points.size());
  TextPieces pieces;
  for (int i = 0; i < n; ++i) {
    PString t = realToStr(d.points[static_cast<std::size_t>(i)].y) + "*" +
                realToStr(p.s[static_cast<std::size_t>(i)].value) + " ";
    // The next term's sign: its own minus, else "+" (also before a 0).
    if (i + 1 < n && d.points[static_cast<std::size_t>(i + 1)].y >= 0) t += "+";
    pieces.push_back(t);
  }
  pieces.push_back("=" + realToStr(p.g0));
  return pieces;
}

}  // namespace zw::shape
