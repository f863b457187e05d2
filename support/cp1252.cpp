/*
 * Converts between Windows-1252 bytes and UTF-8 using one table for the bytes 0x80..0x9F; every
 * other byte below 0x100 stands for the code point of the same number. Decoding walks the UTF-8
 * sequences by hand and falls back to copying single bytes.
 */
#include "support/cp1252.h"

#include <cstdint>

namespace zw {
namespace {

// Unicode code points of the bytes 0x80..0x9F.
constexpr char32_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Three bytes are enough here: every code point passed in, whether from a byte or from the table,
// lies below 0x10000.
void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

char toCp1252Byte(char32_t cp) {
  // A code point in 0x80..0x9F gets a byte only when the table holds it; any other code point
  // becomes '?'.
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<char>(cp);
  for (int i = 0; i < 32; ++i)
    if (kHigh[i] == cp) return static_cast<char>(0x80 + i);
  return '?';
}

}  // namespace

std::string cp1252ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 4);
  for (unsigned char c : bytes) {
    if (c >= 0x80 && c < 0xA0)
      appendUtf8(out, kHigh[c - 0x80]);
    else
      appendUtf8(out, c);
  }
  return out;
}

std::string utf8ToCp1252(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  std::size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    int extra = 0;
    char32_t cp = 0;
    if (c < 0x80) {
      cp = c;
    } else if ((c & 0xE0) == 0xC0) {
      extra = 1;
      cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2;
      cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3;
      cp = c & 0x07;
    } else {
      out += static_cast<char>(c);  // stray byte: keep it as Latin-1
      ++i;
      continue;
    }
    bool ok = true;
    // For "é" (C3 A9), the lead byte gives 0x03 and the follower adds 0x29, so cp = 0xE9 and one
    // byte 0xE9 is written. A sequence cut off by the end or by a non-follower byte keeps only its
    // lead byte, and decoding restarts after it.
    for (int k = 1; ok && k <= extra; ++k) {
      if (i + k >= s.size()) { ok = false; break; }
      const auto cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xC0) != 0x80) ok = false;
      else cp = (cp << 6) | (cc & 0x3F);
    }
    if (!ok) {
      out += static_cast<char>(c);
      ++i;
      continue;
    }
    // A four-byte sequence gives a code point above 0xFFFF, so it becomes '?'.
    out += toCp1252Byte(cp);
    i += extra + 1;
  }
  return out;
}

}  // namespace zw
