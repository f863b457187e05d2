// The dialog help (right mouse button, help button) and the overview (F1)
// as every dialog reaches them through its close test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/dialoghelp.h"
#include "shell/qxdialog.h"
#include "shell/stddialogs.h"
#include "support/trace.h"
#include "tests/dialoghost.h"
#include "tests/messagecapture.h"
#include "tests/tempdir.h"

namespace zw::shell {
namespace {

using platform::ControlKind;
using platform::DialogForm;
using zw::testing::DialogHost;

// kArial12 is the owner's dialog font. kCourier8 is the font the help display is expected to use,
// both in its own dialog and when it is passed to a registered hook.
const platform::Font kArial12{"Arial", 12};
const platform::Font kCourier8{"Courier", 8};

class DialogHelpTest : public zw::testing::TempDirTest {
 protected:
  // Each test starts with fresh dialog switches, globals and hooks. TearDown turns tracing off and
  // clears the hooks, so a hook capturing a test's locals by reference cannot outlive that test.
  void SetUp() override {
    TempDirTest::SetUp();
    dialogSwitches() = {};
    dialogGlobals() = {};
    dialogHooks() = {};
  }
  void TearDown() override {
    setTracing(false);
    dialogHooks() = {};
    TempDirTest::TearDown();
  }
  DialogOwner owner() { return {host, &kArial12}; }

  // An answer that does `event` in the dialog (which must stay open), then
  // types the texts and presses OK.
  static DialogHost::Answer doing(int event, std::vector<std::string> texts = {}) {
    // The event goes through the close test first, which must refuse it so the dialog stays open.
    // The typed answer then fills the form, and the host runs the OK check itself.
    return [event, texts](DialogForm& f, const platform::DialogCheck& check) {
      EXPECT_FALSE(check(f, event)) << event;
      DialogHost::typed(texts)(f, check);
    };
  }
  // Whether a text ends on a whole UTF-8 character.
  static bool endsWhole(const std::string& text) {
    // Steps back over trailing continuation bytes (10xxxxxx) and compares their count with what
    // the lead byte announces: none for ASCII, one for 110xxxxx, two for 1110xxxx, three for
    // 11110xxx. For "aä" (61 C3 A4), one continuation follows lead C3, so the text is whole; cut
    // to "a" plus C3, it is not. An empty text counts as whole; a text made only of continuation
    // bytes does not.
    std::size_t i = text.size();
    std::size_t continuation = 0;
    while (i > 0 && (static_cast<unsigned char>(text[i - 1]) & 0xC0) == 0x80) --i, ++continuation;
    if (i == 0) return continuation == 0;
    const unsigned char lead = static_cast<unsigned char>(text[i - 1]);
    const std::size_t expected = lead < 0x80 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
    return continuation == expected;
  }

