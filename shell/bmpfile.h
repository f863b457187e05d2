#pragma once
// Reading Windows bitmap files (".bmp") without the window toolkit, so that
// the program and the script driver show the same picture.
#include <string>
#include <string_view>

#include "platform/canvas.h"

namespace zw::shell {

// Decodes an uncompressed bitmap with 1, 4, 8, 16, 24 or 32 bits per pixel
// (palette, 5-5-5 and bit-field forms; rows bottom-up or top-down).  False,
// with `out` empty, for anything else, for damaged or cut-short data and for
// pictures above 16384 pixels in either direction.
bool decodeBmp(std::string_view bytes, platform::Bitmap& out);

// The file read and decoded; false when it cannot be read or decoded.
bool readBmpFile(const std::string& path, platform::Bitmap& out);

}  // namespace zw::shell
