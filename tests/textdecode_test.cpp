// Text files for display: UTF-8 or Windows-1252, the line ends of both
// worlds, control characters, and the bounds on what a huge file costs.
// Expected bytes are taken from the Windows-1252 code chart (ä E4, ö F6,
// ü FC, ß DF, Ä C4, ° B0, € 80, „ 84, Š 8A) and the UTF-8 encoding rules.
#include "support/textdecode.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/cp1252.h"
#include "support/textfile.h"
#include "tests/messagecapture.h"
#include "tests/tempdir.h"

namespace zw {
namespace {

using namespace std::string_literals;

// Decodes with the given line limit and cut flag, then turns each line back into Windows-1252
// bytes. That way every expected line is written in one byte per character, whatever encoding the
// input used.
std::vector<std::string> decoded(std::string_view bytes, std::size_t maxLines = 1000, bool cutShort = false) {
  std::vector<std::string> out;
  for (const PString& line : decodeTextLines(bytes, maxLines, cutShort)) out.push_back(line.cp1252());
  return out;
}

// Only shortest forms of U+0000 to U+10FFFF outside the surrogates pass. cutShort forgives just a
// sequence cut off at the very end, and only if its bytes so far can still begin a valid
// character. "x\xE2\x82" passes that way, while "x\xE0\x80" fails because a second byte of 80
// after E0 could only begin an overlong form.
TEST(WellFormedUtf8, AcceptsShortestFormsOnly) {
  struct Case {
    const char* what;
    std::string bytes;
    bool cutShort;
    bool expected;
  };
  const Case cases[] = {
      {"empty", "", false, true},
      {"ASCII", "Zahl 42", false, true},
      {"two bytes (U+00E4)", "\xC3\xA4", false, true},
      {"three bytes (U+20AC)", "\xE2\x82\xAC", false, true},
      {"four bytes (U+1F600)", "\xF0\x9F\x98\x80", false, true},
      {"lowest three-byte U+0800", "\xE0\xA0\x80", false, true},
      {"last before surrogates U+D7FF", "\xED\x9F\xBF", false, true},
      {"lowest four-byte U+10000", "\xF0\x90\x80\x80", false, true},
      {"highest code point U+10FFFF", "\xF4\x8F\xBF\xBF", false, true},
      {"overlong '/' in two bytes", "\xC0\xAF", false, false},
      {"overlong NUL in two bytes", "\xC0\x80", false, false},
      {"overlong U+007F", "\xC1\xBF", false, false},
      {"overlong U+07FF in three bytes", "\xE0\x9F\xBF", false, false},
      {"overlong U+FFFF in four bytes", "\xF0\x8F\xBF\xBF", false, false},
      {"overlong € in four bytes", "\xF0\x82\x82\xAC", false, false},
      {"surrogate half U+D800", "\xED\xA0\x80", false, false},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", false, false},
      {"lead byte F5", "\xF5\x80\x80\x80", false, false},
      {"byte FF", "a\xFF", false, false},
      {"lone continuation byte", "\x80", false, false},
      {"continuation missing inside", "\xE2\x28\xAC", false, false},
      {"Windows-1252 ä", "K\xE4se", false, false},
      {"cut-off sequence at the end", "\xC3\xA4\xC3", false, false},
      {"cut-off sequence, bytes cut by a limit", "\xC3\xA4\xC3", true, true},
      {"cut-off three-byte sequence, cut by a limit", "x\xE2\x82", true, true},
      {"malformed start of a cut-off sequence", "x\xE2\x28", true, false},
      {"overlong start of a cut-off sequence", "x\xE0\x80", true, false},
  };
  // Each failure is labelled with its case's description.
  for (const auto& c : cases) EXPECT_EQ(isWellFormedUtf8(c.bytes, c.cutShort), c.expected) << c.what;
}

TEST(TextLines, DecodesUtf8AndWindows1252Alike) {
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<std::string> lines;
  };
  // The expected Windows-1252 text; the first case encodes the same characters in UTF-8, so both
  // inputs must decode to it.
  const std::string umlauts = "Gr\xF6\xDF" "e \xE4\xF6\xFC\xC4 90\xB0 5\x80";
  const Case cases[] = {
      {"UTF-8", "Gr\xC3\xB6\xC3\x9F" "e \xC3\xA4\xC3\xB6\xC3\xBC\xC3\x84 90\xC2\xB0 5\xE2\x82\xAC", {umlauts}},
      {"Windows-1252", umlauts, {umlauts}},
      {"UTF-8 with byte-order mark", "\xEF\xBB\xBF" "\xC3\x84rger\r\n", {"\xC4rger"}},
      {"byte-order mark alone", "\xEF\xBB\xBF", {}},
      {"UTF-8 quotes and a letter with caron", "\xE2\x80\x9E" "x\xE2\x80\x9C \xC5\xA0", {"\x84x\x93 \x8A"}},
      {"UTF-8 without a Windows-1252 form", "\xE2\x88\x9A" "2 \xCE\xB1 \xF0\x9F\x98\x80!", {"?2 ? ?!"}},
      // One malformed byte anywhere makes the whole file Windows-1252.
      {"UTF-8, then a Windows-1252 byte", "\xC3\xA4\n\xE4", {"\xC3\xA4", "\xE4"}},
      {"overlong sequence is not UTF-8", "\xC0\xAF", {"\xC0\xAF"}},
      {"overlong € is not UTF-8", "\xF0\x82\x82\xAC", {"\xF0\x82\x82\xAC"}},
      {"surrogate half is not UTF-8", "\xED\xA0\x80", {"\xED\xA0\x80"}},
      {"beyond U+10FFFF is not UTF-8", "\xF4\x90\x80\x80", {"\xF4?\x80\x80"}},
      {"ASCII", "x = 1", {"x = 1"}},
  };
  // In the U+10FFFF case the file is read as Windows-1252, and its byte 90, undefined there, shows
  // as '?'. In the UTF-8-then-Windows-1252 case, the valid C3 A4 stays as two separate characters.
  for (const auto& c : cases) EXPECT_EQ(decoded(c.bytes), c.lines) << c.what;
}

TEST(TextLines, EveryWindows1252CharacterReadsTheSameFromUtf8) {
  // The second route: the same character written as UTF-8 by the program's
  // own converter.
  for (int c = 0x20; c <= 0xFF; ++c) {
    // These six bytes are DEL and the five bytes Windows-1252 leaves undefined, which all show as
    // '?' rather than as themselves.
    if (c == 0x7F || c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D) continue;
    const std::string cp1252(1, static_cast<char>(c));
    const std::vector<std::string> expected = {cp1252};
    EXPECT_EQ(decoded(cp1252), expected) << c;
    // The same character converted to UTF-8 must be detected as UTF-8 and mapped back to the same
    // single byte.
    EXPECT_EQ(decoded(cp1252ToUtf8(cp1252)), expected) << c;
  }
}

TEST(TextLines, LineEnds) {
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"empty file", "", {}},
      {"one line end", "\n", {""}},
      {"CR LF", "a\r\nb\r\n", {"a", "b"}},
      {"LF", "a\nb\n", {"a", "b"}},
      {"CR", "a\rb\r", {"a", "b"}},
      {"mixed", "a\r\nb\nc\rd", {"a", "b", "c", "d"}},
      {"empty lines", "a\n\n\r\n\r\rb", {"a", "", "", "", "", "b"}},
      {"LF CR is two line ends", "a\n\rb", {"a", "", "b"}},
      {"last line without a line end", "a\r\nb", {"a", "b"}},
      {"UTF-8 with CR LF", "\xC3\xBC\r\n\xC3\xB6", {"\xFC", "\xF6"}},
      {"Windows-1252 with CR", "\xFC\r\xF6", {"\xFC", "\xF6"}},
  };
  // CR LF, LF and CR each end one line, while LF then CR ends two. A final line end adds no empty
  // line, but a lone "\n" still gives one empty line.
  for (const auto& c : cases) EXPECT_EQ(decoded(c.bytes), c.lines) << c.what;
}

