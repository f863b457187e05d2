// The image service on Qt: the bitmap forms it reads, what it refuses, the
// formats it writes by suffix and the scaling of pictures that do not fit.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/qt_images.h"
#include "support/files.h"

namespace zw::platform {
namespace {

void put16(std::string& s, std::uint32_t v) {
  s += static_cast<char>(v & 0xFF);
  s += static_cast<char>(v >> 8 & 0xFF);
}
void put32(std::string& s, std::uint32_t v) {
  put16(s, v & 0xFFFF);
  put16(s, v >> 16);
}

// A bitmap file with a 40-byte header; `pixelData` holds the padded rows.
std::string bmpFile(int width, int height, int bits, std::uint32_t compression,
                    const std::string& extra, const std::string& pixelData,
                    std::uint32_t colorsUsed = 0) {
  std::string s = "BM";
  const std::uint32_t offset = 14 + 40 + static_cast<std::uint32_t>(extra.size());
  put32(s, offset + static_cast<std::uint32_t>(pixelData.size()));
  put32(s, 0);
  put32(s, offset);
  put32(s, 40);
  put32(s, static_cast<std::uint32_t>(width));
  put32(s, static_cast<std::uint32_t>(height));
  put16(s, 1);
  put16(s, static_cast<std::uint32_t>(bits));
  put32(s, compression);
  put32(s, static_cast<std::uint32_t>(pixelData.size()));
  put32(s, 2835);
  put32(s, 2835);
  put32(s, colorsUsed);
  put32(s, 0);
  return s + extra + pixelData;
}

// CRC-32 of PNG chunks (ISO 3309 polynomial, bit by bit).
std::uint32_t crc32(const std::string& bytes) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char c : bytes) {
    crc ^= c;
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return crc ^ 0xFFFFFFFFu;
}
void putBigEndian32(std::string& s, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) s += static_cast<char>(v >> shift & 0xFF);
}
// A PNG file's start: the signature and a well-formed header chunk for an
// 8-bit RGB picture; the picture data do not matter to a size check.
std::string pngHeader(std::uint32_t width, std::uint32_t height) {
  std::string chunk = "IHDR";
  putBigEndian32(chunk, width);
  putBigEndian32(chunk, height);
  chunk += std::string("\x08\x02\x00\x00\x00", 5);
  std::string s = "\x89PNG\r\n\x1A\n";
  putBigEndian32(s, 13);
  s += chunk;
  putBigEndian32(s, crc32(chunk));
  return s;
}

TEST(BmpFile, ReadsWhatTheProgramWrites) {
  platform::Bitmap original;
  original.width = 3;
  original.height = 2;
  original.pixels = {0xFF0000, 0x00FF00, 0x0000FF, 0x123456, 0xFFFFFF, 0x000000};
  const auto path = std::filesystem::temp_directory_path() / "zw_images_test.bmp";
  ASSERT_TRUE(qtImages().writeFile(original, path.string()));
  platform::Bitmap read;
  ASSERT_TRUE(qtImages().readFile(path.string(), read));
  EXPECT_EQ(read.width, 3);
  EXPECT_EQ(read.height, 2);
  EXPECT_EQ(read.pixels, original.pixels);
  std::filesystem::remove(path);
  EXPECT_FALSE(qtImages().readFile(path.string(), read));
  EXPECT_TRUE(read.pixels.empty());
}

