#include "platform/hairline.h"

#include <cmath>
#include <utility>

namespace zw::platform {

namespace {

// Each of the four channels times a / 255, rounded; two channels per step.
inline std::uint32_t scaled(std::uint32_t pixel, unsigned a) {
  std::uint32_t redBlue = (pixel & 0xFF00FF) * a;
  redBlue = ((redBlue + ((redBlue >> 8) & 0xFF00FF) + 0x800080) >> 8) & 0xFF00FF;
  std::uint32_t alphaGreen = ((pixel >> 8) & 0xFF00FF) * a;
  alphaGreen = (alphaGreen + ((alphaGreen >> 8) & 0xFF00FF) + 0x800080) & 0xFF00FF00;
  return redBlue | alphaGreen;
}

// The ends are placed in 1/64 pixel, cut toward zero; the walk runs in
// 1/65536 pixel across the line.
constexpr int kEndSteps = 64;
inline int toEndSteps(double v) { return static_cast<int>(v * kEndSteps); }

// Writes one pixel at `coverage` (0 … 255).  A line's walk passes a copy of
// the target it keeps in registers: the pixel stores could alias the
// raster's own fields and force them to be read again for every pixel.
[[gnu::always_inline]] inline void plot(const PixelTarget& t, std::uint32_t colour, int x, int y, unsigned coverage) {
  if (static_cast<unsigned>(x - t.clipLeft) >= static_cast<unsigned>(t.clipRight - t.clipLeft) ||
      static_cast<unsigned>(y - t.clipTop) >= static_cast<unsigned>(t.clipBottom - t.clipTop))
    return;
  std::uint32_t& pixel = t.pixels[y * t.stride + x];
  // Source over with the colour at `coverage`: the pixel keeps what the
  // partly covering ink leaves of it.  Exact at 0 and 255 too, so no branch
  // (which the varying coverage of a slanted line would mispredict).
  pixel = scaled(colour, coverage) + scaled(pixel, 255 - coverage);
}

// The two pixels across the line at step u: v's whole part is the first
// one, its fraction the second's share; `weight64` is the part of the step
// the line covers, in 64ths.
template <bool Steep>
[[gnu::always_inline]] inline void pair(const PixelTarget& t, std::uint32_t colour, int u, std::int64_t v, unsigned weight64) {
  const unsigned share = static_cast<unsigned>(v >> 8) & 0xFF;
  const int across = static_cast<int>(v >> 16);
  const unsigned first = (255 - share) * weight64 >> 6, second = share * weight64 >> 6;
  if constexpr (Steep) {
    plot(t, colour, across, u, first);
    plot(t, colour, across + 1, u, second);
  } else {
    plot(t, colour, u, across, first);
    plot(t, colour, u, across + 1, second);
  }
}

}  // namespace

HairlineRaster::HairlineRaster(const PixelTarget& target, std::uint32_t opaqueRgb)
    : target_(target), colour_(0xFF000000u | opaqueRgb) {}

void HairlineRaster::dot(double x, double y) {
  if (!std::isfinite(x) || !std::isfinite(y) || std::abs(x) > 1e9 || std::abs(y) > 1e9) return;
  plot(target_, colour_, static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)), 255);
}

bool HairlineRaster::clipToImage(double& x1, double& y1, double& x2, double& y2) const {
  if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2)) return false;
  // Cut to the image and a pixel around it, in floating point, so that the
  // fixed-point walk cannot overflow; the margin keeps the caps of lines
  // ending at the border.  The clip rectangle is left to the pixels: a line
  // is drawn the same whatever part of it shows.
  const auto cut = [](double& a1, double& b1, double& a2, double& b2, double low, double high) {
    // a is cut to [low, high]; b follows along the line.
    if (a1 < low) {
      if (a2 <= low) return false;
      b1 += (b2 - b1) / (a2 - a1) * (low - a1);
      a1 = low;
    } else if (a1 > high) {
      if (a2 >= high) return false;
      b1 += (b2 - b1) / (a2 - a1) * (high - a1);
      a1 = high;
    }
    if (a2 < low) {
      b2 += (b2 - b1) / (a2 - a1) * (low - a2);
      a2 = low;
    } else if (a2 > high) {
      b2 += (b2 - b1) / (a2 - a1) * (high - a2);
      a2 = high;
    }
    return true;
  };
  return cut(x1, y1, x2, y2, -1, target_.width + 1) && cut(y1, x1, y2, x2, -1, target_.height + 1);
}

void HairlineRaster::line(double x1, double y1, double x2, double y2, unsigned caps) {
  if (!clipToImage(x1, y1, x2, y2)) return;
  const int ax = toEndSteps(x1), ay = toEndSteps(y1), bx = toEndSteps(x2), by = toEndSteps(y2);
  if (std::abs(bx - ax) < std::abs(by - ay))
    walk<true>(ay, ax, by, bx, caps);
  else if (bx != ax)
    walk<false>(ax, ay, bx, by, caps);
}

template <bool Steep>
void HairlineRaster::walk(int u1, int v1, int u2, int v2, unsigned caps) {
  const int slope = static_cast<int>(static_cast<std::int64_t>(v2 - v1) * 65536 / (u2 - u1));
  if (u1 > u2) {
    std::swap(u1, u2);
    std::swap(v1, v2);
    caps = ((caps & kCapAtStart) << 1) | ((caps & kCapAtEnd) >> 1);
  }
  // Across the line at the middle of the first step, less half a pixel:
  // pixel centres lie at half coordinates.  In 64 bits: in 32 it would
  // overflow across pictures wider than 32 000 pixels.
  std::int64_t v = static_cast<std::int64_t>(v1 - kEndSteps / 2) * 1024 - ((((u1 & 63) - kEndSteps / 2) * slope) >> 6);
  // A cap reaches half a pixel further; the steps keep their places across
  // the line and only the start moves back (as the toolkit draws it).
  if (caps & kCapAtStart) {
    u1 -= kEndSteps / 2;
    v -= slope >> 1;
  }
  if (caps & kCapAtEnd) u2 += kEndSteps / 2;
  const PixelTarget t = target_;
  const std::uint32_t colour = colour_;
  int u = u1 >> 6;
  const int last = u2 >> 6;
  if (u == last) {  // both ends in one step: its share of the step
    pair<Steep>(t, colour, u, v, static_cast<unsigned>(u2 - u1));
    return;
  }
  pair<Steep>(t, colour, u, v, static_cast<unsigned>(kEndSteps - (u1 & 63)));
  for (++u, v += slope; u < last; ++u, v += slope) pair<Steep>(t, colour, u, v, kEndSteps);
  if (u2 & 63) pair<Steep>(t, colour, u, v, static_cast<unsigned>(u2 & 63));
}

}  // namespace zw::platform
