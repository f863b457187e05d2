// The pictures "Grafik zeigen" shows: BMP and PNG files decoded through the
// window toolkit with the program's bounds on their size, then scaled to fit
// the page.  Only the program's side is instrumented, the toolkit is not.
#include <cstdlib>
#include <string_view>

#include "platform/qt_images.h"

namespace {

bool wellFormed(const zw::platform::Bitmap& b) {
  return b.width > 0 && b.height > 0 &&
         b.pixels.size() == static_cast<std::size_t>(b.width) * static_cast<std::size_t>(b.height);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zw::platform;
  const ImageService& images = qtImages();
  Bitmap picture;
  picture.width = 1;  // whatever was there before is replaced
  if (!images.decode(std::string_view(reinterpret_cast<const char*>(data), size), picture)) {
    if (picture.width != 0 || picture.height != 0 || !picture.pixels.empty()) std::abort();
    return 0;
  }
  if (!wellFormed(picture) || picture.width > kMaxPictureSide || picture.height > kMaxPictureSide ||
      static_cast<long long>(picture.width) * picture.height > kMaxPicturePixels)
    std::abort();
  for (Color c : picture.pixels)
    if (c > 0xFFFFFFu) std::abort();
  const Size box{64, 48};
  const Bitmap shown = images.scaledToFit(picture, box);
  if (!wellFormed(shown) || shown.width > box.width || shown.height > box.height) std::abort();
  return 0;
}
