// The chart kernel without a window: significant-digit rounding, tick
// counts, the y-range rule, grid counts and default ranges against values
// worked out by hand; the two graph parameter records against hand-built
// bytes; and the painter on a recording canvas (labels, clipping, gaps).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "numeric/chart.h"
#include "numeric/chartpaint.h"
#include "platform/recording_canvas.h"
#include "support/files.h"
#include "support/real6.h"
#include "support/recordstore.h"
#include "tests/tempdir.h"

namespace zw::chart {
namespace {

TEST(ChartScaling, RoundsToSignificantDigits) {
  struct Case {
    long double x;
    int n;
    Round dir;
    long double expected;
  };
  const Case cases[] = {
      {3.2L, 1, Round::Up, 4},          {0.047L, 1, Round::Up, 0.05L},   {12, 1, Round::Up, 20},
      {1000, 1, Round::Up, 1000},       {0, 1, Round::Up, 0},            {0, 3, Round::Down, 0},
      {3.2L, 1, Round::Down, 3},        {-3.2L, 1, Round::Up, -3},       {-3.2L, 1, Round::Down, -4},
      {-3.2L, 1, Round::TowardZero, -3}, {3.27L, 2, Round::TowardZero, 3.2L}, {-3.27L, 2, Round::TowardZero, -3.2L},
      {99, 1, Round::Up, 100},          {0.3L, 1, Round::Up, 0.3L},      {0.7L, 1, Round::Down, 0.7L},
      {1.234e-30L, 2, Round::Up, 1.3e-30L}, {9.87e20L, 1, Round::Up, 1e21L}, {-9.87e20L, 2, Round::Down, -9.9e20L},
      {2.0000001L, 1, Round::Up, 3},    {123456, 3, Round::TowardZero, 123000}};
  for (const Case& c : cases) {
    const long double got = roundSignificant(c.x, c.n, c.dir);
    EXPECT_NEAR(static_cast<double>(got), static_cast<double>(c.expected), std::fabs(static_cast<double>(c.expected)) * 1e-12)
        << "x=" << static_cast<double>(c.x) << " n=" << c.n << " dir=" << static_cast<int>(c.dir);
  }
}

TEST(ChartScaling, LeadingDigitAndTickCounts) {
  const std::pair<long double, int> digits[] = {{0, 0}, {9.6L, 10}, {4, 4}, {0.047L, 5}, {-250, 3}, {1e-20L, 1}};
  for (const auto& [x, d] : digits) EXPECT_EQ(leadingDigit(x), d) << static_cast<double>(x);

  // Minimum 6: Y = 4 → 8 (step 0.5), Y = 2 → 8 (0.25), Y = 9 → 9; the digit
  // 1 of 10 doubles to 8; 0 counts as 1.
  const std::pair<long double, int> ticks6[] = {{4, 8}, {2, 8}, {9, 9}, {10, 8}, {0, 8}, {7, 7}, {3, 6}, {0.05L, 10}};
  for (const auto& [y, n] : ticks6) EXPECT_EQ(yTickCount(y, 6), n) << static_cast<double>(y);
  EXPECT_EQ(yTickCount(3, 4), 6);
  EXPECT_EQ(yTickCount(3, 10), 12);
  EXPECT_EQ(yTickCount(3, 0), 6);   // a minimum below 4 counts as 4
  EXPECT_EQ(yTickCount(3, 99), 12); // above 10 as 10

  EXPECT_EQ(xTickCount(4, 0, 6), 8);
  EXPECT_EQ(xTickCount(4, 5, 6), 5);
  EXPECT_EQ(xTickCount(4, 1, 6), 2);  // a fixed count is at least 2
  EXPECT_EQ(xTickCount(0, 0, 6), 8);  // an empty interval still has ticks
}

TEST(ChartScaling, TickLabelsOfARangeAcrossZero) {
  // The surface's RE range: centre 0.55 and half-width 1.65 as the record
  // stores them; the tick meant for zero reads "0", not their rounding.
  const long double centre = real6(0.55L), half = real6(1.65L);
  const long double from = centre - half, to = centre + half;
  ASSERT_NE(from + 2 * ((to - from) / 6), 0.0L);
  struct Case {
    long double from, to;
    int k, n;
    const char* label;
  };
  const Case cases[] = {
      {from, to, 2, 6, "0"},         {from, to, 0, 6, "-1.1"},    {from, to, 6, 6, "2.2"},
      {-3, 3, 3, 6, "0"},            {1e-12L, 1.000000000001L, 0, 4, "0"},  // below what the labels show
      {1e-12L, 3e-12L, 0, 2, "1E-12"},  // small, and no noise on its own scale
      {-1e-20L, 1e-20L, 1, 2, "0"},  {0, 1e-20L, 1, 2, "5E-21"},
  };
  for (const Case& c : cases) EXPECT_EQ(tickLabel(c.from, c.to, c.k, c.n).cp1252(), c.label) << c.label;
}

TEST(ChartScaling, YRangeRule) {
  struct Case {
    std::vector<long double> v;
    long double limit;
    long double min, max;
  };
  const Case cases[] = {
      {{0, 1, 3.2L}, 1e6L, 0, 4},            // all non-negative: 0 .. M
      {{-1, 0, 3}, 1e6L, -3, 3},             // any negative: symmetric
      {{-0.047L, -0.01L}, 1e6L, -0.05L, 0.05L},
      {{0, 0, 0}, 1e6L, 0, 1},               // no height: 0 .. 1
      {{5}, 1e6L, 0, 5},                     // one point
      // mean 2.5e8: max cut to 2.51e8, min raised to 2.49e8; M = 3e8.
      {{0, 0, 0, 1e9L}, 1e6L, 0, 3e8L},
      // limit 1000: mean 250, nothing beyond mean ± 1000.
      {{-1, 0, 1, 1000}, 1000, -1000, 1000},
      // limit 1000: mean 2500, max cut to 3500, min raised to 1500 → 0 .. 4000.
      {{0, 0, 0, 10000}, 1000, 0, 4000},
      // mean -2.5e30: both extremes cut to it (± 1e6 is lost in the digits) → 3e30.
      {{-7e30L, 2e30L}, 1e6L, -3e30L, 3e30L}};
  for (const Case& c : cases) {
    std::vector<real6> v(c.v.begin(), c.v.end());
    const YRange r = yRange(v.data(), nullptr, 0, static_cast<int>(v.size()) - 1, c.limit);
    EXPECT_NEAR(static_cast<double>(r.min), static_cast<double>(c.min), std::fabs(static_cast<double>(c.min)) * 1e-9);
    EXPECT_NEAR(static_cast<double>(r.max), static_cast<double>(c.max), std::fabs(static_cast<double>(c.max)) * 1e-9);
  }
  // Points not drawn do not count.
  std::vector<real6> v = {1, -100, 2};
  const std::uint8_t flags[] = {1, 0, 1};
  const YRange r = yRange(v.data(), flags, 0, 2, 1e6L);
  EXPECT_EQ(r.min, 0);
  EXPECT_EQ(r.max, 2);
  const std::uint8_t none[] = {0, 0, 0};
  EXPECT_EQ(yRange(v.data(), none, 0, 2, 1e6L).max, 1);
}

TEST(ChartScaling, GridCountsAndDefaultRanges) {
  const std::pair<long double, int> grids[] = {{2, 40}, {3, 60}, {9, 45}, {0.5L, 50}, {4.5L, 45}, {0, 64}, {1000, 40}, {7.9L, 79}};
  for (const auto& [len, n] : grids) EXPECT_EQ(gridCount(len, 40), n) << static_cast<double>(len);
  EXPECT_EQ(gridCount(2, 0), 40);  // an unusable request counts as 40

  struct RangeCase {
    std::vector<long double> zeros, extrema;
    long double start, end;
  };
  const RangeCase ranges[] = {
      {{-1, 1}, {0}, -2, 2},        // x² - 1
      {{4, 1}, {2.5L}, -0.5L, 5.5L},  // centre 2.5, d = 3
      {{}, {0}, -2, 2},             // x² + 1: the extremum alone, widened
      {{}, {}, -2, 2},              // no zeros at all
      // centre 0.2895, d = 0.333 → 0.33; ends -0.0405 → -0.04 and 0.6195 → 0.61
      {{0.123L, 0.456L}, {}, -0.04L, 0.61L}};
  for (const RangeCase& c : ranges) {
    const XRange r = defaultGraphRange(c.zeros, c.extrema);
    EXPECT_NEAR(static_cast<double>(r.start), static_cast<double>(c.start), 1e-12);
    EXPECT_NEAR(static_cast<double>(r.end), static_cast<double>(c.end), 1e-12);
  }
  const XRange v = viewRange(0.5L, 0.123L);  // half-width 0.12: 0.38 .. 0.62
  EXPECT_NEAR(static_cast<double>(v.start), 0.38, 1e-12);
  EXPECT_NEAR(static_cast<double>(v.end), 0.62, 1e-12);
  const XRange zero = viewRange(1, 0);
  EXPECT_LT(zero.start, zero.end);

  long double half = 0;
  // ±j: RE 0 .. 0, IM -1 .. 1: RE widened to 0 ± 2, half-width 1.
  Region g = defaultRegion({{0, 1}, {0, -1}}, half);
  EXPECT_EQ(half, 1);
  EXPECT_EQ(g.reMin, -2);
  EXPECT_EQ(g.reMax, 2);
  EXPECT_EQ(g.imMin, -1);
  EXPECT_EQ(g.imMax, 1);
  // 1, 3 + j: RE 1 .. 3 (span 2), IM 0 .. 1 → IM 0.5 ± 2.
  g = defaultRegion({{1, 0}, {3, 1}}, half);
  EXPECT_EQ(half, 1);
  EXPECT_EQ(g.reMin, 1);
  EXPECT_EQ(g.reMax, 3);
  EXPECT_EQ(g.imMin, -1.5L);
  EXPECT_EQ(g.imMax, 2.5L);
  g = defaultRegion({{2, 2}}, half);  // one point: a square round it
  EXPECT_EQ(half, 1);
  EXPECT_EQ(g.reMin, 1);
  EXPECT_EQ(g.imMax, 3);
}

TEST(ChartSampling, FunctionValuesAndGaps) {
  ValueChart c;
  // 1/x with a pole at 0 (x_k = -1 + 2k/4): the point at 0 is left out.
  sampleFunction(c, [](long double x) -> std::optional<long double> {
    if (x == 0) return std::nullopt;
    return 1 / x;
  }, -1, 1, 4, 1e6L);
  EXPECT_EQ(c.first, 0);
  EXPECT_EQ(c.last, 4);
  const auto pts = chartPoints(c);
  ASSERT_EQ(pts.size(), 1u);
  ASSERT_EQ(pts[0].points.size(), 4u);
  const double xs[] = {-1, -0.5, 0.5, 1};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_DOUBLE_EQ(static_cast<double>(pts[0].points[i].first), xs[i]);
    EXPECT_NEAR(static_cast<double>(pts[0].points[i].second), 1 / xs[i], 1e-11);
  }
  EXPECT_EQ(c.yMin, -2);
  EXPECT_EQ(c.yMax, 2);
  // NaN, infinity and values beyond the stored range are gaps too.
  sampleFunction(c, [](long double x) -> std::optional<long double> {
    if (x < 0) return std::numeric_limits<long double>::quiet_NaN();
    if (x == 0) return std::numeric_limits<long double>::infinity();
    return x > 0.6L ? 1e300L : x;
  }, -1, 1, 4, 1e6L);
  const auto only = chartPoints(c);
  ASSERT_EQ(only[0].points.size(), 1u);
  EXPECT_DOUBLE_EQ(static_cast<double>(only[0].points[0].first), 0.5);
}

// --- records -------------------------------------------------------------------

class ChartRecords : public testing::TempDirTest {};

TEST_F(ChartRecords, GraphSettingsLayout) {
  std::string bytes(265, '\0');
  bytes[0] = 3;                     // X-Nr
  bytes[6] = 7;                     // MarkSize
  bytes[7] = static_cast<char>(0xC7);  // Endwert 199, low byte first
  bytes[8] = 0;
  bytes[9] = 3;                     // name "abc"
  bytes[10] = 'a';
  bytes[11] = 'b';
  bytes[12] = 'c';
  bytes[30] = 2;                    // second name "Zä" (Windows-1252)
  bytes[31] = 'Z';
  bytes[32] = static_cast<char>(0xE4);
  bytes[209] = 2;                   // Mintickzahl below 4: read as 6
  bytes[210] = 5;                   // gramark1
  bytes[221] = 9;                   // Y-Nr2
  bytes[230] = 12;                  // gracol1
  bytes[239] = 4;                   // gracol10
  bytes[250] = 2;                   // curves
  bytes[251] = 3;                   // Linienbreite
  bytes[253] = 1;                   // Rahmen
  bytes[257] = 1;                   // 2. y-Skalierung
  bytes[264] = 1;                   // Raster
  bytes[240] = 0x5A;                // not a named field: carried unchanged
  spit("grafpar.dat", bytes + std::string(265, '\x01'));

  RecordStore<GraphSettings> store("grafpar.dat");
  ASSERT_EQ(store.count(), 2);
  GraphSettings s;
  ASSERT_TRUE(store.read(0, s));
  EXPECT_EQ(s.xVariable(), 3);
  EXPECT_EQ(s.markSize(), 7);
  EXPECT_EQ(s.intervals(), 199);
  EXPECT_EQ(s.name().utf8(), "abc");
  EXPECT_EQ(s.secondName().utf8(), "Zä");
  EXPECT_EQ(s.minTicks(), 6);
  EXPECT_EQ(s.marker(1), 5);
  EXPECT_EQ(s.yVariable(2), 9);
  EXPECT_EQ(s.colour(1), 12);
  EXPECT_EQ(s.colour(10), 4);
  EXPECT_EQ(s.curveCount(), 2);
  EXPECT_EQ(s.lineWidth(), 3);
  EXPECT_TRUE(s.frame());
  EXPECT_FALSE(s.sameYScale());
  EXPECT_TRUE(s.secondYScale());
  EXPECT_TRUE(s.grid());

  // Written back: the same bytes but the normalised tick count.
  ASSERT_TRUE(store.write(1, s));
  std::string expected = bytes;
  expected[209] = 6;
  EXPECT_EQ(slurp("grafpar.dat").substr(265), expected);

  // The function graph's settings: x 1, y 2, one curve of colour 12, 199 intervals.
  s.setFunctionGraph(199);
  EXPECT_EQ(s.bytes[0], 1);
  EXPECT_EQ(s.bytes[220], 2);
  EXPECT_EQ(s.bytes[230], 12);
  EXPECT_EQ(s.bytes[250], 1);
  EXPECT_EQ(s.bytes[7], 0xC7);
  EXPECT_EQ(s.bytes[240], 0x5A);
}

TEST_F(ChartRecords, Graph3dLayout) {
  // real6: exponent byte (bias 129), four low fraction bytes, sign and high bits.
  const std::string minus2 = std::string("\x82\0\0\0\0\x80", 6), one = std::string("\x81\0\0\0\0\0", 6),
                    half = std::string("\x80\0\0\0\0\0", 6), three = std::string("\x82\0\0\0\0\x40", 6);
  std::string bytes(288, '\0');
  bytes[0] = 40;
  bytes[1] = 40;
  bytes.replace(4, 6, minus2);
  bytes.replace(10, 6, one);
  bytes.replace(16, 6, half);
  bytes.replace(22, 6, three);
  bytes[29] = 20;
  bytes[31] = 9;
  bytes.replace(35, 6, half);
  bytes.replace(41, 6, minus2);
  bytes.replace(47, 6, three);
  Graph3dParams p;
  ASSERT_EQ(bytes.size(), p.bytes.size());
  std::copy(bytes.begin(), bytes.end(), p.bytes.begin());
  EXPECT_EQ(p.reMin(), -2);
  EXPECT_EQ(p.reMax(), 1);
  EXPECT_EQ(p.imMin(), 0.5L);
  EXPECT_EQ(p.imMax(), 3);
  EXPECT_EQ(p.requestedGrid(), 20);
  EXPECT_EQ(p.colour(), 9);
  EXPECT_EQ(p.rePos(), 0.5L);
  EXPECT_EQ(p.imPos(), -2);
  EXPECT_EQ(p.halfWidth(), 3);

  Graph3dParams q;
  q.setGrid(40);
  q.bytes[29] = 20;
  q.bytes[31] = 9;
  q.setRegion(-2, 1, 0.5L, 3);
  q.setView(0.5L, -2, 3);
  EXPECT_EQ(std::string(q.bytes.begin(), q.bytes.end()), bytes);

  const Graph3dParams d = defaultGraph3dParams();
  EXPECT_EQ(d.gridRe(), 40);
  EXPECT_EQ(d.reMin(), 0);
  EXPECT_EQ(d.reMax(), 1);
  EXPECT_EQ(d.imMax(), 1);
  EXPECT_EQ(d.bytes[28], 40);
  EXPECT_EQ(d.bytes[30], 1);
  EXPECT_EQ(d.colour(), 12);
}

// --- the painter ---------------------------------------------------------------------

std::vector<std::string> texts(const platform::RecordingCanvas& c) {
  std::vector<std::string> t;
  for (const auto& op : c.ops())
    if (const auto* o = std::get_if<platform::TextOp>(&op)) t.push_back(o->text);
  return t;
}

bool has(const std::vector<std::string>& v, const std::string& s) {
  return std::find(v.begin(), v.end(), s) != v.end();
}

TEST(ChartPainter, LabelsEveryEvenTickOfTheYRule) {
  // Values up to 3.2: y max 4, 8 ticks of 0.5, labels at 1, 2, 3, 4.
  ValueChart c;
  sampleFunction(c, [](long double x) -> std::optional<long double> { return x; }, 0, 3.2L, 199, 1e6L);
  c.title = "Titel";
  platform::RecordingCanvas canvas;
  canvas.setFont({"Arial", 10});
  paintValueChart(canvas, {0, 0, 800, 600}, 26, c, defaultGraphSettings(), ChartLook{});
  const auto t = texts(canvas);
  for (const char* label : {"1", "2", "3", "4", "Titel", "x", "y"}) EXPECT_TRUE(has(t, label)) << label;
  for (const char* label : {"0.5", "1.5", "2.5", "3.5", "4.5"}) EXPECT_FALSE(has(t, label)) << label;
}

TEST(ChartPainter, CurvesStayInsideThePlotAndBreakAtGaps) {
  ValueChart c;
  // A pole at 0.5: a jump from far above to far below, and a gap.
  sampleFunction(c, [](long double x) -> std::optional<long double> {
    if (std::fabs(x - 0.5L) < 1e-9L) return std::nullopt;
    return 1 / (x - 0.5L);
  }, 0, 1, 20, 1000);
  c.yMin = -4;
  c.yMax = 4;  // most values lie beyond the range
  platform::RecordingCanvas canvas;
  canvas.setFont({"Arial", 10});
  paintValueChart(canvas, {0, 0, 800, 600}, 26, c, defaultGraphSettings(), ChartLook{});
  // The plot: 5 + 120 .. 800 - 5 - 60 wide; 26 + 5 + 30 .. 600 - 15 - 100 high.
  int polylines = 0;
  bool antialiased = false;
  for (const auto& op : canvas.ops()) {
    if (const auto* a = std::get_if<platform::AntialiasOp>(&op)) antialiased |= a->on;
    const auto* p = std::get_if<platform::PolyOp>(&op);
    if (!p || p->closed) continue;
    ++polylines;
    for (const auto& pt : p->pts) {
      EXPECT_GE(pt.x, 125);
      EXPECT_LE(pt.x, 735);
      EXPECT_GE(pt.y, 61);
      EXPECT_LE(pt.y, 485);
    }
    // No stroke crosses from the top edge to the bottom edge.
    for (std::size_t i = 1; i < p->pts.size(); ++i) EXPECT_LT(std::abs(p->pts[i].y - p->pts[i - 1].y), 400);
  }
  EXPECT_TRUE(antialiased);
  EXPECT_EQ(polylines, 2);  // left and right of the pole
}

TEST(ChartPainter, BadInputDrawsNoGarbage) {
  ValueChart c;
  c.xStart = c.xEnd = 3;  // an empty x interval
  c.yMin = c.yMax = 0;    // a range of no height
  c.first = 5;
  c.last = 500;           // beyond the arrays
  c.curves = 99;
  c.flags1.fill(1);
  platform::RecordingCanvas canvas;
  canvas.setFont({"Arial", 10});
  paintValueChart(canvas, {0, 0, 800, 600}, 26, c, defaultGraphSettings(), ChartLook{});
  EXPECT_TRUE(has(texts(canvas), "xzeichnelinear Fehler ftick - ltick"));
  // Too small a window: the title only.
  platform::RecordingCanvas tiny;
  tiny.setFont({"Arial", 10});
  c.title = "T";
  paintValueChart(tiny, {0, 0, 120, 90}, 26, c, defaultGraphSettings(), ChartLook{});
  EXPECT_EQ(texts(tiny), std::vector<std::string>{"T"});
}

TEST(ChartPainter, SurfaceAxesLabelTheirEndsAndRoundValuesWithoutOverlap) {
  // A region across zero, one far from it, a tiny and a huge one, each in a
  // full-size and a half-size window: every label the axes carry is an
  // axis end or a round value, the ends are there, and no text touches
  // another.
  struct Case {
    long double reCentre, imCentre, halfWidth;
    std::vector<std::string> reLabels;  // the RE axis's labels, left to right
  };
  const Case cases[] = {
      // Steps of 1 over 3.3; the tick at -1 is too close to the end -1.1 for a label.
      {0.55L, 0.38L, 1.65L, {"-1.1", "0", "1", "2", "2.2"}},
      {-300, 40, 25, {"-325", "-320", "-310", "-300", "-290", "-280", "-275"}},
      {0, 0, 1e-4L, {"-1E-4", "-5E-5", "0", "5E-5", "1E-4"}},
      {5e5L, 0, 2e5L, {"300000", "400000", "500000", "600000", "700000"}},
  };
  for (const Case& k : cases)
    for (const platform::Rect frame : {platform::Rect{0, 26, 800, 560}, platform::Rect{0, 26, 400, 260}}) {
      Surface s;
      ASSERT_TRUE(computeSurface(s, [](std::complex<long double> z) { return z * z * z - 1.0L; }, k.reCentre,
                                 k.imCentre, k.halfWidth, 40));
      platform::RecordingCanvas canvas;
      canvas.setFont({"Arial", 10});
      paintSurface(canvas, frame, s, ChartLook{}, 12);
      std::vector<platform::TextOp> labels;
      for (const auto& op : canvas.ops())
        if (const auto* t = std::get_if<platform::TextOp>(&op)) labels.push_back(*t);
      const std::string where = std::to_string(static_cast<double>(k.reCentre)) + " in " + std::to_string(frame.right);
      for (std::size_t i = 0; i < labels.size(); ++i)
        for (std::size_t j = i + 1; j < labels.size(); ++j) {
          const platform::Size a = canvas.textExtent(labels[i].text), b = canvas.textExtent(labels[j].text);
          const bool apart = labels[i].x + a.width <= labels[j].x || labels[j].x + b.width <= labels[i].x ||
                             labels[i].y + a.height <= labels[j].y || labels[j].y + b.height <= labels[i].y;
          EXPECT_TRUE(apart) << where << ": \"" << labels[i].text << "\" and \"" << labels[j].text << "\"";
        }
      // The RE labels are the lowest row of numbers.
      int row = 0;
      for (const auto& t : labels) row = std::max(row, t.y * (t.text != "Grafik"));
      std::vector<std::string> re;
      for (const auto& t : labels)
        if (t.y == row && t.text != "RE") re.push_back(t.text);
      if (frame.right == 800) {
        EXPECT_EQ(re, k.reLabels) << where;
      } else {
        ASSERT_GE(re.size(), 2u) << where;
        EXPECT_EQ(re.front(), k.reLabels.front()) << where;
        EXPECT_EQ(re.back(), k.reLabels.back()) << where;
        for (const auto& label : re) EXPECT_TRUE(has(k.reLabels, label)) << where << ": " << label;
      }
    }
}

TEST(ChartPainter, SurfaceFixedTickCountDividesRe) {
  // A fixed x tick count (from the settings) divides RE evenly: eight steps
  // of 0.5 where the automatic rule takes steps of 1 (IM keeps those).
  Surface s;
  ASSERT_TRUE(computeSurface(s, [](std::complex<long double> z) { return z; }, 0, 0, 2, 40));
  ChartLook look;
  look.fixedXTicks = 8;
  platform::RecordingCanvas canvas;
  canvas.setFont({"Arial", 10});
  paintSurface(canvas, {0, 26, 800, 560}, s, look, 12);
  const auto t = texts(canvas);
  for (const char* label : {"-2", "-1.5", "-0.5", "0", "0.5", "1.5", "2"}) EXPECT_TRUE(has(t, label)) << label;
  look.fixedXTicks = 0;
  platform::RecordingCanvas automatic;
  automatic.setFont({"Arial", 10});
  paintSurface(automatic, {0, 26, 800, 560}, s, look, 12);
  EXPECT_FALSE(has(texts(automatic), "-1.5"));
}

TEST(ChartPainter, SurfaceGridAndAxes) {
  Surface s;
  ASSERT_TRUE(computeSurface(s, [](std::complex<long double> z) { return z * z + 1.0L; }, 0, 0, 1, 40));
  EXPECT_EQ(s.n, 40);
  EXPECT_EQ(s.zMin, 0);                 // the zeros ±j lie on the grid
  EXPECT_EQ(s.zMax, 3);                 // |(1 + j)² + 1| = √5 → 3
  EXPECT_NEAR(static_cast<double>(s.at(40, 40)), std::sqrt(5.0), 1e-9);
  EXPECT_NEAR(static_cast<double>(s.at(20, 20)), 1.0, 1e-9);
  const auto lines = surfaceLines(s);
  ASSERT_EQ(lines.size(), 82u);
  platform::RecordingCanvas canvas;
  canvas.setFont({"Arial", 10});
  paintSurface(canvas, {0, 26, 800, 560}, s, ChartLook{}, 12);
  // One filled strip between each two grid rows, back to front; each strip
  // has the 41 points of both its rows.
  int strips = 0;
  for (const auto& op : canvas.ops())
    if (const auto* p = std::get_if<platform::PolyOp>(&op); p && p->closed) {
      ++strips;
      EXPECT_EQ(p->pts.size(), 82u);
    }
  EXPECT_EQ(strips, 40);
  const auto t = texts(canvas);
  for (const char* label : {"RE", "IM", "|F|", "Grafik"}) EXPECT_TRUE(has(t, label)) << label;
  // A function that cannot be computed leaves the surface as it was.
  EXPECT_FALSE(computeSurface(s, [](std::complex<long double>) {
    return std::complex<long double>(std::numeric_limits<long double>::infinity(), 0);
  }, 0, 0, 1, 40));
  EXPECT_EQ(s.zMax, 3);
  EXPECT_FALSE(computeSurface(s, [](std::complex<long double> z) { return z; }, 0, 0, 0, 40));
}

}  // namespace
}  // namespace zw::chart

