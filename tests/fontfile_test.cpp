/*
 * Checks the font settings file and the conversions around it. FontRecord serialises to
 * kFontRecordSize bytes with multi-byte fields stored low byte first. readFonts reads up to four
 * valid records and fills the rest with defaultFontRecord, and writeFonts writes them back byte
 * for byte. applyStartupFonts reads the file, builds the screen, print, dialog and small fonts and
 * writes the file back. makeFont and recordFromFont convert between records and platform fonts
 * after normalising, and the palette tests check paletteColor against standardColorIndex.
 */
#include "shell/fontfile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "shell/palette.h"
#include "tests/tempdir.h"

namespace zw::shell {
namespace {

namespace fs = std::filesystem;
using FontFileTest = zw::testing::TempDirTest;

// Builds a record through namedFontRecord and then overrides only the weight, which defaults to 1.
FontRecord record(const char* name, int size, std::uint8_t weight = 1) {
  FontRecord r = namedFontRecord(name, size);
  r.weight = weight;
  return r;
}

std::string bytesOf(const FontRecord& r) {
  // toBytes returns a byte array; it is copied into a std::string so that records compare and
  // concatenate as file contents.
  const auto b = r.toBytes();
  return std::string(reinterpret_cast<const char*>(b.data()), b.size());
}

// Concatenates serialised records into the exact bytes of a font file.
std::string fileOf(const std::vector<FontRecord>& records) {
  std::string s;
  for (const auto& r : records) s += bytesOf(r);
  return s;
}

TEST(FontRecordLayout, FieldsSitAtTheirOffsetsLittleEndian) {
  FontRecord r = record("Times New Roman", 0x0123, 7);
  r.charset = 2;
  r.italic = 1;
  r.heightFlag = 1;
  r.angle = -90;
  r.colour = 12;
  const std::string b = bytesOf(r);
  ASSERT_EQ(b.size(), kFontRecordSize);
  // The first byte is the name length, 15 for "Times New Roman", and the unused name bytes up to
  // offset 37 are zero.
  EXPECT_EQ(b[0], 15);
  EXPECT_EQ(b.substr(1, 15), "Times New Roman");
  EXPECT_EQ(b.substr(16, 22), std::string(22, '\0'));
  const std::string tail = b.substr(38);
  // Two's complement, low byte first: size 0x0123 appears as 23 01 and angle -90 (0xFFA6) as A6
  // FF.
  EXPECT_EQ(tail, std::string("\x02\x07\x01\x23\x01\x01\xA6\xFF\x0C", 9));
  EXPECT_EQ(FontRecord::fromBytes(r.toBytes().data()), r);
}

TEST_F(FontFileTest, FileRoundTripIsByteExact) {
  // Stored names keep stale characters after their length; they survive.
  std::string file;
  for (int k = 0; k < kFontRecordCount; ++k) {
    std::string rec(kFontRecordSize, '\0');
    rec[0] = 5;
    // Record k has name length 5, and name bytes 1 to 37 are filled with letters so that
    // characters past the length are non-zero. For k = 1, i = 1..5 gives 'C' to 'G'.
    for (int i = 1; i <= 37; ++i) rec[i] = static_cast<char>('A' + (i + k) % 26);
    rec[38] = static_cast<char>(k);
    rec[39] = static_cast<char>(k + 3);
    rec[41] = static_cast<char>(10 + k);
    // Bytes 44 and 45 together, low byte first, read 0xFF10, that is 65296 - 65536 = -240.
    rec[44] = '\x10';
    rec[45] = '\xFF';  // -240 degrees
    rec[46] = static_cast<char>(k * 4);
    file += rec;
  }
  spit(kFontFileName, file);
  FontRecords records;
  ASSERT_EQ(readFonts(kFontFileName, records), 4);
  EXPECT_EQ(records[1].name().utf8(), "CDEFG");
  EXPECT_EQ(records[1].angle, -240);
  ASSERT_TRUE(writeFonts("COPY.DAT", records));
  // The copy must match byte for byte, so the characters stored after each name's length survive
  // the read and the write.
  EXPECT_EQ(slurp("COPY.DAT"), file);
}

TEST_F(FontFileTest, ReadingFillsMissingRecordsWithDefaults) {
  const FontRecord a = record("Courier New", 10), b = record("Verdana", 9);
  // The default record is ARIAL, size 20, weight 3; every slot that is not read must equal it.
  const FontRecord def = defaultFontRecord();
  EXPECT_EQ(def.name().utf8(), "ARIAL");
  EXPECT_EQ(def.size, 20);
  EXPECT_EQ(def.weight, 3);

  FontRecord garbage;
  garbage.nameField.fill(0xFF);  // a name length of 255 cannot be a font record
  const struct {
    const char* what;
    std::string bytes;
    int read;
  } cases[] = {
      {"two whole records and a cut one", fileOf({a, b}) + bytesOf(a).substr(0, 20), 2},
      {"five records", fileOf({a, b, a, b, a}), 4},
      {"garbage from the second record on", fileOf({a, garbage, b}), 1},
      {"nothing but garbage", std::string(500, '\xFF'), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    spit(kFontFileName, c.bytes);
    FontRecords records;
    ASSERT_EQ(readFonts(kFontFileName, records), c.read);
    // Every slot from the number read up to kFontRecordCount must hold the default record.
    for (int k = c.read; k < kFontRecordCount; ++k) EXPECT_EQ(records[k], def) << "record " << k;
    if (c.read > 0) {
      EXPECT_EQ(records[0], a);
    }
  }
  fs::remove(kFontFileName);
  FontRecords records;
  // A missing file reads 0 records and still fills all slots with defaults.
  EXPECT_EQ(readFonts(kFontFileName, records), 0);
  EXPECT_EQ(records[3], def);
}

// The start-up rule for files with 0, 2 and 4 records (and one of garbage).
TEST_F(FontFileTest, StartupRule) {
  // The dialog record in the file is Tahoma 30, but the file written back holds Arial 12 in that
  // slot.
  const FontRecord screen = record("Courier New", 15, 4), print = record("Verdana", 9),
                   dialog = record("Tahoma", 30), small = record("Lucida Console", 7);
  const struct {
    const char* what;
    std::optional<std::string> bytes;
    int read;
    FontRecord expectScreen, expectPrint, expectSmall;
  } cases[] = {
      {"no file", std::nullopt, 0, defaultFontRecord(), defaultFontRecord(), record("Courier", 8)},
      {"two records", fileOf({screen, print}), 2, screen, print, record("Courier", 8)},
      {"four records", fileOf({screen, print, dialog, small}), 4, screen, print, small},
      {"garbage", std::string(200, '\xEE'), 0, defaultFontRecord(), defaultFontRecord(), record("Courier", 8)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(kFontFileName);
    if (c.bytes) spit(kFontFileName, *c.bytes);
    FontSet fonts;
    // applyStartupFonts returns the number of records read, as readFonts does.
    ASSERT_EQ(applyStartupFonts(fonts), c.read);

    // After start-up the file always holds four records: screen, print, Arial 12, and small, where
    // small is Courier 8 unless the file held a fourth record.
    EXPECT_EQ(slurp(kFontFileName), fileOf({c.expectScreen, c.expectPrint, record("Arial", 12), c.expectSmall}));
    const platform::Font expectedScreen = *makeFont(c.expectScreen);
    EXPECT_EQ(fonts.screen, expectedScreen);
    // The print font takes its name and boldness from the screen font, not from the print record.
    // With two records, fonts.print is Courier New at 15 × 0.7 = 10.5, rounded to 11; with the
    // default ARIAL 20 it is 14.
    EXPECT_EQ(fonts.print.name, expectedScreen.name);
    EXPECT_EQ(fonts.print.pointSize, expectedScreen.pointSize == 15 ? 11 : 14);  // × 0.7, rounded
    EXPECT_EQ(fonts.print.bold, expectedScreen.bold);
    // The dialog font is Arial 12 in every case, whatever the file held.
    EXPECT_EQ(fonts.dialog.name, "Arial");
    EXPECT_EQ(fonts.dialog.pointSize, 12);
    EXPECT_EQ(fonts.small, *makeFont(c.expectSmall));
  }
}

TEST_F(FontFileTest, StartupWithAnUnwritableFileStillSetsTheFonts) {
  const std::string old = fileOf({record("Courier New", 15), record("Verdana", 9)});
  spit(kFontFileName, old);
  // A folder at the temporary name makes the write-back fail.
  fs::create_directory(std::string(kFontFileName) + ".tmp");
  FontSet fonts;
  // The fonts are still built from the two records read, and the missing small record still falls
  // back to Courier.
  EXPECT_EQ(applyStartupFonts(fonts), 2);
  EXPECT_EQ(slurp(kFontFileName), old);  // never half-overwritten
  EXPECT_EQ(fonts.screen.name, "Courier New");
  EXPECT_EQ(fonts.small.name, "Courier");
}

// Each case changes one field of an Arial 12 record and checks the font that makeFont builds from
// it.
TEST(MakeFont, NormalisesTheRecordFirst) {
  const struct {
    const char* what;
    std::function<void(FontRecord&)> change;
    std::function<void(const platform::Font&)> check;
  } cases[] = {
      {"size 500 is 400", [](FontRecord& r) { r.size = 500; },
       [](const platform::Font& f) { EXPECT_EQ(f.pointSize, 400); }},
      {"size 400 stays", [](FontRecord& r) { r.size = 400; },
       [](const platform::Font& f) { EXPECT_EQ(f.pointSize, 400); }},
      {"weight 3 is not bold", [](FontRecord& r) { r.weight = 3; },
       [](const platform::Font& f) { EXPECT_FALSE(f.bold); }},
      {"weight 4 is bold", [](FontRecord& r) { r.weight = 4; },
       [](const platform::Font& f) { EXPECT_TRUE(f.bold); }},
      {"weight 200 counts as 10, bold", [](FontRecord& r) { r.weight = 200; },
       [](const platform::Font& f) { EXPECT_TRUE(f.bold); }},
      {"height flag 1 is a pixel height", [](FontRecord& r) { r.heightFlag = 1; },
       [](const platform::Font& f) { EXPECT_TRUE(f.pixelHeight); }},
      {"height flag 2 counts as 0", [](FontRecord& r) { r.heightFlag = 2; },
       [](const platform::Font& f) { EXPECT_FALSE(f.pixelHeight); }},
      {"italic", [](FontRecord& r) { r.italic = 1; }, [](const platform::Font& f) { EXPECT_TRUE(f.italic); }},
      {"colour 12 is red", [](FontRecord& r) { r.colour = 12; },
       [](const platform::Font& f) { EXPECT_EQ(f.color, 0xFF0000u); }},
      {"colour 17 counts as 0", [](FontRecord& r) { r.colour = 17; },
       [](const platform::Font& f) { EXPECT_EQ(f.color, platform::kBlack); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FontRecord r = record("Arial", 12);
    c.change(r);
    const auto f = makeFont(r);
    ASSERT_TRUE(f.has_value());
    EXPECT_EQ(f->name, "Arial");
    c.check(*f);
  }
}

TEST(MakeFont, AngleLimitsAndShortNames) {
  const struct {
    int angle, normalised;
  } angles[] = {{359, 359}, {-359, -359}, {360, 0}, {-360, 0}, {1000, 0}};
  for (const auto& a : angles) {
    FontRecord r = record("Arial", 12);
    r.angle = static_cast<std::int16_t>(a.angle);
    EXPECT_EQ(r.normalised().angle, a.normalised) << a.angle;
  }
  // makeFont returns no font for names shorter than 4 characters, for the empty name and for size
  // 0; "Helv" with exactly 4 is accepted.
  EXPECT_FALSE(makeFont(record("Sym", 12)).has_value());  // fewer than 4 characters
  EXPECT_FALSE(makeFont(record("", 12)).has_value());
  EXPECT_TRUE(makeFont(record("Helv", 12)).has_value());
  EXPECT_FALSE(makeFont(record("Arial", 0)).has_value());
}

TEST(RecordFromFont, StoresWhatTheFontHolds) {
  platform::Font f;
  // A 40-character name is cut to the 37 characters a record can hold.
  f.name = std::string(40, 'N');
  f.pointSize = 11;
  f.bold = true;
  f.italic = true;
  f.color = 0x008080;  // teal
  // The second argument becomes the charset.
  FontRecord r = recordFromFont(f, 2);
  EXPECT_EQ(r.name().size(), 37u);
  EXPECT_EQ(r.size, 11);
  // A bold font is stored as weight 4 and a normal one as weight 1.
  EXPECT_EQ(r.weight, 4);
  EXPECT_EQ(r.italic, 1);
  EXPECT_EQ(r.charset, 2);
  // Teal 0x008080 maps back to palette index 13.
  EXPECT_EQ(r.colour, 13);

  f.bold = false;
  f.color = 0xC0C0C0;  // not a standard colour: no index
  f.pixelHeight = true;
  r = recordFromFont(f);
  EXPECT_EQ(r.weight, 1);
  // A colour with no standard index is stored as index 0.
  EXPECT_EQ(r.colour, 0);
  EXPECT_EQ(r.heightFlag, 1);

  f.pointSize = 2;
  // With point size 2 the record gets an empty name, which makeFont would reject.
  EXPECT_TRUE(recordFromFont(f).name().empty());

  f = platform::Font{"Courier New", 10};
  // A plain Courier New 10 survives the round trip from font to record and back unchanged.
  EXPECT_EQ(*makeFont(recordFromFont(f)), f);
}

TEST(Palette, StandardColoursMapBothWays) {
  for (int i : {0, 1, 2, 3, 4, 5, 8, 9, 10, 11, 12, 13, 14, 15}) {
    int back = -1;
    ASSERT_TRUE(standardColorIndex(paletteColor(i), back)) << i;
    EXPECT_EQ(back, i);
  }
  int index = -1;
  EXPECT_FALSE(standardColorIndex(paletteColor(6), index));
  EXPECT_FALSE(standardColorIndex(paletteColor(7), index));
  EXPECT_FALSE(standardColorIndex(0x123456, index));
  // Out-of-range indices give fixed colours: 16 gives white and 99 gives black.
  EXPECT_EQ(paletteColor(16), platform::kWhite);
  EXPECT_EQ(paletteColor(99), platform::kBlack);
}

}  // namespace
}  // namespace zw::shell
