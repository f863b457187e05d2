// The shell's own small views: the prime list and reading bitmap files.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "platform/recording_host.h"
#include "shell/bmpfile.h"
#include "shell/primelist.h"

namespace zw::shell {
namespace {

std::vector<std::uint32_t> sieve(std::uint32_t limit) {
  std::vector<bool> composite(limit + 1, false);
  std::vector<std::uint32_t> out;
  for (std::uint32_t n = 2; n <= limit; ++n) {
    if (composite[n]) continue;
    out.push_back(n);
    for (std::uint64_t m = static_cast<std::uint64_t>(n) * n; m <= limit; m += n) composite[m] = true;
  }
  return out;
}

TEST(PrimeList, FirstTwoHundredPrimes) {
  const auto primes = primeList();
  auto expected = sieve(1300);
  ASSERT_GE(expected.size(), 200u);
  expected.resize(200);
  EXPECT_EQ(primes, expected);
  EXPECT_EQ(primes.back(), 1223u);
}

TEST(PrimeList, CountAndLimitBoundTheList) {
  EXPECT_EQ(primeList(3), (std::vector<std::uint32_t>{2, 3, 5}));
  EXPECT_EQ(primeList(200, 30), sieve(30));
  EXPECT_EQ(primeList(200, 10), (std::vector<std::uint32_t>{2, 3, 5, 7}));
  // Squares of listed primes are no primes.
  for (std::uint32_t p : primeList(200, 200)) EXPECT_NE(p, 121u);
}

TEST(PrimeList, LinesHoldEveryEntryOnceAndStayWithinWidth) {
  const auto primes = primeList();
  const auto lines = primeListLines(primes);
  std::string all, expected;
  for (std::size_t i = 0; i < primes.size(); ++i)
    expected += std::to_string(i + 1) + ":" + std::to_string(primes[i]) + "; ";
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_LE(lines[i].size(), 80u) << i;
    all += lines[i];
    if (i + 1 < lines.size()) {
      // The next line's first entry would not have fitted.
      const std::string next = lines[i + 1].substr(0, lines[i + 1].find("; ") + 2);
      EXPECT_GT(lines[i].size() + next.size(), 80u) << i;
    }
  }
  EXPECT_EQ(all, expected);
  EXPECT_EQ(lines.front().substr(0, 12), "1:2; 2:3; 3:");
  EXPECT_TRUE(primeListLines({}).empty());
}

// --- bitmap files -------------------------------------------------------------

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

TEST(BmpFile, ReadsWhatTheProgramWrites) {
  platform::Bitmap original;
  original.width = 3;
  original.height = 2;
  original.pixels = {0xFF0000, 0x00FF00, 0x0000FF, 0x123456, 0xFFFFFF, 0x000000};
  const auto path = std::filesystem::temp_directory_path() / "zw_shellviews_test.bmp";
  std::ostringstream sink;
  platform::RecordingHost host(sink);
  ASSERT_TRUE(host.saveBitmap(original, path.string()));
  platform::Bitmap read;
  ASSERT_TRUE(readBmpFile(path.string(), read));
  EXPECT_EQ(read.width, 3);
  EXPECT_EQ(read.height, 2);
  EXPECT_EQ(read.pixels, original.pixels);
  std::filesystem::remove(path);
  EXPECT_FALSE(readBmpFile(path.string(), read));
  EXPECT_TRUE(read.pixels.empty());
}

TEST(BmpFile, PaletteBitFieldAndTopDownForms) {
  platform::Bitmap bmp;
  // 1 bit, 2 x 2, bottom-up: the bottom row is stored first.
  std::string palette2;
  put32(palette2, 0x000000);
  put32(palette2, 0xFFFFFF);
  const std::string rows1 = std::string("\x40\0\0\0", 4) + std::string("\x80\0\0\0", 4);
  ASSERT_TRUE(decodeBmp(bmpFile(2, 2, 1, 0, palette2, rows1), bmp));
  EXPECT_EQ(bmp.pixels, (std::vector<platform::Color>{0xFFFFFF, 0x000000, 0x000000, 0xFFFFFF}));

  // 8 bits with a palette of two colours, entry 1 red; one row of three
  // pixels, padded to 4 bytes.
  std::string palette8;
  put32(palette8, 0x000000);
  put32(palette8, 0xFF0000);
  ASSERT_TRUE(decodeBmp(bmpFile(3, 1, 8, 0, palette8, std::string("\x01\x00\x01\x00", 4), 2), bmp));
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
  ASSERT_TRUE(decodeBmp(bmpFile(2, -2, 16, 3, masks, rows16), bmp));
  EXPECT_EQ(bmp.pixels, (std::vector<platform::Color>{0xFF0000, 0x0000FF, 0x00FF00, 0xFFFFFF}));

  // 32 bits, plain: blue, green, red, unused.
  ASSERT_TRUE(decodeBmp(bmpFile(1, 1, 32, 0, "", std::string("\x10\x20\x30\x00", 4)), bmp));
  EXPECT_EQ(bmp.pixels, (std::vector<platform::Color>{0x302010}));
}

TEST(BmpFile, RefusesWhatItCannotShow) {
  platform::Bitmap bmp;
  const std::string good = bmpFile(1, 1, 24, 0, "", std::string("\1\2\3\0", 4));
  ASSERT_TRUE(decodeBmp(good, bmp));
  struct Case {
    const char* what;
    std::string bytes;
  };
  const Case cases[] = {
      {"empty", ""},
      {"not a bitmap", "PK" + good.substr(2)},
      {"cut short", good.substr(0, good.size() - 2)},
      {"run-length compressed", bmpFile(1, 1, 8, 1, std::string(8, '\0'), std::string(4, '\0'))},
      {"zero width", bmpFile(0, 1, 24, 0, "", std::string(4, '\0'))},
      {"too large", bmpFile(20000, 1, 24, 0, "", std::string(60000, '\0'))},
      {"odd bit count", bmpFile(1, 1, 7, 0, "", std::string(4, '\0'))},
      {"palette cut short", bmpFile(1, 1, 8, 0, std::string(4, '\0'), std::string(4, '\0'))},
      {"palette index past the palette",
       bmpFile(1, 1, 8, 0, std::string(4, '\0'), std::string("\x05\0\0\0", 4), 1)},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(decodeBmp(c.bytes, bmp)) << c.what;
    EXPECT_TRUE(bmp.pixels.empty()) << c.what;
  }
}

}  // namespace
}  // namespace zw::shell
