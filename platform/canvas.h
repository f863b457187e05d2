#pragma once
// What a page painter draws on.  The window's canvas paints through Qt; the
// recording canvas keeps the calls so the script driver and the tests can
// read a page back as text, or replay it into a picture.  Texts are UTF-8.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zw::platform {

struct Point {
  int x = 0, y = 0;
  bool operator==(const Point&) const = default;
};
struct Size { int width = 0, height = 0; };
struct Rect {
  int left = 0, top = 0, right = 0, bottom = 0;
  int width() const { return right - left; }
  int height() const { return bottom - top; }
};

// 0x00RRGGBB.
using Color = std::uint32_t;
inline constexpr Color kBlack = 0x000000, kWhite = 0xFFFFFF, kHighlight = 0xC8DCFF;

struct Font {
  std::string name = "Arial";
  int pointSize = 12;   // points, unless pixelHeight is set
  bool pixelHeight = false;
  bool bold = false;
  bool italic = false;
  int angle = 0;        // degrees, counter-clockwise
  Color color = kBlack;
  bool operator==(const Font&) const = default;
};

// An RGB picture in memory, row by row.
struct Bitmap {
  int width = 0, height = 0;
  std::vector<Color> pixels;
};

class Canvas {
 public:
  virtual ~Canvas() = default;

  virtual void setFont(const Font& font) = 0;
  virtual const Font& font() const = 0;
  virtual Size textExtent(std::string_view text) = 0;
  // (x, y) is the top-left corner of the text.
  virtual void text(int x, int y, std::string_view text) = 0;

  // Width 0: no pen (polygons, rectangles and ellipses are only filled).
  virtual void setPen(Color color, int width = 1) = 0;
  virtual void setBrush(Color color, bool filled = true) = 0;
  virtual void line(int x1, int y1, int x2, int y2) = 0;
  virtual void rectangle(const Rect& r) = 0;        // outline with pen, fill with brush
  virtual void fillRect(const Rect& r, Color color) = 0;
  virtual void ellipse(const Rect& r) = 0;
  virtual void polygon(const std::vector<Point>& points) = 0;
  virtual void polyline(const std::vector<Point>& points) = 0;
  // Separate lines: points 0-1, 2-3, ... (an odd last point is ignored).  One
  // call for many short lines is much cheaper on the window than one each.
  virtual void lines(const std::vector<Point>& ends) = 0;
  virtual void bitmap(int x, int y, const Bitmap& bmp) = 0;
  // Smooth edges for the lines, outlines and polygons that follow (charts);
  // off by default, so text pages keep crisp rules.
  virtual void setAntialiasing(bool on) = 0;
  // The part of the canvas that is painted now; a long page may skip what
  // lies outside it.  The whole canvas unless the window says otherwise.
  virtual Rect exposedArea() const { return {0, 0, kUnbounded, kUnbounded}; }
  static constexpr int kUnbounded = 1 << 30;
};

// Where the auxiliary window's three adjuster scroll bars (tags 111, 112,
// 113) sit in a client area of this size: at x = 100, 550 and 1000, 300
// pixels wide, along the bottom edge; in a narrower window three equal slots.
Rect adjusterRect(int tag, Size client);
inline constexpr int kAdjusterHeight = 15;

}  // namespace zw::platform
