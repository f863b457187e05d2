#pragma once
// The canvas on a QPainter: the main and auxiliary windows, pictures, printing.
#include <QPainter>

#include "platform/canvas.h"

namespace zw::platform {

QFont toQFont(const Font& font);
QColor toQColor(Color c);

class QtCanvas : public Canvas {
 public:
  explicit QtCanvas(QPainter& painter);
  void setFont(const Font& font) override;
  const Font& font() const override { return font_; }
  Size textExtent(std::string_view text) override;
  void text(int x, int y, std::string_view text) override;
  void setPen(Color color, int width) override;
  void setBrush(Color color, bool filled) override;
  void line(int x1, int y1, int x2, int y2) override;
  void rectangle(const Rect& r) override;
  void fillRect(const Rect& r, Color color) override;
  void ellipse(const Rect& r) override;
  void polygon(const std::vector<Point>& points) override;
  void polyline(const std::vector<Point>& points) override;
  void lines(const std::vector<Point>& ends) override;
  void bitmap(int x, int y, const Bitmap& bmp) override;
  void setAntialiasing(bool on) override;
  Rect exposedArea() const override;  // the painter's clip, when it has one

 private:
  void wideRasterPolyline(const std::vector<Point>& points);

  QPainter& p_;
  Font font_;
  int ascent_ = 0, lineHeight_ = 0;  // of font_, measured once per setFont
};

QImage toQImage(const Bitmap& bmp);
Bitmap fromQImage(const QImage& img);

}  // namespace zw::platform
