/*
 * Records each drawing call as a DrawOp instead of drawing it, storing with it the pen, brush, pen
 * width or font that were current at the time. The recorded list keeps the order of the calls, and
 * `replay` walks it front to back. For each op it first puts that state back on the target canvas
 * and then makes the same call. Text is measured with a fixed model of the font, so no font files
 * are needed.
 */
#include "platform/recording_canvas.h"

#include <cmath>

namespace zw::platform {

// With `pixelHeight` set, `pointSize` already holds pixels. Otherwise points are turned into
// pixels at 96 per 72: 12 points gives lround(16.0) = 16, and 10 points gives lround(13.33) = 13.
int modelPixelHeight(const Font& font) {
  return font.pixelHeight ? font.pointSize
                          : static_cast<int>(std::lround(font.pointSize * 96.0 / 72.0));
}

namespace {
// Counts characters, not UTF-8 bytes.
int glyphCount(std::string_view s) {
  int n = 0;
  // Bytes of the form 10xxxxxx continue a UTF-8 character and every other byte starts one, so
  // "Größe" (7 bytes) counts as 5.
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}
}  // namespace

Size RecordingCanvas::textExtent(std::string_view text) {
  const int px = modelPixelHeight(font_);
  // A proportional font averages a little over half its height per glyph.
  const int w = static_cast<int>(std::ceil(glyphCount(text) * px * 0.55));
  // A worked case at 16 px with 4 glyphs gives a width of ceil(4 * 16 * 0.55) = ceil(35.2) = 36
  // and a height of ceil(16 * 1.15) = ceil(18.4) = 19.
  return {w, static_cast<int>(std::ceil(px * 1.15))};
}

void RecordingCanvas::text(int x, int y, std::string_view text) {
  ops_.push_back(TextOp{x, y, std::string(text), font_});
}
void RecordingCanvas::line(int x1, int y1, int x2, int y2) {
  ops_.push_back(LineOp{x1, y1, x2, y2, pen_, penWidth_});
}
void RecordingCanvas::rectangle(const Rect& r) {
  ops_.push_back(RectOp{r, pen_, brush_, filled_});
}
void RecordingCanvas::fillRect(const Rect& r, Color color) { ops_.push_back(FillOp{r, color}); }
void RecordingCanvas::ellipse(const Rect& r) {
  ops_.push_back(EllipseOp{r, pen_, brush_, filled_});
}
void RecordingCanvas::polygon(const std::vector<Point>& points) {
  // A polygon keeps the current fill flag and is marked closed, so replay calls `polygon`.
  ops_.push_back(PolyOp{points, pen_, brush_, filled_, true, penWidth_});
}
void RecordingCanvas::polyline(const std::vector<Point>& points) {
  // A polyline is always stored unfilled and open, whatever the brush is, so replay calls
  // `polyline`.
  ops_.push_back(PolyOp{points, pen_, brush_, false, false, penWidth_});
}
void RecordingCanvas::lines(const std::vector<Point>& ends) {
  // The points are taken in pairs, and an odd last point is dropped. Each pair becomes its own
  // LineOp, which replay draws with `line`.
  for (std::size_t i = 0; i + 1 < ends.size(); i += 2)
    ops_.push_back(LineOp{ends[i].x, ends[i].y, ends[i + 1].x, ends[i + 1].y, pen_, penWidth_});
}
void RecordingCanvas::bitmap(int x, int y, const Bitmap& bmp) {
  ops_.push_back(BitmapOp{x, y, bmp});
}

void RecordingCanvas::setAntialiasing(bool on) {
  ops_.emplace_back(std::in_place_type<AntialiasOp>, AntialiasOp{on});
}

// Each op sets the target's state before it draws, so after replay the target holds the pen, brush
// or font of the last op that set them. Rectangles and ellipses are replayed with pen width 1,
// because their ops store no width.
void replay(const std::vector<DrawOp>& ops, Canvas& target) {
  for (const auto& op : ops) {
    std::visit(
        [&](const auto& o) {
          using T = std::decay_t<decltype(o)>;
          if constexpr (std::is_same_v<T, TextOp>) {
            target.setFont(o.font);
            target.text(o.x, o.y, o.text);
          } else if constexpr (std::is_same_v<T, LineOp>) {
            target.setPen(o.color, o.width);
            target.line(o.x1, o.y1, o.x2, o.y2);
          } else if constexpr (std::is_same_v<T, RectOp>) {
            target.setPen(o.pen, 1);
            target.setBrush(o.brush, o.filled);
            target.rectangle(o.r);
          } else if constexpr (std::is_same_v<T, FillOp>) {
            target.fillRect(o.r, o.color);
          } else if constexpr (std::is_same_v<T, EllipseOp>) {
            target.setPen(o.pen, 1);
            target.setBrush(o.brush, o.filled);
            target.ellipse(o.r);
          } else if constexpr (std::is_same_v<T, PolyOp>) {
            target.setPen(o.pen, o.width);
            target.setBrush(o.brush, o.filled);
            if (o.closed)
              target.polygon(o.pts);
            else
              target.polyline(o.pts);
          } else if constexpr (std::is_same_v<T, AntialiasOp>) {
            target.setAntialiasing(o.on);
          } else {
            // BitmapOp is the only alternative left in the variant at this point.
            target.bitmap(o.x, o.y, o.bmp);
          }
        },
        op);
  }
}

}  // namespace zw::platform