TEST(BmpFile, PaletteBitFieldAndTopDownForms) {
  platform::Bitmap bmp;
  // 1 bit, 2 x 2, bottom-up: the bottom row is stored first.
  std::string palette2;
  put32(palette2, 0x000000);
  put32(palette2, 0xFFFFFF);
  const std::string rows1 = std::string("\x40\0\0\0", 4) + std::string("\x80\0\0\0", 4);
  ASSERT_TRUE(qtImages().decode(bmpFile(2, 2, 1, 0, palette2, rows1), bmp));
  EXPECT_EQ(bmp.pixels, (std::vector<platform::Color>{0xFFFFFF, 0x000000, 0x000000, 0xFFFFFF}));

  // 8 bits with a palette of two colours, entry 1 red; one row of three
  // pixels, padded to 4 bytes.
  std::string palette8;
  put32(palette8, 0x000000);
  put32(palette8, 0xFF0000);
  ASSERT_TRUE(qtImages().decode(bmpFile(3, 1, 8, 0, palette8, std::string("\x01\x00\x01\x00", 4), 2), bmp));
  EXPECT_EQ(bmp.pixels, (std::vector<platform::Color>{0xFF0000, 0x000000, 0xFF0000}));

  // 16 bits with 5-6-5 bit fields, top-down (negative height).
  std::string masks;
  put32(masks, 0xF800);
  put32(masks, 0x07E0);
  put32(masks, 0x001F);
  std::string rows16;
  put16(rows16, 0xF800);
  put16(rows16, 0x001F);
  put16(rows16, 0x07E0);
  put16(rows16, 0xFFFF);
  ASSERT_TRUE(qtImages().decode(bmpFile(2, -2, 16, 3, masks, rows16), bmp));
  // The toolkit widens the 5- and 6-bit channels by shifting them up.
  EXPECT_EQ(bmp.pixels, (std::vector<platform::Color>{0xF80000, 0x0000F8, 0x00FC00, 0xF8FCF8}));

  // 32 bits, plain: blue, green, red, unused.
  ASSERT_TRUE(qtImages().decode(bmpFile(1, 1, 32, 0, "", std::string("\x10\x20\x30\x00", 4)), bmp));
  EXPECT_EQ(bmp.pixels, (std::vector<platform::Color>{0x302010}));
}

TEST(BmpFile, RefusesWhatItCannotShow) {
  platform::Bitmap bmp;
  const std::string good = bmpFile(1, 1, 24, 0, "", std::string("\1\2\3\0", 4));
  ASSERT_TRUE(qtImages().decode(good, bmp));
  struct Case {
    const char* what;
    std::string bytes;
  };
  const Case cases[] = {
      {"empty", ""},
      {"not a bitmap", "PK" + good.substr(2)},
      {"run-length compressed", bmpFile(1, 1, 8, 1, std::string(8, '\0'), std::string(4, '\0'))},
      {"zero width", bmpFile(0, 1, 24, 0, "", std::string(4, '\0'))},
      {"too large", bmpFile(20000, 1, 24, 0, "", std::string(60000, '\0'))},
      {"header claiming 60000 x 60000", bmpFile(60000, 60000, 24, 0, "", std::string(64, '\0'))},
      {"8000 x 8000: sides allowed, too many pixels", bmpFile(8000, 8000, 24, 0, "", std::string(64, '\0'))},
      {"8000 x 8000 top-down", bmpFile(8000, -8000, 24, 0, "", std::string(64, '\0'))},
      {"rows cut short", bmpFile(2, 2, 24, 0, "", std::string(8, '\0'))},
      {"last row's padding missing", bmpFile(1, 2, 24, 0, "", std::string(7, '\0'))},
      {"top-down, rows cut short", bmpFile(2, -2, 24, 0, "", std::string(8, '\0'))},
      {"512 x 8000 header without rows", bmpFile(512, 8000, 1, 0, std::string(8, '\0'), "")},
      // An info header of 10302 bytes, whose sides the toolkit reads as
      // 16-bit numbers: 11776 x 1278 pixels from 70 bytes.
      {"header of no standard size",
       std::string("\x42\x4D\x46\x00\x00\x00\x00\x00\x00\x00\x3E\x00\x00\x00\x3E\x28\x00\x00\x00\x2E\x02\xFB"
                   "\x01\x00\x01\x00\x00\x00\x00\x00\x00\x4D\x00\x66\x00\x08\x00\x3E\x00\x20\x00\x28\x00\x00\x00",
                   45)},
      {"PNG claiming 60000 x 60000", pngHeader(60000, 60000)},
      {"PNG of 8000 x 8000", pngHeader(8000, 8000)},
      {"PNG of 16384 x 1025", pngHeader(16384, 1025)},
      {"PNG of 4097 x 4096", pngHeader(4097, 4096)},
      {"odd bit count", bmpFile(1, 1, 7, 0, "", std::string(4, '\0'))},
      {"palette cut short", bmpFile(1, 1, 8, 0, std::string(4, '\0'), std::string(4, '\0'))},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(qtImages().decode(c.bytes, bmp)) << c.what;
    EXPECT_TRUE(bmp.pixels.empty()) << c.what;
  }
}

