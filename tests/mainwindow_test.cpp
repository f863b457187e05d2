// The main window's state machine: entering areas and going back, list
// areas, clicks, the close query, dispatch and floating-point faults.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "platform/recording_host.h"
#include "shell/hostsink.h"
#include "shell/taw.h"
#include "support/fpguard.h"

namespace zw::shell {
namespace {

// Members are initialized in declaration order, so out is built before host(out) and host before
// sink(host); reordering the fields would hand them unconstructed objects. The constructor fills
// the registry, installs the sink and only then creates and starts the window.
class MainWindowTest : public ::testing::Test {
 protected:
  MainWindowTest() : host(out), sink(host) {
    // Commands 200 + k enter mode k with menu type 100 + k.
    for (int k = 1; k <= 12; ++k)
      registry.addCommand(200 + k, [k](TAW& w) {
        // The mode passed is k + 1 because mode 1 is the start screen, so command 201 enters mode
        // 2 with menu type 101, as the depth test below relies on.
        w.enterArea(static_cast<std::int16_t>(k + 1), static_cast<std::int16_t>(100 + k),
                    PString("Bereich " + std::to_string(k)));
      });
    // Command 106 goes back one state; command 1 closes without the question, though the close
    // steps still run, as the quit test shows.
    registry.addCommand(106, [](TAW& w) { w.back(); });
    registry.addCommand(1, [](TAW& w) { w.quitWithoutQuestion(); });
    // The close steps run in the order they were added.
    registry.addCloseStep([this](TAW&) { closeSteps.push_back("files"); });
    registry.addCloseStep([this](TAW&) { closeSteps.push_back("table"); });
    registry.addCloseStep([this](TAW&) { closeSteps.push_back("script"); });
    // The sink is installed before start() so that every message from the window and from commands
    // lands in out; the destructor removes it again so no dangling sink outlives the fixture.
    setMessageSink(&sink);
    window = std::make_unique<TAW>(host, registry);
    window->start();
  }
  ~MainWindowTest() override { setMessageSink(nullptr); }

