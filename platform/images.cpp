#include "platform/images.h"

#include <algorithm>
#include <cctype>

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
}  // namespace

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