TEST(BmpFile, OldCoreHeaderWholeOrCutShort) {
  // 12-byte header with 16-bit sides: 1 x 2 pixels of 24 bits, rows of 4 bytes.
  std::string s = "BM";
  put32(s, 26 + 8);
  put32(s, 0);
  put32(s, 26);
  put32(s, 12);
  put16(s, 1);
  put16(s, 2);
  put16(s, 1);
  put16(s, 24);
  s += std::string("\x10\x20\x30\0\x40\x50\x60\0", 8);
  Bitmap bmp;
  ASSERT_TRUE(qtImages().decode(s, bmp));
  EXPECT_EQ(bmp.pixels, (std::vector<Color>{0x605040, 0x302010}));  // bottom row stored first
  EXPECT_FALSE(qtImages().decode(s.substr(0, s.size() - 1), bmp));
  EXPECT_TRUE(bmp.pixels.empty());
}

TEST(BmpFile, ReadsPicturesUpToTheBounds) {
  // Each side may reach kMaxPictureSide; the pixels may reach kMaxPicturePixels.
  EXPECT_EQ(kMaxPicturePixels, 4096LL * 4096);
  struct Case {
    int width, height;
  };
  for (const Case c : {Case{16384, 1}, Case{1, 16384}, Case{16384, 2}}) {
    const int rowBytes = (c.width * 3 + 3) / 4 * 4;
    Bitmap bmp;
    ASSERT_TRUE(qtImages().decode(bmpFile(c.width, c.height, 24, 0, "", std::string(rowBytes * c.height, '\x40')), bmp))
        << c.width << " x " << c.height;
    EXPECT_EQ(bmp.width, c.width);
    EXPECT_EQ(bmp.height, c.height);
    EXPECT_EQ(bmp.pixels.back(), 0x404040u);
  }
}

TEST(Images, WritesTheFormatItsSuffixNamesAndReadsItBack) {
  Bitmap original;
  original.width = 4;
  original.height = 3;
  for (int k = 0; k < 12; ++k) original.pixels.push_back(static_cast<Color>(0x102030 * (k + 1)) & 0xFFFFFF);
  const auto folder = std::filesystem::temp_directory_path() / "zw_images_formats";
  std::filesystem::create_directories(folder);
  const std::pair<const char*, std::string> files[] = {
      {"a.bmp", "BM"}, {"a.png", "\x89PNG"}, {"a.XYZ", "BM"}};
  for (const auto& [name, magic] : files) {
    const std::string path = (folder / name).string();
    ASSERT_TRUE(qtImages().writeFile(original, path)) << name;
    std::string bytes;
    ASSERT_TRUE(readWholeFile(path, bytes));
    EXPECT_EQ(bytes.substr(0, magic.size()), magic) << name;
    Bitmap read;
    ASSERT_TRUE(qtImages().readFile(path, read)) << name;
    EXPECT_EQ(read.pixels, original.pixels) << name;
  }
  // Nothing is written for an empty picture or into a folder that is not there.
  EXPECT_FALSE(qtImages().writeFile(Bitmap{}, (folder / "leer.bmp").string()));
  EXPECT_FALSE(qtImages().writeFile(original, (folder / "fehlt" / "a.bmp").string()));
  EXPECT_FALSE(fileExists((folder / "leer.bmp").string()));
  std::filesystem::remove_all(folder);
}

TEST(Images, ScalesDownToFitKeepingTheShapeAndNeverUp) {
  Bitmap wide;
  wide.width = 400;
  wide.height = 100;
  wide.pixels.assign(400 * 100, 0x00FF00);
  const Bitmap half = qtImages().scaledToFit(wide, {200, 200});
  EXPECT_EQ(half.width, 200);
  EXPECT_EQ(half.height, 50);
  EXPECT_EQ(half.pixels[25 * 200 + 100], 0x00FF00u);
  const Bitmap same = qtImages().scaledToFit(wide, {1000, 1000});
  EXPECT_EQ(same.width, 400);
  EXPECT_EQ(same.height, 100);
}

}  // namespace
}  // namespace zw::platform
