// The Qt host without a screen (QT_QPA_PLATFORM=offscreen): the menu bar,
// the status panels, the scroll bars, dialogs built from a DialogForm, boxes,
// pictures, printing, and how floating-point flags and exceptions cross Qt.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFile>
#include <QFontDialog>
#include <QGroupBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QStyledItemDelegate>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QScreen>
#include <QScrollArea>
#include <QTimer>
#include <cfenv>
#include <cstdlib>
#include <filesystem>
#include <tuple>

#include "platform/qt_host.h"
#include "tests/qtapp.h"
#include "support/fpguard.h"
#include "tests/tempdir.h"

namespace zw::platform {
namespace {

// Tests reach the single application through this; SetUpTestSuite calls it so that the
// QApplication exists before any fixture builds its QtHost member, which creates widgets.
QApplication& application() { return testing::qtApplication(); }

// Serves as both event sink of the host and records each call it gets, so a test can check
// afterwards what the host delivered and with which values; the std::function hooks let a test act
// from inside a callback.
struct FakeShell : MainWindowEvents, AuxWindowEvents {
  std::vector<std::uint16_t> commands;
  std::vector<std::tuple<ScrollCode, int>> scrolls;
  std::vector<std::tuple<int, ScrollCode, int>> adjusterScrolls;
  std::vector<std::pair<int, int>> clicks, doubleClicks;
  int enterKeys = 0;
  std::function<void(Canvas&)> onPaint;
  std::function<void(std::uint16_t)> onCommand;
  std::function<void()> onClick;
  bool allowClose = true;
  int auxCloses = 0;
  std::vector<PageAction> pageActions;
  // A width of zero or less (the default) makes auxContentSize hand back the window's own size.
  Size auxContent;  // none: the window's size

  // Without a hook nothing is drawn, so the page keeps whatever background the host gives it.
  void paint(Canvas& c) override { if (onPaint) onPaint(c); }
  void leftClick(int x, int y) override {
    clicks.emplace_back(x, y);
    // The click is recorded before the hook runs, so a hook can rely on it being counted; the
    // flags test reads the fault flags from here, inside the event.
    if (onClick) onClick();
  }
  void doubleClick(int x, int y) override { doubleClicks.emplace_back(x, y); }
  void enterKey() override { ++enterKeys; }
  void resized() override {}
  // The host's closeMainWindow asks this; the close test switches it between calls to see both
  // outcomes.
  bool closeQuery() override { return allowClose; }
  void menuCommand(std::uint16_t c) override {
    commands.push_back(c);
    // The hook runs after the command is recorded; one test uses it to replace the whole menu bar
    // from within the command, as entering an area does.
    if (onCommand) onCommand(c);
  }
  void verticalScroll(ScrollCode code, int pos) override { scrolls.emplace_back(code, pos); }
  void paintAux(Canvas&) override {}
  void auxClosed() override { ++auxCloses; }
  void auxResized() override {}
  void adjusterScroll(int tag, ScrollCode code, int pos) override {
    adjusterScrolls.emplace_back(tag, code, pos);
  }
  void pageAction(PageAction a) override { pageActions.push_back(a); }
  Size auxContentSize(Canvas&, Size window) override {
    // Only the width decides: {2000, 3000} is returned as given, while the default {} falls back
    // to `window`.
    return auxContent.width > 0 ? auxContent : window;
  }
};

class QtHostTest : public zw::testing::TempDirTest {
 protected:
  static void SetUpTestSuite() { application(); }
  QtHostTest() {
    // One FakeShell serves both windows, so main and auxiliary events land in the same records.
    host.setMainEvents(&shell);
    host.setAuxEvents(&shell);
  }
  ~QtHostTest() override {
    // The body runs before the members are destroyed, so deletions the host queued are carried out
    // while host and shell still exist; clearing the fault flags keeps one test's floating-point
    // flags out of the next.
    QApplication::processEvents();  // deferred deletions of replaced menu bars
    clearFpFaults();
  }

  // Runs `drive` on the modal window once it is shown.
  static void whenModal(std::function<void(QWidget*)> drive) {
    // A zero timer fires only once an event loop runs, and the call that opens the modal window
    // (questionBox, runDialog, fontDialog) runs that loop, so `drive` sees the dialog. Without an
    // open modal window it gets nullptr. `drive` is captured by value so it outlives this call.
    QTimer::singleShot(0, [drive] { drive(QApplication::activeModalWidget()); });
  }

