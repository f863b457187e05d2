#include "numeric/chartpaint.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "shell/palette.h"
#include "support/numtext.h"

namespace zw::chart {

namespace {

using platform::Canvas;
using platform::Color;
using platform::Point;
using platform::Rect;

constexpr int kNoColour = 16;  // no pen and no fill

int px(double v) { return static_cast<int>(std::lround(std::clamp(v, -30000.0, 30000.0))); }

// Text with its top-left corner, its centre or its right end at x.
enum class Align { Left, Centre, Right };
void textAt(Canvas& c, int x, int y, const PString& text, Align align, Color colour) {
  const std::string s = text.utf8();
  const int w = c.textExtent(s).width;
  platform::Font f = c.font();
  if (f.color != colour) {
    f.color = colour;
    c.setFont(f);
  }
  c.text(align == Align::Left ? x : align == Align::Centre ? x - w / 2 : x - w, y, s);
}

int textWidth(Canvas& c, const PString& text) { return c.textExtent(text.utf8()).width; }

// Liang–Barsky: cuts the segment to the box; false when nothing is left.
bool clip(double& x1, double& y1, double& x2, double& y2, double left, double top, double right,
          double bottom) {
  double t0 = 0, t1 = 1;
  const double dx = x2 - x1, dy = y2 - y1;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {x1 - left, right - x1, y1 - top, bottom - y1};
  for (int k = 0; k < 4; ++k) {
    if (p[k] == 0) {
      if (q[k] < 0) return false;
      continue;
    }
    const double t = q[k] / p[k];
    if (p[k] < 0) t0 = std::max(t0, t);
    else t1 = std::min(t1, t);
    if (t0 > t1) return false;
  }
  const double nx1 = x1 + t0 * dx, ny1 = y1 + t0 * dy;
  x2 = x1 + t1 * dx;
  y2 = y1 + t1 * dy;
  x1 = nx1;
  y1 = ny1;
  return true;
}

// Collects clipped segments into polylines: a segment that starts where the
// last one ended continues it, so thick antialiased curves join cleanly.
class CurvePen {
 public:
  CurvePen(Canvas& c, double left, double top, double right, double bottom)
      : c_(c), l_(left), t_(top), r_(right), b_(bottom) {}
  ~CurvePen() { flush(); }

  void segment(double x1, double y1, double x2, double y2) {
    // A jump from beyond the top to beyond the bottom (a pole) is no line.
    if ((y1 < t_ && y2 > b_) || (y1 > b_ && y2 < t_)) {
      flush();
      return;
    }
    if (!clip(x1, y1, x2, y2, l_, t_, r_, b_)) {
      flush();
      return;
    }
    const Point a{px(x1), px(y1)}, e{px(x2), px(y2)};
    if (line_.empty() || line_.back().x != a.x || line_.back().y != a.y) {
      flush();
      line_.push_back(a);
    }
    line_.push_back(e);
  }
  void flush() {
    if (line_.size() >= 2) c_.polyline(line_);
    line_.clear();
  }