  // Collects every line the recording host prints; several tests compare it verbatim, so they
  // clear it with out.str("") before the part they check.
  std::ostringstream out;
  platform::RecordingHost host;
  HostMessageSink sink;
  Registry registry;
  std::unique_ptr<TAW> window;
  // Records the order in which the close steps ran.
  std::vector<std::string> closeSteps;
};

// The start state: mode 1, menu type 100, depth 1, the caption holds only the program name, five
// status texts and no vertical scroll bar.
TEST_F(MainWindowTest, StartsOnTheStartScreenWithTheStartMenu) {
  EXPECT_EQ(window->mode(), 1);
  EXPECT_EQ(window->menuType(), 100);
  EXPECT_EQ(window->depth(), 1);
  EXPECT_EQ(host.caption(), "Zahlwerk");
  EXPECT_EQ(host.statusTexts().size(), 5u);
  EXPECT_FALSE(host.verticalScrollVisible());
}

TEST_F(MainWindowTest, NineStatesAreKeptAndTheTenthEntryLosesItsPredecessor) {
  // Ten entries from the start state would need eleven states, but depth stops at ten, so one
  // saved state is dropped: the one entered just before the last.
  for (int k = 1; k <= 10; ++k) window->dispatch(static_cast<std::uint16_t>(200 + k));
  EXPECT_EQ(window->depth(), 10);
  EXPECT_EQ(window->mode(), 11);
  // Mode 10 (entered ninth) was never saved: the first pop returns to mode 9.
  const int expectedModes[] = {9, 8, 7, 6, 5, 4, 3, 2, 1};
  for (int expected : expectedModes) {
    window->dispatch(106);
    EXPECT_EQ(window->mode(), expected);
    // The menu type follows the registration: 100 for the start state and 100 + mode - 1
    // otherwise, for example 108 for mode 9.
    EXPECT_EQ(window->menuType(), expected == 1 ? 100 : 100 + expected - 1);
  }
  EXPECT_EQ(window->depth(), 1);
  EXPECT_EQ(host.caption(), "Zahlwerk");
  // Nothing is left to go back to: the start state stays.
  window->dispatch(106);
  EXPECT_EQ(window->mode(), 1);
  EXPECT_EQ(window->menuType(), 100);
  EXPECT_EQ(window->depth(), 1);
}

// Each entered area appends " - " and its title to the caption; going back removes the last part
// again.
TEST_F(MainWindowTest, EnteringExtendsTheCaptionPathAndBackRestoresIt) {
  window->dispatch(201);
  window->dispatch(202);
  EXPECT_EQ(host.caption(), "Zahlwerk - Bereich 1 - Bereich 2");
  EXPECT_EQ(window->title().utf8(), "Bereich 2");
  window->dispatch(106);
  EXPECT_EQ(host.caption(), "Zahlwerk - Bereich 1");
}

// The cleanup is registered after the window was built, yet going back from mode 2 runs it exactly
// once, hides the auxiliary window and resets auxMode to 0.
TEST_F(MainWindowTest, BackRunsTheCleanUpOfTheModeLeftAndClosesTheAuxiliaryWindow) {
  int cleaned = 0;
  registry.addBackCleanup(2, [&](TAW&) { ++cleaned; });
  window->dispatch(201);  // mode 2
  window->showAux(3, "Details");
  ASSERT_TRUE(host.auxVisible());
  window->dispatch(106);
  EXPECT_EQ(cleaned, 1);
  EXPECT_FALSE(host.auxVisible());
  EXPECT_EQ(window->auxMode(), 0);
}

TEST_F(MainWindowTest, AListShorterThanTheWindowHasNoScrollBar) {
  host.paintMain();  // lays out the page: how many lines fit
  // linesFit is only read after a paint has laid out the page; fit must exceed 6 so the first list
  // length fit - 6 stays positive.
  const int fit = window->linesFit();
  ASSERT_GT(fit, 6);
  // As checked below, the third argument becomes the scroll position and the fourth the scroll
  // maximum.
  window->enterListArea(5, 105, 0, fit - 6, 0, "Liste");
  // A list of fit - 6 lines fits the window, so no bar is shown; a list of fit + 30 lines needs
  // one.
  EXPECT_FALSE(host.verticalScrollVisible());
  window->dispatch(106);
  window->enterListArea(5, 105, 3, fit + 30, 0, "Liste");
  EXPECT_TRUE(host.verticalScrollVisible());
  EXPECT_EQ(host.verticalScroll().maximum, fit + 30);
  EXPECT_EQ(host.verticalScroll().position, 3);
}

// Each list keeps its own position: the sublist shows 3, and going back to mode 5 restores 7.
TEST_F(MainWindowTest, ANestedListKeepsTheScrollPositionOfTheListBelowIt) {
  host.paintMain();
  const int fit = window->linesFit();
  window->enterListArea(5, 105, 7, fit + 40, 0, "Liste");
  window->enterListArea(6, 106, 3, fit + 40, 0, "Unterliste");
  EXPECT_EQ(host.verticalScroll().position, 3);
  window->dispatch(106);
  EXPECT_EQ(window->mode(), 5);
  EXPECT_EQ(host.verticalScroll().position, 7);
  EXPECT_TRUE(host.verticalScrollVisible());
}

// The painter writes one header line; the click handler receives a list line index, here page line
// minus 2, so the first page line gives -1.
TEST_F(MainWindowTest, AClickSelectsTheLineBelowTheTwoHeaderLines) {
  std::vector<int> lines;
  registry.addPainter(2, [](TAW&, PageWriter& p) { p.write(1, "Kopf"); });
  registry.addClick(2, [&](TAW&, int line, int, int) {
    lines.push_back(line);
    return line >= 0 && line < 3;
  });
  window->dispatch(201);
  host.paintMain();
  const auto& g = window->geometry();
  for (int pageLine = 1; pageLine <= 6; ++pageLine)
    window->leftClick(20, g.area.top + g.topMargin + (pageLine - 1) * g.lineHeight + g.lineHeight / 2);
  // Every click reaches the handler, including the header line and lines past those it accepts;
  // its return value is not inspected here.
  EXPECT_EQ(lines, (std::vector<int>{-1, 0, 1, 2, 3, 4}));
}

// A queued "no" keeps the window open and runs no close step; the question and its answer are
// logged to out. A queued "yes" then closes the window and runs the steps in the order added.
TEST_F(MainWindowTest, CloseQueryAsksFirstAndRunsTheStepsInOrder) {
  host.queueQuestion(false);
  host.closeMainWindow();
  EXPECT_FALSE(host.mainClosed());
  EXPECT_TRUE(closeSteps.empty());
  EXPECT_NE(out.str().find("[Frage?] Programm beenden? -> Nein"), std::string::npos);

  host.queueQuestion(true);
  host.closeMainWindow();
  EXPECT_TRUE(host.mainClosed());
  EXPECT_EQ(closeSteps, (std::vector<std::string>{"files", "table", "script"}));
}

TEST_F(MainWindowTest, QuitCommandClosesWithoutTheQuestion) {
  window->dispatch(1);
  EXPECT_TRUE(host.mainClosed());
  // No question text reaches out, yet all three close steps ran.
  EXPECT_EQ(out.str().find("Programm beenden?"), std::string::npos);
  EXPECT_EQ(closeSteps.size(), 3u);
}

// Commands 0, 2 and 550 have no handler; 551 and 65535 lie above 550, so even the registered 551
// handler must never run. Each dispatch yields exactly one message line, in dispatch order.
TEST_F(MainWindowTest, CommandsWithoutAHandlerOrAbove550AreNotImplemented) {
  registry.addCommand(551, [](TAW&) { FAIL() << "no command above 550 runs"; });
  for (std::uint16_t n : {0, 2, 550, 551, 65535}) window->dispatch(n);
  EXPECT_EQ(out.str(),
            "[Mitteilung] Feature not implemented 0\n"
            "[Mitteilung] Feature not implemented 2\n"
            "[Mitteilung] Feature not implemented 550\n"
            "[Mitteilung] Feature not implemented 551\n"
            "[Mitteilung] Feature not implemented 65535\n");
}

// volatile keeps the compiler from folding 1 / 0, 1e308 * 1e308 and 0 / 0 at compile time, so the
// faults happen while the command runs.
volatile double gZero = 0.0;
volatile double gHuge = 1e308;

// message() acts as the checkpoint: the fault raised before it ends the command there. Neither the
// "Ergebnis" text nor the line after it is reached, and a single Rechenfehler line naming the
// fault kind is printed instead.
TEST_F(MainWindowTest, AFloatingPointFaultEndsTheCommandAtItsNextCheckpoint) {
  struct Case { const char* name; std::function<double()> fault; const char* text; };
  const Case cases[] = {
      {"zero divide", [] { return 1.0 / gZero; }, "Division durch Null"},
      {"overflow", [] { return gHuge * gHuge; }, "Überlauf"},
      {"invalid", [] { return gZero / gZero; }, "ungültige Operation"},
  };
  // One registered command serves all three cases by calling the fault through this pointer, which
  // is set before each dispatch.
  const Case* current = nullptr;
  bool reachedAfterMessage = false;
  registry.addCommand(300, [&](TAW&) {
    const double r = current->fault();
    message(PString("Ergebnis " + std::to_string(r)));  // the checkpoint
    reachedAfterMessage = true;
  });
  registry.addCommand(301, [](TAW&) { message("weiter"); });
  for (const auto& c : cases) {
    out.str("");
    current = &c;
    reachedAfterMessage = false;
    window->dispatch(300);
    EXPECT_FALSE(reachedAfterMessage) << c.name;
    EXPECT_EQ(out.str(), std::string("[Rechenfehler] Gleitkommafehler: ") + c.text +
                             " - Befehl abgebrochen\n")
        << c.name;
    // The program goes on: the next command runs normally.
    out.str("");
    // A plain command after the fault prints normally, so the fault state was cleared when the
    // aborted command was reported.
    window->dispatch(301);
    EXPECT_EQ(out.str(), "[Mitteilung] weiter\n") << c.name;
  }
}

TEST_F(MainWindowTest, AFaultWithoutCheckpointIsReportedWhenTheCommandEnds) {
  // With no message() call inside the command, the division still counts; it is reported once
  // after the command returns.
  registry.addCommand(300, [](TAW&) { volatile double r = 1.0 / gZero; (void)r; });
  window->dispatch(300);
  EXPECT_EQ(out.str(), "[Rechenfehler] Gleitkommafehler: Division durch Null - Befehl abgebrochen\n");
}

// For each width the title is drawn at y 50 in the largest size from 10 to 40 that fits, and the
// other two texts scale with it. For example, a title at size 20 gives lround(7.5) = 8 and
// lround(6) = 6 points.
TEST_F(MainWindowTest, TheStartScreenFitsTheNameIntoNarrowWindows) {
  for (int width : {800, 300, 120}) {
    host.setClientSize({width, 400});
    // The recording canvas stores draw operations instead of drawing; a second canvas is used only
    // to measure text extents in the same font.
    platform::RecordingCanvas canvas;
    window->paint(canvas);
    std::vector<const platform::TextOp*> texts;
    for (const auto& op : canvas.ops())
      if (const auto* t = std::get_if<platform::TextOp>(&op)) texts.push_back(t);
    ASSERT_EQ(texts.size(), 3u) << width;
    EXPECT_EQ(texts[0]->text, "Zahlwerk");
    EXPECT_EQ(texts[0]->y, 50);
    const int size = texts[0]->font.pointSize;
    EXPECT_LE(size, 40);
    EXPECT_GE(size, 10);
    platform::RecordingCanvas measure;
    measure.setFont(texts[0]->font);
    // At the lower bound of 10 the name may still be wider than the window, so a fit is only
    // required above it.
    if (size > 10) {
      EXPECT_LT(measure.textExtent("Zahlwerk").width, width) << width;
    }
    // A larger size would not have fitted.
    if (size < 40) {
      auto bigger = texts[0]->font;
      ++bigger.pointSize;
      measure.setFont(bigger);
      EXPECT_GE(measure.textExtent("Zahlwerk").width, width) << width;
    }
    EXPECT_EQ(texts[1]->font.pointSize, static_cast<int>(std::lround(15.0 * size / 40)));
    EXPECT_EQ(texts[2]->font.pointSize, static_cast<int>(std::lround(12.0 * size / 40)));
    EXPECT_EQ(texts[2]->text, "Version 0.9 ");
  }
}

}  // namespace
}  // namespace zw::shell
