/*
 * Tests the shell's settings code: the ANALYPAR2.DAT parameter block, the colour, charset and
 * suffix helpers, and a running TAW window built from a Registry. The Registry gets the settings
 * commands, a start step that loads the parameter files and a close step that saves them. Global
 * state such as analysisParameters2(), numberFormat() and messageSwitches() is reset in SetUp,
 * because it outlives each test. Commands are driven through dispatch with numeric codes.
 * DialogHost answers dialogs and file choices, MessageCapture records messages and supplies Yes/No
 * answers, and files are placed and read back with spit and slurp in TempDirTest's directory.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/recording_canvas.h"
#include "shell/exporting.h"
#include "shell/fontfile.h"
#include "shell/qxdialog.h"
#include "shell/registry.h"
#include "shell/settings.h"
#include "shell/settingscommands.h"
#include "shell/taw.h"
#include "support/analypar.h"
#include "support/analypar2.h"
#include "support/numtext.h"
#include "tests/dialoghost.h"
#include "tests/messagecapture.h"
#include "tests/tempdir.h"

namespace zw::shell {
namespace {

using zw::testing::DialogHost;

// Builds a file image of kAnalysisParameters2Values slots, each converted to real6 and appended as
// its 6 bytes in order. Slots beyond the given values are zero, and values past the slot count are
// ignored. For example, block({150, 1e-5, 3}) is 120 bytes with 17 zero slots.
std::string block(const std::vector<long double>& values) {
  std::string b;
  for (int k = 0; k < kAnalysisParameters2Values; ++k) {
    const real6 v = k < static_cast<int>(values.size()) ? values[k] : 0.0L;
    b.append(reinterpret_cast<const char*>(v.bytes().data()), 6);
  }
  return b;
}

// --- ANALYPAR2.DAT ---------------------------------------------------------------------

class Parameters2Test : public zw::testing::TempDirTest {
 protected:
  // analysisParameters2() returns shared state, so it is reset to a default-constructed value
  // here; otherwise a value loaded in one test would leak into the next.
  void SetUp() override {
    TempDirTest::SetUp();
    analysisParameters2() = {};
  }
};

// Slot 9 matches none of the three checked fields, yet the saved copy must equal the input byte
// for byte, so slots that were read but not used must be written back unchanged.
TEST_F(Parameters2Test, FileRoundTripIsByteExact) {
  std::vector<long double> values(20, 0.0L);
  values[0] = 150;
  values[1] = 1e-8L;
  values[2] = 3.25L;
  values[9] = -7.5L;  // an unused value is kept as read
  const std::string file = block(values);
  ASSERT_EQ(file.size(), 120u);
  spit("ANALYPAR2.DAT", file);
  ASSERT_TRUE(loadAnalysisParameters2());
  EXPECT_EQ(analysisParameters2().steps, 150);
  // 1e-8 is not exact in the 6-byte format, so the expected value goes through real6 as the stored
  // one did.
  EXPECT_EQ(analysisParameters2().magnitudeError, static_cast<long double>(real6(1e-8L)));
  EXPECT_EQ(analysisParameters2().pictureScale, 3.25L);
  ASSERT_TRUE(saveAnalysisParameters2("COPY.DAT"));
  EXPECT_EQ(slurp("COPY.DAT"), file);
}

// Each case gives the first three stored slots and the fields expected after loading; a rejected
// field keeps its default in d. Steps are rounded before the check: 100.4 gives 100 and 49.6 gives
// 50, but 49.4 rounds to 49 and is refused, as are 201 and 1e30. A zero scale becomes 2.5, a
// negative one is refused, and 1e30 is kept. An error of -1e-3, 0.3 or 1e-17 is refused.
TEST_F(Parameters2Test, ValuesOutsideTheirRangesKeepTheirDefaults) {
  struct Case { std::vector<long double> stored; int steps; long double error, scale; };
  const AnalysisParameters2 d;
  const Case cases[] = {
      {{120, 1e-3L, 0}, 120, static_cast<long double>(real6(1e-3L)), 2.5L},  // zero scale: 2.5
      {{100.4L, 0.21L, 1}, 100, static_cast<long double>(real6(0.21L)), 1},  // steps rounded
      {{49.6L, 0.1L, 1}, 50, static_cast<long double>(real6(0.1L)), 1},
      {{49.4L, 0.3L, -2}, d.steps, d.magnitudeError, d.pictureScale},
      {{1e30L, -1e-3L, 1e30L}, d.steps, d.magnitudeError, static_cast<long double>(real6(1e30L))},
      {{201, 1e-17L, 2}, d.steps, d.magnitudeError, 2},
  };
  for (const Case& c : cases) {
    // Reset before each case, so a field refused here is compared with the default and not with
    // the previous case's value.
    analysisParameters2() = {};
    spit("ANALYPAR2.DAT", block(c.stored));
    ASSERT_TRUE(loadAnalysisParameters2());
    EXPECT_EQ(analysisParameters2().steps, c.steps) << c.stored[0];
    EXPECT_EQ(analysisParameters2().magnitudeError, c.error) << c.stored[1];
    EXPECT_EQ(analysisParameters2().pictureScale, c.scale) << c.stored[2];
  }
}

// Only the first 120 bytes are used; the 17 trailing bytes do not make the load fail.
TEST_F(Parameters2Test, ALongerFileIsReadFromItsFirstBlock) {
  spit("ANALYPAR2.DAT", block({150, 1e-5L, 3}) + std::string(17, '\x7f'));
  EXPECT_TRUE(loadAnalysisParameters2());
  EXPECT_EQ(analysisParameters2().steps, 150);
  EXPECT_EQ(analysisParameters2().pictureScale, 3);
}

// Steps is set to 77, a value that differs from the default, so a reset to defaults during a
// failed load would show up in the comparison.
TEST_F(Parameters2Test, ShortOrMissingFilesLeaveTheParameters) {
  analysisParameters2().steps = 77;
  const AnalysisParameters2 before = analysisParameters2();
  const std::string good = block({150, 1e-5L, 3});
  // 119 bytes is one short of the block; one byte and an empty file are the other short cases.
  for (const std::string& bytes : {good.substr(0, 119), good.substr(0, 1), std::string()}) {
    spit("ANALYPAR2.DAT", bytes);
    EXPECT_FALSE(loadAnalysisParameters2()) << bytes.size();
    EXPECT_EQ(analysisParameters2(), before);
  }
  EXPECT_FALSE(loadAnalysisParameters2("MISSING.DAT"));
  EXPECT_EQ(analysisParameters2(), before);
}

// --- names and rules ------------------------------------------------------------------------

TEST(ColourNames, BothTablesAndTheUndefinedColour) {
  // Indices 16 to 18 name the special colours, and -1, which lies below the table, gets the same
  // "undefined" name as 18.
  struct Case { int index; const char* german; const char* english; };
  const Case cases[] = {{0, "schwarz", "black"},         {2, "grün", "green"},
                        {3, "türkis", "magenta"},        {11, "helltürkis", "lightmagenta"},
                        {12, "hellrot", "hellred"},      {15, "weiß", "white"},
                        {16, "transparent", "transparent"}, {17, "ohne", "without"},
                        {18, "undefiniert", "undefined"}, {-1, "undefiniert", "undefined"}};
  for (const Case& c : cases) {
    EXPECT_EQ(colourName(c.index).utf8(), c.german) << c.index;
    EXPECT_EQ(colourNameEnglish(c.index).utf8(), c.english) << c.index;
  }
}

// An unknown charset such as 77 has an empty name and is then printed as a bare number. Height is
// size times 4/3 in both cases: 12 gives 16 and 9 gives 12.
TEST(CharsetNames, NamedSetsAndTheFontDescription) {
  EXPECT_EQ(charsetName(0).utf8(), "ANSI_CHARSET");
  EXPECT_EQ(charsetName(2).utf8(), "SYMBOL_CHARSET");
  EXPECT_EQ(charsetName(136).utf8(), "Traditional Chinese");
  EXPECT_TRUE(charsetName(77).empty());
  EXPECT_EQ(fontDescription({"Arial", 12}, 0).utf8(), "Arial Height=16 Size=12Charset=0:ANSI_CHARSET");
  EXPECT_EQ(fontDescription({"Arial", 9}, 77).utf8(), "Arial Height=12 Size=9Charset=77");
}

// The cases show the rule. Matching ignores case, and a list entry may be written with or without
// its dot. A name with no suffix, such as "a", passes; a dot in a directory name does not count;
// "*.*" passes. Only the last suffix decides, so "a.txt.bak" is refused.
TEST(SuffixRule, OnlyListedSuffixesMayBeChosen) {
  const std::vector<std::string> txt = {".txt", "csv"};
  struct Case { const char* name; bool allowed; };
  const Case cases[] = {{"a.txt", true},  {"a.TXT", true},       {"dir.x/a.csv", true}, {"a", true},
                        {"dir.x/a", true}, {"*.*", true},          {"a.dat", false},      {"a.txt.bak", false}};
  for (const Case& c : cases) EXPECT_EQ(suffixAllowed(c.name, txt), c.allowed) << c.name;
  // The message lists the suffixes as given in the list, joined by commas.
  EXPECT_EQ(suffixMessage("a.dat", txt).utf8(),
            "\"a.dat\":Es sind nur Dateien mit den Suffixen .txt,csv wählbar");
}

// A name without a suffix gets the default suffix appended. A refused name returns nullopt after
// exactly one information message.
TEST(SuffixRule, FileChoiceAppendsTheDefaultSuffixAndRefusesOthers) {
  messageSwitches() = {};
  zw::testing::MessageCapture messages;
  DialogHost host;
  platform::FileDialogRequest request;
  host.queueFile("liste");
  EXPECT_EQ(chooseFile(host, request, {".txt"}, ".txt"), "liste.txt");
  host.queueFile("liste.dat");
  EXPECT_EQ(chooseFile(host, request, {".txt"}, ".txt"), std::nullopt);
  ASSERT_EQ(messages.lines.size(), 1u);
  EXPECT_EQ(messages.lines[0], "[Information] \"liste.dat\":Es sind nur Dateien mit den Suffixen .txt wählbar");
  // With no file queued, the dialog is now cancelled; this call also leaves out the default
  // suffix.
  host.setCancelUnanswered(true);
  EXPECT_EQ(chooseFile(host, request, {".txt"}), std::nullopt);
}

// --- the program with its settings ------------------------------------------------------------

class SettingsProgramTest : public zw::testing::TempDirTest {
 protected:
  // Globals are reset before anything is registered, and the commands, the start step and the
  // close step must be in the registry before start() builds the window from it.
  void SetUp() override {
    TempDirTest::SetUp();
    resetNumberFormat();
    messageSwitches() = {};
    analysisParameters() = {};
    analysisParameters2() = {};
    dialogGlobals() = {};
    registerSettingsCommands(registry);
    registry.addStartStep(StartPhase::Engine, loadParameterFiles);
    registry.addCloseStep(saveParameterFiles);
  }
  // The window is destroyed here, before the base teardown runs; as a member it would otherwise
  // outlive TearDown.
  void TearDown() override {
    window.reset();
    TempDirTest::TearDown();
  }
  // Tests register their own painters before calling this, because the window takes the registry
  // when it is built.
  void start() {
    window = std::make_unique<TAW>(host, registry);
    window->start();
  }
  // Gives an empty string when nothing was captured, so the comparisons in the tests still work.
  std::string lastText() const {
    return messages.lines.empty() ? std::string() : messages.lines.back();
  }

  zw::testing::MessageCapture messages;
  DialogHost host;
  Registry registry;
  std::unique_ptr<TAW> window;
};

// Starting without any files writes a font file of four records, but no parameter file. Only
// closeQuery, answered Yes, writes ANALYPAR2.DAT with the defaults 100, 1e-6 and 2.5, together
// with a 30-byte ANALYPAR.DAT.
TEST_F(SettingsProgramTest, AStartWithoutFilesWritesTheFontFileAndTheCloseWritesTheParameters) {
  start();
  FontRecords records;
  ASSERT_EQ(readFonts(kFontFileName, records), 4);
  EXPECT_EQ(records[kDialogFontRecord].name().utf8(), "Arial");
  EXPECT_EQ(records[kDialogFontRecord].size, 12);
  EXPECT_EQ(records[kSmallFontRecord].name().utf8(), "Courier");
  EXPECT_EQ(records[kSmallFontRecord].size, 8);
  EXPECT_EQ(window->fonts().dialog, (platform::Font{"Arial", 12}));
  EXPECT_FALSE(exists("ANALYPAR2.DAT"));

  messages.answers.push_back(true);  // "Programm beenden?"
  EXPECT_TRUE(window->closeQuery());
  EXPECT_EQ(slurp("ANALYPAR2.DAT"), block({100, 1e-6L, 2.5L}));
  EXPECT_EQ(slurp("ANALYPAR.DAT").size(), 30u);
}

// The digits come from the ANALYPAR.DAT record and are applied to numberFormat() at start. The
// stored zero scale is replaced by 2.5, as in the range cases.
TEST_F(SettingsProgramTest, StartUpReadsBothParameterFilesAndTheDigits) {
  AnalysisParameters p;
  p.digits = 8;
  const auto r = p.toRecord();
  spit("ANALYPAR.DAT", std::string(r.begin(), r.end()));
  spit("ANALYPAR2.DAT", block({60, 1e-9L, 0}));
  start();
  EXPECT_EQ(numberFormat().digits, 8);
  EXPECT_EQ(analysisParameters2().steps, 60);
  EXPECT_EQ(analysisParameters2().pictureScale, 2.5L);
}

// Command 148 edits the screen font. The file keeps its size, and everything after the first
// kFontRecordSize bytes is unchanged, so only that first record is rewritten. The print font is
// derived from the new size.
TEST_F(SettingsProgramTest, FontChoiceWritesItsRecordOnlyAndAppliesIt) {
  start();
  const std::string before = slurp(kFontFileName);
  host.answer(DialogHost::typed({"Courier New", "14", "", ""}));
  window->dispatch(148);
  ASSERT_EQ(host.shown.size(), 1u);
  EXPECT_EQ(host.shown[0].title, "Bildfont ARIAL 20");
  const std::string after = slurp(kFontFileName);
  ASSERT_EQ(after.size(), before.size());
  EXPECT_EQ(after.substr(kFontRecordSize), before.substr(kFontRecordSize));  // the others as they were
  FontRecords records;
  readFonts(kFontFileName, records);
  EXPECT_EQ(records[kScreenFontRecord].name().utf8(), "Courier New");
  EXPECT_EQ(records[kScreenFontRecord].size, 14);
  EXPECT_EQ(window->fonts().screen.name, "Courier New");
  EXPECT_EQ(window->fonts().print.pointSize, 10);  // 14 * 0.7 = 9.8

  // The print font record is stored only.
  const platform::Font print = window->fonts().print;
  host.answer(DialogHost::typed({"Times New Roman", "9"}));
  // Command 149 stores the print record; the window's print font stays the one derived from the
  // screen font.
  window->dispatch(149);
  EXPECT_EQ(host.shown.back().title, "Druckfont ARIAL 20");
  readFonts(kFontFileName, records);
  EXPECT_EQ(records[kPrintFontRecord].name().utf8(), "Times New Roman");
  EXPECT_EQ(window->fonts().print, print);

  host.answer(DialogHost::typed({"Verdana", "10"}));
  // Command 472 applies the dialog font at once; 473 edits the small font, where the third typed
  // field "1" sets bold.
  window->dispatch(472);
  EXPECT_EQ(host.shown.back().title, "Dialogfont Arial 12");
  EXPECT_EQ(window->fonts().dialog, (platform::Font{"Verdana", 10}));
  host.answer(DialogHost::typed({"Consolas", "7", "1"}));
  window->dispatch(473);
  EXPECT_EQ(host.shown.back().title, "Kleine Font Courier 8");
  EXPECT_TRUE(window->fonts().small.bold);
}

// A nullptr answer cancels the dialog. A size of 5000 fails the dialog's check, recorded in
// host.checks. Neither changes the font file or the window's fonts.
TEST_F(SettingsProgramTest, ACancelledOrRefusedFontChoiceChangesNothing) {
  start();
  const std::string before = slurp(kFontFileName);
  const FontSet fonts = window->fonts();
  host.answer(nullptr);
  window->dispatch(148);
  host.answer(DialogHost::typed({"Arial", "5000"}));  // beyond the sizes the dialog offers
  window->dispatch(472);
  EXPECT_FALSE(host.checks.back());
  EXPECT_EQ(slurp(kFontFileName), before);
  EXPECT_EQ(window->fonts().screen, fonts.screen);
  EXPECT_EQ(window->fonts().dialog, fonts.dialog);
}

// EXPECT_EQ compares exactly, so the expected values repeat the same division and multiplications
// from the default 2.5. Command 205 divides by 1.1 and 206 multiplies.
TEST_F(SettingsProgramTest, PictureScaleStepsByATenth) {
  start();
  window->dispatch(205);
  EXPECT_EQ(analysisParameters2().pictureScale, 2.5L / 1.1L);
  window->dispatch(206);
  window->dispatch(206);
  EXPECT_EQ(analysisParameters2().pictureScale, 2.5L / 1.1L * 1.1L * 1.1L);
}

// A page of three lines for the export and print tests.
constexpr std::int16_t kTestMode = 77;
// Columns are 1-based. "Wert" fills columns 1 to 4, so the number at column 10 follows 5 spaces,
// and "zwei" at column 3 follows 2 spaces. nextLine(2) leaves one empty line before "ü".
void registerTestPage(Registry& r) {
  r.addPainter(kTestMode, [](TAW&, PageWriter& page) {
    page.write(1, "Wert");
    page.write(10, realToStr(1.0L / 3));
    page.nextLine();
    page.write(3, "zwei");
    page.nextLine(2);
    page.write(1, "ü");
  });
}

// The export suggests export/<area name>.txt in a save dialog. The number is written with 8 digits
// (0.33333333), and the format's 6 digits are back afterwards. The same text also goes to the
// auxiliary text window as 4 lines.
TEST_F(SettingsProgramTest, ExportWritesThePageAsTextWithEightDigits) {
  registerTestPage(registry);
  start();
  window->enterArea(kTestMode, 101, "Seite");
  host.queueFile("export/Seite.txt");
  window->dispatch(491);
  ASSERT_EQ(host.fileRequests.size(), 1u);
  EXPECT_EQ(host.fileRequests[0].initialName, "export/Seite.txt");
  EXPECT_EQ(host.fileRequests[0].title, "Exportieren");
  EXPECT_TRUE(host.fileRequests[0].save);
  EXPECT_EQ(messages.lines.front(), "[Mitteilung] Datei:export/Seite.txt");
  // Exports are UTF-8 with LF line ends; the page copied is the same text.
  EXPECT_EQ(slurp("export/Seite.txt"), "Wert     0.33333333\n  zwei\n\n\xC3\xBC\n");
  EXPECT_EQ(pageText(*window), slurp("export/Seite.txt"));
  EXPECT_EQ(numberFormat().digits, 6);
  EXPECT_EQ(window->auxMode(), kAuxTextMode);
  ASSERT_EQ(auxTextLines(*window).size(), 4u);
  EXPECT_EQ(auxTextLines(*window)[1].utf8(), "  zwei");
}

// When the file cannot be opened, a message names it and no directories are created.
TEST_F(SettingsProgramTest, ExportToAFileThatCannotBeMadeSaysSo) {
  registerTestPage(registry);
  start();
  window->enterArea(kTestMode, 101, "Seite");
  host.queueFile("kein/Ordner/x.txt");
  window->dispatch(491);
  EXPECT_EQ(lastText(), "[Mitteilung] expostart:kein/Ordner/x.txt:nicht geöffnet");
  EXPECT_FALSE(exists("kein"));
  host.setCancelUnanswered(true);  // a cancelled file choice ends the command
  messages.lines.clear();
  window->dispatch(491);
  EXPECT_TRUE(messages.lines.empty());
}

// Each screenshot suggests the next free name, adding a running number 1, 2 after the plain name.
// A 4×3 white bitmap from the rasterizer, encoded as plain text, makes the file exist without a
// real image encoder.
TEST_F(SettingsProgramTest, ScreenshotsGetARunningNumber) {
  start();
  // Stands in for the toolkit's coding: the shell decides names and messages.
  struct PlainImages final : platform::ImageService {
    bool decode(std::string_view, platform::Bitmap&) const override { return false; }
    std::optional<std::string> encode(const platform::Bitmap& b, std::string_view format) const override {
      return std::string(format) + " " + std::to_string(b.width) + "x" + std::to_string(b.height);
    }
    platform::Bitmap scaledToFit(const platform::Bitmap& b, platform::Size) const override { return b; }
  } images;
  host.imageService = &images;
  host.rasterizer = [](platform::Size s, const std::function<void(platform::Canvas&)>&) {
    platform::Bitmap b;
    b.width = 4;
    b.height = 3;
    b.pixels.assign(12, platform::kWhite);
    return b;
  };
  window->enterArea(kTestMode, 101, "Bild");
  for (const char* expected : {"export/Bild.bmp", "export/Bild1.bmp", "export/Bild2.bmp"}) {
    host.queueFile(expected);
    window->dispatch(177);
    EXPECT_EQ(host.fileRequests.back().initialName, expected);
    EXPECT_EQ(host.fileRequests.back().title, "Screenshot");
    EXPECT_EQ(lastText(), std::string("[Mitteilung] Bild gespeichert als:") + expected);
    EXPECT_TRUE(exists(expected));
  }
  // With the auxiliary window open the question decides which window.
  window->showAux(kAuxTextMode, "Text");
  messages.answers.push_back(false);
  host.queueFile("export/Bild3.bmp");
  window->dispatch(177);
  // The question comes second to last, because the save message follows it.
  EXPECT_EQ(messages.lines[messages.lines.size() - 2], "[Frage?] Zusatzfenster Screenshot erzeugen?");
}

// A No to the orientation question prints in landscape. The page painted onto a recording canvas
// must draw every text with the print font. The screen font differs from it, which shows the
// window's font was restored after printing.
TEST_F(SettingsProgramTest, PrintingAsksTheOrientationAndUsesThePrintFont) {
  registerTestPage(registry);
  start();
  window->enterArea(kTestMode, 101, "Seite");
  messages.answers.push_back(false);  // "Hochformat? " No: landscape
  window->dispatch(339);
  EXPECT_EQ(lastText(), "[Frage?] Hochformat? ");
  ASSERT_EQ(host.printJobs.size(), 1u);
  EXPECT_TRUE(host.printJobs[0].landscape);
  platform::RecordingCanvas paper;
  host.printJobs[0].paintPage(paper, {1000, 1400}, 1);
  const platform::Font print = window->fonts().print;
  bool sawText = false;
  for (const auto& op : paper.ops())
    if (const auto* t = std::get_if<platform::TextOp>(&op)) {
      sawText = true;
      EXPECT_EQ(t->font, print);
    }
  EXPECT_TRUE(sawText);
  EXPECT_NE(window->fonts().screen, print);  // the screen font is back
}

// Both CRLF and LF end lines, so the file gives two lines without carriage returns. A name not
// ending in .txt is refused with the suffix message.
TEST_F(SettingsProgramTest, TextFileChoiceShowsTheFileOnTheAuxiliaryWindow) {
  start();
  spit("notiz.txt", "eins\r\nzwei\n");
  host.queueFile("notiz.txt");
  window->dispatch(505);
  EXPECT_EQ(host.fileRequests.back().title, "Textdatei laden");
  EXPECT_EQ(window->auxMode(), kAuxTextMode);
  ASSERT_EQ(auxTextLines(*window).size(), 2u);
  EXPECT_EQ(auxTextLines(*window)[1].utf8(), "zwei");
  host.queueFile("bild.bmp");
  window->dispatch(505);
  EXPECT_EQ(lastText(), "[Mitteilung] \"bild.bmp\":Es sind nur Dateien mit den Suffixen .txt wählbar");
}

}  // namespace
}  // namespace zw::shell
