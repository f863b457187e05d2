#pragma once
// A canvas that keeps every call instead of drawing.  Text is measured with a
// fixed model of the font (no font files needed), so pages lay out the same
// on every machine; `replay` draws the calls on a real canvas.
#include <variant>

#include "platform/canvas.h"

namespace zw::platform {

struct TextOp { int x, y; std::string text; Font font; };
struct LineOp { int x1, y1, x2, y2; Color color; int width; };
struct RectOp { Rect r; Color pen; Color brush; bool filled; };
struct FillOp { Rect r; Color color; };
struct EllipseOp { Rect r; Color pen; Color brush; bool filled; };
struct PolyOp { std::vector<Point> pts; Color pen; Color brush; bool filled; bool closed; int width = 1; };
struct BitmapOp { int x, y; Bitmap bmp; };
struct AntialiasOp { bool on; };
using DrawOp = std::variant<TextOp, LineOp, RectOp, FillOp, EllipseOp, PolyOp, BitmapOp, AntialiasOp>;

// The modelled pixel height of a font.
int modelPixelHeight(const Font& font);

class RecordingCanvas : public Canvas {
 public:
  void setFont(const Font& font) override { font_ = font; }
  const Font& font() const override { return font_; }
  Size textExtent(std::string_view text) override;
  void text(int x, int y, std::string_view text) override;
  void setPen(Color color, int width) override { pen_ = color; penWidth_ = width; }
  void setBrush(Color color, bool filled) override { brush_ = color; filled_ = filled; }
  void line(int x1, int y1, int x2, int y2) override;
  void rectangle(const Rect& r) override;
  void fillRect(const Rect& r, Color color) override;
  void ellipse(const Rect& r) override;
  void polygon(const std::vector<Point>& points) override;
  void polyline(const std::vector<Point>& points) override;
  void lines(const std::vector<Point>& ends) override;  // kept as one LineOp each
  void bitmap(int x, int y, const Bitmap& bmp) override;
  void setAntialiasing(bool on) override;

  const std::vector<DrawOp>& ops() const { return ops_; }
  void clear() { ops_.clear(); }

 private:
  Font font_;
  Color pen_ = kBlack, brush_ = kWhite;
  int penWidth_ = 1;
  bool filled_ = true;
  std::vector<DrawOp> ops_;
};

void replay(const std::vector<DrawOp>& ops, Canvas& target);

}  // namespace zw::platform
