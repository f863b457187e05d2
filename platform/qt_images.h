#pragma once
// The image service on Qt's image classes.
#include "platform/images.h"

namespace zw::platform {

class QtImages final : public ImageService {
 public:
  bool decode(std::string_view bytes, Bitmap& out) const override;
  std::optional<std::string> encode(const Bitmap& bmp, std::string_view format) const override;
  Bitmap scaledToFit(const Bitmap& bmp, Size box) const override;
};

// The one instance (it has no state).
const ImageService& qtImages();

}  // namespace zw::platform
