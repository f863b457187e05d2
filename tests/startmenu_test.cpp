// Every leaf a user can reach from the start menu, clicked with every dialog
// cancelled and every question answered No, and then with every dialog
// accepted as shown: none may answer "Feature not implemented", none may
// crash, and "Zurück" must lead back to the menu the leaf was clicked in
// (a list's "Laden" itself goes back one step).
// The walk follows the menus the program actually opens, so an area's own
// menus are walked too.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "shell/notbuilt.h"
#include "shell/taw.h"
#include "tests/menuwalk.h"
#include "tests/tempdir.h"

namespace zw {
namespace {

class StartMenuWalk : public zw::testing::TempDirTest {
 protected:
  void walk(bool accept) {
    zw::testing::MenuWalk walk;
    std::set<std::uint16_t> clicked;
    // A command that stands in several menus is clicked in the first.
    walk.shouldClick = [&](const auto& c) { return clicked.insert(c.leaf.command).second; };
    walk.clicked = [](const auto& c, shell::TAW&, const std::string& printed) {
      EXPECT_EQ(shell::commandsNotBuiltYet().count(c.leaf.command), 0u)
          << "command " << c.leaf.command << " in menu " << c.bar;
      EXPECT_EQ(printed.find("Feature not implemented"), std::string::npos)
          << "command " << c.leaf.command << " in menu " << c.bar << ":\n" << printed;
    };
    walk.returned = [](const auto& c, shell::TAW& window) {
      EXPECT_EQ(window.depth(), c.depth) << "command " << c.leaf.command << " in menu " << c.bar;
      EXPECT_EQ(window.menuType(), c.bar) << "command " << c.leaf.command << " in menu " << c.bar;
    };
    walk.walk(accept);
    EXPECT_GT(clicked.size(), 50u);
  }
};

TEST_F(StartMenuWalk, EveryLeafWorksWithItsDialogsCancelled) { walk(false); }
TEST_F(StartMenuWalk, EveryLeafWorksWithItsDialogsAccepted) { walk(true); }

}  // namespace
}  // namespace zw
