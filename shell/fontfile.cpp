/*
 * Converts between the fonts file's fixed-size records, little-endian fields at fixed byte
 * offsets, and platform::Font values. readFonts fills every slot with the default and overlays the
 * leading plausible records. applyStartupFonts reads the file, forces the dialog font (and the
 * small font when the file was short), writes the records back once and builds the screen, print,
 * dialog and small fonts from them.
 */
#include "shell/fontfile.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "shell/palette.h"
#include "support/files.h"

namespace zw::shell {
namespace {

// Field offsets inside the 47-byte record.
constexpr std::size_t kCharsetAt = 38, kWeightAt = 39, kItalicAt = 40, kSizeAt = 41, kHeightFlagAt = 43,
                      kAngleAt = 44, kColourAt = 46;

// Two bytes, least significant first, for both the size and the angle fields.
std::uint16_t readU16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
void writeU16(std::uint8_t* p, std::uint16_t v) {
  p[0] = static_cast<std::uint8_t>(v & 0xFF);
  p[1] = static_cast<std::uint8_t>(v >> 8);
}

}  // namespace

// The leading name byte is capped at 37, the capacity of the PStr<37> that name() returns. An
// angle of a full turn or more becomes 0, and a colour past the transparent index becomes 0.
FontRecord FontRecord::normalised() const {
  FontRecord r = *this;
  r.nameField[0] = std::min<std::uint8_t>(r.nameField[0], 37);
  r.size = std::min<std::uint16_t>(r.size, kMaxFontSize);
  r.weight = std::min<std::uint8_t>(r.weight, kMaxFontWeight);
  if (r.heightFlag > 1) r.heightFlag = 0;
  if (std::abs(static_cast<int>(r.angle)) >= 360) r.angle = 0;
  if (r.colour > kPaletteTransparent) r.colour = 0;
  return r;
}

FontRecord::Bytes FontRecord::toBytes() const {
  // Zero-initialised, so any byte no field covers is written as 0.
  Bytes b{};
  std::copy(nameField.begin(), nameField.end(), b.begin());
  b[kCharsetAt] = charset;
  b[kWeightAt] = weight;
  b[kItalicAt] = italic;
  writeU16(&b[kSizeAt], size);
  b[kHeightFlagAt] = heightFlag;
  // The signed angle is stored as its two's-complement bits: -90 becomes 0xFFA6, and fromBytes
  // casts it back to -90.
  writeU16(&b[kAngleAt], static_cast<std::uint16_t>(angle));
  b[kColourAt] = colour;
  return b;
}

// Reads a whole record from `b` and checks nothing; callers test plausible() themselves.
FontRecord FontRecord::fromBytes(const std::uint8_t* b) {
  FontRecord r;
  std::copy_n(b, r.nameField.size(), r.nameField.begin());
  r.charset = b[kCharsetAt];
  r.weight = b[kWeightAt];
  r.italic = b[kItalicAt];
  r.size = readU16(b + kSizeAt);
  r.heightFlag = b[kHeightFlagAt];
  r.angle = static_cast<std::int16_t>(readU16(b + kAngleAt));
  r.colour = b[kColourAt];
  return r;
}

FontRecord namedFontRecord(const char* name, int size) {
  FontRecord r;
  r.setName(name);
  r.size = static_cast<std::uint16_t>(size);
  return r;
}

FontRecord defaultFontRecord() {
  FontRecord r = namedFontRecord("ARIAL", 20);
  // Weight 3 is still not bold, because makeFont only sets bold above 3.
  r.weight = 3;
  return r;
}

// Reading stops at the first implausible record, so later records keep the default even if they
// are valid. The result is how many records came from the file: 0 when it cannot be read.
int readFonts(const std::string& path, FontRecords& records) {
  records.fill(defaultFontRecord());
  std::string bytes;
  if (!readFileStart(path, kFontRecordSize * kFontRecordCount, bytes)) return 0;
  const std::size_t present = std::min<std::size_t>(bytes.size() / kFontRecordSize, kFontRecordCount);
  int n = 0;
  for (; n < static_cast<int>(present); ++n) {
    const auto* at = reinterpret_cast<const std::uint8_t*>(bytes.data()) + n * kFontRecordSize;
    const FontRecord r = FontRecord::fromBytes(at);
    if (!r.plausible()) break;
    records[n] = r;
  }
  return n;
}

bool writeFonts(const std::string& path, const FontRecords& records) {
  std::string bytes;
  bytes.reserve(kFontRecordSize * kFontRecordCount);
  for (const FontRecord& r : records) {
    const auto b = r.toBytes();
    bytes.append(reinterpret_cast<const char*>(b.data()), b.size());
  }
  return writeFileIfChanged(path, bytes);
}

std::optional<platform::Font> makeFont(const FontRecord& record) {
  const FontRecord r = record.normalised();
  const PStr<37> name = r.name();
  // No font for a name under 4 characters or a size of 0, so callers keep the font they have.
  if (name.size() < 4 || r.size == 0) return std::nullopt;
  platform::Font f;
  f.name = name.utf8();
  f.pointSize = r.size;
  f.pixelHeight = r.heightFlag == 1;
  f.bold = r.weight > 3;
  f.italic = r.italic != 0;
  f.color = paletteColor(r.colour);
  return f;
}

FontRecord recordFromFont(const platform::Font& font, std::uint8_t charset) {
  FontRecord r;
  // Below 3 points the name stays empty, so makeFont will reject the record.
  if (font.pointSize >= 3) r.setName(PStr<37>::fromUtf8(font.name));
  r.size = static_cast<std::uint16_t>(std::clamp(font.pointSize, 0, 0xFFFF));
  r.heightFlag = font.pixelHeight ? 1 : 0;
  r.italic = font.italic ? 1 : 0;
  // Weights 4 and 1 fall on either side of makeFont's bold threshold of 3, so the bold setting
  // survives the round trip.
  r.weight = font.bold ? 4 : 1;
  r.charset = charset;
  int index = 0;
  r.colour = standardColorIndex(font.color, index) ? static_cast<std::uint8_t>(index) : 0;
  return r;
}

platform::Font printFontFrom(const platform::Font& screen) {
  platform::Font f = screen;
  // At 70% of the screen size, rounded: 20 points print at 14, and 0 or 1 still gives 1.
  f.pointSize = std::max(1, static_cast<int>(std::lround(screen.pointSize * 0.7)));
  return f;
}

int applyStartupFonts(FontSet& fonts, const std::string& path) {
  FontRecords records;
  const int read = readFonts(path, records);
  // The dialog record is always replaced, whatever the file held; the small font is reset only
  // when fewer than all records were read.
  records[kDialogFontRecord] = namedFontRecord("Arial", 12);
  if (read < kFontRecordCount) records[kSmallFontRecord] = namedFontRecord("Courier", 8);
  // One write of the final records: the file never holds a state in between.
  // A failure is not reported; the fonts still apply for this run.
  writeFonts(path, records);

  if (auto f = makeFont(records[kScreenFontRecord])) fonts.screen = *f;
  // Derived after the screen font is chosen, so it follows the screen font even when the screen
  // record is rejected.
  fonts.print = printFontFrom(fonts.screen);
  if (auto f = makeFont(records[kDialogFontRecord])) fonts.dialog = *f;
  if (auto f = makeFont(records[kSmallFontRecord])) fonts.small = *f;
  return read;
}

}  // namespace zw::shell