 private:
  Canvas& c_;
  double l_, t_, r_, b_;
  std::vector<Point> line_;
};

void arrowHead(Canvas& c, int x, int y, int dx, int dy, int len) {
  // (dx, dy) points along the axis: two strokes back from the tip.
  if (dx != 0) {
    c.line(x, y, x - dx * len, y - len);
    c.line(x, y, x - dx * len, y + len);
  } else {
    c.line(x, y, x - len, y - dy * len);
    c.line(x, y, x + len, y - dy * len);
  }
}

// The first multiple of `step` whose labels `room` pixels apart do not touch.
int labelStep(int step, double spacing, int need) {
  step = std::max(step, 1);
  while (step < 1000 && step * spacing < need) step *= 2;
  return step;
}

struct YAxis {
  int x = 0, zeroY = 0;
  double scaleHeight = 0;
  int firstTick = 0, lastTick = 0, n = 1;
  long double top = 1;  // value at tick n
};

// Ticks and labels of a y axis on the left (side 0) or right (side 1).
void drawYTicks(Canvas& c, const YAxis& a, int side, const ChartLook& look, Color colour, int textHeight) {
  const double pixelStep = a.scaleHeight / a.n;
  const long double valueStep = a.top / a.n;
  const int every = labelStep(2, pixelStep, textHeight + 2);
  // Below the x axis its own labels take a band of the tick and a text line.
  const int band = a.zeroY + look.tickLength + 3 + textHeight;
  for (int i = a.firstTick; i <= a.lastTick; ++i) {
    const int y = px(a.zeroY - i * pixelStep);
    const int end = side == 0 ? a.x - look.tickLength : a.x + look.tickLength;
    c.line(a.x, y, end, y);
    const bool inBand = i < 0 && y - textHeight / 2 < band;
    if (look.labels && i % every == 0 && i != 0 && !inBand) {
      const int lx = side == 0 ? end - 4 : end + 4;
      textAt(c, lx, y - textHeight / 2, tickLabel(i * valueStep), side == 0 ? Align::Right : Align::Left, colour);
    }
  }
}

}  // namespace

PString tickLabel(long double value) {
  PString s = realToStr(value);
  s.truncate(20);
  return s;
}

long double tickValue(long double from, long double to, int k, int n) {
  const long double step = (to - from) / n;
  const long double value = from + k * step;
  // The ends of a range across zero carry the rounding of their stored
  // form, and so does the tick meant to sit on zero ("3.0316E-13"): below
  // a billionth of a step it is zero.
  return std::fabs(value) < std::fabs(step) * 1e-9L ? 0.0L : value;
}

PString tickLabel(long double from, long double to, int k, int n) { return tickLabel(tickValue(from, to, k, n)); }

// --- the X-Y chart -------------------------------------------------------------------

namespace {

void marker(Canvas& c, int shape, int x, int y, int size) {
  const int r = std::max(size / 2, 1);
  switch (shape) {
    case 1:  // a diagonal cross
      c.line(x - r, y - r, x + r, y + r);
      c.line(x - r, y + r, x + r, y - r);
      break;
    case 2:  // a filled circle
      c.ellipse({x - r, y - r, x + r + 1, y + r + 1});
      break;
    case 3:  // a triangle
      c.polygon({{x, y - r}, {x + r, y + r}, {x - r, y + r}});
      break;
    case 4:  // a diamond
      c.polygon({{x, y - r}, {x + r, y}, {x, y + r}, {x - r, y}});
      break;
    case 5:  // an upright cross
      c.line(x - r, y, x + r, y);
      c.line(x, y - r, x, y + r);
      break;
    default:
      break;
  }
}

void paintXYChart(Canvas& c, const Rect& frame, const Rect& area, int th, const ValueChart& chart,
                  const GraphSettings& settings, const ChartLook& look) {
  const long double x0 = std::min(chart.xStart, chart.xEnd), x1 = std::max(chart.xStart, chart.xEnd);
  const long double y0 = chart.yMin, y1 = chart.yMax > chart.yMin ? chart.yMax : chart.yMin + 1;
  const int first = std::clamp(chart.first, 0, kPoints - 1), last = std::clamp(chart.last, 0, kPoints - 1);
  const int curves = std::clamp(chart.curves, 1, kCurves);
  const int n = yTickCount(y1 - y0, settings.minTicks());
  int labelWidth = textWidth(c, chart.yName);
  for (int i = 0; i <= n; ++i) labelWidth = std::max(labelWidth, textWidth(c, tickLabel(y0, y1, i, n)));
  const int leftMargin = std::max(labelWidth + look.tickLength + 16, std::min(120, area.width() / 6));
  const int rightMargin = std::max(textWidth(c, chart.xName) + 24, std::min(60, area.width() / 12));
  const int topMargin = std::max(2 * th + 4, std::min(30, area.height() / 8));
  const int bottomMargin = std::max(look.tickLength + 3 + th + 3 * th + 10, std::min(100, area.height() / 5));
  const int plotLeft = area.left + leftMargin, plotTop = area.top + topMargin;
  const int W = area.width() - leftMargin - rightMargin, H = area.height() - topMargin - bottomMargin;
  textAt(c, (frame.left + frame.right) / 2, frame.bottom - 2 * th, chart.title, Align::Centre, platform::kBlack);
  if (W < 20 || H < 20) return;
  if (!(x1 > x0)) {
    if (look.labels) textAt(c, plotLeft, plotTop + H + 3, "xzeichnelinear Fehler ftick - ltick", Align::Left, platform::kBlack);
    return;
  }
  const int plotRight = plotLeft + W, plotBottom = plotTop + H;
  auto X = [&](long double x) { return plotLeft + static_cast<double>((x - x0) / (x1 - x0)) * W; };
  auto Y = [&](long double y) { return plotBottom - static_cast<double>((y - y0) / (y1 - y0)) * H; };
  const int axisY = y0 < 0 && y1 > 0 ? px(Y(0)) : plotBottom;
  const int axisX = x0 < 0 && x1 > 0 ? px(X(0)) : plotLeft;

  c.setAntialiasing(true);
  if (settings.frame()) {
    c.setPen(platform::kBlack, 1);
    c.setBrush(platform::kWhite, false);
    c.rectangle({area.left, area.top, area.right, frame.bottom - 40});
  }
  const int e = xTickCount(x1 - x0, look.fixedXTicks, settings.minTicks());
  if (settings.grid()) {
    c.setPen(0xD8D8D8, 1);
    for (int k = 0; k <= e; ++k) c.line(px(plotLeft + k * static_cast<double>(W) / e), plotTop, px(plotLeft + k * static_cast<double>(W) / e), plotBottom);
    for (int i = 0; i <= n; ++i) c.line(plotLeft, px(plotBottom - i * static_cast<double>(H) / n), plotRight, px(plotBottom - i * static_cast<double>(H) / n));
  }
  c.setPen(platform::kBlack, look.axisPen);
  c.line(plotLeft, axisY, plotRight + 10, axisY);
  arrowHead(c, plotRight + 10, axisY, 1, 0, look.tickLength);
  c.line(axisX, plotBottom, axisX, plotTop - 10);
  arrowHead(c, axisX, plotTop - 10, 0, -1, look.tickLength);
  c.setPen(platform::kBlack, 1);
  if (look.labels) {
    textAt(c, plotRight + 14, axisY - th / 2, chart.xName, Align::Left, platform::kBlack);
    textAt(c, axisX - look.tickLength - 4, plotTop - th / 2 - th - 2, chart.yName, Align::Right, platform::kBlack);
  }
  int widest = 0;
  for (int k = 0; k <= e; ++k) widest = std::max(widest, textWidth(c, tickLabel(x0, x1, k, e)));
  const int step = labelStep(look.xLabelStep, static_cast<double>(W) / e, widest + 8);
  for (int k = 0; k <= e; ++k) {
    const int x = px(plotLeft + k * static_cast<double>(W) / e);
    c.line(x, axisY, x, axisY + look.tickLength);
    if (look.labels && k % step == 0 && !(axisX != plotLeft && std::abs(x - axisX) < 3))
      textAt(c, x, axisY + look.tickLength + 3, tickLabel(x0, x1, k, e), Align::Centre, platform::kBlack);
  }
  const int every = labelStep(2, static_cast<double>(H) / n, th + 2);
  for (int i = 0; i <= n; ++i) {
    const int y = px(plotBottom - i * static_cast<double>(H) / n);
    c.line(axisX, y, axisX - look.tickLength, y);
    const bool inBand = y > axisY && y - th / 2 < axisY + look.tickLength + 3 + th;
    if (look.labels && i % every == 0 && !inBand && !(axisY != plotBottom && std::abs(y - axisY) < 3))
      textAt(c, axisX - look.tickLength - 4, y - th / 2, tickLabel(y0, y1, i, n), Align::Right, platform::kBlack);
  }

  const int size = std::clamp(settings.markSize(), 2, 20);
  const int width = std::clamp(settings.lineWidth(), 1, 5);
  for (int k = 2; k <= curves; ++k) {
    const int colour = settings.colour(k);
    if (colour >= kNoColour) continue;
    const int m = settings.marker(k);
    const bool lines = m < 6;
    const int shape = m >= 6 ? m - 5 : m;
    const Color col = shell::paletteColor(colour);
    c.setBrush(col, true);
    const auto& v = chart.values[static_cast<std::size_t>(k - 1)];
    if (lines) {
      c.setPen(col, width);
      CurvePen pen(c, plotLeft, plotTop, plotRight, plotBottom);
      bool have = false;
      double px0 = 0, py0 = 0;
      for (int i = first; i <= last; ++i) {
        if (!chart.drawn(k, i)) {
          have = false;
          pen.flush();
          continue;
        }
        const double x = X(chart.values[0][static_cast<std::size_t>(i)]), y = Y(v[static_cast<std::size_t>(i)]);
        if (have) pen.segment(px0, py0, x, y);
        have = true;
        px0 = x;
        py0 = y;
      }
    }
    if (shape == 0) continue;
    c.setPen(col, 1);
    for (int i = first; i <= last; ++i) {
      if (!chart.drawn(k, i)) continue;
      const long double yv = v[static_cast<std::size_t>(i)];
      if (!lines && yv == 0) continue;
      const double x = X(chart.values[0][static_cast<std::size_t>(i)]), y = Y(yv);
      if (x < plotLeft || x > plotRight || y < plotTop || y > plotBottom) continue;
      marker(c, shape, px(x), px(y), size);
    }
  }
  c.setAntialiasing(false);
  c.setPen(platform::kBlack, 1);
}

}  // namespace

// --- the value-array chart ----------------------------------------------------------

void paintValueChart(Canvas& c, const Rect& frame, int top, const ValueChart& chart,
                     const GraphSettings& settings, const ChartLook& look) {
  const int th = std::max(c.textExtent("0").height, 1);
  const Rect area{frame.left + 5, frame.top + top + 5, frame.right - 5, frame.bottom - 5 - 10};
  if (chart.xy) {
    paintXYChart(c, frame, area, th, chart, settings, look);
    return;
  }

  const int first = std::clamp(chart.first, 0, kPoints - 1);
  const int last = std::clamp(chart.last, 0, kPoints - 1);
  const long double yMax = chart.yMax > 0 && std::isfinite(static_cast<double>(chart.yMax)) ? chart.yMax : 1.0L;
  const bool below = chart.yMin < 0;  // a y min above 0 counts as 0
  const int n = yTickCount(yMax, settings.minTicks());
  const int curves = std::clamp(chart.curves, 1, kCurves);

  // Margins: 120 / 60 / 30 / 100 pixels as laid out, more when the labels need it.
  int labelWidth = textWidth(c, chart.yName);
  for (int i = below ? -n : 0; i <= n; ++i) labelWidth = std::max(labelWidth, textWidth(c, tickLabel(i * yMax / n)));
  // In a small window the fixed margins shrink to what the labels need.
  const int leftMargin = std::max(labelWidth + look.tickLength + 16, std::min(120, area.width() / 6));
  const int rightMargin = std::max(textWidth(c, chart.xName) + 24 + (curves >= 2 ? labelWidth + look.tickLength : 0) / 2,
                                   std::min(60, area.width() / 12));
  const int topMargin = std::max(2 * th + 4, std::min(30, area.height() / 8));
  const int bottomMargin = std::max(look.tickLength + 3 + th + 3 * th + 10, std::min(100, area.height() / 5));
  const int plotLeft = area.left + leftMargin;
  const int plotTop = area.top + topMargin;
  const int W = area.width() - leftMargin - rightMargin;
  const int H = area.height() - topMargin - bottomMargin;

  c.setPen(platform::kBlack, 1);
  if (settings.frame()) {
    c.setBrush(platform::kWhite, false);
    c.rectangle({area.left, area.top, area.right, frame.bottom - 40});
  }
  // The title, centred, its top two text lines above the bottom.
  textAt(c, (frame.left + frame.right) / 2, frame.bottom - 2 * th, chart.title, Align::Centre, platform::kBlack);
  if (W < 20 || H < 20) return;  // no room for a chart

  const int plotRight = plotLeft + W;
  const double S = below ? H / 2.0 : H;
  const int zeroY = below ? px(plotTop + H / 2.0) : plotTop + H;
  int axisX = plotLeft;
  const long double span = chart.xEnd - chart.xStart;
  if (chart.xStart < 0 && span > 0)
    axisX = std::clamp(px(plotLeft - static_cast<double>(chart.xStart * W / span)), plotLeft, plotRight);

  c.setAntialiasing(true);
  // The grid ("Raster").
  const int e = xTickCount(span, look.fixedXTicks, settings.minTicks());
  if (settings.grid()) {
    c.setPen(0xD8D8D8, 1);
    for (int k = 0; k <= e; ++k) {
      const int x = px(plotLeft + k * static_cast<double>(W) / e);
      c.line(x, plotTop, x, plotTop + H);
    }
    for (int i = below ? -n : 0; i <= n; ++i) {
      const int y = px(zeroY - i * S / n);
      c.line(plotLeft, y, plotRight, y);
    }
  }

  // Axes with arrow heads.
  c.setPen(platform::kBlack, look.axisPen);
  c.line(plotLeft, zeroY, plotRight + 10, zeroY);
  arrowHead(c, plotRight + 10, zeroY, 1, 0, look.tickLength);
  c.line(axisX, plotTop + H, axisX, plotTop - 10);
  arrowHead(c, axisX, plotTop - 10, 0, -1, look.tickLength);
  if (look.labels) textAt(c, plotRight + 14, zeroY - th / 2, chart.xName, Align::Left, platform::kBlack);

  // x ticks: labels on every 2nd tick, or further apart when they would touch.
  c.setPen(platform::kBlack, 1);
  if (span > 0) {
    int widest = 0;
    for (int k = 0; k <= e; ++k) widest = std::max(widest, textWidth(c, tickLabel(chart.xStart, chart.xEnd, k, e)));
    const int step = labelStep(look.xLabelStep, static_cast<double>(W) / e, widest + 8);
    for (int k = 0; k <= e; ++k) {
      const int x = px(plotLeft + k * static_cast<double>(W) / e);
      c.line(x, zeroY, x, zeroY + look.tickLength);
      // No label under a y axis that crosses inside the plot: its own labels are there.
      const bool underAxis = axisX != plotLeft && std::abs(x - axisX) < 3;
      if (look.labels && k % step == 0 && !underAxis)
        textAt(c, x, zeroY + look.tickLength + 3, tickLabel(chart.xStart, chart.xEnd, k, e), Align::Centre,
               platform::kBlack);
    }
  } else if (look.labels) {
    textAt(c, plotLeft, zeroY + 3, "xzeichnelinear Fehler ftick - ltick", Align::Left, platform::kBlack);
  }

  // y ticks; with two or more curves in curve 1's colour, and the same scale
  // again on the right in curve 2's colour.
  const YAxis axis{axisX, zeroY, S, below ? -n : 0, n, n, yMax};
  const Color y1 = curves >= 2 ? shell::paletteColor(settings.colour(1)) : platform::kBlack;
  c.setPen(y1, 1);
  drawYTicks(c, axis, 0, look, y1, th);
  const int nameY = plotTop - th / 2 - th - 2 >= area.top ? plotTop - th / 2 - th - 2 : plotTop - th / 2;
  if (look.labels) textAt(c, axisX - look.tickLength - 4, nameY, chart.yName, Align::Right, y1);
  if (curves >= 2) {
    const Color y2 = shell::paletteColor(settings.colour(2));
    c.setPen(y2, 1);
    drawYTicks(c, axis, 1, look, y2, th);
    if (look.labels) textAt(c, axisX + look.tickLength + 4, nameY, chart.y2Name, Align::Left, y2);
  }

  // Curves, clipped to the plot.
  if (last > first) {
    const double q = static_cast<double>(last - first) / W;  // intervals per pixel
    const double clipBottom = below ? zeroY + S : zeroY;
    for (int k = 1; k <= curves; ++k) {
      const int colour = settings.colour(k);
      if (colour >= kNoColour) continue;
      CurveStyle style = k == 1 ? CurveStyle::Line : chart.style;
      if (style == CurveStyle::Line && q <= 0.1) style = CurveStyle::Steps;
      const Color col = shell::paletteColor(colour);
      c.setPen(col, look.axisPen);
      c.setBrush(col, true);
      CurvePen pen(c, plotLeft, zeroY - S, plotRight, clipBottom);
      const auto& v = chart.values[static_cast<std::size_t>(k - 1)];
      bool havePrevious = false;
      double prevX = 0, prevY = 0;
      for (int i = first; i <= last; ++i) {
        if (!chart.drawn(k, i)) {
          havePrevious = false;
          pen.flush();
          continue;
        }
        const long double value = v[static_cast<std::size_t>(i)];
        const double x = plotLeft + (i - first) / q;
        const double y = zeroY - static_cast<double>(value / yMax) * S;
        if (havePrevious) {
          if (style == CurveStyle::Line) {
            pen.segment(prevX, prevY, x, y);
          } else if (style == CurveStyle::Steps) {
            pen.segment(prevX, prevY, x, prevY);
            pen.segment(x, prevY, x, y);
          }
        }
        if (style == CurveStyle::Bars && value > 0 && y >= zeroY - S - 0.5) {
          pen.flush();
          c.ellipse({px(x) - 6, px(y) - 6, px(x) + 6, px(y) + 6});
        }
        havePrevious = true;
        prevX = x;
        prevY = y;
      }
    }
  }
  c.setAntialiasing(false);
  c.setPen(platform::kBlack, 1);
}

// --- the magnitude surface -----------------------------------------------------------

namespace {

Color blend(Color a, Color b, double t) {
  auto ch = [&](int shift) {
    const double x = ((a >> shift) & 0xFF) * (1 - t) + ((b >> shift) & 0xFF) * t;
    return static_cast<Color>(std::lround(x)) << shift;
  };
  return ch(16) | ch(8) | ch(0);
}

// The ticks of a surface axis from `low` to `high`: both ends and the round
// values between them, in steps of 1, 2 or 5 times a power of ten, about
// five steps over the axis.  A fixed tick count from the settings divides
// the axis evenly instead.
std::vector<long double> surfaceTicks(long double low, long double high, int fixedCount) {
  const long double span = high - low;
  std::vector<long double> ticks{low};
  if (!(span > 0) || !std::isfinite(static_cast<double>(span))) return ticks;
  if (fixedCount > 0) {
    for (int k = 1; k < fixedCount; ++k) ticks.push_back(tickValue(low, high, k, fixedCount));
    ticks.push_back(high);
    return ticks;
  }
  const long double rough = span / 5;
  const long double unit = std::pow(10.0L, std::floor(std::log10(rough)));
  long double step = 10 * unit;
  for (long double m : {1.0L, 2.0L, 5.0L})
    if (rough <= m * unit * (1 + 1e-9L)) {
      step = m * unit;
      break;
    }
  // Multiples of the step strictly inside, by whole counts (no drift).
  for (long double k = std::floor(low / step) + 1; k * step < high - step * 1e-6L; ++k)
    if (k * step > low + step * 1e-6L) ticks.push_back(k * step);
  ticks.push_back(high);
  return ticks;
}

// Which ticks of an axis get a label: from the start on, each label clear of
// the one before by `gap` pixels, and the end's label in place of one too
// close before it.  `extents` are the labels' [from, to] along the axis, in
// the direction it runs.
std::vector<bool> labelsWithRoom(const std::vector<std::pair<double, double>>& extents, double gap) {
  std::vector<bool> shown(extents.size(), false);
  std::size_t last = extents.size();  // the last label kept
  for (std::size_t i = 0; i < extents.size(); ++i) {
    if (last != extents.size() && extents[i].first < extents[last].second + gap) {
      if (i + 1 != extents.size()) continue;
      shown[last] = false;
    }
    shown[i] = true;
    last = i;
  }
  return shown;
}

}  // namespace

void paintSurface(Canvas& c, const Rect& frame, const Surface& s, const ChartLook& look, int colour) {
  const int th = std::max(c.textExtent("0").height, 1);
  textAt(c, (frame.left + frame.right) / 2, frame.bottom - th - 2, s.title, Align::Centre, platform::kBlack);
  if (s.n < 1) return;

  const long double zMin = s.zMin, zMax = s.zMax > s.zMin ? s.zMax : s.zMin + 1;
  const std::vector<long double> zTicks = surfaceTicks(zMin, zMax, 0);
  int zLabel = textWidth(c, "|F|");
  for (long double z : zTicks) zLabel = std::max(zLabel, textWidth(c, tickLabel(z)));
  const int left = frame.left + zLabel + look.tickLength + 14;
  const std::vector<long double> reTicks = surfaceTicks(s.region.reMin, s.region.reMax, look.fixedXTicks);
  const std::vector<long double> imTicks = surfaceTicks(s.region.imMin, s.region.imMax, 0);
  int imWidest = 0;
  for (long double im : imTicks) imWidest = std::max(imWidest, textWidth(c, tickLabel(im)));
  // Room on the right for the IM labels and the axis name after them.
  const int right = frame.right - imWidest - textWidth(c, "IM") - look.tickLength - 20;
  const int topY = frame.top + 2 * th;
  const int bottom = frame.bottom - th - 2 - (look.tickLength + th + 10);
  const double wa = right - left, ha = bottom - topY;
  if (wa < 60 || ha < 60) return;
  // Oblique view: RE to the right along the front edge, IM back to the
  // right, |F| upwards.
  const double a = 0.62 * wa, b = wa - a, cDepth = 0.32 * ha, hz = ha - cDepth;
  const double x0 = left, y0 = bottom;
  const double zSpan = static_cast<double>(zMax - zMin);
  auto at = [&](int i, int k) {
    const double z = std::clamp(static_cast<double>(s.at(i, k) - zMin) / zSpan, 0.0, 1.0);
    return Point{px(x0 + a * i / s.n + b * k / s.n), px(y0 - cDepth * k / s.n - hz * z)};
  };
  const Color line = shell::paletteColor(colour >= 0 && colour < kNoColour ? colour : 12);

  c.setAntialiasing(true);
  // The floor and the |F| axis behind the surface.
  c.setPen(0xA0A0A0, 1);
  const Point f00{px(x0), px(y0)}, f10{px(x0 + a), px(y0)}, f01{px(x0 + b), px(y0 - cDepth)},
      f11{px(x0 + a + b), px(y0 - cDepth)};
  c.line(f00.x, f00.y, f10.x, f10.y);
  c.line(f10.x, f10.y, f11.x, f11.y);
  c.line(f11.x, f11.y, f01.x, f01.y);
  c.line(f01.x, f01.y, f00.x, f00.y);
  // Back rows first: each strip between two grid rows is filled (covering
  // what lies behind it) and then outlined with its far row and the cross
  // lines between its rows; its near row is the far row of the next strip.
  // Every grid line is drawn once: an antialiased line drawn twice comes out
  // darker, and costs twice.
  c.setPen(line, 1);
  c.setBrush(blend(platform::kWhite, line, 0.12), true);
  std::vector<Point> strip, near, far, cross;
  for (int i = 0; i <= s.n; ++i) far.push_back(at(i, s.n));
  for (int k = s.n - 1; k >= 0; --k) {
    near.clear();
    for (int i = 0; i <= s.n; ++i) near.push_back(at(i, k));
    strip = near;
    strip.insert(strip.end(), far.rbegin(), far.rend());
    cross.clear();
    for (int i = 0; i <= s.n; ++i) {
      cross.push_back(near[static_cast<std::size_t>(i)]);
      cross.push_back(far[static_cast<std::size_t>(i)]);
    }
    // The fill's edges lie under the lines: it needs no antialiasing.
    c.setAntialiasing(false);
    c.setPen(line, 0);
    c.polygon(strip);
    c.setAntialiasing(true);
    c.setPen(line, 1);
    c.lines(cross);
    c.polyline(far);
    // The front row once, on top of the front strip.
    if (k == 0) c.polyline(near);
    std::swap(far, near);
  }

  // |F| up the front left edge, in front of the surface.
  c.setPen(platform::kBlack, 1);
  c.line(f00.x, f00.y, f00.x, px(y0 - hz) - 10);
  arrowHead(c, f00.x, px(y0 - hz) - 10, 0, -1, look.tickLength);
  std::vector<int> zAt;
  std::vector<std::pair<double, double>> zExtents;  // upwards
  for (long double z : zTicks) {
    zAt.push_back(px(y0 - hz * static_cast<double>((z - zMin) / zSpan)));
    c.line(f00.x, zAt.back(), f00.x - look.tickLength, zAt.back());
    zExtents.emplace_back(-zAt.back() - th / 2.0, -zAt.back() + th / 2.0);
  }
  const std::vector<bool> zShown = labelsWithRoom(zExtents, 2);
  for (std::size_t i = 0; look.labels && i < zTicks.size(); ++i)
    if (zShown[i])
      textAt(c, f00.x - look.tickLength - 4, zAt[i] - th / 2, tickLabel(zTicks[i]), Align::Right, platform::kBlack);
  if (look.labels) textAt(c, f00.x - look.tickLength - 4, px(y0 - hz) - 10 - th, "|F|", Align::Right, platform::kBlack);

  // RE along the front edge, IM along the right edge.
  c.setPen(platform::kBlack, 1);
  // Where a value lies between an axis's ends (a region of no width puts
  // everything at its start).
  const auto share = [](long double v, long double low, long double high) {
    return high > low ? static_cast<double>((v - low) / (high - low)) : 0.0;
  };
  std::vector<std::pair<double, double>> reExtents;
  for (long double re : reTicks) {
    const double x = x0 + a * share(re, s.region.reMin, s.region.reMax);
    c.line(px(x), f00.y, px(x), f00.y + look.tickLength);
    const int w = textWidth(c, tickLabel(re));
    reExtents.emplace_back(x - w / 2.0, x + w / 2.0);
  }
  const std::vector<bool> reShown = labelsWithRoom(reExtents, 8);
  for (std::size_t i = 0; look.labels && i < reTicks.size(); ++i)
    if (reShown[i])
      textAt(c, px((reExtents[i].first + reExtents[i].second) / 2), f00.y + look.tickLength + 3, tickLabel(reTicks[i]),
             Align::Centre, platform::kBlack);
  if (look.labels)
    textAt(c, f10.x + textWidth(c, tickLabel(reTicks.back())) / 2 + 8, f10.y + look.tickLength + 3, "RE", Align::Left,
           platform::kBlack);
  std::vector<Point> imAt;
  std::vector<std::pair<double, double>> imExtents;  // upwards
  for (long double im : imTicks) {
    const double along = share(im, s.region.imMin, s.region.imMax);
    imAt.push_back({px(x0 + a + b * along), px(y0 - cDepth * along)});
    c.line(imAt.back().x, imAt.back().y, imAt.back().x + look.tickLength, imAt.back().y);
    imExtents.emplace_back(-imAt.back().y - th / 2.0, -imAt.back().y + th / 2.0);
  }
  // The front corner carries the RE axis's last label, not IM's first.
  imExtents.front() = {-1e9, -(f10.y + look.tickLength + 3.0)};
  const std::vector<bool> imShown = labelsWithRoom(imExtents, 2);
  for (std::size_t i = 1; look.labels && i < imTicks.size(); ++i)
    if (imShown[i])
      textAt(c, imAt[i].x + look.tickLength + 4, imAt[i].y - th / 2, tickLabel(imTicks[i]), Align::Left,
             platform::kBlack);
  if (look.labels)
    textAt(c, f11.x + look.tickLength + 10 + imWidest, f11.y - th / 2, "IM", Align::Left, platform::kBlack);
  c.setAntialiasing(false);
}

}  // namespace zw::chart
