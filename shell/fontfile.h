#pragma once
// The font records of "ANAFONT.DAT": four records of 47 bytes (screen,
// print, dialog and small font), read at start-up and written whenever the
// user picks a font.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/canvas.h"
#include "shell/fonts.h"
#include "support/pstring.h"

namespace zw::shell {

inline constexpr std::size_t kFontRecordSize = 47;
inline constexpr int kFontRecordCount = 4;
inline constexpr const char* kFontFileName = "ANAFONT.DAT";

// Record numbers (from 0) of the four fonts in the file.
enum FontRecordIndex { kScreenFontRecord = 0, kPrintFontRecord = 1, kDialogFontRecord = 2, kSmallFontRecord = 3 };

inline constexpr int kMaxFontSize = 400;
inline constexpr int kMaxFontWeight = 10;

// One record as stored.  Fields keep whatever the file held; the limits are
// applied by normalised() when a font is made from the record.  The name
// field keeps its bytes beyond the name's length too, so a record read and
// written again is the same to the byte.
struct FontRecord {
  std::array<std::uint8_t, 38> nameField{};  // length byte + up to 37 characters
  std::uint8_t charset = 0;     // 0: the toolkit's default
  std::uint8_t weight = 1;      // 1 normal, 3 set by the defaults, 4 and above bold
  std::uint8_t italic = 0;
  std::uint16_t size = 0;       // points, or pixels when heightFlag is 1
  std::uint8_t heightFlag = 0;
  std::int16_t angle = 0;       // degrees
  std::uint8_t colour = 0;      // palette index 0..16

  PStr<37> name() const { return PStr<37>::fromField(nameField.data()); }
  void setName(const PStr<37>& name) { name.toField(nameField.data()); }
  // A name length beyond 37 marks a record that is not a font record.
  bool plausible() const { return nameField[0] <= 37; }

  // Size above 400 counts as 400, weight above 10 as 10, a height flag above
  // 1 as 0, an angle of 360 degrees or more (either way) as 0, a colour
  // index above 16 as 0, and a name length beyond 37 as 37.
  FontRecord normalised() const;

  using Bytes = std::array<std::uint8_t, kFontRecordSize>;
  Bytes toBytes() const;
  static FontRecord fromBytes(const std::uint8_t* bytes);  // kFontRecordSize bytes

  bool operator==(const FontRecord&) const = default;
};

using FontRecords = std::array<FontRecord, kFontRecordCount>;

// "ARIAL", size 20, weight 3: what every record is before the file is read.
FontRecord defaultFontRecord();
FontRecord namedFontRecord(const char* name, int size);

// Sets all four records to the default, then reads the records the file
// holds (at most four, whole records only, up to the first one that is not a
// font record).  Returns the number read; 0 for a missing file.
int readFonts(const std::string& path, FontRecords& records);
// Writes the four records as the whole file (never half-written).
bool writeFonts(const std::string& path, const FontRecords& records);

// The font of a normalised record; none when the name has fewer than 4
// characters or the size is 0, and the toolkit's default stays.
std::optional<platform::Font> makeFont(const FontRecord& record);
// The record of a font: name cut to 37 characters, size or pixel height,
// weight 4 for bold and 1 otherwise, italic, the colour's palette index (0
// when it has none).  A size below 3 clears the name.
FontRecord recordFromFont(const platform::Font& font, std::uint8_t charset = 0);

// The print font: the screen font at 0.7 of its size, rounded.
platform::Font printFontFrom(const platform::Font& screen);

// Start-up: reads the file, resets the dialog record to "Arial" 12 and, when
// fewer than four records were read, the small record to "Courier" 8, writes
// the four records back, and sets the screen, print, dialog and small fonts
// (a record that makes no font leaves that font as it was).  Returns the
// number of records read.
int applyStartupFonts(FontSet& fonts, const std::string& path = kFontFileName);

}  // namespace zw::shell
