// One-pixel antialiased lines written directly into pixels come out as Qt's
// own cosmetic lines: every pixel of every channel within one unit, on
// opaque and premultiplied images, at whole and fractional scales, clipped,
// crossing the border, with caps and without.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/hairline.h"
#include "platform/qt_canvas.h"
#include "tests/qtapp.h"

namespace zw::platform {
namespace {

void ensureApplication() { testing::qtApplication(); }

// A background of every shade, so that blending shows in each channel.
QImage background(QImage::Format format, double scale) {
  QImage img(static_cast<int>(std::lround(200 * scale)), static_cast<int>(std::lround(150 * scale)), format);
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      img.setPixel(x, y, qRgb((x * 7) & 0xFF, (y * 5) & 0xFF, ((x + y) * 3) & 0xFF));
  img.setDevicePixelRatio(scale);
  return img;
}

struct Difference {
  int largest = 0;  // over all pixels and channels
  int pixels = 0;   // pixels that differ at all
};

Difference difference(const QImage& a, const QImage& b) {
  Difference d;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      const int most = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                 std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
      d.largest = std::max(d.largest, most);
      if (most) ++d.pixels;
    }
  return d;
}

std::vector<Point> fan() {
  std::vector<Point> ends;
  for (int i = 0; i < 24; ++i) {
    const double angle = i * 3.14159265358979 / 12 + 0.1;
    ends.push_back({100, 75});
    ends.push_back({100 + static_cast<int>(std::lround(70 * std::cos(angle))),
                    75 + static_cast<int>(std::lround(60 * std::sin(angle)))});
  }
  return ends;
}

std::vector<Point> zigzag() {
  std::vector<Point> pts;
  for (int i = 0; i <= 30; ++i) pts.push_back({5 + i * 6, i % 3 == 0 ? 20 : 20 + (i * 37 % 110)});
  return pts;
}

struct Figure {
  std::string name;
  std::function<void(QPainter&)> qt;    // drawn by Qt's cosmetic stroke
  std::function<void(Canvas&)> canvas;  // the same through the canvas
};

std::vector<Figure> figures() {
  auto qtLines = [](const std::vector<Point>& ends) {
    return [ends](QPainter& p) {
      for (std::size_t i = 0; i + 1 < ends.size(); i += 2) p.drawLine(ends[i].x, ends[i].y, ends[i + 1].x, ends[i + 1].y);
    };
  };
  auto qtPolyline = [](const std::vector<Point>& pts) {
    return [pts](QPainter& p) {
      QPolygon poly;
      for (const auto& pt : pts) poly << QPoint(pt.x, pt.y);
      p.drawPolyline(poly);
    };
  };
  const std::vector<Point> edges = {{-30, 10}, {230, 40}, {20, -50}, {60, 400}, {-5, -5}, {205, 155},
                                    {199, 0}, {199, 149}, {0, 149}, {199, 149}, {150, -1}, {250, 70}};
  const std::vector<Point> points = {{10, 10}, {10, 10}, {0, 0}, {0, 0}, {199, 149}, {199, 149}, {50, 60}, {50, 61}};
  const std::vector<Point> repeats = {{20, 20}, {20, 20}, {90, 50}, {90, 50}, {90, 130}, {160, 30}, {160, 30}};
  const std::vector<Point> closed = {{30, 30}, {170, 40}, {120, 130}, {30, 30}};
  return {
      {"fan", qtLines(fan()), [](Canvas& c) { c.lines(fan()); }},
      {"border", qtLines(edges), [edges](Canvas& c) { c.lines(edges); }},
      {"dots", qtLines(points), [points](Canvas& c) { c.lines(points); }},
      {"single line", [](QPainter& p) { p.drawLine(3, 140, 196, 7); }, [](Canvas& c) { c.line(3, 140, 196, 7); }},
      {"zigzag", qtPolyline(zigzag()), [](Canvas& c) { c.polyline(zigzag()); }},
      {"repeated points", qtPolyline(repeats), [repeats](Canvas& c) { c.polyline(repeats); }},
      {"closed", qtPolyline(closed), [closed](Canvas& c) { c.polyline(closed); }},
  };
}

constexpr Color kInk = 0x2060C0;

// The reference: Qt's own antialiased one-pixel cosmetic lines.
void useQtHairlines(QPainter& p, Qt::PenCapStyle cap) {
  p.setRenderHint(QPainter::Antialiasing);
  QPen pen(QColor::fromRgb(kInk), 1);
  pen.setCosmetic(true);
  pen.setCapStyle(cap);
  p.setPen(pen);
}

struct Setting {
  std::string name;
  QImage::Format format;
  double scale;
  QRect clip;  // logical; empty for none
};

TEST(QtCanvasHairlines, DrawWhatQtsCosmeticStrokeDraws) {
  ensureApplication();
  const std::vector<Setting> settings = {
      {"opaque", QImage::Format_RGB32, 1, {}},
      {"premultiplied", QImage::Format_ARGB32_Premultiplied, 1, {}},
      {"scale 2", QImage::Format_ARGB32_Premultiplied, 2, {}},
      {"scale 1.5", QImage::Format_RGB32, 1.5, {}},
      {"clipped", QImage::Format_RGB32, 1, QRect(40, 30, 90, 70)},
      {"clipped at scale 2", QImage::Format_RGB32, 2, QRect(41, 30, 77, 71)},
  };
  for (const Setting& s : settings)
    for (const Figure& f : figures()) {
      QImage want = background(s.format, s.scale), got = want.copy();
      {
        QPainter p(&want);
        useQtHairlines(p, Qt::SquareCap);
        if (!s.clip.isEmpty()) p.setClipRect(s.clip);
        f.qt(p);
      }
      {
        QPainter p(&got);
        if (!s.clip.isEmpty()) p.setClipRect(s.clip);
        QtCanvas canvas(p);
        canvas.setAntialiasing(true);
        canvas.setPen(kInk, 1);
        f.canvas(canvas);
      }
      const Difference d = difference(got, want);
      EXPECT_LE(d.largest, 1) << s.name << ", " << f.name << ": " << d.pixels << " pixels differ";
      EXPECT_NE(got, background(s.format, s.scale)) << s.name << ", " << f.name << " drew nothing";
    }
}

// The raster on its own, at coordinates the canvas never hands it (parts of
// a pixel, far outside), with caps and without; and never outside its clip.
TEST(HairlineRaster, MatchesQtAndStaysInsideItsClip) {
  ensureApplication();
  struct Case {
    std::string name;
    double x1, y1, x2, y2;
  };
  const std::vector<Case> cases = {
      {"shallow", 10, 20, 180, 61},
      {"steep", 50, 5, 71, 140},
      {"backwards", 180, 130, 12, 14},
      {"fractional", 10.3, 20.7, 150.55, 99.1},
      {"diagonal", 0, 0, 149, 149},
      {"within a pixel", 100, 100, 100.5, 100.2},
      {"vertical", 77, 3, 77, 146},
      {"far outside", -1e7, 3e6, 1e7, -3e6},
  };
  const QRect clip(30, 25, 120, 90);
  for (const Case& k : cases)
    for (bool capped : {false, true}) {
      const QImage untouched = background(QImage::Format_RGB32, 1);
      QImage want = untouched.copy(), got = untouched.copy(), clipped = untouched.copy();
      {
        QPainter p(&want);
        useQtHairlines(p, capped ? Qt::SquareCap : Qt::FlatCap);
        p.drawLine(QLineF(k.x1, k.y1, k.x2, k.y2));
      }
      const auto draw = [&](QImage& img, QRect within) {
        const PixelTarget target{reinterpret_cast<std::uint32_t*>(img.bits()), img.bytesPerLine() / 4, img.width(),
                                 img.height(), within.left(), within.top(), within.right() + 1, within.bottom() + 1};
        HairlineRaster(target, kInk).line(k.x1, k.y1, k.x2, k.y2, capped ? kBothCaps : kNoCaps);
      };
      draw(got, got.rect());
      draw(clipped, clip);
      const std::string name = k.name + (capped ? ", capped" : "");
      const Difference d = difference(got, want);
      EXPECT_LE(d.largest, 1) << name << ": " << d.pixels << " pixels differ";
      EXPECT_GT(difference(got, untouched).pixels, 0) << name << " drew nothing";
      for (int y = 0; y < got.height(); ++y)
        for (int x = 0; x < got.width(); ++x)
          ASSERT_EQ(clipped.pixel(x, y), clip.contains(x, y) ? got.pixel(x, y) : untouched.pixel(x, y))
              << name << " at " << x << "," << y;
    }
}

TEST(HairlineRaster, RandomLinesMatchQt) {
  // Lines anywhere around the picture, ends at any 1/64 pixel (all the
  // canvas can hand over at whole and fractional scales), with caps or
  // without: each within one unit of Qt's own.
  ensureApplication();
  std::uint32_t seed = 12345;
  const auto next = [&seed](int range) {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(range));
  };
  const QImage untouched = background(QImage::Format_RGB32, 1);
  for (int trial = 0; trial < 300; ++trial) {
    const double x1 = (next(400 * 64) - 100 * 64) / 64.0, y1 = (next(300 * 64) - 75 * 64) / 64.0;
    const double x2 = (next(400 * 64) - 100 * 64) / 64.0, y2 = (next(300 * 64) - 75 * 64) / 64.0;
    const bool capped = next(2) == 1;
    QImage want = untouched.copy(), got = untouched.copy();
    {
      QPainter p(&want);
      useQtHairlines(p, capped ? Qt::SquareCap : Qt::FlatCap);
      p.drawLine(QLineF(x1, y1, x2, y2));
    }
    const PixelTarget target{reinterpret_cast<std::uint32_t*>(got.bits()), got.bytesPerLine() / 4, got.width(),
                             got.height(), 0, 0, got.width(), got.height()};
    HairlineRaster(target, kInk).line(x1, y1, x2, y2, capped ? kBothCaps : kNoCaps);
    const Difference d = difference(got, want);
    EXPECT_LE(d.largest, 1) << x1 << "," << y1 << " - " << x2 << "," << y2 << (capped ? " capped" : "") << ": "
                            << d.pixels << " pixels differ";
  }
}

