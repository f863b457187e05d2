#include "platform/qt_canvas.h"

#include <QFontMetrics>
#include <QImage>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPolygon>
#include <QVarLengthArray>
#include <cmath>

#include "platform/hairline.h"
#include "support/fpguard.h"

namespace zw::platform {

// Every drawing call keeps the floating-point flags as they were: Qt may
// raise some, and they are not the page's faults.

QFont toQFont(const Font& f) {
  QFont q(QString::fromStdString(f.name));
  if (f.pixelHeight)
    q.setPixelSize(std::max(1, f.pointSize));
  else
    q.setPointSize(std::max(1, f.pointSize));
  q.setBold(f.bold);
  q.setItalic(f.italic);
  return q;
}

QColor toQColor(Color c) { return QColor((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF); }

QtCanvas::QtCanvas(QPainter& painter) : p_(painter) {
  FpShelter shelter;
  p_.setRenderHint(QPainter::TextAntialiasing);
  setFont(font_);
}

void QtCanvas::setFont(const Font& font) {
  FpShelter shelter;
  // A page sets the same font again and again (every label of a chart): a
  // new QFont and its metrics cost more than the comparison.
  Font sameFace = font;
  sameFace.color = font_.color;
  const bool sameQFont = sameFace == font_ && lineHeight_ > 0;
  font_ = font;
  if (sameQFont) return;  // the colour is the text pen's, set when drawing
  p_.setFont(toQFont(font));
  const QFontMetrics m(p_.font());
  ascent_ = m.ascent();
  lineHeight_ = m.height();
}

Size QtCanvas::textExtent(std::string_view text) {
  FpShelter shelter;
  const QFontMetrics m(p_.font());
  const QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  return {m.horizontalAdvance(s), lineHeight_};
}

void QtCanvas::text(int x, int y, std::string_view text) {
  FpShelter shelter;
  const QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  const QPen keep = p_.pen();
  p_.setPen(toQColor(font_.color));
  if (font_.angle != 0) {
    p_.save();
    p_.translate(x, y);
    p_.rotate(-font_.angle);
    p_.drawText(0, ascent_, s);
    p_.restore();
  } else {
    p_.drawText(x, y + ascent_, s);
  }
  p_.setPen(keep);
}

void QtCanvas::setPen(Color color, int width) {
  FpShelter shelter;
  if (width <= 0) {
    p_.setPen(Qt::NoPen);
    return;
  }
  QPen pen(toQColor(color), width);
  // A one-pixel pen is cosmetic: it takes Qt's fast path for antialiased
  // lines and outlines (the charts draw thousands of them).
  if (width <= 1) pen.setCosmetic(true);
  // Thick curves: bevel joins (round ones cost arcs at every point).
  if (width > 1) {
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::BevelJoin);
  }
  p_.setPen(pen);
}

void QtCanvas::setBrush(Color color, bool filled) {
  FpShelter shelter;
  p_.setBrush(filled ? QBrush(toQColor(color)) : QBrush(Qt::NoBrush));
}

namespace {

// One-pixel antialiased lines in an opaque colour, written straight into the
// image the painter's raster engine paints (a picture, or the window's
// backing store) where nothing but a rectangle clips them.  Unless the
// painter has a clip rectangle of its own, Qt's stroker hands every pixel
// over as a span of its own: two to three times slower for a chart's grid.
struct DirectHairlines {
  HairlineRaster raster;
  QTransform toDevice;

