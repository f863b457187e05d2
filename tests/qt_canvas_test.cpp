// The Qt canvas draws what a plain QPainter call draws: wide antialiased
// polylines (the chart curves, drawn piecewise for speed) against Qt's own
// stroke, and batches of lines against one line at a time.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>
#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

#include "platform/qt_canvas.h"
#include "tests/qtapp.h"
#include "platform/recording_canvas.h"

namespace zw::platform {
namespace {

void ensureApplication() { testing::qtApplication(); }

constexpr Color kRed = 0xFF0000;

QImage blank() {
  QImage img(400, 300, QImage::Format_RGB32);
  img.fill(Qt::white);
  return img;
}

// Red ink on white: how far the green channel is from white.
int ink(const QImage& img, int x, int y) { return 255 - qGreen(img.pixel(x, y)); }

struct Comparison {
  double inkRatio = 0;  // total ink of the picture / of the reference
  int holes = 0;        // pixels the reference inks fully and the picture hardly
  int strays = 0;       // inked pixels with no reference ink anywhere near
};

Comparison compare(const QImage& picture, const QImage& reference) {
  Comparison c;
  double total = 0, referenceTotal = 0;
  for (int y = 0; y < reference.height(); ++y)
    for (int x = 0; x < reference.width(); ++x) {
      const int got = ink(picture, x, y), want = ink(reference, x, y);
      total += got;
      referenceTotal += want;
      if (want >= 230 && got < 128) ++c.holes;
      if (got > 0) {
        bool near = false;
        for (int dy = -1; dy <= 1 && !near; ++dy)
          for (int dx = -1; dx <= 1 && !near; ++dx) {
            const int nx = x + dx, ny = y + dy;
            near = nx >= 0 && ny >= 0 && nx < reference.width() && ny < reference.height() && ink(reference, nx, ny) > 0;
          }
        if (!near) ++c.strays;
      }
    }
  c.inkRatio = total / referenceTotal;
  return c;
}

QImage qtStroke(const std::vector<Point>& pts, int width) {
  QImage img = blank();
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  QPen pen(QColor(255, 0, 0), width);
  pen.setCapStyle(Qt::FlatCap);
  pen.setJoinStyle(Qt::BevelJoin);
  p.setPen(pen);
  QPolygon poly;
  for (const auto& pt : pts) poly << QPoint(pt.x, pt.y);
  p.drawPolyline(poly);
  return img;
}

QImage canvasStroke(const std::vector<Point>& pts, int width) {
  QImage img = blank();
  QPainter p(&img);
  QtCanvas canvas(p);
  canvas.setAntialiasing(true);
  canvas.setPen(kRed, width);
  canvas.polyline(pts);
  return img;
}

// The same segments as separate flat-capped lines with nothing at the joins.
QImage segmentsOnly(const std::vector<Point>& pts, int width) {
  QImage img = blank();
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  QPen pen(QColor(255, 0, 0), width);
  pen.setCapStyle(Qt::FlatCap);
  p.setPen(pen);
  for (std::size_t i = 1; i < pts.size(); ++i) p.drawLine(pts[i - 1].x, pts[i - 1].y, pts[i].x, pts[i].y);
  return img;
}

std::vector<Point> sine() {
  std::vector<Point> pts;
  for (int i = 0; i <= 200; ++i)
    pts.push_back({10 + i * 19 / 10, static_cast<int>(std::lround(150 - 120 * std::sin(i * 0.06)))});
  return pts;
}

std::vector<Point> staircase() {
  std::vector<Point> pts;
  int y = 150;
  for (int i = 0; i < 30; ++i) {
    pts.push_back({10 + i * 12, y});
    y = 120 + (i * 7 % 5) * 15;
    pts.push_back({10 + i * 12, y});
  }
  return pts;
}

std::vector<Point> spikes() {
  std::vector<Point> pts;
  for (int i = 0; i < 40; ++i) pts.push_back({20 + i * 9, i % 2 ? 40 : 260 - (i % 4) * 20});
  return pts;
}

constexpr double kAxisTolerance = 0.005;

TEST(QtCanvasWidePolyline, LooksLikeQtsOwnStroke) {
  ensureApplication();
  // The quad rasterizer that draws the pieces shades the edge pixels of a
  // slanted line a little lighter than the outline filler (a few per cent of
  // the ink of a steep curve); lines along the axes come out exactly alike,
  // so there a missing corner shows in the total.
  struct Case {
    std::string name;
    std::vector<Point> pts;
    int width;
    double inkTolerance;
  };
  std::vector<Point> repeated = {{20, 20}, {20, 20}, {120, 80}, {120, 80}, {120, 80}, {220, 20}, {300, 200}};
  const std::vector<Case> cases = {
      {"sine", sine(), 2, 0.05},
      {"staircase", staircase(), 2, kAxisTolerance},
      {"spikes", spikes(), 2, 0.05},
      {"repeated points", repeated, 2, 0.05},
      {"two points", {{30, 250}, {370, 40}}, 2, 0.05},
      {"thick staircase", staircase(), 5, kAxisTolerance},
  };
  for (const Case& k : cases) {
    const QImage reference = qtStroke(k.pts, k.width);
    const Comparison c = compare(canvasStroke(k.pts, k.width), reference);
    EXPECT_NEAR(c.inkRatio, 1.0, k.inkTolerance) << k.name;
    EXPECT_EQ(c.holes, 0) << k.name;
    EXPECT_EQ(c.strays, 0) << k.name;
  }
}

TEST(QtCanvasWidePolyline, TheComparisonSeesMissingJoins) {
  // The check above would catch joins left open: flat segments alone lose
  // the corner triangles of a staircase.
  ensureApplication();
  for (int width : {2, 5}) {
    const Comparison c = compare(segmentsOnly(staircase(), width), qtStroke(staircase(), width));
    EXPECT_TRUE(std::abs(c.inkRatio - 1.0) > kAxisTolerance || c.holes > 0) << width;
  }
}

TEST(QtCanvasLines, ABatchDrawsWhatSingleLinesDraw) {
  ensureApplication();
  const std::vector<Point> ends = {{10, 10}, {390, 290}, {10, 290}, {390, 12}, {200, 5}, {205, 295},
                                   {30, 150}, {370, 149}, {50, 50}};  // the odd last point draws nothing
  for (bool antialiased : {false, true}) {
    QImage batch = blank(), single = blank();
    {
      QPainter p(&batch);
      QtCanvas canvas(p);
      canvas.setAntialiasing(antialiased);
      canvas.setPen(kRed, 1);
      canvas.lines(ends);
    }
    {
      QPainter p(&single);
      QtCanvas canvas(p);
      canvas.setAntialiasing(antialiased);
      canvas.setPen(kRed, 1);
      for (std::size_t i = 0; i + 1 < ends.size(); i += 2) canvas.line(ends[i].x, ends[i].y, ends[i + 1].x, ends[i + 1].y);
    }
    EXPECT_TRUE(batch == single) << antialiased;
  }
}

TEST(RecordingCanvasLines, KeepsOneLinePerPairWithThePen) {
  RecordingCanvas canvas;
  canvas.setPen(0x123456, 3);
  canvas.lines({{1, 2}, {3, 4}, {5, 6}, {7, 8}, {9, 10}});
  ASSERT_EQ(canvas.ops().size(), 2u);
  const auto& a = std::get<LineOp>(canvas.ops()[0]);
  const auto& b = std::get<LineOp>(canvas.ops()[1]);
  EXPECT_EQ(std::tie(a.x1, a.y1, a.x2, a.y2, a.color, a.width), std::make_tuple(1, 2, 3, 4, Color{0x123456}, 3));
  EXPECT_EQ(std::tie(b.x1, b.y1, b.x2, b.y2), std::make_tuple(5, 6, 7, 8));
  canvas.lines({});
  canvas.lines({{1, 1}});
  EXPECT_EQ(canvas.ops().size(), 2u);
}

}  // namespace
}  // namespace zw::platform