  // Members are destroyed in reverse order, so `host` goes first and its pointers to `shell` stay
  // valid for as long as `host` exists.
  FakeShell shell;
  QtHost host;
};

// --- menu bar ------------------------------------------------------------------

MenuItem leaf(std::uint16_t command, std::string caption, std::string hint = {}) {
  // Only command, caption and hint are set; enabled, checked, shortcut and submenu keep their
  // defaults.
  MenuItem m;
  m.command = command;
  m.caption = std::move(caption);
  m.hint = std::move(hint);
  return m;
}

MenuItem pullDown(std::uint16_t command, std::string caption, std::vector<MenuItem> children) {
  MenuItem m = leaf(command, std::move(caption));
  // The submenu flag is set as well as the children.
  m.submenu = true;
  m.children = std::move(children);
  return m;
}

// Tests reach into this by position: top entry 1 is "Formeln»" with tag 88; its entry 4 is the
// nested "Mehr»" (89), whose only leaf is 319. The caption "-" stands for a separator.
std::vector<MenuItem> sampleMenu() {
  MenuItem disabled = leaf(316, "Gesperrt");
  disabled.enabled = false;
  MenuItem checked = leaf(317, "Markiert");
  checked.checked = true;
  return {leaf(1, "Programm beenden", "Beendet das Programm"),
          pullDown(88, "Formeln»",
                   {leaf(314, "Trigonometrie-Formeln"), leaf(0, "-"), disabled, checked,
                    pullDown(89, "Mehr»", {leaf(319, "Integral-Formeln")})}),
          leaf(359, "&Darstellung")};
}

TEST_F(QtHostTest, MenuBarIsBuiltFromItemsWithNestedPullDownsAndTags) {
  host.setMenuBar(sampleMenu());
  const QList<QAction*> bar = host.mainWindow()->menuBar()->actions();
  ASSERT_EQ(bar.size(), 3);
  // The host prefixes the first free letter with "&"; "&Darstellung" keeps its own marker
  // unchanged.
  EXPECT_EQ(bar[0]->text(), "&Programm beenden");
  EXPECT_EQ(bar[0]->data().toInt(), 1);
  EXPECT_EQ(bar[0]->menu(), nullptr);
  EXPECT_EQ(bar[2]->text(), "&Darstellung");

  QMenu* formeln = bar[1]->menu();
  ASSERT_NE(formeln, nullptr);
  // The "»" of a pull-down caption stays part of its text.
  EXPECT_EQ(bar[1]->text(), QString::fromUtf8("&Formeln»"));
  EXPECT_EQ(bar[1]->data().toInt(), 88);
  const QList<QAction*> items = formeln->actions();
  ASSERT_EQ(items.size(), 5);
  EXPECT_EQ(items[0]->data().toInt(), 314);
  // The item with caption "-" comes out as a separator, with the items after it keeping their
  // places.
  EXPECT_TRUE(items[1]->isSeparator());
  EXPECT_FALSE(items[2]->isEnabled());
  EXPECT_TRUE(items[3]->isCheckable());
  EXPECT_TRUE(items[3]->isChecked());
  ASSERT_NE(items[4]->menu(), nullptr);
  ASSERT_EQ(items[4]->menu()->actions().size(), 1);
  EXPECT_EQ(items[4]->menu()->actions()[0]->data().toInt(), 319);
}

TEST_F(QtHostTest, EveryCaptionOfAMenuGetsItsOwnAltLetter) {
  // The first letter when free, else a later word's first letter, else any
  // free letter; a caption's own "&" stays and reserves its letter.
  const std::vector<std::pair<std::vector<std::string>, std::vector<QString>>> cases = {
      {{"Neu", "Nullstellen", "Neu laden", "&Laden", "-", "1+1"},
       {"&Neu", "N&ullstellen", "N&eu laden", "&Laden", "", "&1+1"}},
      {{"Ab", "Ba", "AB", "ba"}, {"&Ab", "&Ba", "AB", "ba"}},
      {{QString::fromUtf8("Übersicht").toStdString(), "Uhr"}, {QString::fromUtf8("&Übersicht"), "&Uhr"}},
  };
  // Traced for the first case: "Neu" takes N; "Nullstellen" finds N taken and no later word, so
  // takes u; "Neu laden" cannot use l because "&Laden" already reserves it, so it takes e; "1+1"
  // gets its digit. In the second case "AB" and "ba" find every letter taken, compared without
  // case, and stay unmarked.
  for (const auto& [captions, expected] : cases) {
    std::vector<MenuItem> items;
    for (const auto& c : captions) items.push_back(leaf(1, c));
    host.setMenuBar(items);
    const QList<QAction*> bar = host.mainWindow()->menuBar()->actions();
    ASSERT_EQ(bar.size(), static_cast<int>(expected.size()));
    for (int i = 0; i < bar.size(); ++i) {
      // Separators carry no text to compare, so they are skipped.
      if (!bar[i]->isSeparator()) {
        EXPECT_EQ(bar[i]->text(), expected[static_cast<std::size_t>(i)]) << i;
      }
    }
  }
}

TEST_F(QtHostTest, LeavesCarryTheirShortcutKeys) {
  MenuItem print = leaf(339, "Drucken");
  // The shortcut is given as text and must come out as the matching QKeySequence.
  print.shortcut = "Ctrl+P";
  host.setMenuBar({pullDown(88, "Datei»", {print, leaf(177, "Screenshot")})});
  const QList<QAction*> items = host.mainWindow()->menuBar()->actions()[0]->menu()->actions();
  EXPECT_EQ(items[0]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
  EXPECT_TRUE(items[1]->shortcut().isEmpty());
}

TEST_F(QtHostTest, LeafRunsItsCommandAfterTheMenuClosesEvenWhenTheCommandReplacesTheBar) {
  host.setMenuBar(sampleMenu());
  // The command builds a new bar, as entering an area does.
  shell.onCommand = [this](std::uint16_t) { host.setMenuBar({leaf(106, "Zurück")}); };
  // By sampleMenu's layout this is leaf 319 inside "Mehr»" inside "Formeln»".
  QAction* nested = host.mainWindow()->menuBar()->actions()[1]->menu()->actions()[4]->menu()->actions()[0];
  // trigger() fires at once, but the host holds the command back until the menu's own event has
  // finished.
  nested->trigger();
  EXPECT_TRUE(shell.commands.empty());  // not from inside the menu's own event
  // Only once queued events run does the shell get the command, with the tag of the nested leaf.
  QApplication::processEvents();
  EXPECT_EQ(shell.commands, std::vector<std::uint16_t>{319});
  // A second round of events lets anything queued by the command, which rebuilt the bar, run
  // before the bar is inspected.
  QApplication::processEvents();
  ASSERT_EQ(host.mainWindow()->menuBar()->actions().size(), 1);
  EXPECT_EQ(host.mainWindow()->menuBar()->actions()[0]->data().toInt(), 106);
}

TEST_F(QtHostTest, HoveringAnEntryShowsItsHintInTheStatusTextPanel) {
  // Four panels of fixed width and a last one given as -1; panel 3 is where menu hints show.
  host.createStatusBar({80, 80, 400, 200, -1});
  host.setMenuBar(sampleMenu());
  // hover() alone is enough: the host shows the entry's hint in panel 3 without opening any menu.
  host.mainWindow()->menuBar()->actions()[0]->hover();
  EXPECT_EQ(host.statusPanel(3)->text(), "Beendet das Programm");
}

TEST_F(QtHostTest, PopUpMenuFindsThePullDownByItsPlainCaption) {
  host.setMenuBar(sampleMenu());
  host.showMainWindow();
  // Captions match without their "&" and "»", so "Formeln" finds "&Formeln»"; "Darstellung" finds
  // a top-level leaf too, and a caption that is absent yields false.
  EXPECT_TRUE(host.popUpMenu("Formeln"));
  EXPECT_TRUE(host.popUpMenu("Darstellung"));
  EXPECT_FALSE(host.popUpMenu("Statistik"));
}

// --- status bar, client size, scroll bars ---------------------------------------

TEST_F(QtHostTest, StatusBarHasPanelsOfTheGivenWidthsAndTheRest) {
  host.mainWindow()->resize(1000, 600);
  // At a width of 1000 the fixed panels take 80 + 80 + 400 + 200 = 760 pixels, which leaves the
  // last panel well over 100.
  host.createStatusBar({80, 80, 400, 200, -1});
  host.showMainWindow();
  QApplication::processEvents();
  const int expected[] = {80, 80, 400, 200};
  for (int panel = 1; panel <= 4; ++panel) {
    ASSERT_NE(host.statusPanel(panel), nullptr);
    EXPECT_EQ(host.statusPanel(panel)->width(), expected[panel - 1]) << panel;
    EXPECT_EQ(host.statusPanel(panel)->height(), host.statusPanel(1)->height());
  }
  QLabel* rest = host.statusPanel(5);
  EXPECT_GT(rest->width(), 100);
  EXPECT_LE(rest->geometry().right(), host.page()->width());
  EXPECT_EQ(host.statusPanel(6), nullptr);
  // Panels are numbered from 1 to 5 here; 0 and 6 yield nullptr.
  EXPECT_EQ(host.statusPanel(0), nullptr);

  // The panels sit in one row below the page, inside the 20 pixels the shell leaves.
  const QPoint top = rest->mapTo(host.mainWindow(), QPoint(0, 0));
  EXPECT_GE(top.y(), host.page()->mapTo(host.mainWindow(), QPoint(0, host.page()->height())).y());
  const Size client = host.clientSize();
  EXPECT_EQ(client.width, host.page()->width());
  // The client height counts the status row of kStatusBarHeight on top of the page.
  EXPECT_EQ(client.height, host.page()->height() + QtHost::kStatusBarHeight);

  // A line break in the text is shown as a space.
  host.setStatusText(3, "Rechne\nweiter");
  EXPECT_EQ(host.statusPanel(3)->text(), "Rechne weiter");
  host.setStatusText(9, "nirgends");  // no such panel: nothing happens
}

TEST_F(QtHostTest, VerticalScrollBarTakesTheRangeAndReportsScrollCodes) {
  host.mainWindow()->resize(800, 600);
  host.showMainWindow();
  QApplication::processEvents();
  // Before any range is set no bar is shown, and its width counts as 0.
  EXPECT_EQ(host.verticalScrollWidth(), 0);
  // Value 5, minimum 0, maximum 200, page step 20, line step 1, as the checks below read them;
  // true shows the bar.
  host.setVerticalScroll({5, 0, 200, 20, 1}, true);
  QScrollBar* bar = host.verticalScrollBar();
  EXPECT_EQ(bar->minimum(), 0);
  EXPECT_EQ(bar->maximum(), 200);
  EXPECT_EQ(bar->value(), 5);
  EXPECT_EQ(bar->pageStep(), 20);
  EXPECT_GT(host.verticalScrollWidth(), 0);
  EXPECT_EQ(bar->geometry().right(), host.page()->width() - 1);
  EXPECT_EQ(bar->height(), host.page()->height());
  EXPECT_TRUE(shell.scrolls.empty());  // setting the range is no scroll event

  // The cases run in order on the same bar, each starting where the last left off: 5 + 20 = 25 on
  // PageDown, 25 - 1 = 24 on LineUp, then 200 at the bottom and 0 at the top.
  const std::tuple<QAbstractSlider::SliderAction, ScrollCode, int> cases[] = {
      {QAbstractSlider::SliderPageStepAdd, ScrollCode::PageDown, 25},
      {QAbstractSlider::SliderSingleStepSub, ScrollCode::LineUp, 24},
      {QAbstractSlider::SliderToMaximum, ScrollCode::Bottom, 200},
      {QAbstractSlider::SliderToMinimum, ScrollCode::Top, 0},
  };
  for (const auto& [action, code, pos] : cases) {
    shell.scrolls.clear();
    bar->triggerAction(action);
    ASSERT_EQ(shell.scrolls.size(), 1u);
    EXPECT_EQ(std::get<0>(shell.scrolls[0]), code);
    EXPECT_EQ(std::get<1>(shell.scrolls[0]), pos);
  }
  // Passing false hides the bar again, and its width goes back to 0.
  host.setVerticalScroll({0, 0, 100, 10, 1}, false);
  EXPECT_EQ(host.verticalScrollWidth(), 0);
}

TEST_F(QtHostTest, PageKeysScrollALongPage) {
  host.mainWindow()->resize(800, 600);
  host.showMainWindow();
  QApplication::processEvents();
  const auto press = [&](int key) {
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(host.page(), &event);
  };
  press(Qt::Key_PageDown);  // no scroll bar shown: nothing to scroll
  EXPECT_TRUE(shell.scrolls.empty());
  host.setVerticalScroll({5, 0, 200, 20, 1}, true);
  // The keys map onto the same codes and steps as the bar's actions, traced from 5 as above: 25,
  // 24, 200, 0.
  const std::tuple<int, ScrollCode, int> cases[] = {
      {Qt::Key_PageDown, ScrollCode::PageDown, 25}, {Qt::Key_Up, ScrollCode::LineUp, 24},
      {Qt::Key_End, ScrollCode::Bottom, 200},       {Qt::Key_Home, ScrollCode::Top, 0}};
  for (const auto& [key, code, pos] : cases) {
    shell.scrolls.clear();
    press(key);
    ASSERT_EQ(shell.scrolls.size(), 1u) << key;
    EXPECT_EQ(std::get<0>(shell.scrolls[0]), code);
    EXPECT_EQ(std::get<1>(shell.scrolls[0]), pos);
  }
}

TEST_F(QtHostTest, AuxiliaryWindowHasThreeHiddenAdjustersAlongItsBottomEdge) {
  // In the 800 pixels of the default window the places x = 100, 550, 1000
  // would put the third adjuster outside: three slots of 266 pixels instead,
  // each adjuster 246 wide and centred in its slot.
  const std::tuple<int, int> tags[] = {{111, 10}, {112, 276}, {113, 542}};
  host.showAux("Grafik");
  host.auxWindow()->resize(800, 600);
  EXPECT_TRUE(host.auxVisible());
  EXPECT_EQ(host.auxWindow()->windowTitle(), "Grafik");
  ASSERT_EQ(host.auxClientSize().width, 800);
  for (const auto& [tag, x] : tags) {
    QScrollBar* bar = host.adjuster(tag);
    ASSERT_NE(bar, nullptr) << tag;
    EXPECT_TRUE(bar->isHidden());
    EXPECT_EQ(bar->geometry(), QRect(x, host.auxClientSize().height - 15, 246, 15)) << tag;
    // Setting a range is what makes a hidden adjuster visible, with value 500.
    host.setAdjuster(tag, {500, 0, 1000, 100, 10}, true);
    EXPECT_FALSE(bar->isHidden());
    EXPECT_EQ(bar->value(), 500);
    // With a line step of 10, 500 becomes 510, reported with the adjuster's tag as LineDown.
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  }
  // Only tags 111 to 113 are adjusters; any other yields nullptr.
  EXPECT_EQ(host.adjuster(110), nullptr);
  ASSERT_EQ(shell.adjusterScrolls.size(), 3u);
  EXPECT_EQ(shell.adjusterScrolls[1], std::make_tuple(112, ScrollCode::LineDown, 510));
  // A window wide enough for all three: x = 100, 550 and 1000, 300 wide.
  host.auxWindow()->resize(1400, 700);
  const std::tuple<int, int> wide[] = {{111, 100}, {112, 550}, {113, 1000}};
  for (const auto& [tag, x] : wide)
    EXPECT_EQ(host.adjuster(tag)->geometry(), QRect(x, host.auxClientSize().height - 15, 300, 15)) << tag;

  host.auxWindow()->close();  // by the user
  EXPECT_EQ(shell.auxCloses, 1);
  EXPECT_FALSE(host.auxVisible());
  // After the user has closed it the window can be shown again for the next check.
  host.showAux("Grafik");
  host.hideAux();  // by the program: no close event for the shell
  EXPECT_EQ(shell.auxCloses, 1);
}

TEST_F(QtHostTest, CloseQueryDecidesWhetherTheWindowCloses) {
  host.showMainWindow();
  shell.allowClose = false;
  // closeMainWindow consults closeQuery first; false leaves the window open.
  host.closeMainWindow();
  EXPECT_TRUE(host.mainWindow()->isVisible());
  shell.allowClose = true;
  host.closeMainWindow();
  EXPECT_FALSE(host.mainWindow()->isVisible());
}

// --- boxes ------------------------------------------------------------------------

TEST_F(QtHostTest, QuestionBoxAsksWithJaAndNein) {
  // The box blocks in its own event loop until a button is clicked, so the drive is queued before
  // questionBox is called, once for each answer.
  for (const bool answer : {true, false}) {
    QString title, yesText, noText;
    whenModal([&](QWidget* w) {
      auto* box = qobject_cast<QMessageBox*>(w);
      ASSERT_NE(box, nullptr);
      title = box->windowTitle();
      QPushButton* clicked = nullptr;
      for (QAbstractButton* b : box->buttons()) {
        if (b->text() == "Ja") yesText = b->text();
        if (b->text() == "Nein") noText = b->text();
        // Buttons are told apart by their German texts, so the test fails if the box shows other
        // labels.
        if (b->text() == (answer ? "Ja" : "Nein")) clicked = qobject_cast<QPushButton*>(b);
      }
      ASSERT_NE(clicked, nullptr);
      clicked->click();
    });
    EXPECT_EQ(host.questionBox("Frage", "Programm beenden?"), answer);
    EXPECT_EQ(title, "Frage");
    EXPECT_EQ(yesText, "Ja");
    EXPECT_EQ(noText, "Nein");
  }
}

// --- dialogs ----------------------------------------------------------------------

DialogControl control(ControlKind kind, int id, Rect rect, std::string caption = {}) {
  DialogControl c;
  c.kind = kind;
  c.id = id;
  c.rect = rect;
  c.caption = std::move(caption);
  return c;
}

// Ids used below: 301 a one-line edit, 302 a multi-line memo, 303 a combo showing "zwei", 304 a
// list, 305 a check box, 306 and 307 radios of group 1, 308 a two-item radio group, 11 a Button2.
// The Enter tests expect focus to move through these in the order they are pushed.
DialogForm sampleForm() {
  DialogForm f;
  f.title = "Eingabe";
  f.size = {420, 360};
  f.background = 0xE0E0E0;
  // The group box comes first and encloses the check box and the radios, though each of them is a
  // control of its own.
  f.controls.push_back(control(ControlKind::GroupBox, 400, {200, 140, 410, 300}, "Gruppe"));
  f.controls.push_back(control(ControlKind::Label, 201, {10, 10, 100, 30}, "Wert"));
  DialogControl edit = control(ControlKind::Edit, 301, {110, 10, 250, 35});
  edit.text = "1,5";
  f.controls.push_back(edit);
  DialogControl memo = control(ControlKind::Edit, 302, {110, 40, 250, 90});
  memo.multiline = true;
  memo.text = "a\nb";
  f.controls.push_back(memo);
  DialogControl combo = control(ControlKind::ComboBox, 303, {10, 100, 150, 300});
  combo.items = {"eins", "zwei", "drei"};
  combo.selected = 1;
  f.controls.push_back(combo);
  DialogControl list = control(ControlKind::ListBox, 304, {10, 130, 150, 200});
  list.items = {"A", "B", "C"};
  list.selected = 0;
  f.controls.push_back(list);
  f.controls.push_back(control(ControlKind::CheckBox, 305, {210, 165, 390, 185}, "Fett"));
  DialogControl r1 = control(ControlKind::RadioButton, 306, {210, 190, 300, 210}, "links");
  r1.group = 1;
  r1.checked = true;
  DialogControl r2 = control(ControlKind::RadioButton, 307, {300, 190, 390, 210}, "rechts");
  r2.group = 1;
  f.controls.push_back(r1);
  f.controls.push_back(r2);
  DialogControl group = control(ControlKind::RadioGroup, 308, {210, 215, 400, 290}, "Form");
  group.items = {"kartesisch", "polar"};
  group.selected = 0;
  f.controls.push_back(group);
  f.controls.push_back(control(ControlKind::Button, kIdOk, {60, 320, 160, 350}, "OK"));
  f.controls.push_back(control(ControlKind::Button, kIdCancel, {260, 320, 360, 350}, "Abbruch"));
  f.controls.push_back(control(ControlKind::Button2, 11, {170, 320, 250, 350}, "Zusatz"));
  return f;
}

template <class W>
W* child(QWidget* dialog, int id) {
  // Controls are found by the object name "control<id>"; a missing one is reported with its id.
  W* w = dialog->findChild<W*>(QStringLiteral("control%1").arg(id));
  EXPECT_NE(w, nullptr) << "control " << id;
  return w;
}

// Converts a form rectangle into a QRect from its left and top and Rect's own width and height.
QRect qrect(const Rect& r) { return QRect(r.left, r.top, r.width(), r.height()); }

TEST_F(QtHostTest, DialogShowsEveryControlAtItsRectAndWritesTheValuesBack) {
  DialogForm form = sampleForm();
  std::vector<int> checks;
  DialogForm seen;
  whenModal([&](QWidget* d) {
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), "Eingabe");
    EXPECT_EQ(d->size(), QSize(420, 360));
    EXPECT_EQ(d->palette().color(QPalette::Window), QColor(0xE0, 0xE0, 0xE0));
    for (const int id : {201, 301, 302, 304, 305, 306, 307, 308, kIdOk, kIdCancel, 11, 400})
      EXPECT_EQ(child<QWidget>(d, id)->geometry(), qrect(form.find(id)->rect)) << id;
    // A combo box's height in the form includes its list.
    EXPECT_EQ(child<QComboBox>(d, 303)->geometry().topLeft(), QPoint(10, 100));
    // The form gives the combo 200 pixels of height for its list; the shown box keeps the form's
    // top-left but is shorter.
    EXPECT_LT(child<QComboBox>(d, 303)->height(), 200);

    EXPECT_EQ(child<QLabel>(d, 201)->text(), "Wert");
    EXPECT_EQ(child<QLineEdit>(d, 301)->text(), "1,5");
    EXPECT_EQ(child<QPlainTextEdit>(d, 302)->toPlainText(), "a\nb");
    EXPECT_EQ(child<QComboBox>(d, 303)->currentText(), "zwei");
    EXPECT_EQ(child<QListWidget>(d, 304)->currentRow(), 0);
    EXPECT_TRUE(child<QRadioButton>(d, 306)->isChecked());
    // Each choice of a radio group is its own button, named after the group's id and the choice's
    // index.
    EXPECT_TRUE(d->findChild<QRadioButton*>("control308_0")->isChecked());

    child<QLineEdit>(d, 301)->setText("2,75");
    child<QPlainTextEdit>(d, 302)->setPlainText("x\ny\nz");
    // Typing the text of an item also selects it: "drei" comes back as selection 2.
    child<QComboBox>(d, 303)->setEditText("drei");
    child<QListWidget>(d, 304)->setCurrentRow(2);
    child<QCheckBox>(d, 305)->setChecked(true);
    child<QRadioButton>(d, 307)->setChecked(true);
    d->findChild<QRadioButton*>("control308_1")->setChecked(true);
    // The OK click writes the values into the form and runs the close test before the dialog ends.
    child<QPushButton>(d, kIdOk)->click();
  });
  // The close test gets the form and the id of the pressed button; returning true lets the dialog
  // close.
  const int result = host.runDialog(form, [&](DialogForm& f, int id) {
    checks.push_back(id);
    seen = f;
    return true;
  });
  EXPECT_EQ(result, kIdOk);
  EXPECT_EQ(checks, std::vector<int>{kIdOk});
  // The close test already saw the values.
  EXPECT_EQ(seen.find(301)->text, "2,75");
  EXPECT_EQ(form.find(301)->text, "2,75");
  EXPECT_EQ(form.find(302)->text, "x\ny\nz");
  EXPECT_EQ(form.find(303)->text, "drei");
  EXPECT_EQ(form.find(303)->selected, 2);
  EXPECT_EQ(form.find(304)->selected, 2);
  EXPECT_TRUE(form.find(305)->checked);
  EXPECT_FALSE(form.find(306)->checked);  // one group: the other one went off
  EXPECT_TRUE(form.find(307)->checked);
  EXPECT_EQ(form.find(308)->selected, 1);
}

TEST_F(QtHostTest, AFormTallerThanTheScreenScrollsInsideADialogThatFits) {
  DialogForm form;
  form.title = "C-Polynom";
  // 4000 pixels is taller than the available screen, so the host must put the form in a scroll
  // area.
  form.size = {300, 4000};
  DialogControl edit;
  edit.kind = ControlKind::Edit;
  edit.id = 301;
  edit.rect = {10, 3900, 200, 3920};
  form.controls.push_back(edit);
  DialogControl ok;
  ok.kind = ControlKind::Button;
  ok.id = kIdOk;
  ok.caption = "OK";
  ok.rect = {10, 3950, 90, 3975};
  form.controls.push_back(ok);
  whenModal([&](QWidget* d) {
    ASSERT_NE(d, nullptr);
    const QSize screen = d->screen()->availableGeometry().size();
    EXPECT_LE(d->height(), screen.height());
    EXPECT_NE(d->findChild<QScrollArea*>(), nullptr);
    // The controls keep their places on the form; OK is reached by scrolling.
    EXPECT_EQ(child<QWidget>(d, 301)->geometry(), qrect(form.find(301)->rect));
    child<QPushButton>(d, kIdOk)->click();
  });
  EXPECT_EQ(host.runDialog(form, [](DialogForm&, int) { return true; }), kIdOk);
}

TEST_F(QtHostTest, FailingCheckKeepsTheDialogOpenWithTheFocusOnTheControlInError) {
  DialogForm form = sampleForm();
  std::vector<int> checks;
  bool stillOpen = false;
  QWidget* focused = nullptr;
  QWidget* expected = nullptr;
  whenModal([&](QWidget* d) {
    child<QLineEdit>(d, 301)->setText("abc");
    // The click runs the close test at once, inside this drive, so the dialog's state can be read
    // right after it.
    child<QPushButton>(d, kIdOk)->click();  // refused
    stillOpen = d->isVisible();
    focused = d->focusWidget();
    expected = child<QWidget>(d, 301);
    child<QLineEdit>(d, 301)->setText("3");
    child<QPushButton>(d, kIdOk)->click();
  });
  const int result = host.runDialog(form, [&](DialogForm& f, int id) {
    checks.push_back(id);
    if (f.find(301)->text == "3") return true;
    // focusId tells the host which control should take the focus when the test refuses.
    f.focusId = 301;
    return false;
  });
  EXPECT_TRUE(stillOpen);
  EXPECT_EQ(focused, expected);
  EXPECT_EQ(checks, (std::vector<int>{kIdOk, kIdOk}));
  EXPECT_EQ(result, kIdOk);
}

TEST_F(QtHostTest, ButtonsEndTheDialogAsTheirIdsSay) {
  struct Case {
    int button;
    bool checkPasses;
    int expectedResult;       // -1: still open after the click
    bool checkRuns;
  };
  // Cancel ends the dialog without asking the test; button 11 lets the test decide, and a refusal
  // leaves the dialog open.
  const Case cases[] = {
      {kIdOk, true, kIdOk, true},
      {kIdCancel, false, kIdCancel, false},  // no close test
      {11, false, -1, true},                 // another button: the test decides
      {11, true, 11, true},
  };
  for (const auto& c : cases) {
    DialogForm form = sampleForm();
    int runs = 0;
    int lastId = 0;
    whenModal([&](QWidget* d) {
      child<QPushButton>(d, c.button)->click();
      if (d->isVisible()) {
        EXPECT_EQ(c.expectedResult, -1) << c.button;
        // A dialog left open is ended with Cancel, which is why an expected -1 turns into
        // kIdCancel below.
        child<QPushButton>(d, kIdCancel)->click();
      }
    });
    const int result = host.runDialog(form, [&](DialogForm&, int id) {
      ++runs;
      lastId = id;
      return c.checkPasses;
    });
    EXPECT_EQ(result, c.expectedResult == -1 ? kIdCancel : c.expectedResult) << c.button;
    EXPECT_EQ(runs > 0, c.checkRuns) << c.button;
    if (c.checkRuns) {
      EXPECT_EQ(lastId, c.button);
    }
  }
}

TEST_F(QtHostTest, EnterMovesToTheNextControlAndDoesNotPressOk) {
  const std::pair<int, int> cases[] = {{301, 302}, {303, 304}, {304, 305}, {305, 306}};
  for (const auto& [from, to] : cases) {
    DialogForm form = sampleForm();
    int checks = 0;
    bool stillOpen = false;
    QWidget* focusedAfter = nullptr;
    QWidget* next = nullptr;
    // Structured bindings are copied in by name, as a lambda before C++20 cannot capture them
    // directly.
    whenModal([&, from = from, to = to](QWidget* d) {
      QWidget* start = child<QWidget>(d, from);
      start->setFocus();
      QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
      QApplication::sendEvent(d->focusWidget(), &enter);
      stillOpen = d->isVisible();
      focusedAfter = d->focusWidget();
      next = child<QWidget>(d, to);
      QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
      QApplication::sendEvent(d->focusWidget(), &escape);
    });
    // The comma expression counts the call and still returns true.
    const int result = host.runDialog(form, [&](DialogForm&, int) { return ++checks, true; });
    EXPECT_TRUE(stillOpen) << from;
    // An editable combo box keeps the focus in its line edit.
    EXPECT_TRUE(focusedAfter == next || focusedAfter->parentWidget() == next) << from;
    EXPECT_EQ(checks, 0) << from;
    EXPECT_EQ(result, kIdCancel) << from;  // Escape is "Abbruch"
  }
}

// With only two edits, Enter in the first moves to the second, and Enter in the last presses the
// default button, OK.
TEST_F(QtHostTest, EnterInTheLastFieldPressesTheDefaultButtonOk) {
  DialogForm form;
  form.title = "Zwei Werte";
  form.size = {300, 150};
  form.controls.push_back(control(ControlKind::Edit, 301, {10, 10, 200, 35}));
  form.controls.push_back(control(ControlKind::Edit, 302, {10, 45, 200, 70}));
  form.controls.push_back(control(ControlKind::Button, kIdOk, {10, 100, 100, 130}, "OK"));
  form.controls.push_back(control(ControlKind::Button, kIdCancel, {110, 100, 200, 130}, "Abbruch"));
  std::vector<int> checked;
  bool okIsDefault = false;
  QString afterFirst;
  whenModal([&](QWidget* d) {
    okIsDefault = child<QPushButton>(d, kIdOk)->isDefault();
    child<QWidget>(d, 301)->setFocus();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(d->focusWidget(), &enter);
    afterFirst = d->focusWidget() ? d->focusWidget()->objectName() : QString();
    // Falls back to the dialog itself should nothing hold the focus after the first Enter.
    QApplication::sendEvent(d->focusWidget() ? d->focusWidget() : d, &enter);
  });
  const int result = host.runDialog(form, [&](DialogForm&, int id) { return checked.push_back(id), true; });
  EXPECT_TRUE(okIsDefault);
  EXPECT_EQ(afterFirst, "control302");
  EXPECT_EQ(checked, std::vector<int>({kIdOk}));
  EXPECT_EQ(result, kIdOk);
}

TEST_F(QtHostTest, MemoContextCommandsReachTheCheckWithTheSelection) {
  DialogForm form = sampleForm();
  std::vector<std::tuple<int, int, int, int>> calls;  // id, focusId, start, length
  whenModal([&](QWidget* d) {
    auto* memo = child<QPlainTextEdit>(d, 302);
    // Positions count characters, so "ä" is one: selecting from 1 to 3 is a start of 1 and a
    // length of 2.
    memo->setPlainText(QString::fromUtf8("äbc\ndef"));
    QTextCursor cursor = memo->textCursor();
    cursor.setPosition(1);
    cursor.setPosition(3, QTextCursor::KeepAnchor);
    memo->setTextCursor(cursor);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    // A button release on the memo's viewport counts as a click, which reaches the close test with
    // tag 85 and the memo's id as focusId.
    QApplication::sendEvent(memo->viewport(), &release);  // a click: tag 85
    EXPECT_TRUE(d->isVisible());
    // The text the test wrote into the form is put back into the memo while the dialog stays open.
    EXPECT_EQ(memo->toPlainText(), "geändert");  // the check's change is shown
    child<QPushButton>(d, kIdCancel)->click();
  });
  host.runDialog(form, [&](DialogForm& f, int id) {
    DialogControl* memo = f.find(302);
    calls.emplace_back(id, f.focusId, memo->selectionStart, memo->selectionLength);
    memo->text = "geändert";
    return true;  // ignored for memo commands
  });
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0], std::make_tuple(85, 302, 1, 2));
}

