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
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
  std::string s = path.substr(dot + 1);
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}
std::uint32_t littleEndian(std::string_view bytes, std::size_t at, int size) {
  std::uint32_t v = 0;
  for (int k = size - 1; k >= 0; --k) v = v << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(k)]);
  return v;
}
}  // namespace

bool bitmapRowsCutShort(std::string_view bytes) {
  // File header (14 bytes), then the size of the info header: 12 for the
  // old core header (16-bit sides, never compressed), 40 and more after it.
  if (bytes.size() < 26 || bytes.substr(0, 2) != "BM") return false;
  const std::uint32_t offset = littleEndian(bytes, 10, 4);
  const std::uint32_t headerSize = littleEndian(bytes, 14, 4);
  long long width = 0, height = 0, bits = 0;
  if (headerSize == 12) {
    width = littleEndian(bytes, 18, 2);
    height = littleEndian(bytes, 20, 2);
    bits = littleEndian(bytes, 24, 2);
  } else if (headerSize >= 40 && bytes.size() >= 34) {
    const std::uint32_t compression = littleEndian(bytes, 30, 4);
    if (compression != 0 && compression != 3 && compression != 6) return false;  // run-length and others
    width = static_cast<std::int32_t>(littleEndian(bytes, 18, 4));
    height = static_cast<std::int32_t>(littleEndian(bytes, 22, 4));
    bits = littleEndian(bytes, 28, 2);
    if (height < 0) height = -height;  // stored top-down
  } else {
    return false;
  }
  if (width <= 0 || height <= 0 || bits <= 0 || bits > 64 || width > kMaxPictureSide || height > kMaxPictureSide)
    return false;  // refused elsewhere or not ours to judge
  const long long rowBytes = (width * bits + 31) / 32 * 4;
  const long long needed = static_cast<long long>(offset) + rowBytes * height;
  return static_cast<long long>(bytes.size()) < needed;
}

bool ImageService::readFile(const std::string& path, Bitmap& out) const {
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
  const std::optional<std::string> bytes = encode(bmp, lowerSuffix(path) == "png" ? "png" : "bmp");
  return bytes && writeFileAtomically(path, *bytes);
}

}  // namespace zw::platform
