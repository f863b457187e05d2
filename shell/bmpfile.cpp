/*
 * Decodes BMP bytes into a Bitmap of colours packed as red << 16 | green << 8 | blue, with the top
 * row first. It reads either the 12-byte core header or an info header of 40 bytes or more.
 * Accepted data is uncompressed 1-, 4-, 8-, 16-, 24- or 32-bit, or 16- and 32-bit bit-fields. The
 * palette and all rows are checked to lie inside the bytes before any pixel is read. On every
 * failure `out` is left empty, and `readBmpFile` reads the file and then hands its bytes to
 * `decodeBmp`.
 */
#include "shell/bmpfile.h"

#include <array>
#include <bit>
#include <cstdint>
#include <vector>

#include "support/files.h"

namespace zw::shell {

namespace {

constexpr long long kMaxSide = 16384;
constexpr std::uint32_t kRgb = 0, kBitFields = 3;

// Reads little-endian values. Callers must make sure that every byte read lies inside `b`.
std::uint32_t get16(std::string_view b, std::size_t at) {
  return static_cast<std::uint8_t>(b[at]) | static_cast<std::uint8_t>(b[at + 1]) << 8;
}
std::uint32_t get32(std::string_view b, std::size_t at) {
  return get16(b, at) | get16(b, at + 2) << 16;
}

// One colour channel of a bit-field pixel, scaled to 0..255.
std::uint32_t channel(std::uint32_t pixel, std::uint32_t mask) {
  if (mask == 0) return 0;
  // The masked value is scaled to 0..255 by the mask's own maximum. With the 5-5-5 green mask
  // 0x03E0, the shift is 5 and the maximum is 31, so 31 gives 255 and 16 gives 16 * 255 / 31 =
  // 131.
  const int shift = std::countr_zero(mask);
  const std::uint32_t max = mask >> shift;
  return ((pixel & mask) >> shift) * 255 / max;
}

}  // namespace

bool decodeBmp(std::string_view b, platform::Bitmap& out) {
  out = {};
  // 26 bytes cover the file header and the core header up to its bit count; the longer info header
  // is checked for its 54 bytes below.
  if (b.size() < 26 || b[0] != 'B' || b[1] != 'M') return false;
  const std::uint32_t dataOffset = get32(b, 10);
  const std::uint32_t headerSize = get32(b, 14);
  long long width = 0, height = 0;
  std::uint32_t bits = 0, compression = kRgb, paletteCount = 0;
  std::size_t paletteEntry = 4;
  std::uint32_t masks[3] = {0, 0, 0};
  if (headerSize == 12) {  // the old core header: 16-bit sizes, 3-byte palette entries
    width = get16(b, 18);
    // The core header's height is signed as well, so a negative value means top-down here too.
    height = static_cast<std::int16_t>(get16(b, 20));
    bits = get16(b, 24);
    paletteEntry = 3;
  } else if (headerSize >= 40 && b.size() >= 14 + 40) {
    width = static_cast<std::int32_t>(get32(b, 18));
    height = static_cast<std::int32_t>(get32(b, 22));
    bits = get16(b, 28);
    compression = get32(b, 30);
    // A palette count of 0 stands for the full 2^bits entries, as the code below shows.
    paletteCount = get32(b, 46);
    if (compression == kBitFields) {
      // The masks follow the 40-byte header (or are part of a longer one).
      if (b.size() < 14 + 40 + 12) return false;
      for (int i = 0; i < 3; ++i) masks[i] = get32(b, 54 + 4 * i);
    }
  } else {
    return false;
  }
  const bool topDown = height < 0;
  if (topDown) height = -height;
  // The side limits are checked after the sign has been removed, so top-down bitmaps are held to
  // the same bounds.
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return false;
  if (compression != kRgb && !(compression == kBitFields && (bits == 16 || bits == 32)))
    return false;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return false;

  std::vector<platform::Color> palette;
  if (bits <= 8) {
    // A count of 0, or one larger than 2^bits, reads 2^bits entries. An 8-bit file with a count of
    // 16 reads 16 entries, and a pixel index of 16 or more then fails below.
    const std::uint32_t entries = paletteCount == 0 || paletteCount > (1u << bits) ? 1u << bits
                                                                                   : paletteCount;
    // The palette starts right after the header. Core entries take 3 bytes and info entries take
    // 4, stored blue, green, red.
    const std::size_t at = 14 + headerSize;
    if (at + entries * paletteEntry > b.size()) return false;
    for (std::uint32_t i = 0; i < entries; ++i) {
      const std::size_t e = at + i * paletteEntry;
      palette.push_back(static_cast<std::uint8_t>(b[e + 2]) << 16 |
                        static_cast<std::uint8_t>(b[e + 1]) << 8 | static_cast<std::uint8_t>(b[e]));
    }
  }
  // Uncompressed 16-bit pixels use fixed 5-5-5 masks.
  if (compression == kRgb && bits == 16) {  // 5-5-5
    masks[0] = 0x7C00;
    masks[1] = 0x03E0;
    masks[2] = 0x001F;
  }

  // Rows are padded to 4 bytes: a width of 3 at 24 bits gives (72 + 31) / 32 * 4 = 12 bytes.
  const std::size_t rowBytes = static_cast<std::size_t>((width * bits + 31) / 32 * 4);
  // Dividing instead of multiplying checks that `height` whole rows fit after `dataOffset`,
  // without risk of overflow in rowBytes * height.
  if (dataOffset > b.size() ||
      (b.size() - dataOffset) / rowBytes < static_cast<std::size_t>(height))
    return false;

  out.width = static_cast<int>(width);
  out.height = static_cast<int>(height);
  out.pixels.resize(static_cast<std::size_t>(width * height));
  for (long long y = 0; y < height; ++y) {
    // Rows are stored bottom-up unless the height was negative.
    const long long stored = topDown ? y : height - 1 - y;
    const std::size_t row = dataOffset + static_cast<std::size_t>(stored) * rowBytes;
    for (long long x = 0; x < width; ++x) {
      platform::Color c = 0;
      if (bits <= 8) {
        const std::size_t bit = static_cast<std::size_t>(x) * bits;
        const std::uint8_t byte = static_cast<std::uint8_t>(b[row + bit / 8]);
        // Pixels of 8 bits or fewer are packed from the high bit down. At 4 bits and x = 3, the
        // bit is 12, so the byte is row + 1 with a shift of 8 - 4 - 4 = 0, which selects the low
        // nibble.
        const unsigned index = (byte >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
        // `out` is cleared here because its size was already set.
        if (index >= palette.size()) {
          out = {};
          return false;
        }
        c = palette[index];
      } else if (bits == 24 || (bits == 32 && compression == kRgb)) {
        // Bytes are stored blue, green, red; for 32-bit data the fourth byte is not read.
        const std::size_t p = row + static_cast<std::size_t>(x) * (bits / 8);
        c = static_cast<std::uint8_t>(b[p + 2]) << 16 | static_cast<std::uint8_t>(b[p + 1]) << 8 |
            static_cast<std::uint8_t>(b[p]);
      } else {
        const std::size_t p = row + static_cast<std::size_t>(x) * (bits / 8);
        // This branch covers bit-field data and uncompressed 16-bit data with the 5-5-5 masks.
        const std::uint32_t v = bits == 16 ? get16(b, p) : get32(b, p);
        c = channel(v, masks[0]) << 16 | channel(v, masks[1]) << 8 | channel(v, masks[2]);
      }
      out.pixels[static_cast<std::size_t>(y * width + x)] = c;
    }
  }
  return true;
}

bool readBmpFile(const std::string& path, platform::Bitmap& out) {
  std::string bytes;
  // `decodeBmp` clears `out` on its own, so only a failed read needs it cleared here.
  if (!readWholeFile(diskPath(path), bytes)) {
    out = {};
    return false;
  }
  return decodeBmp(bytes, out);
}

}  // namespace zw::shell