  DialogHost host;
  zw::testing::MessageCapture messages;
};

TEST_F(DialogHelpTest, RightClickTracesTheIdAndShowsTheDescriptionInTheSmallFont) {
  // Trace mode 0 sends trace lines to the message capture, where the loop below looks for the
  // context handler's line carrying the dialog id.
  setTracing(true);
  setTraceMode(0);
  tnamereplacedlg d(owner(), "alt");
  // The context popup opens the help box as a nested dialog during the check, so the help box
  // takes the second queued answer. Only after that does this answer type the old and new names
  // and press OK.
  host.answer(doing(platform::kEventContextPopup, {"alt", "neu"}));
  host.answer(DialogHost::pressOk());  // the help box
  ASSERT_EQ(d.execute(), kResultOk);  // the dialog stayed open for its OK
  EXPECT_EQ(d.newName(), "neu");

  bool traced = false;
  for (const auto& l : messages.lines) traced = traced || l.find("oncontext:132") != std::string::npos;
  EXPECT_TRUE(traced);

  // shown[0] is the rename dialog and shown[1] the help box opened from it.
  ASSERT_EQ(host.shown.size(), 2u);
  DialogForm& help = host.shown[1];
  EXPECT_EQ(help.title, "Dialoghilfe");
  EXPECT_EQ(help.font, kCourier8);
  const platform::DialogControl* box = help.find(Thilfetextdlg::kTextId);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->kind, ControlKind::RichEdit);
  EXPECT_TRUE(box->readOnly);
  EXPECT_EQ(box->text, d.description());
  EXPECT_NE(box->text.find("neuer Name"), std::string::npos);
  ASSERT_NE(help.find(platform::kIdOk), nullptr);
  // The box and its button lie inside the dialog.
  for (const auto& c : help.controls) {
    EXPECT_LE(c.rect.right, help.size.width) << c.id;
    EXPECT_LE(c.rect.bottom, help.size.height) << c.id;
  }
}

TEST_F(DialogHelpTest, F1ShowsTheOverviewAndOtherKeysDoNothing) {
  std::int32_t n = 5;
  // The overview opens nested inside the F1 check and takes the second answer, so the number
  // dialog still gets "7" and its OK afterwards.
  host.answer(doing(platform::kEventHelpKey, {"7"}));
  host.answer(DialogHost::pressOk());  // the overview
  ASSERT_TRUE(inputInteger(owner(), "Anzahl", "Zahl", n, 10, 1));
  EXPECT_EQ(n, 7);

  ASSERT_EQ(host.shown.size(), 2u);
  DialogForm& overview = host.shown[1];
  EXPECT_EQ(overview.title, "Übersicht");
  EXPECT_EQ(overview.font, kArial12);  // in the font of the dialog it was asked from
  // Every line of the overview is shown whole, headings in bold.
  const OverviewText& text = overviewText();
  ASSERT_EQ(text.lines.size(), text.emphasis.size());
  int headings = 0;
  for (std::size_t i = 0; i < text.lines.size(); ++i) {
    if (text.lines[i].empty()) continue;
    const platform::DialogControl* label = overview.find(kLabelIdBase + static_cast<int>(i) + 1);
    ASSERT_NE(label, nullptr) << i;
    EXPECT_EQ(label->caption, text.lines[i].utf8());
    EXPECT_EQ(label->bold, text.emphasis[i]) << label->caption;
    EXPECT_LE(label->rect.right, overview.size.width) << label->caption;
    headings += text.emphasis[i];
  }
  EXPECT_GE(headings, 2);

  // Only F1 (key code 112) opens it.
  Tqxdialog d(owner(), 0);
  // Key code 113 is not F1, so the count of shown forms must stay at two.
  d.shortcut(113);
  EXPECT_EQ(host.shown.size(), 2u);
}

TEST_F(DialogHelpTest, RegisteredHelpDisplayAndOverviewTakeOver) {
  std::vector<std::string> calls;
  // With both hooks set, the help text and the overview go to the hooks and no dialog of their own
  // is shown. The help hook records caption, font and the first line of the text, which for dialog
  // 77 titled "Probe" reads "Dialog 77: Probe".
  dialogHooks().helpDisplay = [&](const PString& caption, const std::string& text, const platform::Font& font) {
    calls.push_back(caption.utf8() + "|" + font.name + " " + std::to_string(font.pointSize) + "|" +
                    text.substr(0, text.find('\n')));
  };
  dialogHooks().overview = [&] { calls.push_back("Übersicht"); };
  Tqxdialog d(owner(), 77);
  d.setTitle("Probe");
  host.answer([](DialogForm& f, const platform::DialogCheck& check) {
    check(f, platform::kEventContextPopup);
    check(f, platform::kEventHelpKey);
  });
  EXPECT_EQ(d.execute(), kResultOk);
  EXPECT_EQ(calls, (std::vector<std::string>{"Dialoghilfe|Courier 8|Dialog 77: Probe", "Übersicht"}));
  EXPECT_EQ(host.shown.size(), 1u);  // no dialog of their own
}

TEST_F(DialogHelpTest, HelpButtonShowsTheHelpOnlyWhenHelpIsAvailable) {
  // The help switch is on in both rounds. The record at index entryCount is the help button
  // exactly when the dialog reports help available.
  dialogSwitches().help = true;
  for (const bool available : {false, true}) {
    host.shown.clear();
    Tqxdialog d(owner(), 0);
    d.setHelpAvailable(available);
    d.standardButtonRow(0, 40, 2);
    EXPECT_EQ(d.record(d.entryCount()).id == platform::kIdHelp, available);
    // Pressing the help id must leave the dialog open either way. With help available it opens the
    // help box, which needs its own OK answer.
    host.answer(doing(platform::kIdHelp));
    if (available) host.answer(DialogHost::pressOk());
    EXPECT_EQ(d.execute(), kResultOk);
    ASSERT_EQ(host.shown.size(), available ? 2u : 1u);
    if (available) {
      EXPECT_EQ(host.shown[1].title, "Dialoghilfe");
    }
  }
}

TEST_F(DialogHelpTest, TheHelpOfTheHelpDisplayIsNotOffered) {
  // A right click inside the help box must not open another help box, so only its own form is
  // shown.
  host.answer(doing(platform::kEventContextPopup));
  showHelpText(host, "Dialoghilfe", "Text", kCourier8);
  EXPECT_EQ(host.shown.size(), 1u);
}

TEST_F(DialogHelpTest, TheHelpBoxGrowsWithTheTextUpToAScreenful) {
  // Each case gives the box size in grid columns and rows. A short text gets the minimum 30 by 3,
  // a 60-character line widens the box to 64 columns, 500 characters stop at kMaxColumns, and 200
  // line breaks stop at kMaxRows. Height is measured as 2 * rows * halfLine.
  struct Case { std::string text; int columns, rows; };  // of the box, at least / at most
  const Case cases[] = {
      {"kurz", 30, 3},
      {std::string(60, 'x') + "\n" + std::string(20, 'y'), 64, 3},
      {std::string(500, 'x'), Thilfetextdlg::kMaxColumns, 3},
      {std::string(200, '\n'), 30, Thilfetextdlg::kMaxRows},
  };
  for (const Case& c : cases) {
    Thilfetextdlg d(host, "Dialoghilfe", c.text, kCourier8);
    const platform::DialogControl* box = d.control(Thilfetextdlg::kTextId);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text, c.text);  // never cut: the box scrolls
    EXPECT_EQ(box->rect.width(), c.columns * d.grid().charWidth) << c.text.size();
    EXPECT_EQ(box->rect.height(), 2 * c.rows * d.grid().halfLine) << c.text.size();
  }
}

TEST_F(DialogHelpTest, TheDescriptionStopsAtTenThousandWholeCharacters) {
  Tqxdialog d(owner(), 5);
  // Each label holds 80 "ä", two bytes apiece, so the description can reach the limit only by
  // cutting somewhere inside this text. The cut must fall between characters, never between the
  // two bytes of one "ä".
  const std::string umlauts = [] {
    std::string s;
    for (int i = 0; i < 80; ++i) s += "ä";
    return s;
  }();
  for (int n = 1; n < kParamRecords - 1; ++n) d.labelAt(1, n, n, umlauts, 80);
  const std::string text = d.description();
  std::size_t characters = 0;
  // Counts characters by counting every byte that is not a UTF-8 continuation byte.
  for (unsigned char c : text) characters += (c & 0xC0) != 0x80;
  EXPECT_EQ(characters, 10000u);
  EXPECT_TRUE(endsWhole(text));  // not cut inside an "ä"
}

}  // namespace
}  // namespace zw::shell