TEST_F(QtHostTest, F1ReachesTheCheckAndKeepsTheDialogAndItsValues) {
  DialogForm form = sampleForm();
  std::vector<std::pair<int, std::string>> calls;  // id, the edit's text the check saw
  bool stillOpen = false;
  QString shownAfter;
  whenModal([&](QWidget* d) {
    auto* edit = child<QLineEdit>(d, 301);
    edit->setFocus();
    edit->setText("7");
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    // The edit does not use F1 itself; the host passes it to the test as kEventHelpKey, after the
    // edit's text has been written into the form.
    QApplication::sendEvent(d->focusWidget(), &f1);  // the edit passes it on
    stillOpen = d->isVisible();
    shownAfter = edit->text();
    child<QPushButton>(d, kIdCancel)->click();
  });
  host.runDialog(form, [&](DialogForm& f, int id) {
    calls.emplace_back(id, f.find(301)->text);
    return true;  // ignored: F1 never ends the dialog
  });
  EXPECT_TRUE(stillOpen);
  EXPECT_EQ(calls, (std::vector<std::pair<int, std::string>>{{kEventHelpKey, "7"}}));
  EXPECT_EQ(shownAfter, "7");
}

TEST_F(QtHostTest, RightClickOnTheDialogAsksForTheDialogHelpButNotOnTheMemo) {
  // A target of 0 is the dialog's own background, at (350, 20), which no control of sampleForm
  // covers.
  struct Case { int target; bool popup; };  // 0: the dialog's own background
  const Case cases[] = {{0, true}, {kIdOk, true}, {201, true}, {302, false}};
  for (const Case& c : cases) {
    DialogForm form = sampleForm();
    std::vector<int> ids;
    bool stillOpen = false;
    whenModal([&](QWidget* d) {
      QWidget* target = c.target ? child<QWidget>(d, c.target) : d;
      if (auto* memo = qobject_cast<QPlainTextEdit*>(target)) target = memo->viewport();
      // The memo opens its own menu; it is closed again as soon as it shows.
      QTimer::singleShot(0, [] {
        if (QWidget* menu = QApplication::activePopupWidget()) menu->close();
      });
      const QPoint at = c.target ? QPoint(3, 3) : QPoint(350, 20);
      QContextMenuEvent rightClick(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
      QApplication::sendEvent(target, &rightClick);
      stillOpen = d->isVisible();
      child<QPushButton>(d, kIdCancel)->click();
    });
    host.runDialog(form, [&](DialogForm&, int id) {
      ids.push_back(id);
      return true;
    });
    EXPECT_TRUE(stillOpen) << c.target;
    // The memo's right-click opens its own menu rather than asking the test, so no id arrives for
    // it.
    EXPECT_EQ(ids, c.popup ? std::vector<int>{kEventContextPopup} : std::vector<int>{}) << c.target;
  }
}

TEST_F(QtHostTest, ReadOnlyTextsCannotBeChanged) {
  DialogForm form = sampleForm();
  // A RichEdit comes out as a read-only QPlainTextEdit; the readOnly set on edit 301 must hold
  // too, while the memo stays writable.
  DialogControl help = control(ControlKind::RichEdit, 309, {10, 230, 190, 310});
  help.text = "Dialog 0: Eingabe";
  help.readOnly = true;
  form.controls.push_back(help);
  form.find(301)->readOnly = true;
  bool helpReadOnly = false, editReadOnly = false, memoReadOnly = true;
  whenModal([&](QWidget* d) {
    helpReadOnly = child<QPlainTextEdit>(d, 309)->isReadOnly();
    editReadOnly = child<QLineEdit>(d, 301)->isReadOnly();
    memoReadOnly = child<QPlainTextEdit>(d, 302)->isReadOnly();
    child<QPushButton>(d, kIdCancel)->click();
  });
  // No close test is given; Cancel does not ask for one.
  host.runDialog(form, nullptr);
  EXPECT_TRUE(helpReadOnly);
  EXPECT_TRUE(editReadOnly);
  EXPECT_FALSE(memoReadOnly);
}

TEST_F(QtHostTest, FontDialogKeepsTheSizeWithinOneToAThousand) {
  struct Case { int start; int chosen; int shownFirst; int result; };  // chosen 0: as shown
  // Sizes outside 1 to 1000 are clamped both ways: 5000 is shown as 1000, a chosen 1500 returns
  // 1000, and a start of 0 is shown and returned as 1.
  const Case cases[] = {{12, 0, 12, 12}, {5000, 0, 1000, 1000}, {12, 1500, 12, 1000}, {0, 0, 1, 1}};
  for (const Case& c : cases) {
    Font font{"Arial", c.start};
    int shownFirst = 0;
    whenModal([&](QWidget* d) {
      auto* dialog = qobject_cast<QFontDialog*>(d);
      ASSERT_NE(dialog, nullptr);
      shownFirst = dialog->currentFont().pointSize();
      if (c.chosen) {
        QFont chosen = dialog->currentFont();
        chosen.setPointSize(c.chosen);
        dialog->setCurrentFont(chosen);
      }
      dialog->accept();
    });
    ASSERT_TRUE(host.fontDialog("Bildfont", font)) << c.start;
    EXPECT_EQ(shownFirst, c.shownFirst) << c.start;
    EXPECT_EQ(font.pointSize, c.result) << c.start;
  }
}

TEST_F(QtHostTest, FontDialogNamesStylesInGermanAndTheFontActuallyDrawn) {
  Font font{"NoSuchFontAnywhere", 12};
  font.bold = true;
  QString title, styleEdit;
  QStringList styles;
  whenModal([&](QWidget* d) {
    title = d->windowTitle();
    const QList<QListView*> lists = d->findChildren<QListView*>();
    // The font dialog has three lists; the second holds the style names, read through its delegate
    // as they are displayed.
    ASSERT_EQ(lists.size(), 3);
    QAbstractItemModel* model = lists[1]->model();
    auto* names = qobject_cast<QStyledItemDelegate*>(lists[1]->itemDelegate());
    ASSERT_NE(names, nullptr);
    for (int r = 0; r < model->rowCount(); ++r) styles << names->displayText(model->index(r, 0).data(), QLocale());
    for (QLineEdit* edit : d->findChildren<QLineEdit*>()) styleEdit += edit->text() + "|";
    qobject_cast<QDialog*>(d)->reject();
  });
  // A rejected font dialog yields false; the title still gets the name of the font actually used
  // to draw.
  EXPECT_FALSE(host.fontDialog("Bildfont NoSuchFontAnywhere 12", font));
  EXPECT_TRUE(title.startsWith("Bildfont NoSuchFontAnywhere 12 (dargestellt mit ")) << title.toStdString();
  ASSERT_FALSE(styles.isEmpty());
  EXPECT_TRUE(styles.contains("Fett")) << styles.join(",").toStdString();
  for (const char* english : {"Bold", "Regular", "Italic", "Oblique"}) {
    EXPECT_FALSE(styles.join(" ").contains(english)) << styles.join(",").toStdString();
    EXPECT_FALSE(styleEdit.contains(english)) << styleEdit.toStdString();
  }
}

// --- floating-point flags and exceptions across Qt ---------------------------------

TEST_F(QtHostTest, FlagsRaisedBeforeAnEventDoNotReachTheShell) {
  host.mainWindow()->resize(400, 300);
  host.showMainWindow();
  QApplication::processEvents();
  int seen = -1;
  shell.onClick = [&] { seen = faultFlags(); };
  std::feraiseexcept(FE_INVALID);  // as Qt's own code might
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(10, 40), QPointF(10, 40), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(host.page(), &press);
  ASSERT_EQ(shell.clicks.size(), 1u);
  EXPECT_EQ(shell.clicks[0], std::make_pair(10, 40));
  // The host clears the flags raised before the event, so the shell sees none while it handles the
  // click.
  EXPECT_EQ(seen, 0);
}

TEST_F(QtHostTest, DoubleClickAndEnterOnThePageReachTheShell) {
  host.mainWindow()->resize(400, 300);
  host.showMainWindow();
  QApplication::processEvents();
  QMouseEvent twice(QEvent::MouseButtonDblClick, QPointF(12, 44), QPointF(12, 44), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(host.page(), &twice);
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(host.page(), &enter);
  ASSERT_EQ(shell.doubleClicks.size(), 1u);
  EXPECT_EQ(shell.doubleClicks[0], std::make_pair(12, 44));
  EXPECT_EQ(shell.enterKeys, 1);
}

TEST_F(QtHostTest, CtrlCAndThePageMenuAskTheShellForThePageActions) {
  host.mainWindow()->resize(400, 300);
  host.showMainWindow();
  QApplication::processEvents();
  QKeyEvent copy(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier);
  QApplication::sendEvent(host.page(), &copy);
  QStringList captions;
  QTimer::singleShot(0, [&] {
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr);
    for (QAction* a : popup->actions()) captions << a->text();
    // Entry 1 of the page menu is "&Exportieren".
    popup->actions()[1]->trigger();
    popup->close();
  });
  QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(20, 20), host.page()->mapToGlobal(QPoint(20, 20)));
  QApplication::sendEvent(host.page(), &menu);
  QApplication::processEvents();  // the actions run after the key and the menu
  EXPECT_EQ(captions, QStringList({"Seite &kopieren", "&Exportieren", "&Screenshot"}));
  // Both actions arrive in the order asked for, and only once queued events are run.
  EXPECT_EQ(shell.pageActions, std::vector<PageAction>({PageAction::Copy, PageAction::Export}));
}

