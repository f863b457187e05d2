// The command search window of the Qt host (QT_QPA_PLATFORM=offscreen): the
// keys that open it, the list following the typed text, the keys that
// choose in it, Enter and Escape.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QShortcut>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <functional>

#include "platform/qt_host.h"
#include "tests/qtapp.h"

namespace zw::platform {
namespace {

// Returns the QApplication shared by the tests, creating it on first use.
QApplication& application() { return testing::qtApplication(); }

// Main-window events that ignore everything except commandSearch, which it counts. closeQuery
// allows closing.
struct CountingShell : MainWindowEvents {
  int searches = 0;
  void paint(Canvas&) override {}
  void leftClick(int, int) override {}
  void doubleClick(int, int) override {}
  void enterKey() override {}
  void resized() override {}
  bool closeQuery() override { return true; }
  void menuCommand(std::uint16_t) override {}
  void verticalScroll(ScrollCode, int) override {}
  void commandSearch() override { ++searches; }
};

// Rows "A<typed>", "B<typed>", "C<typed>", the last one dimmed; none for "none".
struct LetterRows : CommandChooser {
  // Every text the window asks rows for, in order. It lets a test check that opening the window
  // and each keystroke refresh the list.
  std::vector<std::string> asked;
  std::string title() const override { return "Befehl suchen"; }
  std::vector<ChooserRow> rows(const std::string& typed) override {
    asked.push_back(typed);
    if (typed == "none") return {};
    return {{"A" + typed, "P › A", "", false}, {"B" + typed, "P › B", "", false},
            {"C" + typed, "P › C", "(noch nicht gebaut)", true}};
  }
};

// Sends only a key press, delivered synchronously to the widget, with no key release.
void press(QWidget* target, int key, const QString& text = {}) {
  QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(target, &down);
}

// Runs `drive` on the search window once it shows.
void whenShown(const std::function<void(QDialog*, QLineEdit*, QListWidget*)>& drive) {
  // The zero-delay timer fires once chooseCommand's modal window runs its own event loop. At that
  // point the window is the active modal widget.
  QTimer::singleShot(0, [drive] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    drive(dialog, dialog->findChild<QLineEdit*>(), dialog->findChild<QListWidget*>());
  });
}

TEST(QtCommandSearch, CtrlKAndF3AskTheShellForTheSearch) {
  application();
  QtHost host;
  CountingShell shell;
  host.setMainEvents(&shell);
  std::vector<QKeySequence> keys;
  // Fires every shortcut of the main window. The count of 2 below holds only if the Ctrl+K and F3
  // shortcuts are the only ones that reach commandSearch.
  for (QShortcut* s : host.mainWindow()->findChildren<QShortcut*>()) {
    keys.push_back(s->key());
    emit s->activated();
  }
  EXPECT_NE(std::find(keys.begin(), keys.end(), QKeySequence(Qt::CTRL | Qt::Key_K)), keys.end());
  EXPECT_NE(std::find(keys.begin(), keys.end(), QKeySequence(Qt::Key_F3)), keys.end());
  EXPECT_EQ(shell.searches, 2);
}

TEST(QtCommandSearch, TheListFollowsTheTypingAndEnterTakesTheChosenRow) {
  application();
  QtHost host;
  LetterRows rows;
  whenShown([](QDialog* dialog, QLineEdit* line, QListWidget* list) {
    ASSERT_NE(line, nullptr);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8("Befehl suchen"));
    press(line, Qt::Key_X, "x");
    press(line, Qt::Key_Y, "y");
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->item(0)->text(), QString::fromUtf8("Axy"));
    EXPECT_EQ(list->item(0)->toolTip(), QString::fromUtf8("P › A"));
    EXPECT_EQ(list->item(2)->text(), QString::fromUtf8("Cxy"));
    // Qt::UserRole + 1 holds a row's note and Qt::UserRole + 2 its dimmed flag.
    EXPECT_EQ(list->item(2)->data(Qt::UserRole + 1).toString(), QString::fromUtf8("(noch nicht gebaut)"));
    EXPECT_TRUE(list->item(2)->data(Qt::UserRole + 2).toBool());
    EXPECT_FALSE(list->item(0)->data(Qt::UserRole + 2).toBool());
    EXPECT_EQ(list->currentRow(), 0);  // the first row is chosen at first
    press(line, Qt::Key_Down);
    press(line, Qt::Key_Down);
    press(line, Qt::Key_Down);  // stays on the last row
    press(line, Qt::Key_Up);
    // Three Down presses from row 0 stop at the last row (2), and Up moves to row 1.
    EXPECT_EQ(list->currentRow(), 1);
    press(line, Qt::Key_Return);
  });
  const auto choice = host.chooseCommand(rows);
  ASSERT_TRUE(choice.has_value());
  EXPECT_EQ(choice->typed, "xy");
  EXPECT_EQ(choice->row, 1u);
  // The window asks for rows once with empty text when it opens, then once after each typed key.
  EXPECT_EQ(rows.asked, (std::vector<std::string>{"", "x", "xy"}));
}

TEST(QtCommandSearch, EscapeAndAnEmptyListChooseNothing) {
  application();
  QtHost host;
  LetterRows rows;
  whenShown([](QDialog*, QLineEdit* line, QListWidget* list) {
    // Setting the text directly refreshes the list the same way typing does. For "none" the list
    // is empty.
    line->setText("none");
    EXPECT_EQ(list->count(), 0);
    press(line, Qt::Key_Return);  // nothing to run: the window stays
    EXPECT_NE(QApplication::activeModalWidget(), nullptr);
    press(line, Qt::Key_Escape);
  });
  // Escape closes the window without a choice.
  EXPECT_FALSE(host.chooseCommand(rows).has_value());
}

}  // namespace
}  // namespace zw::platform