TEST(HairlineRaster, DrawsNothingForPointsThatAreNoNumbers) {
  ensureApplication();
  const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
  const QImage untouched = background(QImage::Format_RGB32, 1);
  QImage img = untouched.copy();
  const PixelTarget target{reinterpret_cast<std::uint32_t*>(img.bits()), img.bytesPerLine() / 4, img.width(),
                           img.height(), 0, 0, img.width(), img.height()};
  HairlineRaster raster(target, kInk);
  raster.line(nan, 10, 100, 100, kBothCaps);
  raster.line(10, 10, 100, inf, kBothCaps);
  raster.line(-inf, 50, inf, 50, kNoCaps);
  raster.dot(nan, 5);
  raster.dot(1e300, 5);
  EXPECT_EQ(img, untouched);
}

TEST(HairlineRaster, ReachesAcrossVeryWidePictures) {
  // 40 000 pixels: the fixed-point position across a vertical line needs
  // more than 32 bits there.  A line along x = 39001 inks columns 39000 and
  // 39001 half each, in every row.
  constexpr int kWidth = 40000;
  std::vector<std::uint32_t> pixels(kWidth * 3, 0xFFFFFFFFu);
  const PixelTarget target{pixels.data(), kWidth, kWidth, 3, 0, 0, kWidth, 3};
  HairlineRaster(target, 0x000000).line(39001, -5, 39001, 10, kNoCaps);
  for (std::size_t row = 0; row < 3; ++row) {
    const std::uint32_t* line = pixels.data() + row * kWidth;
    EXPECT_NEAR(static_cast<int>(line[39000] & 0xFF), 128, 1) << row;
    EXPECT_NEAR(static_cast<int>(line[39001] & 0xFF), 127, 1) << row;
    EXPECT_EQ(line[38999], 0xFFFFFFFFu) << row;
    EXPECT_EQ(line[39002], 0xFFFFFFFFu) << row;
  }
}