TEST_F(QtHostTest, TheAuxiliaryWindowStandsBesideTheMainWindowAndScrollsALargePage) {
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  host.mainWindow()->resize(screen.width() / 3, screen.height() / 2);
  host.mainWindow()->move(screen.topLeft());
  host.showMainWindow();
  host.setMenuBar({leaf(1, "Programm beenden")});
  QApplication::processEvents();
  host.showAux("Text");
  const QRect main = host.mainWindow()->frameGeometry();
  const QRect aux = host.auxWindow()->frameGeometry();
  const int menuBottom = host.mainWindow()->geometry().top() + host.mainWindow()->menuBar()->height();
  // Frame sizes are known only once a window is shown: the place is checked
  // by the client area.
  EXPECT_TRUE(screen.contains(host.auxWindow()->geometry()));
  // The auxiliary window may overlap the main window only below its menu bar.
  EXPECT_FALSE(aux.intersects(main) && aux.top() < menuBottom);
  EXPECT_GE(aux.left(), main.right());  // there is room on the right
  // Without room beside it, it covers the main window below its menu bar.
  host.auxWindow()->hide();
  QtHost wide;
  wide.mainWindow()->resize(screen.width() - 20, screen.height() / 2);
  wide.mainWindow()->move(screen.topLeft());
  wide.showMainWindow();
  wide.setMenuBar({leaf(1, "Programm beenden")});
  QApplication::processEvents();
  wide.showAux("Text");
  const QRect over = wide.auxWindow()->frameGeometry();
  EXPECT_GE(over.top(), wide.mainWindow()->geometry().top() + wide.mainWindow()->menuBar()->height());
  EXPECT_TRUE(screen.contains(wide.auxWindow()->geometry()));

  // A page larger than the window scrolls; the shell paints it whole.
  wide.hideAux();
  host.showAux("Text");
  // The shell now asks for more than the window holds; the client size follows the content, and a
  // scroll area with a vertical bar appears.
  shell.auxContent = {2000, 3000};
  host.invalidateAux();
  QApplication::processEvents();
  EXPECT_EQ(host.auxClientSize().width, 2000);
  EXPECT_EQ(host.auxClientSize().height, 3000);
  auto* scroll = host.auxWindow()->findChild<QScrollArea*>();
  ASSERT_NE(scroll, nullptr);
  EXPECT_TRUE(scroll->verticalScrollBar()->isVisible());
  // Back to the default: the client size is the window's width again.
  shell.auxContent = {};
  host.invalidateAux();
  EXPECT_EQ(host.auxClientSize().width, host.auxWindow()->width());
}