TEST(TextLines, ControlCharactersAreShownHarmlessly) {
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"NUL", "a\0b"s, {"a?b"}},
      {"escape sequence", "\x1B[31mrot", {"?[31mrot"}},
      {"form feed and bell", "\x0C\x07x", {"??x"}},
      {"DEL", "a\x7F", {"a?"}},
      {"tab to column 8", "a\tb", {"a       b"}},
      {"tab at column 8", "12345678\tb", {"12345678        b"}},
      {"Windows-1252 undefined bytes", "\x81\x8D\x8F\x90\x9D" "a", {"?????a"}},
      {"UTF-8 C1 control U+0085", "\xC2\x85" "a", {"?a"}},
      {"UTF-16 with its byte-order mark", "\xFF\xFE" "a\0"s, {"\xFF\xFE" "a?"}},
  };
  // Tabs advance to the next multiple of 8 columns: "a\tb" gets seven spaces, and a tab after
  // exactly 8 characters gets a full eight. The UTF-16 bytes FF FE are not UTF-8, so they are kept
  // as Windows-1252 characters and the NUL becomes '?'.
  for (const auto& c : cases) EXPECT_EQ(decoded(c.bytes), c.lines) << c.what;
}

TEST(TextLines, LongLinesAreCutAndLinesCounted) {
  // Lines are cut at 255 characters.
  EXPECT_EQ(decoded(std::string(300, 'x')), std::vector<std::string>{std::string(255, 'x')});
  std::string utf8Umlauts;
  for (int k = 0; k < 300; ++k) utf8Umlauts += "\xC3\xA4";
  // The limit counts characters, not bytes: 300 two-byte umlauts give 255 E4 bytes, and the line
  // after the cut is still read.
  EXPECT_EQ(decoded(utf8Umlauts + "\nz"), (std::vector<std::string>{std::string(255, '\xE4'), "z"}));
  // A tab near the end fills only up to the line's capacity.
  EXPECT_EQ(decoded(std::string(250, 'x') + "\ty"), std::vector<std::string>{std::string(250, 'x') + "     "});
  // maxLines keeps the first lines only, and 0 gives none.
  EXPECT_EQ(decoded("1\n2\n3\n", 2), (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(decoded("1\n2\n3\n", 0), std::vector<std::string>{});
}

TEST(TextLines, BytesCutByALimitKeepTheirEncoding) {
  // "äö" in UTF-8, cut inside the "ö": still UTF-8, the cut character left out.
  EXPECT_EQ(decoded("\xC3\xA4\xC3", 10, true), std::vector<std::string>{"\xE4"});
  // Without the flag, the trailing C3 makes the input malformed, so all three bytes are read as
  // Windows-1252 characters.
  EXPECT_EQ(decoded("\xC3\xA4\xC3", 10, false), std::vector<std::string>{"\xC3\xA4\xC3"});
}

class ShownLinesTest : public testing::TempDirTest {
 protected:
  // Collects each file error that readShownLines reports.
  zw::testing::MessageCapture messages;

  std::vector<std::string> shown(const std::string& path, std::size_t maxLines, std::size_t maxBytes) {
    std::vector<PString> lines;
    // The false argument lets failures be reported (true keeps them quiet, as the missing-file
    // test shows), and every call here must succeed.
    EXPECT_TRUE(readShownLines(path, maxLines, lines, false, maxBytes));
    std::vector<std::string> out;
    for (const PString& line : lines) out.push_back(line.cp1252());
    return out;
  }
};

TEST_F(ShownLinesTest, ReadsAtMostTheLimitOfBytes) {
  spit("a.txt", "eins\nzwei\ndrei\n");
  EXPECT_EQ(shown("a.txt", 100, 1000), (std::vector<std::string>{"eins", "zwei", "drei"}));
  // Seven bytes are "eins\nzw", so the second line stops inside "zwei".
  EXPECT_EQ(shown("a.txt", 100, 7), (std::vector<std::string>{"eins", "zw"}));
  EXPECT_EQ(shown("a.txt", 2, 1000), (std::vector<std::string>{"eins", "zwei"}));
  // Cut by the limit inside a UTF-8 character: the file is still UTF-8.
  spit("u.txt", "\xC3\xA4\xC3\xB6\xC3\xBC");
  // Five bytes cut the ü after its first byte. That cut counts as a limit, so the text stays UTF-8
  // and the partial character is left out.
  EXPECT_EQ(shown("u.txt", 100, 5), std::vector<std::string>{"\xE4\xF6"});
  EXPECT_EQ(shown("u.txt", 100, 6), std::vector<std::string>{"\xE4\xF6\xFC"});
  EXPECT_TRUE(messages.lines.empty());
}

TEST_F(ShownLinesTest, AHugeFileWithoutLineEndsCostsOnlyTheLimit) {
  // 3 GB of NUL bytes and one line end at the very end (a sparse file:
  // nothing is written to disk).  Read whole, it would be two lines.
  spit("huge.txt", "");
  // Resizing creates the file's zeros without writing them.
  std::filesystem::resize_file("huge.txt", 3'000'000'000ULL);
  {
    std::fstream f("huge.txt", std::ios::in | std::ios::out | std::ios::binary);
    // The last two bytes are replaced with "\nx", so the only line end sits just before the end.
    f.seekp(3'000'000'000LL - 2);
    f << "\nx";
  }
  std::vector<PString> lines;
  ASSERT_TRUE(readShownLines("huge.txt", 100000, lines));
  EXPECT_EQ(lines.size(), 1u);
  // Only the start is read, so a single line of NULs is seen. It is cut to 255 characters and each
  // NUL shows as '?'.
  EXPECT_EQ(lines.at(0).cp1252(), std::string(255, '?'));
}

TEST_F(ShownLinesTest, AFileThatCannotBeReadSaysSo) {
  // A directory with the file's name exists but cannot be opened as a file.
  std::filesystem::create_directory("ordner.txt");
  std::vector<PString> lines{PString("alt")};
  EXPECT_FALSE(readShownLines("fehlt.txt", 10, lines));
  // A failed read clears lines that were there before.
  EXPECT_TRUE(lines.empty());
  EXPECT_FALSE(readShownLines("ordner.txt", 10, lines));
  // The quiet flag adds no message, so only two of the three failures appear below.
  EXPECT_FALSE(readShownLines("fehlt.txt", 10, lines, true));
  const std::vector<std::string> expected = {"[Dateifehler] Datei fehlt.txt konnte nicht geöffnet werden!",
                                             "[Dateifehler] Datei ordner.txt konnte nicht geöffnet werden!"};
  EXPECT_EQ(messages.lines, expected);
}

}  // namespace
}  // namespace zw
