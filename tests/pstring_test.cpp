/*
 * Tests the conversion between Windows-1252 bytes and UTF-8, and the PStr strings of fixed
 * capacity. PStr strings are stored as a length byte followed by padded characters.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "support/cp1252.h"
#include "support/pstring.h"

namespace zw {
namespace {

TEST(Cp1252, EveryByteRoundTripsThroughUtf8) {
  std::string all;
  // Builds every non-zero byte once, so any byte lost or changed in the round trip shows up.
  for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(utf8ToCp1252(cp1252ToUtf8(all)), all);
}

TEST(Cp1252, GermanLettersAndTheEuroSign) {
  EXPECT_EQ(utf8ToCp1252("Zurück Ä ß €"), "Zur\xFC" "ck \xC4 \xDF \x80");
  EXPECT_EQ(cp1252ToUtf8("\x80\x84\x93"), "€„“");
}

TEST(Cp1252, UnmappableAndMalformedInputNeverReadsPastTheEnd) {
  EXPECT_EQ(utf8ToCp1252("\xE2\x88\x9A"), "?");          // √ has no byte
  // Truncated or malformed UTF-8 passes through byte for byte, without reading beyond the input.
  EXPECT_EQ(utf8ToCp1252("a\xC3"), "a\xC3");             // cut sequence
  EXPECT_EQ(utf8ToCp1252("\xE2\x82"), "\xE2\x82");       // cut three-byte sequence
  EXPECT_EQ(utf8ToCp1252("\xFF\xC3(x"), "\xFF\xC3(x");   // bad continuation
}

TEST(PStr, CutsAtItsCapacity) {
  PStr<5> s("abcdefgh");
  EXPECT_EQ(s.size(), 5u);
  EXPECT_EQ(s.view(), "abcde");
  // Appending to a full string drops the extra characters without raising an error. PString's
  // capacity is 255.
  s += "xyz";
  EXPECT_EQ(s.view(), "abcde");
  PString long_(std::string(300, 'x'));
  EXPECT_EQ(long_.size(), 255u);
  long_ += 'y';
  EXPECT_EQ(long_.size(), 255u);
}

TEST(PStr, FieldLayoutIsLengthByteThenPaddedCharacters) {
  PStr<6> s("Grün");
  std::uint8_t field[7];
  s.toField(field);
  // The field is capacity + 1 bytes long: the length byte, then the converted characters, then
  // zeros.
  const std::uint8_t expected[7] = {4, 'G', 'r', 0xFC, 'n', 0, 0};
  EXPECT_EQ(0, std::memcmp(field, expected, 7));
  EXPECT_EQ(PStr<6>::fromField(field), s);
}

TEST(PStr, AnOversizedLengthByteIsClampedToTheCapacity) {
  std::uint8_t field[4] = {200, 'a', 'b', 'c'};
  // fromField clamps the length byte to the capacity, so only the three stored characters are
  // read.
  const auto s = PStr<3>::fromField(field);
  EXPECT_EQ(s.view(), "abc");
}

TEST(PStr, ConcatenationAndSubstrings) {
  const PString a("Datei ");
  const PString b = a + "x.dat" + " ok";
  EXPECT_EQ(b.utf8(), "Datei x.dat ok");
  EXPECT_EQ(b.substr(6, 5).utf8(), "x.dat");
  // A start beyond the end gives an empty string, and operator[] returns '\0' for an index out of
  // range.
  EXPECT_TRUE(b.substr(100).empty());
  EXPECT_EQ(b[0], 'D');
  EXPECT_EQ(b[999], '\0');
}

}  // namespace
}  // namespace zw