  void line(Point a, Point b, unsigned caps) {
    const QPointF from = toDevice.map(QPointF(a.x, a.y)), to = toDevice.map(QPointF(b.x, b.y));
    raster.line(from.x(), from.y(), to.x(), to.y(), caps);
  }
  // A line from a point to itself is its pixel, as Qt draws it.
  void lineOrDot(Point a, Point b) {
    if (a == b) {
      const QPointF at = toDevice.map(QPointF(a.x, a.y));
      raster.dot(at.x(), at.y());
    } else {
      line(a, b, kBothCaps);
    }
  }
};

std::optional<DirectHairlines> directHairlines(const QPainter& p) {
  const QPen& pen = p.pen();
  if (!p.testRenderHint(QPainter::Antialiasing) || pen.style() != Qt::SolidLine || !pen.isCosmetic() ||
      pen.widthF() != 1 || pen.brush().style() != Qt::SolidPattern || pen.color().alpha() != 255 ||
      p.opacity() < 1 || p.compositionMode() != QPainter::CompositionMode_SourceOver)
    return std::nullopt;
  QPaintEngine* engine = p.paintEngine();
  if (!engine || engine->type() != QPaintEngine::Raster || !engine->paintDevice() ||
      engine->paintDevice()->devType() != QInternal::Image)
    return std::nullopt;
  const auto* image = static_cast<const QImage*>(engine->paintDevice());
  if (image->format() != QImage::Format_RGB32 && image->format() != QImage::Format_ARGB32_Premultiplied)
    return std::nullopt;
  const QTransform toDevice = p.deviceTransform();
  if (toDevice.type() > QTransform::TxScale) return std::nullopt;
  // The system clip is a widget's exposed part of the backing store (device
  // pixels); the painter's own clip counts only where it is a rectangle on
  // whole device pixels.
  QRect clip = image->rect();
  const QRegion system = engine->systemClip();
  if (!system.isEmpty()) {
    if (system.rectCount() != 1) return std::nullopt;
    clip &= system.boundingRect();
  }
  if (p.hasClipping()) {
    const QRegion own = p.clipRegion();
    if (own.rectCount() > 1) return std::nullopt;
    const QRectF mapped = toDevice.mapRect(QRectF(own.boundingRect()));
    if (mapped != QRectF(mapped.toRect())) return std::nullopt;
    clip &= mapped.toRect();
  }
  PixelTarget target;
  // The engine's own buffer, written without detaching the image from it.
  target.pixels = reinterpret_cast<std::uint32_t*>(const_cast<uchar*>(image->constBits()));
  target.stride = image->bytesPerLine() / 4;
  target.width = image->width();
  target.height = image->height();
  if (!clip.isEmpty()) {
    target.clipLeft = clip.left();
    target.clipTop = clip.top();
    target.clipRight = clip.right() + 1;
    target.clipBottom = clip.bottom() + 1;
  }
  return DirectHairlines{HairlineRaster(target, pen.color().rgb() & 0xFFFFFFu), toDevice};
}

}  // namespace

void QtCanvas::line(int x1, int y1, int x2, int y2) {
  FpShelter shelter;
  if (auto direct = directHairlines(p_))
    direct->lineOrDot({x1, y1}, {x2, y2});
  else
    p_.drawLine(x1, y1, x2, y2);
}

void QtCanvas::rectangle(const Rect& r) {
  FpShelter shelter;
  p_.drawRect(QRect(r.left, r.top, r.width() - 1, r.height() - 1));
}

void QtCanvas::fillRect(const Rect& r, Color color) {
  FpShelter shelter;
  p_.fillRect(QRect(r.left, r.top, r.width(), r.height()), toQColor(color));
}

void QtCanvas::ellipse(const Rect& r) {
  FpShelter shelter;
  p_.drawEllipse(QRect(r.left, r.top, r.width() - 1, r.height() - 1));
}

namespace {
QPolygon toQPolygon(const std::vector<Point>& pts) {
  QPolygon poly;
  poly.reserve(static_cast<qsizetype>(pts.size()));
  for (const auto& pt : pts) poly << QPoint(pt.x, pt.y);
  return poly;
}
}  // namespace

void QtCanvas::polygon(const std::vector<Point>& points) {
  FpShelter shelter;
  p_.drawPolygon(toQPolygon(points));
}
void QtCanvas::polyline(const std::vector<Point>& points) {
  FpShelter shelter;
  if (points.size() >= 2) {
    if (auto direct = directHairlines(p_)) {
      // Caps only at the open ends; a segment of no length draws nothing.
      const bool closed = points.front() == points.back();
      unsigned caps = closed ? kNoCaps : kCapAtStart;
      for (std::size_t i = 1; i < points.size(); ++i) {
        if (!closed && i + 1 == points.size()) caps |= kCapAtEnd;
        direct->line(points[i - 1], points[i], caps);
        caps = kNoCaps;
      }
      return;
    }
  }
  const QPen& pen = p_.pen();
  // The pieces overlap a little at the joins: only an opaque pen painting
  // over what is there draws them exactly as one stroke.
  if (pen.style() == Qt::SolidLine && !pen.isCosmetic() && pen.widthF() > 1 && pen.capStyle() == Qt::FlatCap &&
      pen.joinStyle() == Qt::BevelJoin && pen.color().alpha() == 255 && p_.opacity() >= 1 &&
      p_.compositionMode() == QPainter::CompositionMode_SourceOver && p_.testRenderHint(QPainter::Antialiasing) &&
      p_.paintEngine() != nullptr && p_.paintEngine()->type() == QPaintEngine::Raster)
    wideRasterPolyline(points);
  else
    p_.drawPolyline(toQPolygon(points));
}

// Qt's raster engine strokes a wide polyline by building its outline and
// scan-converting that with the antialiasing rasterizer: a ten-curve chart
// spent most of a repaint there.  Separate flat-capped lines take the
// engine's quad rasterizer instead, several times faster; the joins they
// lack are filled in as the bevel triangles the stroker would have added, so
// the curve looks the same.  Pictures for the printer and the PDF keep the
// real stroke.
void QtCanvas::wideRasterPolyline(const std::vector<Point>& points) {
  const double half = p_.pen().widthF() / 2;
  // Repeated points have no direction: the line runs from point to next
  // different point.
  QVarLengthArray<QPointF, 512> pts;
  for (const Point& pt : points)
    if (pts.isEmpty() || pts.back() != QPointF(pt.x, pt.y)) pts.append(QPointF(pt.x, pt.y));
  if (pts.size() < 2) {
    p_.drawPolyline(toQPolygon(points));  // a dot, as the stroke draws it
    return;
  }
  QVarLengthArray<QLineF, 512> segments;
  for (qsizetype i = 1; i < pts.size(); ++i) segments.append(QLineF(pts[i - 1], pts[i]));
  QPainterPath joins;
  joins.setFillRule(Qt::WindingFill);
  for (qsizetype i = 1; i + 1 < pts.size(); ++i) {
    const QLineF& in = segments[i - 1];
    const QLineF& out = segments[i];
    const double inLength = in.length(), outLength = out.length();
    const double ux = in.dx() / inLength, uy = in.dy() / inLength;
    const double vx = out.dx() / outLength, vy = out.dy() / outLength;
    const double turn = ux * vy - uy * vx;  // sine of the turn angle
    // The missing corner has the area half² sin(turn) / 2: below a
    // fiftieth of a pixel nobody sees it (a gentle bend of a smooth curve).
    if (ux * vx + uy * vy > 0 && half * half * std::abs(turn) < 0.04) continue;
    // The gap opens on the outer side of the turn, between the two
    // segments' corners there.
    const double side = turn > 0 ? -half : half;
    const QPointF v = pts[i];
    const QPointF a = v + QPointF(-uy, ux) * side, b = v + QPointF(-vy, vx) * side;
    // All triangles one way round, so that overlapping ones do not cancel.
    const double area = (a.x() - v.x()) * (b.y() - v.y()) - (a.y() - v.y()) * (b.x() - v.x());
    joins.moveTo(v);
    joins.lineTo(area >= 0 ? a : b);
    joins.lineTo(area >= 0 ? b : a);
    joins.closeSubpath();
  }
  p_.drawLines(segments.constData(), static_cast<int>(segments.size()));
  if (!joins.isEmpty()) p_.fillPath(joins, p_.pen().color());
}

void QtCanvas::lines(const std::vector<Point>& ends) {
  FpShelter shelter;
  if (auto direct = directHairlines(p_)) {
    for (std::size_t i = 0; i + 1 < ends.size(); i += 2) direct->lineOrDot(ends[i], ends[i + 1]);
    return;
  }
  QVarLengthArray<QLine, 256> segments;
  for (std::size_t i = 0; i + 1 < ends.size(); i += 2)
    segments.append(QLine(ends[i].x, ends[i].y, ends[i + 1].x, ends[i + 1].y));
  p_.drawLines(segments.constData(), static_cast<int>(segments.size()));
}

void QtCanvas::bitmap(int x, int y, const Bitmap& bmp) {
  FpShelter shelter;
  if (bmp.width > 0 && bmp.height > 0) p_.drawImage(x, y, toQImage(bmp));
}

Rect QtCanvas::exposedArea() const {
  if (!p_.hasClipping()) return Canvas::exposedArea();
  FpShelter shelter;
  const QRect r = p_.clipBoundingRect().toAlignedRect();
  return {r.left(), r.top(), r.right() + 1, r.bottom() + 1};
}

void QtCanvas::setAntialiasing(bool on) {
  FpShelter shelter;
  p_.setRenderHint(QPainter::Antialiasing, on);
}

QImage toQImage(const Bitmap& bmp) {
  QImage img(bmp.width, bmp.height, QImage::Format_RGB32);
  if (bmp.pixels.size() != static_cast<std::size_t>(bmp.width) * bmp.height) {
    img.fill(Qt::white);
    return img;
  }
  for (int y = 0; y < bmp.height; ++y) {
    auto* row = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = 0; x < bmp.width; ++x)
      row[x] = 0xFF000000u | bmp.pixels[static_cast<std::size_t>(y) * bmp.width + x];
  }
  return img;
}

Bitmap fromQImage(const QImage& source) {
  const QImage img = source.convertToFormat(QImage::Format_RGB32);
  Bitmap bmp{img.width(), img.height(), {}};
  bmp.pixels.resize(static_cast<std::size_t>(img.width()) * img.height());
  for (int y = 0; y < img.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(img.constScanLine(y));
    for (int x = 0; x < img.width(); ++x)
      bmp.pixels[static_cast<std::size_t>(y) * img.width() + x] = row[x] & 0xFFFFFFu;
  }
  return bmp;
}

}  // namespace zw::platform
