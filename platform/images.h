#pragma once
// Pictures in files: the one way the program reads, writes and scales
// bitmaps (".bmp" and ".png").  The coding itself is the window toolkit's;
// the files go through the program's safe-write routine, so a failed save
// never leaves a damaged picture or data file behind.
#include <optional>
#include <string>
#include <string_view>

#include "platform/canvas.h"

namespace zw::platform {

// Pictures above this many pixels in either direction are not read.
inline constexpr int kMaxPictureSide = 16384;
// Nor are pictures of more pixels than this (64 MB at four bytes a pixel):
// a screenshot of a 5K screen (5120 x 2880) fits, while a header claiming
// 16384 x 16384 would cost a gigabyte for each copy of the picture.
inline constexpr long long kMaxPicturePixels = 4096LL * 4096;

// The width and height of a BMP file (the height positive also when the rows
// are stored top-down), when its header is one of the standard forms (an
// info header of 12, 40, 52, 56, 64, 108 or 124 bytes), its sides are within
// kMaxPictureSide and the file holds every uncompressed row (plain or bit
// fields) the header promises; nothing for anything else.  The toolkit would
// show missing rows as a picture of nothing, so a file of a few bytes could
// claim the largest picture and cost its memory; and it reads headers of
// other sizes in ways of its own.
std::optional<Size> wholeBitmapSize(std::string_view bytes);

class ImageService {
 public:
  virtual ~ImageService() = default;

  // Decodes a BMP or PNG file's bytes; false (and `out` empty) for anything
  // else, for damaged data and for pictures beyond kMaxPictureSide or
  // kMaxPicturePixels; a picture too large is refused before any memory is
  // taken for its pixels.
  virtual bool decode(std::string_view bytes, Bitmap& out) const = 0;
  // The picture coded as "bmp" or "png"; nothing when it cannot be coded.
  virtual std::optional<std::string> encode(const Bitmap& bmp, std::string_view format) const = 0;
  // Made smaller to fit into `box`, never larger; smoothly filtered.
  virtual Bitmap scaledToFit(const Bitmap& bmp, Size box) const = 0;

  bool readFile(const std::string& path, Bitmap& out) const;
  // The format follows the name's suffix (".png", else BMP).
  bool writeFile(const Bitmap& bmp, const std::string& path) const;
};

// Without a window toolkit: reads and writes nothing, scales nothing.
class NoImages final : public ImageService {
 public:
  bool decode(std::string_view, Bitmap& out) const override {
    out = {};
    return false;
  }
  std::optional<std::string> encode(const Bitmap&, std::string_view) const override { return std::nullopt; }
  Bitmap scaledToFit(const Bitmap& bmp, Size) const override { return bmp; }
};

}  // namespace zw::platform
