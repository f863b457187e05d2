#include "platform/qt_canvas.h"

#include <QFontMetrics>
#include <QImage>
#include <QPolygon>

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
  font_ = font;
  p_.setFont(toQFont(font));
}

Size QtCanvas::textExtent(std::string_view text) {
  FpShelter shelter;
  const QFontMetrics m(p_.font());
  const QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  return {m.horizontalAdvance(s), m.height()};
}

void QtCanvas::text(int x, int y, std::string_view text) {
  FpShelter shelter;
  const QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  const QPen keep = p_.pen();
  p_.setPen(toQColor(font_.color));
  const QFontMetrics m(p_.font());
  if (font_.angle != 0) {
    p_.save();
    p_.translate(x, y);
    p_.rotate(-font_.angle);
    p_.drawText(0, m.ascent(), s);
    p_.restore();
  } else {
    p_.drawText(x, y + m.ascent(), s);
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

void QtCanvas::line(int x1, int y1, int x2, int y2) {
  FpShelter shelter;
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
  p_.drawPolyline(toQPolygon(points));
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