TEST_F(QtHostTest, AWindowPlaceIsKeptAndBroughtOntoTheScreen) {
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  host.showMainWindow();
  host.placeMainWindow({screen.left() + 20, screen.top() + 30, 300, 200});
  QApplication::processEvents();
  const WindowPlace kept = host.mainWindowPlace();
  EXPECT_EQ(kept.width, 300);
  EXPECT_EQ(kept.height, 200);
  // A place far off every screen is moved back so the frame lies within the available area.
  host.placeMainWindow({-5000, 9000, 100000, 100000});  // a screen that is gone
  QApplication::processEvents();
  EXPECT_TRUE(screen.contains(host.mainWindow()->frameGeometry()));
  // There is no auxiliary place until one is given.
  EXPECT_FALSE(host.auxWindowPlace().has_value());
  host.placeAuxWindow({screen.left(), screen.top(), 320, 240});
  ASSERT_TRUE(host.auxWindowPlace().has_value());
  EXPECT_EQ(host.auxWindowPlace()->width, 320);
}

TEST_F(QtHostTest, TheShellKeepsItsFlagsAcrossADialogAndGetsThoseOfItsCloseTest) {
  DialogForm form = sampleForm();
  int seenInCheck = -1;
  whenModal([&](QWidget* d) { child<QPushButton>(d, kIdOk)->click(); });
  clearFpFaults();
  // This flag belongs to the command that opens the dialog; the test expects it to survive the
  // dialog.
  std::feraiseexcept(FE_OVERFLOW);  // the command's own fault before the dialog
  host.runDialog(form, [&](DialogForm&, int) {
    seenInCheck = faultFlags();
    std::feraiseexcept(FE_DIVBYZERO);  // a fault of the close test
    return true;
  });
  // The close test sees the command's own flag and none raised by Qt's dialog code.
  EXPECT_EQ(seenInCheck, FE_OVERFLOW);
  // After the dialog the flags raised by the close test are added to the command's.
  EXPECT_EQ(faultFlags(), FE_OVERFLOW | FE_DIVBYZERO);
  clearFpFaults();
}

