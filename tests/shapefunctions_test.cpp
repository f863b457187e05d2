/*
 * Tests the Lagrange shape functions: interpolate takes a DataSet of points and an x0 and returns
 * per-node shape functions s, each with its value at x0 and its coefficients scaled by y_i, the
 * polynomial g as coefficients by ascending power, and g0, its value at x0. An independent Newton
 * evaluation checks g. Further tests cover the text pieces that narrate each step, the rejection
 * of repeated x values, and how points and x0 are stored in a MatrixRecord.
 */
#include "discrete/shapefunctions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <vector>

namespace zw::shape {
namespace {

DataSet dataSet(std::vector<Point> points, long double x0 = 0) { return DataSet{std::move(points), x0}; }

// G(x) by Newton's divided differences: a second route to the same polynomial.
long double newtonValue(const std::vector<Point>& p, long double x) {
  // Builds the divided differences in place. Pass k runs i downward so that c[i-1] still holds
  // order k-1. Because k is at least 1, the size_t index stops at k and never wraps. For
  // (0,1),(1,3): c = {1, 3} becomes {1, 2}.
  const std::size_t n = p.size();
  std::vector<long double> c(n);
  for (std::size_t i = 0; i < n; ++i) c[i] = p[i].y;
  for (std::size_t k = 1; k < n; ++k)
    for (std::size_t i = n - 1; i >= k; --i) c[i] = (c[i] - c[i - 1]) / (p[i].x - p[i - k].x);
  long double v = c[n - 1];
  // Horner nesting from the highest difference downward, with i running from n-2 to 0. For the
  // example above: v = 2·(x-0) + 1.
  for (std::size_t i = n - 1; i-- > 0;) v = v * (x - p[i].x) + c[i];
  return v;
}

// Two to six points, with zero y values, fractional x values and one unsorted set, because
// interpolation must not depend on the order of the points.
const std::vector<std::vector<Point>> kSets = {
    {{0, 1}, {1, 3}},
    {{-2, 4}, {0, 0}, {3, 9}},
    {{1, 2}, {2, -1}, {4, 0.5L}, {7, 3}},
    {{-3, 1}, {-1.5L, -2}, {0.25L, 7}, {2, 0}, {5, -4}, {6.5L, 1}},
    {{10, 100}, {-5, 3}, {0, -7}, {2.5L, 1}},  // unsorted
};

TEST(ShapeFunctions, EachIsOneAtItsOwnNodeAndZeroAtTheOthers) {
  for (const auto& points : kSets) {
    const std::size_t n = points.size();
    for (std::size_t k = 0; k < n; ++k) {
      // Evaluated step by step at x0 = x_k …
      const auto p = interpolate(dataSet(points, points[k].x));
      ASSERT_TRUE(p);
      for (std::size_t i = 0; i < n; ++i) {
        EXPECT_NEAR(p->s[i].value, i == k ? 1.0L : 0.0L, 1e-15) << "s" << i + 1 << " at x" << k + 1;
        // … and as the expanded polynomial y_i·s_i divided by y_i.
        if (points[i].y != 0) {
          // The scaled coefficients are y_i·s_i, so dividing by y_i gives s_i; rows where y_i is
          // zero are skipped. The expanded form gets a looser tolerance than the stepwise value.
          EXPECT_NEAR(polynomialValue(p->s[i].scaled, points[k].x) / points[i].y, i == k ? 1.0L : 0.0L, 1e-12)
              << "expanded s" << i + 1 << " at x" << k + 1;
        }
      }
    }
  }
}

// g has exactly n coefficients, and the x values in the inner loop include points outside every
// set, so g0 is checked as extrapolation too.
TEST(ShapeFunctions, InterpolatingPolynomialPassesThroughEveryPointAndMatchesNewton) {
  for (const auto& points : kSets) {
    const auto p = interpolate(dataSet(points));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->g.size(), points.size());  // degree n − 1 at most
    for (const Point& q : points) EXPECT_NEAR(polynomialValue(p->g, q.x), q.y, 1e-11);
    for (long double x : {-4.0L, -0.3L, 0.7L, 3.3L, 8.0L}) {
      const auto at = interpolate(dataSet(points, x));
      EXPECT_NEAR(polynomialValue(p->g, x), newtonValue(points, x), 1e-9) << static_cast<double>(x);
      EXPECT_NEAR(at->g0, newtonValue(points, x), 1e-9) << static_cast<double>(x);  // extrapolation too
    }
  }
}

// x² − 1 gives g = {-1, 0, 1}. The linear term is compared with EXPECT_EQ, so the cancelling sum
// must come out as an exact zero.
TEST(ShapeFunctions, CoefficientsThatCancelAreZero) {
  // y = x^2 - 1 at -2, 1, 4: the x terms of the three shape functions cancel.
  const auto p = interpolate(dataSet({{-2, 3}, {1, 0}, {4, 15}}));
  ASSERT_TRUE(p);
  EXPECT_EQ(p->g[1], 0);
  EXPECT_NEAR(p->g[0], -1, 1e-18);
  EXPECT_NEAR(p->g[2], 1, 1e-18);
}

// The line through (0,1) and (1,3) is 1 + 2x. At 0.5, S1 = (0.5-1)/(0-1) = 0.5, S2 = 0.5 and G =
// 1·0.5 + 3·0.5 = 2.
TEST(ShapeFunctions, TwoPointsGiveTheLineAndItsNarratedValue) {
  const DataSet d = dataSet({{0, 1}, {1, 3}}, 0.5L);
  const auto p = interpolate(d);
  ASSERT_TRUE(p);
  ASSERT_EQ(p->g.size(), 2u);
  EXPECT_NEAR(p->g[0], 1, 1e-18);
  EXPECT_NEAR(p->g[1], 2, 1e-18);
  EXPECT_EQ(joinPieces(shapePieces(d, 0)), PString("(x-1)/(0-1)"));
  EXPECT_EQ(joinPieces(shapePieces(d, 1)), PString("(x-0)*/(1-0)*"));  // the last one ends with "*"
  EXPECT_EQ(evaluationLabel(d, 0) + joinPieces(evaluationPieces(d, *p, 0)), PString("S1(0.5)=-0.5/(-1)=-0.5/-1=0.5"));
  EXPECT_EQ(sumLabel(d) + joinPieces(sumPieces(d, *p)), PString("G(0.5)=1*0.5 +3*0.5 =2"));
}

// A negative xj is written with a plus sign and its absolute value: for example, xj = -2 gives
// "(x+2)" and "(1+2)".
TEST(ShapeFunctions, FactorTextsReadAsTheyCompute) {
  const struct {
    long double xi, xj;
    const char *numerator, *denominator;
  } cases[] = {
      {0, 1, "(x-1)", "(0-1)"},  {1, 0, "(x-0)", "(1-0)"},      {1, -2, "(x+2)", "(1+2)"},
      {-3, 2.5L, "(x-2.5)", "(-3-2.5)"}, {4, -0.25L, "(x+0.25)", "(4+0.25)"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(numeratorFactor(c.xj), PString(c.numerator));
    EXPECT_EQ(denominatorFactor(c.xi, c.xj), PString(c.denominator));
  }
  // The next term's sign in the sum: a negative y brings its own.
  const DataSet d = dataSet({{0, 1}, {1, -3}, {2, 0}}, 3);
  const auto p = interpolate(d);
  ASSERT_TRUE(p);
  EXPECT_EQ(joinPieces(sumPieces(d, *p)), PString("1*1 -3*-3 +0*3 =10"));
}

// Factors are joined by "*", and a trailing "*" is added only when i is the last of the n points,
// here i = 2. The two-point case above shows the same pattern.
TEST(ShapeFunctions, ProductsJoinWithAStarAfterEveryFactorButTheNthPoint) {
  const std::vector<PString> f = {"a", "b", "c"};
  const struct {
    int i;
    const char* text;
  } cases[] = {{0, "a*b"}, {1, "a*b"}, {2, "a*b*"}};
  for (const auto& c : cases) {
    const std::vector<PString> factors(f.begin(), f.begin() + 2);
    EXPECT_EQ(joinPieces(productPieces(3, c.i, factors)), PString(c.text)) << c.i;
  }
}

TEST(ShapeFunctions, CoincidingXValuesHaveNoShapeFunctions) {
  EXPECT_FALSE(interpolate(dataSet({{0, 0}, {0, 0}})));  // the zeroed new data set
  // x = 3 occurs at zero-based positions 1 and 3, and that is the pair reported.
  const DataSet d = dataSet({{1, 2}, {3, 4}, {5, 6}, {3, 1}});
  const auto pair = coincidingPair(d);
  ASSERT_TRUE(pair);
  EXPECT_EQ(pair->first, 1);
  EXPECT_EQ(pair->second, 3);
  EXPECT_FALSE(interpolate(d));
  EXPECT_FALSE(coincidingPair(dataSet({{1, 2}, {3, 4}})));
}

// Each point is a table row, with x in column 0 and y in column 1, and x0 is in column 0 of the
// row after the last point. sortByX moves whole rows: x 10, 7, 4 with y 0, 1, 2 become x 4, 7, 10
// with y 2, 1, 0, while x0 keeps its place.
TEST(ShapeFunctionRecords, PointsAndX0LieInTheTableRows) {
  MatrixRecord r = newDataSet();
  EXPECT_EQ(r.spa, 2);
  EXPECT_EQ(r.zei, 2);
  setSize(r, 3);
  for (int i = 0; i < 3; ++i) {
    r.rmat[static_cast<std::size_t>(i)][0] = 10 - 3 * i;
    r.rmat[static_cast<std::size_t>(i)][1] = i;
  }
  setX0(r, 1.5L);
  EXPECT_EQ(static_cast<long double>(r.rmat[3][0]), 1.5L);
  sortByX(r);
  const DataSet d = dataSetOf(r);
  ASSERT_EQ(d.points.size(), 3u);
  const long double xs[] = {4, 7, 10}, ys[] = {2, 1, 0};  // whole rows moved
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(d.points[i].x, xs[i]);
    EXPECT_EQ(d.points[i].y, ys[i]);
  }
  EXPECT_EQ(d.x0, 1.5L);
}

TEST(ShapeFunctionRecords, TwentyPointsPutX0JustPastTheMatrix) {
  MatrixRecord r;
  setSize(r, 20);
  for (int i = 0; i < 20; ++i) r.rmat[static_cast<std::size_t>(i)][0] = i;
  setX0(r, -7.25L);
  // Row 21, column 1 of the 20-column matrix: byte 13 243 + 20·20·6 of the record.
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(&r);
  EXPECT_EQ(real6::unpack(bytes + 13243 + 20 * 20 * 6), -7.25L);
  const DataSet d = dataSetOf(r);
  EXPECT_EQ(d.points.size(), 20u);
  EXPECT_EQ(d.points[19].x, 19);
  EXPECT_EQ(d.x0, -7.25L);
}

// dataSetOf limits a damaged row count to 2 through 20, and setSize raises a size of 1 to 2.
TEST(ShapeFunctionRecords, DamagedCountsAreKeptToTwoThroughTwenty) {
  MatrixRecord r;
  r.zei = 0;
  EXPECT_EQ(dataSetOf(r).points.size(), 2u);
  r.zei = 200;
  EXPECT_EQ(dataSetOf(r).points.size(), 20u);
  setSize(r, 1);
  EXPECT_EQ(r.zei, 2);
}

}  // namespace
}  // namespace zw::shape
