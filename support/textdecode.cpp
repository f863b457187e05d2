#include "support/textdecode.h"

#include <string>

#include "support/cp1252.h"

namespace zw {
namespace {

constexpr std::size_t kLineChars = PString::kCapacity;
constexpr std::size_t kTabWidth = 8;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

enum class Sequence { Whole, CutOff, Malformed };

// The UTF-8 sequence starting at s[i]: its length in `length` when whole.
// The ranges of the second byte exclude the overlong forms (E0 80..9F,
// F0 80..8F, and the lead bytes C0, C1), the surrogate halves (ED A0..BF) and
// code points beyond U+10FFFF (F4 90.., F5..FF).
Sequence sequenceAt(std::string_view s, std::size_t i, std::size_t& length) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char lead = byte(i);
  unsigned char low = 0x80, high = 0xBF;
  if (lead < 0x80) {
    length = 1;
    return Sequence::Whole;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return Sequence::Malformed;
  }
  for (std::size_t k = 1; k < length; ++k) {
    if (i + k >= s.size()) return Sequence::CutOff;
    const unsigned char b = byte(i + k);
    if (k == 1 ? (b < low || b > high) : (b & 0xC0) != 0x80) return Sequence::Malformed;
  }
  return Sequence::Whole;
}

// The first 255 characters of a well-formed UTF-8 line, in Windows-1252.
std::string utf8LineStart(std::string_view line) {
  std::size_t end = 0;
  for (std::size_t chars = 0; end < line.size() && chars < kLineChars; ++chars) {
    std::size_t length = 0;
    if (sequenceAt(line, end, length) != Sequence::Whole) break;  // a sequence cut off by the read limit
    end += length;
  }
  return utf8ToCp1252(line.substr(0, end));
}

// Nothing in a shown line may act as a control character, nor be a byte
// that has no character.
bool isShowable(unsigned char c) {
  if (c < 0x20 || c == 0x7F) return false;
  return c != 0x81 && c != 0x8D && c != 0x8F && c != 0x90 && c != 0x9D;
}

PString shownLine(std::string_view cp1252) {
  PString out;
  for (char ch : cp1252) {
    if (out.size() == kLineChars) break;
    const auto c = static_cast<unsigned char>(ch);
    if (c == '\t') {
      do out += ' ';
      while (out.size() % kTabWidth != 0 && out.size() < kLineChars);
    } else {
      out += isShowable(c) ? ch : '?';
    }
  }
  return out;
}

}  // namespace

bool isWellFormedUtf8(std::string_view bytes, bool cutShort) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    std::size_t length = 0;
    switch (sequenceAt(bytes, i, length)) {
      case Sequence::Whole:
        i += length;
        break;
      case Sequence::CutOff:
        return cutShort;
      case Sequence::Malformed:
        return false;
    }
  }
  return true;
}

std::vector<PString> decodeTextLines(std::string_view bytes, std::size_t maxLines, bool cutShort) {
  if (bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
  const bool utf8 = isWellFormedUtf8(bytes, cutShort);
  std::vector<PString> lines;
  std::size_t pos = 0;
  while (pos < bytes.size() && lines.size() < maxLines) {
    // CR and LF never occur inside a UTF-8 sequence, so the split is the
    // same for both encodings.
    std::size_t end = bytes.find_first_of("\r\n", pos);
    if (end == std::string_view::npos) end = bytes.size();
    const std::string_view line = bytes.substr(pos, end - pos);
    lines.push_back(shownLine(utf8 ? utf8LineStart(line) : std::string(line.substr(0, kLineChars))));
    if (end == bytes.size()) break;
    pos = end + (bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n' ? 2 : 1);
  }
  return lines;
}

}  // namespace zw