TEST_F(QtHostTest, AnExceptionOfTheCloseTestEndsTheDialogAndIsThrownToTheCaller) {
  DialogForm form = sampleForm();
  whenModal([&](QWidget* d) { child<QPushButton>(d, kIdOk)->click(); });
  EXPECT_THROW(host.runDialog(form, [](DialogForm&, int) -> bool { throw FloatingPointFault(FE_DIVBYZERO); }),
               FloatingPointFault);
  // The modal dialog is closed as the exception passes out of runDialog.
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// --- pictures and printing ----------------------------------------------------------

TEST_F(QtHostTest, GrabMainPaintsThePageAndTheImagesWriteItsFormat) {
  host.mainWindow()->resize(300, 200);
  host.showMainWindow();
  QApplication::processEvents();
  shell.onPaint = [](Canvas& c) { c.fillRect({10, 10, 20, 20}, 0xFF0000); };
  const Bitmap bmp = host.grabMain();
  ASSERT_EQ(bmp.width, host.page()->width());
  ASSERT_EQ(bmp.height, host.page()->height());
  // Pixels are plain 0xRRGGBB: inside the red square at (15, 15) red, the untouched corner white.
  EXPECT_EQ(bmp.pixels[15 * bmp.width + 15], 0xFF0000u);
  EXPECT_EQ(bmp.pixels[0], 0xFFFFFFu);

  const std::pair<const char*, const char*> files[] = {
      {"bild.bmp", "BMP"}, {"bild.png", "PNG"}, {"bild.xyz", "BMP"}};
  for (const auto& [name, format] : files) {
    const std::string path = name;
    ASSERT_TRUE(host.images().writeFile(bmp, path)) << name;
    QImage back;
    ASSERT_TRUE(back.load(QString::fromStdString(path), format)) << name;
    EXPECT_EQ(back.size(), QSize(bmp.width, bmp.height));
    EXPECT_EQ(back.pixel(15, 15) & 0xFFFFFF, 0xFF0000u);
  }
  EXPECT_FALSE(host.images().writeFile(bmp, "fehlt/bild.bmp"));
  // A directory that is absent and an empty bitmap both yield false.
  EXPECT_FALSE(host.images().writeFile(Bitmap{}, "leer.bmp"));
}

TEST_F(QtHostTest, PrintToPdfPaintsEveryPageInItsOrientation) {
  for (const bool landscape : {false, true}) {
    std::vector<std::pair<int, Size>> pages;
    PrintJob job;
    job.title = "Matrix";
    job.pageCount = 2;
    job.landscape = landscape;
    job.paintPage = [&](Canvas& c, Size size, int page) {
      pages.emplace_back(page, size);
      c.text(72, 72, "Seite");
    };
    const std::string pdf = landscape ? "quer.pdf" : "hoch.pdf";
    ASSERT_TRUE(host.print(job, pdf));
    ASSERT_EQ(pages.size(), 2u);
    // Pages are counted from 0 and painted in order.
    EXPECT_EQ(pages[0].first, 0);
    EXPECT_EQ(pages[1].first, 1);
    EXPECT_EQ(pages[0].second.width > pages[0].second.height, landscape);
    QFile file(QString::fromStdString(pdf));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(5).startsWith("%PDF"));
    // The PDF is written under a ".part" name first; none may be left once printing succeeds.
    EXPECT_FALSE(std::filesystem::exists(pdf + ".part"));
  }
  PrintJob job;
  job.paintPage = [](Canvas&, Size, int) {};
  // Printing into a directory that is absent yields false.
  EXPECT_FALSE(host.print(job, "fehlt/x.pdf"));
}

}  // namespace
}  // namespace zw::platform
