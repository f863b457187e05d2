/*
 * Tests the dialog layer: how the grid turns the dialog font height into layout units, how
 * Tqxdialog records are laid out, how open dialogs are chained in the globals, how the number,
 * text, choice and field readers accept input and word their errors, and how the memo handles name
 * replacement and documentation output. Each DialogTest runs against a DialogHost that records
 * every shown form and replays queued answers, plus a message capture whose last line lastText
 * strips of its bracketed caption. SetUp resets the number format and the dialog and message
 * switches and globals, so every test starts from the same defaults.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "shell/qxdialog.h"
#include "shell/registry.h"
#include "shell/settingscommands.h"
#include "shell/stddialogs.h"
#include "shell/taw.h"
#include "support/numtext.h"
#include "support/trace.h"
#include "tests/dialoghost.h"
#include "tests/messagecapture.h"
#include "tests/tempdir.h"

namespace zw::shell {
namespace {

using platform::ControlKind;
using platform::DialogControl;
using platform::DialogForm;
using zw::testing::DialogHost;

// The pixel numbers below use 11 per column and 16 per half line, the units gridFromFontHeight
// gives for this 16-pixel font.
const platform::Font kArial12{"Arial", 12};  // 16 pixels high

// Every test starts from the program-wide defaults.
class DialogTest : public zw::testing::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    resetNumberFormat();
    dialogSwitches() = {};
    dialogGlobals() = {};
    messageSwitches() = {};
  }
  // Every dialog made here uses the host and Arial 12, so its grid follows that font.
  DialogOwner owner() { return {host, &kArial12}; }
  // The last message without its caption.
  std::string lastText() const {
    if (messages.lines.empty()) return {};
    const std::string& l = messages.lines.back();
    // Messages are captured as "[caption] text". The part after the first "] " is returned, and an
    // empty capture yields "".
    return l.substr(l.find("] ") + 2);
  }
  // Collects the controls of one kind in form order, as pointers into the form passed in.
  static std::vector<const DialogControl*> ofKind(const DialogForm& f, ControlKind k) {
    std::vector<const DialogControl*> out;
    for (const auto& c : f.controls)
      if (c.kind == k) out.push_back(&c);
    return out;
  }

  DialogHost host;
  zw::testing::MessageCapture messages;
};

// --- grid ---------------------------------------------------------------------------

TEST(DialogGrid, UnitsFollowTheDialogFontHeight) {
  // Each row gives the units expected for one pixel height. The 13-pixel row shows charWidth and
  // lineHeight rounding to the nearest pixel (9.1 to 9, 19.5 to 20). The compact row differs only
  // in lineUnit and halfLine.
  struct Case { int h; bool compact; int charWidth, lineHeight, lineUnit, halfLine; };
  const Case cases[] = {
      {16, false, 11, 24, 30, 16},  // Arial 12 at 96 dpi
      {16, true, 11, 24, 28, 15},
      {13, false, 9, 20, 26, 14},   // 0.7 * 13 = 9.1, 1.5 * 13 = 19.5 rounds up
      {20, false, 14, 30, 36, 19},
  };
  for (const Case& c : cases) {
    const DialogGrid g = gridFromFontHeight(c.h, c.compact);
    EXPECT_EQ(g.charWidth, c.charWidth) << c.h;
    EXPECT_EQ(g.lineHeight, c.lineHeight) << c.h;
    EXPECT_EQ(g.lineUnit, c.lineUnit) << c.h;
    EXPECT_EQ(g.halfLine, c.halfLine) << c.h;
  }
  // A point size is converted to pixels (12 points give 16, as at 96 dpi). A font flagged
  // pixelHeight is taken as it is.
  EXPECT_EQ(fontPixelHeight({"Arial", 12}), 16);
  platform::Font pixels{"Arial", 21};
  pixels.pixelHeight = true;
  EXPECT_EQ(fontPixelHeight(pixels), 21);
}

TEST(DialogGrid, RecordsAreLaidOutInGridUnits) {
  const DialogGrid g = gridFromFontHeight(16, false);  // 11, 24, 30, 16
  ControlParam edit;
  edit.kind = static_cast<int>(ControlKind::Edit);
  edit.x = 3;
  edit.y = 5;
  edit.width = 0;  // takes the default width
  edit.defaultWidth = 12;
  edit.height = 1;
  // x counts in columns and y in half lines: 3 * 11 = 33 and 5 * 16 = 80. Width 0 falls back to
  // defaultWidth, so 12 * 11 = 132.
  platform::Rect r = layoutRecord(edit, g, false);
  EXPECT_EQ(r.left, 33);
  EXPECT_EQ(r.top, 80);
  EXPECT_EQ(r.width(), 132);
  EXPECT_EQ(r.height(), 30);  // one line: the line unit

  ControlParam memo = edit;
  memo.flags = kFlagMemo;
  memo.height = 4;
  // A memo's height counts half lines plus one extra: 4 * 16 + 16 = 80. A list box of height 4
  // gets 4 * 16 = 64, and a combo box always gets one line unit.
  EXPECT_EQ(layoutRecord(memo, g, false).height(), 4 * 16 + 16);  // plus one half line
  ControlParam list = memo;
  list.kind = static_cast<int>(ControlKind::ListBox);
  list.flags = 0;
  EXPECT_EQ(layoutRecord(list, g, false).height(), 64);
  ControlParam combo = list;
  combo.kind = static_cast<int>(ControlKind::ComboBox);
  combo.height = 8;  // the list length, not the height on screen
  EXPECT_EQ(layoutRecord(combo, g, false).height(), 30);
}

TEST_F(DialogTest, ARecordZeroOnlyDialogIsEmptyAndFiftyByForty) {
  Tqxdialog d(owner(), 0);
  d.setTitle("Leer");
  host.answer(DialogHost::pressOk());
  EXPECT_EQ(d.execute(), kResultOk);
  ASSERT_EQ(host.shown.size(), 1u);
  DialogForm& f = host.shown[0];
  EXPECT_EQ(f.title, "Leer");
  EXPECT_TRUE(f.controls.empty());
  // With no records the form is 50 columns by 40 half lines, which is 550 by 640 pixels for Arial
  // 12.
  EXPECT_EQ(f.size.width, 50 * 11);
  EXPECT_EQ(f.size.height, 40 * 16);
  EXPECT_EQ(f.font, kArial12);
}

TEST_F(DialogTest, WithoutADialogFontTheSystemUnitsAreUsed) {
  // A font name shorter than four characters counts as no font, so the grid falls back to
  // systemDialogGrid.
  const platform::Font tooShort{"Ar", 12};  // a name under 4 characters makes no font
  Tqxdialog d(DialogOwner(host, &tooShort), 0);
  d.setup();
  EXPECT_EQ(d.grid().charWidth, systemDialogGrid(false).charWidth);
  EXPECT_EQ(d.form().size.width, 50 * systemDialogGrid(false).charWidth);
}

TEST_F(DialogTest, StandardButtonRowIsCentredInThirdsOrQuartersWithHelp) {
  Tqxdialog two(owner(), 0);
  // The 60 is split into thirds and the 4 becomes the top in half lines (4 * 16). With a help
  // button the row is split into quarters instead: centres 15, 30 and 45 and left edges 10, 25 and
  // 40.
  two.standardButtonRow(0, 60, 4);
  two.setup();
  const auto b = ofKind(two.form(), ControlKind::Button);
  ASSERT_EQ(b.size(), 2u);
  EXPECT_EQ(b[0]->id, platform::kIdOk);
  EXPECT_EQ(b[0]->caption, "OK");
  EXPECT_EQ(b[1]->id, platform::kIdCancel);
  EXPECT_EQ(b[1]->caption, "Abbruch");
  // Centres at 20 and 40 grid units, default button width 10.
  EXPECT_EQ(b[0]->rect.left, 15 * 11);
  EXPECT_EQ(b[1]->rect.left, 35 * 11);
  EXPECT_EQ(b[0]->rect.top, 4 * 16);

  // The help button appears only when the global help switch is on and the dialog has help
  // available; then the row holds three entries.
  dialogSwitches().help = true;
  Tqxdialog three(owner(), 0);
  three.setHelpAvailable(true);
  three.standardButtonRow(0, 60, 4);
  EXPECT_EQ(three.entryCount(), 3);
  three.setup();
  const auto c = ofKind(three.form(), ControlKind::Button);
  ASSERT_EQ(c.size(), 3u);
  EXPECT_EQ(c[2]->id, platform::kIdHelp);
  EXPECT_EQ(c[0]->rect.left, 10 * 11);
  EXPECT_EQ(c[1]->rect.left, 25 * 11);
  EXPECT_EQ(c[2]->rect.left, 40 * 11);
}

TEST_F(DialogTest, GroupBoxesComeFirstAndLabelsNameTheirInputs) {
  // The records are added out of order, yet setup must put the group box first. The input controls
  // are numbered 301 and 302 in the order added, and the label placed before the edit becomes that
  // edit's label.
  Tqxdialog d(owner(), 0);
  d.labelAt(1, 1, 1, "Anzahl", 8);
  d.editAt(10, 1, 1, "3", 8);
  d.groupBoxAt(0, 0, 9, "Gruppe", 30, 10);
  d.checkBoxAt(1, 3, 2, "Fett", true, 10);
  d.setup();
  DialogForm& f = d.form();
  ASSERT_EQ(f.controls.size(), 4u);
  EXPECT_EQ(f.controls[0].kind, ControlKind::GroupBox);
  EXPECT_EQ(f.find(301)->label, "Anzahl");
  EXPECT_EQ(f.find(301)->text, "3");
  EXPECT_TRUE(f.find(302)->checked);
  EXPECT_EQ(f.find(302)->caption, "Fett");
}

TEST_F(DialogTest, CancelSetsTheCancelledFlagAndTheChainIsRestored) {
  {
    Tqxdialog outer(owner(), 0);
    outer.setup();
    EXPECT_EQ(dialogGlobals().head, &outer);
    {
      Tqxdialog inner(owner(), 0);
      EXPECT_EQ(dialogGlobals().openCount, 2);
      host.answer(nullptr);
      EXPECT_EQ(inner.execute(), kResultCancel);
      EXPECT_EQ(dialogGlobals().head, &inner);
    }
    EXPECT_TRUE(dialogGlobals().lastCancelled);
    EXPECT_EQ(dialogGlobals().head, &outer);
    EXPECT_EQ(dialogGlobals().openCount, 1);
  }
  EXPECT_EQ(dialogGlobals().openCount, 0);
  EXPECT_EQ(dialogGlobals().head, nullptr);
}

TEST_F(DialogTest, DestructionTracesBothParameterLists) {
  // With tracing on, destroying a dialog logs one line per parameter list, each carrying the
  // dialog's id 132.
  setTracing(true);
  setTraceMode(0);  // trace lines as messages
  { Tqxdialog d(owner(), 132); }
  setTracing(false);
  std::vector<std::string> disposed;
  for (const auto& l : messages.lines)
    if (l.find("dispose") != std::string::npos) disposed.push_back(l.substr(l.find("] ") + 2));
  EXPECT_EQ(disposed, (std::vector<std::string>{"dispose par 132", "dispose par2 132"}));
}

// --- value readers ----------------------------------------------------------------------

struct Typed {
  const char* text;
  bool accepted;
  const char* message;  // after the caption; "" when none
};

TEST_F(DialogTest, IntegerInputAcceptsOnlyWholeNumbersInRange) {
  // Each row types one text into edit 301, with range 1..10 and starting value 5. Plain numbers
  // may carry spaces and leading zeros, and "$" starts hexadecimal, so "$A" reads as 10. A value
  // that reads is named in the message as read ("-000012" as -12, "$FFFFFFFF" as -1); others are
  // named as typed. Malformed input gets one of three texts or the error id alone.
  const Typed cases[] = {
      {"7", true, ""},
      {" 8 ", true, ""},
      {"$A", true, ""},
      {"-0", false, "Ganzzahl-Wert 0 muß >=1 und <=10 sein (301)"},
      {"0", false, "Ganzzahl-Wert 0 muß >=1 und <=10 sein (301)"},
      {"11", false, "Ganzzahl-Wert 11 muß >=1 und <=10 sein (301)"},
      {"12345678901", false, "Ganzzahl-Wert 12345678901 muß >=1 und <=10 sein (301)"},
      // Longer than any range: the digits as typed, not a rounded value.
      {"99999999999999999999999999999999999", false,
       "Ganzzahl-Wert 99999999999999999999999999999999999 muß >=1 und <=10 sein (301)"},
      {"-1000000000000000000", false, "Ganzzahl-Wert -1000000000000000000 muß >=1 und <=10 sein (301)"},
      {"0007", true, ""},
      {"-000012", false, "Ganzzahl-Wert -12 muß >=1 und <=10 sein (301)"},
      // "$" texts are 32-bit two's complements.
      {"$FFFFFFFF", false, "Ganzzahl-Wert -1 muß >=1 und <=10 sein (301)"},
      {"$0000000000000009", true, ""},
      {"$100000000", false, "Ganzzahl-Wert $100000000 muß >=1 und <=10 sein (301)"},
      {"$", false, "Fehler, ERRID:301"},
      {"$G", false, "\"$G\" ist keine Zahl (Fehler, ERRID:301)"},
      {"-", false, "Fehler, ERRID:301"},
      {"abc", false, "\"abc\" ist keine Zahl (Fehler, ERRID:301)"},
      {"", false, "Kein Wert eingegeben (Fehler, ERRID:301)"},
      {"3,5", false, "\"3,5\" ist keine ganze Zahl (Fehler, ERRID:301)"},
      {"2.5", false, "\"2.5\" ist keine ganze Zahl (Fehler, ERRID:301)"},
      {"1e1", false, "\"1e1\" ist keine ganze Zahl (Fehler, ERRID:301)"},
      {"5 5", false, "\"5 5\" ist keine Zahl (Fehler, ERRID:301)"},
      {"00000000000000000000000000000000000000005", false, "Fehler, ERRID:301"},  // 41 characters
  };
  for (const Typed& c : cases) {
    // Clearing the capture makes lastText "" when a row reports nothing.
    messages.lines.clear();
    std::int32_t value = 5;
    host.answer(DialogHost::typed({c.text}));
    const bool ok = inputInteger(owner(), "Anzahl", "Zahl", value, 10, 1);
    EXPECT_EQ(ok, c.accepted) << c.text;
    EXPECT_EQ(lastText(), c.message) << c.text;
    // A refused value leaves the variable as it was and puts the focus on edit 301. It also marks
    // the dialog as cancelled, because the host ends a refused OK with cancel.
    if (!c.accepted) {
      EXPECT_EQ(value, 5) << c.text;  // nothing changes
      EXPECT_EQ(host.focus.back(), 301) << c.text;
      EXPECT_TRUE(dialogGlobals().lastCancelled);
    }
  }
  // The loop never checks the value of the accepted "$A" row, so it is checked here: it reads as
  // 10, the top of the range.
  std::int32_t value = 5;
  host.answer(DialogHost::typed({"$A"}));
  ASSERT_TRUE(inputInteger(owner(), "Anzahl", "Zahl", value, 10, 1));
  EXPECT_EQ(value, 10);
}

TEST_F(DialogTest, RangeMessagesAreInABoxTitledEingabefehler) {
  // Range errors appear under the caption "Eingabefehler", with the edit id in parentheses.
  long double v = 2;
  host.answer(DialogHost::typed({"5"}));
  EXPECT_FALSE(inputReal(owner(), "Wert", "Zahl", v, 1, 3));
  ASSERT_FALSE(messages.lines.empty());
  EXPECT_EQ(messages.lines.back(), "[Eingabefehler] Realwert 5 muß >=1 und <=3 sein (301)");
  EXPECT_EQ(v, 2);

  // With the simple-error switch only the id is shown.
  dialogSwitches().simpleError = true;
  host.answer(DialogHost::typed({"5"}));
  EXPECT_FALSE(inputReal(owner(), "Wert", "Zahl", v, 1, 3));
  EXPECT_EQ(lastText(), "Fehler, ERRID:301");
  // Under that switch no detail text is stored in the globals either.
  EXPECT_TRUE(dialogGlobals().errorText.empty());
}

TEST_F(DialogTest, RealInputReadsDecimalCommaAndRefusesTheRest) {
  struct Case { const char* text; const char* message; long double value; };
  // Both "." and "," work as the decimal separator, and surrounding spaces are trimmed. An empty
  // field reads as 0 and fails the range 1..3. Overlong, overflowing and malformed numbers get the
  // error id alone, while words get the "keine Zahl" text. Every refused row leaves the value at
  // 2, and large numbers appear in the short form -1E6.
  const Case cases[] = {
      {"2.5", "", 2.5L},
      {"2,5", "", 2.5L},
      {" 1.5e0 ", "", 1.5L},
      {"", "Realwert 0 muß >=1 und <=3 sein (301)", 2},  // an empty number reads as 0
      {"5", "Realwert 5 muß >=1 und <=3 sein (301)", 2},
      {"-1000000", "Realwert -1E6 muß >=1 und <=3 sein (301)", 2},
      {"abc", "\"abc\" ist keine Zahl (Fehler, ERRID:301)", 2},
      {"3.7.5", "Fehler, ERRID:301", 2},  // a malformed number, not text
      {" zwei ", "\"zwei\" ist keine Zahl (Fehler, ERRID:301)", 2},
      {"1e5000", "Fehler, ERRID:301", 2},
      {"nan", "\"nan\" ist keine Zahl (Fehler, ERRID:301)", 2},
      {"2.00000000000000000000000000000000000000001", "Fehler, ERRID:301", 2},  // 43 characters
  };
  for (const Case& c : cases) {
    messages.lines.clear();
    long double value = 2;
    host.answer(DialogHost::typed({c.text}));
    EXPECT_EQ(inputReal(owner(), "Wert", "Zahl", value, 1, 3), std::string(c.message).empty()) << c.text;
    EXPECT_EQ(lastText(), c.message) << c.text;
    EXPECT_EQ(value, c.value) << c.text;
  }
}

TEST_F(DialogTest, AnUntouchedRealKeepsItsFullPrecision) {
  // The edit shows only six decimals. Pressing OK on the untouched text must still return the
  // exact long double, not 0.333333 read back.
  long double third = 1.0L / 3;
  host.answer(DialogHost::pressOk());
  ASSERT_TRUE(inputReal(owner(), "Wert", "Zahl", third, 0, 1));
  EXPECT_EQ(host.shown.back().find(301)->text, "0.333333");
  EXPECT_EQ(third, 1.0L / 3);
}

TEST_F(DialogTest, BothRealDialogsAskAndCheckAlike) {
  // Both real dialog classes build the same title and edit text and judge the same input alike.
  // Each execute takes one queued answer, so the same dialog object can be run again after a
  // refusal.
  const auto run = [this](Tqxdialog& dlg, const char* typed) {
    host.answer(DialogHost::typed({typed}));
    return dlg.execute() == kResultOk;
  };
  long double a = 2, b = 2;
  Trealinputdlg0 first(owner(), "Wert", "Zahl", a, 1, 3);
  TRealinputdlg1 second(owner(), "Wert", "Zahl", b, 1, 3);
  EXPECT_EQ(first.form().title, second.form().title);
  EXPECT_EQ(first.form().find(301)->text, second.form().find(301)->text);
  EXPECT_FALSE(run(second, "5"));
  EXPECT_EQ(lastText(), "Realwert 5 muß >=1 und <=3 sein (301)");
  EXPECT_EQ(b, 2);
  EXPECT_TRUE(run(second, "2,5"));
  EXPECT_EQ(b, 2.5L);
  EXPECT_TRUE(run(first, "2,5"));
  EXPECT_EQ(a, b);
}

TEST_F(DialogTest, ByteInputTakesByteLimits) {
  // The byte reader refuses 300, which a byte cannot hold, and -1 like any other out-of-range
  // number; the value stays 6.
  std::uint8_t digits = 6;
  host.answer(DialogHost::typed({"15"}));
  EXPECT_FALSE(inputByte(owner(), "Stellenzahl", "Stellenzahl", digits, 14, 4));
  EXPECT_EQ(lastText(), "Ganzzahl-Wert 15 muß >=4 und <=14 sein (301)");
  host.answer(DialogHost::typed({"300"}));
  EXPECT_FALSE(inputByte(owner(), "Stellenzahl", "Stellenzahl", digits, 14, 4));
  host.answer(DialogHost::typed({"-1"}));
  EXPECT_FALSE(inputByte(owner(), "Stellenzahl", "Stellenzahl", digits, 14, 4));
  EXPECT_EQ(digits, 6);
  host.answer(DialogHost::typed({"14"}));
  EXPECT_TRUE(inputByte(owner(), "Stellenzahl", "Stellenzahl", digits, 14, 4));
  EXPECT_EQ(digits, 14);
}

TEST_F(DialogTest, NumberDialogsShowRangeCaptionPromptAndValue) {
  // A null answer cancels at once, which is enough to inspect the form as it was shown. The title
  // combines the caption with the range, and with an empty prompt both the label 201 and the
  // edit's label take the caption.
  std::int32_t n = 12;
  host.answer(nullptr);
  EXPECT_FALSE(inputInteger(owner(), "", "Anzahl", n, 99, 2));
  DialogForm& f = host.shown.back();
  EXPECT_EQ(f.title, "Anzahl min:2 max:99");
  EXPECT_EQ(f.find(201)->caption, "Anzahl");  // an empty prompt takes the caption
  EXPECT_EQ(f.find(301)->label, "Anzahl");
  EXPECT_EQ(f.find(301)->text, "12");
  EXPECT_TRUE(dialogGlobals().lastCancelled);

  // labelWithRanges adds the range to the prompt in parentheses, and the real bounds are written
  // in the short exponent form.
  dialogSwitches().labelWithRanges = true;
  long double x = 0.5;
  host.answer(nullptr);
  inputReal(owner(), "X1", "Grenzen", x, -1000000, 1000000);
  EXPECT_EQ(host.shown.back().title, "Grenzen min:-1E6 max:1E6");
  EXPECT_EQ(host.shown.back().find(201)->caption, "X1 (-1E6 - 1E6)");

  // The caption is cut to 80 characters.
  host.answer(nullptr);
  // Seventy-eight characters of caption plus " min:1 max:10" exceed 80, so the title is cut right
  // after " m".
  inputInteger(owner(), "p", std::string(78, 'c'), n, 10, 1);
  EXPECT_EQ(host.shown.back().title, std::string(78, 'c') + " m");
}

TEST_F(DialogTest, ByteInputNamesAValueTooLongForAnyRangeAsTyped) {
  std::uint8_t digits = 6;
  // Thirty-five nines fit no integer type, so the message repeats them as typed.
  const std::string nines(35, '9');
  host.answer(DialogHost::typed({nines}));
  EXPECT_FALSE(inputByte(owner(), "Stellenzahl", "Stellenzahl", digits, 14, 4));
  EXPECT_EQ(lastText(), "Ganzzahl-Wert " + nines + " muß >=4 und <=14 sein (301)");
  EXPECT_EQ(digits, 6);
}

TEST_F(DialogTest, HexadecimalEditTakesBackWhatItShows) {
  dialogSwitches().hexadecimal = true;
  // With the hexadecimal switch on, values are shown as "$" followed by upper-case digits, and
  // negatives as 32-bit two's complements. Pressing OK without typing must read the same value
  // back, from INT32_MIN to INT32_MAX.
  const std::pair<std::int32_t, const char*> cases[] = {
      {-1, "$FFFFFFFF"}, {INT32_MIN, "$80000000"}, {INT32_MAX, "$7FFFFFFF"}, {-256, "$FFFFFF00"}, {0, "$0"}};
  for (const auto& [start, shown] : cases) {
    std::int32_t v = start;
    host.answer(DialogHost::pressOk());
    EXPECT_TRUE(inputInteger(owner(), "Wert", "Hex", v, INT32_MAX, INT32_MIN)) << shown;
    EXPECT_EQ(host.shown.back().find(301)->text, shown);
    EXPECT_EQ(v, start) << shown;
  }
  // Typed in small letters and with a sign in front.
  std::int32_t v = 0;
  // Hex digits are accepted in either case, and a minus may precede the "$": "-$ff" reads as -255.
  host.answer(DialogHost::typed({"-$ff"}));
  ASSERT_TRUE(inputInteger(owner(), "Wert", "Hex", v, 1000, -1000));
  EXPECT_EQ(v, -255);
}

TEST_F(DialogTest, HexadecimalEditShowsDollarDigits) {
  std::int32_t v = 255;
  // The last constructor argument asks for hexadecimal display on this dialog alone; the switch
  // set further down does the same for inputInteger.
  Tlongintinputdlg d(owner(), "Wert", "Hex", v, 0, 65535, true);
  EXPECT_EQ(d.form().find(301)->text, "$FF");
  host.answer(DialogHost::typed({"$1f"}));
  EXPECT_EQ(d.execute(), kResultOk);
  EXPECT_EQ(v, 31);

  dialogSwitches().hexadecimal = true;
  host.answer(DialogHost::pressOk());
  EXPECT_TRUE(inputInteger(owner(), "Wert", "Hex", v, 100, 0));
  EXPECT_EQ(host.shown.back().find(301)->text, "$1F");
  EXPECT_EQ(v, 31);
}

TEST_F(DialogTest, FieldNumberPrefixesTheNextIntegerMessageOnly) {
  Tqxdialog d(owner(), 0);
  d.editAt(1, 1, 1, "0", 5);
  d.setup();
  long long v = 0;
  // The field number prefixes only the next integer error message. It does not carry over to the
  // second one, which has no "Feld 3:".
  Tqxdialog::setFieldNumber(3);
  EXPECT_FALSE(d.readInteger(301, 1, 9, v));
  d.inputError(301);
  EXPECT_EQ(lastText(), "Feld 3:Ganzzahl-Wert 0 muß >=1 und <=9 sein (301)");
  EXPECT_FALSE(d.readInteger(301, 1, 9, v));
  d.inputError(301);
  EXPECT_EQ(lastText(), "Ganzzahl-Wert 0 muß >=1 und <=9 sein (301)");
}

TEST_F(DialogTest, TheDriversFontDialogNamesWhatItRefuses) {
  struct Case { const char* name; const char* size; const char* error; };  // "" when accepted
  // The driver's font dialog takes a name and a point size from 1 to 1000. An empty name, an empty
  // size, or a size out of range (including one too long for an int) is refused. The refusal
  // writes a message to host.printed and leaves the font at Courier 8.
  const Case cases[] = {
      {"Arial", "1000", ""},
      {"Arial", "1", ""},
      {"", "12", "[Eingabefehler] Schriftart fehlt"},
      {"Arial", "0", "[Eingabefehler] Schriftgröße muß eine ganze Zahl >=1 und <=1000 sein"},
      {"Arial", "1001", "[Eingabefehler] Schriftgröße muß eine ganze Zahl >=1 und <=1000 sein"},
      {"Arial", "", "[Eingabefehler] Schriftgröße muß eine ganze Zahl >=1 und <=1000 sein"},
      {"Arial", "99999999999", "[Eingabefehler] Schriftgröße muß eine ganze Zahl >=1 und <=1000 sein"},
  };
  for (const Case& c : cases) {
    // printed is emptied before each case, so the search for the error text sees only this case's
    // output.
    host.printed.str("");
    platform::Font font{"Courier", 8};
    host.answer(DialogHost::typed({c.name, c.size}));
    const bool ok = host.fontDialog("Bildfont", font);
    const std::string printed = host.printed.str();
    EXPECT_EQ(ok, std::string(c.error).empty()) << c.name << " " << c.size;
    if (ok) {
      EXPECT_EQ(font.pointSize, std::stoi(c.size));
      EXPECT_EQ(printed.find("Eingabefehler"), std::string::npos) << printed;
    } else {
      EXPECT_EQ(font, (platform::Font{"Courier", 8})) << c.size;
      EXPECT_NE(printed.find(c.error), std::string::npos) << printed;
    }
  }
}

// --- texts --------------------------------------------------------------------------------

TEST(TextDialog, FieldAndLabelTogetherStayWithin117Characters) {
  // The requested width is capped so that label and field together take at most 117 columns, but
  // never below 1. A 20-character label leaves 97 columns, and a 117-character label leaves 1.
  EXPECT_EQ(TTextinputdlg::fieldWidth(10, 30), 30);
  EXPECT_EQ(TTextinputdlg::fieldWidth(17, 100), 100);
  EXPECT_EQ(TTextinputdlg::fieldWidth(20, 100), 97);
  EXPECT_EQ(TTextinputdlg::fieldWidth(117, 10), 1);
}

TEST_F(DialogTest, TextInputCutsTrimsAndRefusesShortTextsSilently) {
  struct Case { const char* typed; bool trim; bool accepted; const char* result; };
  // The maximum length is 5 and the minimum 2. Longer input is cut to five characters, and shorter
  // input is refused without any message. With trimming on, spaces are removed before the length
  // check, so "   a   " is too short; without trimming, "  a" counts as three characters.
  const Case cases[] = {
      {"abc", false, true, "abc"},
      {"abcdefgh", false, true, "abcde"},  // cut to the maximum
      {"a", false, false, "alt"},
      {"", false, false, "alt"},
      {"  ab  ", true, true, "ab"},
      {"   a   ", true, false, "alt"},
      {"  a", false, true, "  a"},
  };
  for (const Case& c : cases) {
    messages.lines.clear();
    PString text = "alt";
    host.answer(DialogHost::typed({c.typed}));
    EXPECT_EQ(inputText(owner(), "Name", "Text", text, 5, 2, c.trim), c.accepted) << c.typed;
    EXPECT_EQ(text.utf8(), c.result) << c.typed;
    EXPECT_TRUE(messages.lines.empty()) << c.typed;
  }
  PString wide;
  host.answer(nullptr);
  inputText(owner(), std::string(20, 'p'), "Text", wide, 100);
  // A 20-character prompt leaves the field 97 of the requested 100 columns.
  EXPECT_EQ(host.shown.back().find(301)->rect.width(), 97 * 11);
}

TEST_F(DialogTest, MultilineTextComesBackLineByLine) {
  std::vector<PString> lines = {"eins", "zwei"};
  // The lines are joined with "\n" into one multiline edit whose OK button reads "Ende". On OK the
  // text is split again at "\r\n" or "\n" and replaces the vector's contents.
  Tmultilinetextinputdlg d(owner(), "Text", lines);
  EXPECT_EQ(d.form().find(301)->text, "eins\nzwei");
  EXPECT_TRUE(d.form().find(301)->multiline);
  EXPECT_EQ(d.form().find(platform::kIdOk)->caption, "Ende");
  host.answer(DialogHost::with([](DialogForm& f) { f.find(301)->text = "a\r\nb\nc"; }));
  EXPECT_EQ(d.execute(), kResultOk);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].utf8(), "a");
  EXPECT_EQ(lines[2].utf8(), "c");
}

// --- choices -------------------------------------------------------------------------------

std::vector<PString> options(int n) {
  std::vector<PString> o;
  // Builds the texts "Option 1" to "Option n".
  for (int i = 1; i <= n; ++i) o.push_back("Option " + intToStr(i));
  return o;
}

TEST_F(DialogTest, EightyOptionsOpenTheDialogEightyOneDoNot) {
  // Up to 80 options are shown as one radio group preselected at index. With 81 no dialog opens, a
  // message reports the count, and index keeps the 79 it had.
  int index = 3;
  host.answer(DialogHost::with([](DialogForm& f) { f.find(301)->selected = 79; }));
  EXPECT_TRUE(chooseOption(owner(), "Wahl", "Optionen", options(80), index));
  EXPECT_EQ(index, 79);
  DialogControl* group = host.shown.back().find(301);
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->kind, ControlKind::RadioGroup);
  EXPECT_EQ(group->items.size(), 80u);
  EXPECT_EQ(group->selected, 3);

  const std::size_t dialogs = host.shown.size();
  EXPECT_FALSE(chooseOption(owner(), "Wahl", "Optionen", options(81), index));
  EXPECT_EQ(host.shown.size(), dialogs);
  EXPECT_EQ(lastText(), "81:Zu viele Optionen");
  EXPECT_EQ(index, 79);
}

TEST_F(DialogTest, OptionsAlwaysHaveOneSelectedAndTheOneBasedVariantShifts) {
  // chooseOption1 counts from 1, so index 1 preselects radio item 0 and comes back as 1 after OK.
  int index = 1;  // counted from 1: the first option
  host.answer(DialogHost::pressOk());
  EXPECT_TRUE(chooseOption1(owner(), "Wahl", "", {"a", "b", "c"}, index));
  EXPECT_EQ(host.shown.back().find(301)->selected, 0);
  EXPECT_EQ(index, 1);
  // An index outside the options still leaves one option selected; with two options, 17 comes back
  // as 1 after OK.
  int wild = 17;
  host.answer(DialogHost::pressOk());
  EXPECT_TRUE(chooseOption(owner(), "Wahl", "", {"a", "b"}, wild));
  EXPECT_EQ(wild, 1);
  // Options are cut to 20 characters.
  host.answer(nullptr);
  chooseOption(owner(), "Wahl", "", {std::string(30, 'x')}, wild);
  EXPECT_EQ(host.shown.back().find(301)->items[0], std::string(20, 'x'));
}

TEST_F(DialogTest, SeparatorChoiceOffersThreeSeparators) {
  int sep = 1;
  // The selected radio index comes back as it is: 2 is the third item, "Tabulator".
  host.answer(DialogHost::with([](DialogForm& f) { f.find(301)->selected = 2; }));
  ASSERT_TRUE(chooseSeparator(owner(), sep));
  EXPECT_EQ(sep, 2);
  DialogForm& f = host.shown.back();
  EXPECT_EQ(f.title, "Trennerart wählen");
  EXPECT_EQ(f.find(301)->caption, "Trenner");
  EXPECT_EQ(f.find(301)->items, (std::vector<std::string>{"Leerzeichen", "Semikolon", "Tabulator"}));
}

TEST_F(DialogTest, ListChoiceAsksTheProviderAndNeedsASelection) {
  std::vector<int> asked;
  // The provider is called once for each entry, 0 to 3, and its texts fill the list. A starting
  // index of -1 leaves nothing selected, and OK without a selection is refused with the error id
  // alone.
  const auto entry = [&](int i) {
    asked.push_back(i);
    return intToStr(i) + ":x=" + intToStr(i * i);
  };
  int index = -1;
  host.answer(DialogHost::pressOk());
  EXPECT_FALSE(chooseListEntry(owner(), "Gleichung", "Gleichung wählen", entry, 4, index));
  EXPECT_EQ(asked, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(lastText(), "Fehler, ERRID:301");
  DialogControl* list = host.shown.back().find(301);
  EXPECT_EQ(list->items[2], "2:x=4");
  EXPECT_EQ(list->label, "Gleichung wählen");
  EXPECT_EQ(list->rect.width(), 50 * 11);

  // Index 1 preselects list item 1. The answer moves the selection to 3, which is what comes back.
  index = 1;
  host.answer(DialogHost::with([](DialogForm& f) { f.find(301)->selected = 3; }));
  EXPECT_TRUE(chooseListEntry(owner(), "Gleichung", "Gleichung wählen", entry, 4, index));
  EXPECT_EQ(host.shown.back().find(301)->selected, 1);
  EXPECT_EQ(index, 3);
}

TEST_F(DialogTest, ColourChoiceListsTheGermanNames) {
  // The list holds 18 colour names with index 4 preselected, and the selected index is returned as
  // the colour.
  std::uint8_t colour = 4;
  host.answer(DialogHost::with([](DialogForm& f) { f.find(301)->selected = 14; }));
  ASSERT_TRUE(chooseColour(owner(), colour));
  EXPECT_EQ(colour, 14);
  DialogControl* list = host.shown.back().find(301);
  ASSERT_EQ(list->items.size(), 18u);
  EXPECT_EQ(list->items[4], "rot");
  EXPECT_EQ(list->selected, 4);
}

// --- boxes and field lists ------------------------------------------------------------------

TEST_F(DialogTest, AboutBoxShowsNameDescriptionAndVersion) {
  // showAboutBox is given a TAW window built on the test host and an empty registry. The checks
  // cover a bold name line, 60-column labels, one OK button centred on the form and no overlap
  // between lines.
  Registry registry;
  TAW window(host, registry);
  host.answer(DialogHost::pressOk());
  showAboutBox(window);
  DialogForm& f = host.shown.back();
  EXPECT_EQ(f.title, "Über Zahlwerk");
  const auto labels = ofKind(f, ControlKind::Label);
  ASSERT_EQ(labels.size(), 3u);
  EXPECT_EQ(labels[0]->caption, "Zahlwerk");
  EXPECT_TRUE(labels[0]->bold);
  EXPECT_EQ(labels[1]->caption, kProgramDescription);
  EXPECT_EQ(labels[2]->caption, "Version 0.9");
  EXPECT_FALSE(labels[2]->bold);
  EXPECT_EQ(labels[0]->rect.width(), 60 * 11);
  const auto buttons = ofKind(f, ControlKind::Button);
  ASSERT_EQ(buttons.size(), 1u);
  EXPECT_EQ(buttons[0]->caption, "OK");
  EXPECT_EQ(buttons[0]->rect.left + buttons[0]->rect.width() / 2, f.size.width / 2);
  // Nothing overlaps: each line lies below the one before, the button below all.
  for (std::size_t i = 1; i < labels.size(); ++i) EXPECT_GE(labels[i]->rect.top, labels[i - 1]->rect.bottom);
  EXPECT_GE(buttons[0]->rect.top, labels.back()->rect.bottom);
  EXPECT_LE(buttons[0]->rect.bottom, f.size.height);
}

TEST_F(DialogTest, BoxEndsWithTheButtonPressed) {
  // showBox returns kResultOk when the host accepts OK, and kResultCancel when a null answer
  // cancels.
  host.answer(DialogHost::pressOk());
  EXPECT_EQ(showBox(owner(), "Box", {"Zeile"}, {{"OK", 1}, {"Nein", 7}}), kResultOk);
  EXPECT_EQ(ofKind(host.shown.back(), ControlKind::Button).size(), 2u);
  host.answer(nullptr);
  EXPECT_EQ(showBox(owner(), "Box", {"Zeile"}, {{"OK", 1}}), kResultCancel);
}

TEST_F(DialogTest, FieldListUsesTwoColumnsAndChangesNothingUnlessAllAreRight) {
  // Twelve fields give edits 301 to 312. Field 1 is a text field; the rest are integers from 0 to
  // 20, each holding its own index.
  std::vector<StandardField> fields(12);
  for (int i = 0; i < 12; ++i) {
    fields[i].label = "F" + intToStr(i + 1);
    fields[i].type = StandardField::Type::Integer;
    fields[i].integer = i;
    fields[i].min = 0;
    fields[i].max = 20;
  }
  fields[0].type = StandardField::Type::Text;
  fields[0].text = "alt";
  fields[0].maxLength = 10;
  std::vector<std::string> typed(12, "");
  // Field 2 gets 21, above its maximum. The error names field 2 and edit 302, and no field
  // changes, not even the text field typed before it.
  typed[0] = "neu";
  typed[1] = "21";  // out of range
  host.answer(DialogHost::typed(typed));
  EXPECT_FALSE(inputFields(owner(), "Felder", fields));
  EXPECT_EQ(lastText(), "Feld 2:Ganzzahl-Wert 21 muß >=0 und <=20 sein (302)");
  EXPECT_EQ(fields[0].text.utf8(), "alt");
  EXPECT_EQ(fields[1].integer, 1);

  DialogForm& f = host.shown.back();
  // Rows 0 to 5 share the first column's left edge. Field 7 starts the second column on the same
  // row as field 1, to its right.
  EXPECT_EQ(f.find(306)->rect.left, f.find(301)->rect.left);  // rows 0..5 in the first column
  EXPECT_GT(f.find(307)->rect.left, f.find(301)->rect.right);
  EXPECT_EQ(f.find(307)->rect.top, f.find(301)->rect.top);
  EXPECT_EQ(f.find(307)->label, "F7");

  // The second OK: the other fields still show their values.
  host.answer(DialogHost::with([](DialogForm& form) {
    form.find(301)->text = "neu";
    form.find(302)->text = "7";
  }));
  EXPECT_TRUE(inputFields(owner(), "Felder", fields));
  EXPECT_EQ(fields[0].text.utf8(), "neu");
  EXPECT_EQ(fields[1].integer, 7);
  EXPECT_EQ(fields[11].integer, 11);
}

TEST_F(DialogTest, RealArrayChecksEveryValue) {
  std::vector<long double> values = {1, 2, 3};
  // The first set puts 9 in the second edit, above the maximum 5, so nothing is stored (the empty
  // edits read as 0). The second set uses a decimal comma, and all three values are taken.
  host.answer(DialogHost::typed({"", "9", ""}));
  EXPECT_FALSE(inputRealArray(owner(), "Werte", {"a", "b", "c"}, values, 0, 5));
  EXPECT_EQ(lastText(), "Realwert 9 muß >=0 und <=5 sein (302)");
  host.answer(DialogHost::typed({"0,5", "4", "3"}));
  EXPECT_TRUE(inputRealArray(owner(), "Werte", {"a", "b", "c"}, values, 0, 5));
  EXPECT_EQ(values, (std::vector<long double>{0.5L, 4, 3}));
}

// --- memo and name replacement ----------------------------------------------------------------

TEST_F(DialogTest, MemoCopiesPastesAndUndoes) {
  tdlgmemo memo(owner(), "alpha beta");
  // select takes a start and a length, so 6, 4 is "beta". Paste replaces the selection with the
  // clipboard text, and undo restores the text as it was before the paste.
  memo.select(6, 4);
  EXPECT_EQ(memo.selectedText(), "beta");
  memo.command(tdlgmemo::kCopy);
  EXPECT_EQ(host.clipboardText(), "beta");
  memo.select(0, 5);
  memo.command(tdlgmemo::kPaste);
  EXPECT_EQ(memo.text(), "beta beta");
  memo.command(tdlgmemo::kUndo);
  EXPECT_EQ(memo.text(), "alpha beta");
  memo.command(tdlgmemo::kSelectAll);
  EXPECT_EQ(memo.selectedText(), "alpha beta");

  int hooked = 0;
  // A registered memo hook receives memo commands such as kClick together with their tag. It is
  // reset afterwards because hooks are shared program-wide.
  dialogHooks().memo = [&](tdlgmemo&, int tag) { hooked = tag; };
  memo.command(tdlgmemo::kClick);
  EXPECT_EQ(hooked, 85);
  dialogHooks().memo = nullptr;
}

TEST_F(DialogTest, NameReplacementRenamesInEveryLine) {
  // The selected name x1 is replaced as a whole name in every line, including right after the
  // two-byte "ö". The rename dialog shows the old name in 301 and takes the new one from 302,
  // which is 20 columns wide.
  tdlgmemo memo(owner(), "x1:=2\ny:=x1*x1\nöx1");
  memo.select(0, 2);
  host.answer(DialogHost::with([](DialogForm& f) { f.find(302)->text = "ä"; }));
  memo.command(tdlgmemo::kReplaceName);
  EXPECT_EQ(memo.text(), "ä:=2\ny:=ä*ä\nöä");
  DialogForm& f = host.shown.back();
  EXPECT_EQ(f.title, "Name im Code ersetzen");
  EXPECT_EQ(f.find(301)->label, "bisheriger Name");
  EXPECT_EQ(f.find(301)->text, "x1");
  EXPECT_EQ(f.find(302)->label, "neuer Name");
  EXPECT_EQ(f.find(302)->rect.width(), 20 * 11);

  // An empty new name keeps the dialog open.
  host.answer(DialogHost::pressOk());
  memo.select(0, 1);
  memo.command(tdlgmemo::kReplaceName);
  // The close test refuses the empty name, so the host records a failed check with the focus on
  // 302, and the memo text stays as it was.
  EXPECT_FALSE(host.checks.back());
  EXPECT_EQ(host.focus.back(), 302);
  EXPECT_EQ(memo.text(), "ä:=2\ny:=ä*ä\nöä");
}

TEST_F(DialogTest, MemoCommandsReachTheMemoThroughTheCloseTest) {
  Tqxdialog d(owner(), 0);
  // The memo becomes edit 301. Its name replacement arrives as a close-test event and must not
  // close the dialog.
  d.memoAt(1, 1, 1, "a b a", 20, 5);
  // In the dialog the user selects the first "a" and picks the name
  // replacement of the memo's context menu; the host passes it on as id 84.
  host.answer([](DialogForm& f, const platform::DialogCheck& check) {
    // The command works on the focused control and its selection, so both are set before the
    // check.
    f.focusId = 301;
    f.find(301)->selectionStart = 0;
    f.find(301)->selectionLength = 1;
    EXPECT_FALSE(check(f, tdlgmemo::kReplaceName));  // the dialog stays open
  });
  // The rename dialog opens inside the first answer's check and takes this second answer; the
  // outer dialog then closes on its own OK.
  host.answer(DialogHost::with([](DialogForm& f) { f.find(302)->text = "c"; }));
  EXPECT_EQ(d.execute(), kResultOk);
  // The replacement is written back into the outer form's memo text.
  EXPECT_EQ(d.form().find(301)->text, "c b c");
  EXPECT_EQ(host.shown.back().title, "Name im Code ersetzen");
}

TEST_F(DialogTest, DocumentationModeWritesTheDescriptionOfDialogsWithAnId) {
  // Mode 1 writes each described dialog to dlg<id>.txt as setup runs, with lines ending in "\r\n":
  // the 33-character heading plus the line break makes 35 bytes. A dialog with id 0 writes no
  // file, and mode 2 puts the description on the clipboard instead.
  dialogSwitches().documentation = 1;
  {
    tnamereplacedlg d(owner(), "x");
    d.setup();
  }
  const std::string text = slurp("dlg132.txt");
  EXPECT_EQ(text.substr(0, 35), "Dialog 132: Name im Code ersetzen\r\n");
  EXPECT_NE(text.find("bisheriger Name"), std::string::npos);
  {
    Tqxdialog d(owner(), 0);
    d.setup();
  }
  EXPECT_FALSE(exists("dlg0.txt"));
  dialogSwitches().documentation = 2;
  {
    tnamereplacedlg d(owner(), "x");
    d.setup();
  }
  EXPECT_EQ(host.clipboardText().substr(0, 33), "Dialog 132: Name im Code ersetzen");
}

}  // namespace
}  // namespace zw::shell
