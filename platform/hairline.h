#pragma once
// One-pixel antialiased lines written straight into 32-bit pixels.
//
// A chart's grid is thousands of such lines; handing each to the window
// toolkit one coverage span at a time costs far more than the pixels
// themselves.  The lines come out as the toolkit's own antialiased cosmetic
// lines do, to a unit in the last place of a colour channel: the same two
// pixels per step, the same half-pixel square caps, the same weights, so a
// page looks alike whichever way its lines were drawn.
#include <cstddef>
#include <cstdint>

namespace zw::platform {

// 0xAARRGGBB pixels, opaque or premultiplied, rows `stride` pixels apart.
struct PixelTarget {
  std::uint32_t* pixels = nullptr;
  std::ptrdiff_t stride = 0;
  int width = 0, height = 0;
  // Only pixels in [clipLeft, clipRight) × [clipTop, clipBottom) change;
  // the caller keeps it within the image.
  int clipLeft = 0, clipTop = 0, clipRight = 0, clipBottom = 0;
};

enum LineCaps : unsigned { kNoCaps = 0, kCapAtStart = 1, kCapAtEnd = 2, kBothCaps = 3 };

class HairlineRaster {
 public:
  HairlineRaster(const PixelTarget& target, std::uint32_t opaqueRgb);

  // A line between two points in pixel coordinates (the corners of pixel
  // (0, 0) are 0 and 1); a cap extends its end by half a pixel.  A line of
  // no length draws nothing.
  void line(double x1, double y1, double x2, double y2, unsigned caps);
  // The pixel nearest a point, fully inked: what a line from a point to
  // itself draws.
  void dot(double x, double y);

 private:
  // Walks the line along its longer axis u, two pixels across v per step.
  // Coordinates are 1/64 pixel.
  template <bool Steep>
  void walk(int u1, int v1, int u2, int v2, unsigned caps);
  bool clipToImage(double& x1, double& y1, double& x2, double& y2) const;

  PixelTarget target_;
  std::uint32_t colour_;
};

}  // namespace zw::platform
