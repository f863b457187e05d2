/*
 * Reads and writes bitmap files through the abstract decode and encode hooks, and checks whether a
 * BMP file holds every row its header promises. readFile refuses a file by its size before reading
 * any of it, then hands the bytes to decode. writeFile checks that the pixel count matches the
 * sides, picks the format by suffix and writes with writeFileAtomically.
 */
#include "platform/images.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

#include "support/files.h"

namespace zw::platform {

namespace {
// A picture file larger than the largest picture we read is not read at all
// (at most eight bytes a pixel: 16-bit colour channels in a PNG).
constexpr long long kMaxPictureFileBytes = 8 * kMaxPicturePixels + 65536;

std::string lowerSuffix(const std::string& path) {
  const auto dot = path.find_last_of('.');
  const auto slash = path.find_last_of("/\\");
  // A dot before the last separator belongs to a folder name, so "a.b/file" has no suffix.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
  std::string s = path.substr(dot + 1);
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}
std::uint32_t littleEndian(std::string_view bytes, std::size_t at, int size) {
  std::uint32_t v = 0;
  // Reads from the highest byte down; the two bytes 0x36 0x00 give 0x0036, which is 54.
  for (int k = size - 1; k >= 0; --k) v = v << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(k)]);
  return v;
}
}  // namespace

std::optional<Size> wholeBitmapSize(std::string_view bytes) {
  // File header (14 bytes), then the info header, which starts with its size.
  if (bytes.size() < 26 || bytes.substr(0, 2) != "BM") return std::nullopt;
  const std::uint32_t offset = littleEndian(bytes, 10, 4);
  const std::uint32_t headerSize = littleEndian(bytes, 14, 4);
  long long width = 0, height = 0, bits = 0;
  bool compressed = false;
  if (headerSize == 12) {  // the old core header: 16-bit sides, never compressed
    width = littleEndian(bytes, 18, 2);
    height = littleEndian(bytes, 20, 2);
    bits = littleEndian(bytes, 24, 2);
  } else if (headerSize == 40 || headerSize == 52 || headerSize == 56 || headerSize == 64 || headerSize == 108 ||
             headerSize == 124) {
    if (bytes.size() < 34) return std::nullopt;
    width = static_cast<std::int32_t>(littleEndian(bytes, 18, 4));
    // A negative height marks rows stored top-down, so the value is read as signed.
    height = static_cast<std::int32_t>(littleEndian(bytes, 22, 4));
    if (height < 0) height = -height;  // stored top-down
    bits = littleEndian(bytes, 28, 2);
    const std::uint32_t compression = littleEndian(bytes, 30, 4);
    compressed = compression != 0 && compression != 3 && compression != 6;  // not plain or bit fields
  } else {
    return std::nullopt;
  }
  if (width <= 0 || height <= 0 || width > kMaxPictureSide || height > kMaxPictureSide || bits <= 0 || bits > 64)
    return std::nullopt;
  if (!compressed) {
    // Rows are padded to four bytes: width 3 at 24 bits gives (72 + 31) / 32 * 4 = 12.
    const long long rowBytes = (width * bits + 31) / 32 * 4;
    // Compared in long long so that a large row size times the height cannot wrap.
    if (static_cast<long long>(bytes.size()) < static_cast<long long>(offset) + rowBytes * height) return std::nullopt;
  }
  return Size{static_cast<int>(width), static_cast<int>(height)};
}

bool ImageService::readFile(const std::string& path, Bitmap& out) const {
  // Cleared first, so every failure leaves `out` empty.
  out = {};
  const long long size = fileSize(path);
  if (size <= 0 || size > kMaxPictureFileBytes) return false;
  std::string bytes;
  return readWholeFile(path, bytes) && decode(bytes, out);
}

bool ImageService::writeFile(const Bitmap& bmp, const std::string& path) const {
  if (bmp.width <= 0 || bmp.height <= 0 ||
      bmp.pixels.size() != static_cast<std::size_t>(bmp.width) * static_cast<std::size_t>(bmp.height))
    return false;
  // Suffixes are lowercased, so ".PNG" also picks PNG; anything else, or no suffix, gives BMP.
  const std::optional<std::string> bytes = encode(bmp, lowerSuffix(path) == "png" ? "png" : "bmp");
  return bytes && writeFileAtomically(path, *bytes);
}

}  // namespace zw::platform