namespace zw::chart {
namespace {

// A locus as an X-Y chart: curve 1 the x, curve 2 the y coordinates.
ValueChart circleChart(int points) {
  ValueChart c;
  c.xy = true;
  c.curves = 2;
  c.first = 0;
  c.last = points - 1;
  c.xStart = -1;
  c.xEnd = 1;
  c.yMin = -1;
  c.yMax = 1;
  c.flags1.fill(1);
  c.flags2.fill(1);
  for (int i = 0; i < points; ++i) {
    const long double t = 2 * 3.14159265358979323846L * i / (points - 1);
    c.values[0][static_cast<std::size_t>(i)] = std::cos(t);
    c.values[1][static_cast<std::size_t>(i)] = std::abs(std::sin(t)) < 1e-12L ? 0.0L : std::sin(t);
  }
  return c;
}

TEST(ChartXY, PointsAreThePairsOfCurveOneAndTheOthers) {
  const ValueChart c = circleChart(9);
  const auto pts = chartPoints(c);
  ASSERT_EQ(pts.size(), 1u);  // curve 2 only: curve 1 holds the x values
  EXPECT_EQ(pts[0].curve, 2);
  ASSERT_EQ(pts[0].points.size(), 9u);
  for (std::size_t i = 0; i < 9; ++i) {
    const double t = 2 * M_PI * static_cast<double>(i) / 8;
    EXPECT_NEAR(static_cast<double>(pts[0].points[i].first), std::cos(t), 1e-11);
    EXPECT_NEAR(static_cast<double>(pts[0].points[i].second), std::sin(t), 1e-11);
  }
}

TEST(ChartXY, MarkersWithAndWithoutLines) {
  struct Case {
    int marker;
    int polylines, ellipses;
  };
  // 9 points of a circle; y is 0 at t = 0, π and 2π.  Marker 2: lines and a
  // circle at each point; 7 (= 2 without lines): circles where y is not 0;
  // 0: lines only.
  const Case cases[] = {{2, 1, 9}, {7, 0, 6}, {0, 1, 0}};
  for (const Case& k : cases) {
    GraphSettings s = defaultGraphSettings();
    s.bytes[250] = 2;
    s.bytes[211] = static_cast<std::uint8_t>(k.marker);
    platform::RecordingCanvas canvas;
    canvas.setFont({"Arial", 10});
    paintValueChart(canvas, {0, 0, 800, 600}, 26, circleChart(9), s, ChartLook{});
    int polylines = 0, ellipses = 0;
    for (const auto& op : canvas.ops()) {
      if (const auto* p = std::get_if<platform::PolyOp>(&op); p && !p->closed && p->pts.size() > 2) ++polylines;
      if (std::holds_alternative<platform::EllipseOp>(op)) ++ellipses;
    }
    EXPECT_EQ(polylines, k.polylines) << k.marker;
    EXPECT_EQ(ellipses, k.ellipses) << k.marker;
  }
}

}  // namespace
}  // namespace zw::chart