// In a window the lines go straight into the backing store, within the
// part of it the widget may paint: a child's lines reaching far beyond it
// leave its parent untouched, and a partial repaint stays in its rectangle.
class LinesWidget : public QWidget {
 public:
  using QWidget::QWidget;
  std::vector<Point> ends = fan();
  int paints = 0;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    QtCanvas canvas(p);
    canvas.setAntialiasing(true);
    canvas.setPen(kInk, 1);
    canvas.lines(ends);
    ++paints;
  }
};

TEST(QtCanvasHairlines, StayInsideTheWidgetTheyPaint) {
  ensureApplication();
  QWidget window;
  window.setAutoFillBackground(true);
  QPalette white;
  white.setColor(QPalette::Window, Qt::white);
  window.setPalette(white);
  window.resize(300, 200);
  auto* child = new LinesWidget(&window);
  child->setGeometry(50, 40, 200, 150);
  for (Point& pt : child->ends) pt = {(pt.x - 100) * 3 + 100, (pt.y - 75) * 3 + 75};  // well beyond the child
  window.show();
  for (int i = 0; i < 50 && child->paints == 0; ++i) QApplication::processEvents();
  ASSERT_GT(child->paints, 0);
  QImage shown = window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(shown.size(), QSize(300, 200));

  // Qt's own lines, drawn on a picture the size of the window as the
  // child's painter would (where a line is cut to the device decides the
  // phase of its steps).
  QImage want(300, 200, QImage::Format_RGB32);
  want.fill(Qt::white);
  {
    QPainter p(&want);
    useQtHairlines(p, Qt::SquareCap);
    p.setClipRect(QRect(50, 40, 200, 150));
    p.translate(50, 40);
    for (std::size_t i = 0; i + 1 < child->ends.size(); i += 2)
      p.drawLine(child->ends[i].x, child->ends[i].y, child->ends[i + 1].x, child->ends[i + 1].y);
  }
  EXPECT_LE(difference(shown, want).largest, 1);

  // A repaint of a small part with other lines changes only that part.
  const QImage before = shown;
  child->ends = {{-100, 75}, {300, 75}, {100, -100}, {100, 300}};
  child->repaint(QRect(90, 60, 30, 20));
  shown = window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
  int changed = 0;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 300; ++x)
      if (shown.pixel(x, y) != before.pixel(x, y)) {
        ++changed;
        ASSERT_TRUE(QRect(140, 100, 30, 20).contains(x, y)) << x << "," << y;
      }
  EXPECT_GT(changed, 0);
}

}  // namespace
}  // namespace zw::platform
