// Every leaf a user can reach from the start menu, clicked with every dialog
// cancelled and every question answered No, and then with every dialog
// accepted as shown: none may answer "Feature not implemented", none may
// crash, and "Zurück" must lead back to the menu the leaf was clicked in
// (a list's "Laden" itself goes back one step).
// The walk follows the menus the program actually opens, so an area's own
// menus are walked too.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/areas.h"
#include "platform/recording_host.h"
#include "shell/commands.h"
#include "shell/hostsink.h"
#include "shell/notbuilt.h"
#include "shell/taw.h"
#include "tests/tempdir.h"

namespace zw {
namespace {

void leaves(const std::vector<platform::MenuItem>& items, std::vector<std::uint16_t>& out) {
  for (const auto& item : items) {
    if (item.submenu) leaves(item.children, out);
    else if (item.command != 0) out.push_back(item.command);
  }
}

class StartMenuWalk : public zw::testing::TempDirTest {
 protected:
  void walk(bool accept) {
    std::ostringstream out;
    platform::RecordingHost host(out);
    host.setCancelUnanswered(true);
    shell::HostMessageSink sink(host);
    setMessageSink(&sink);
    app::Session session;
    shell::TAW window(host, session.registry());
    window.start();
    host.paintMain();
    std::set<std::uint16_t> seenMenus, clicked;
    visit(window, host, out, accept, seenMenus, clicked);
    setMessageSink(nullptr);
    EXPECT_GT(clicked.size(), 50u);
  }

  void visit(shell::TAW& window, platform::RecordingHost& host, std::ostringstream& out, bool accept,
             std::set<std::uint16_t>& seenMenus, std::set<std::uint16_t>& clicked) {
    const std::uint16_t menu = static_cast<std::uint16_t>(window.menuType());
    if (!seenMenus.insert(menu).second) return;
    std::vector<std::uint16_t> commands;
    leaves(host.menuBar(), commands);
    const int depth = window.depth();
    for (std::uint16_t n : commands) {
      if (n == cmd::ProgrammBeenden || n == cmd::Zurueck) continue;
      if (!clicked.insert(n).second) continue;
      EXPECT_EQ(shell::commandsNotBuiltYet().count(n), 0u) << "command " << n << " in menu " << menu;
      out.str("");
      if (accept) {
        for (int k = 0; k < 4; ++k) host.queueDialog({});
      }
      window.dispatch(n);
      host.paintMain();
      if (host.auxVisible()) host.paintAux();
      EXPECT_EQ(out.str().find("Feature not implemented"), std::string::npos)
          << "command " << n << " in menu " << menu << ":\n" << out.str();
      // A list's "Laden" goes back to the page it was opened from: this
      // menu is left, as the user sees it.
      if (window.depth() < depth) return;
      if (window.depth() > depth) visit(window, host, out, accept, seenMenus, clicked);
      while (window.depth() > depth) window.dispatch(cmd::Zurueck);
      EXPECT_EQ(window.depth(), depth) << "command " << n << " in menu " << menu;
      EXPECT_EQ(window.menuType(), menu) << "command " << n << " in menu " << menu;
      host.paintMain();
    }
  }
};

TEST_F(StartMenuWalk, EveryLeafWorksWithItsDialogsCancelled) { walk(false); }
TEST_F(StartMenuWalk, EveryLeafWorksWithItsDialogsAccepted) { walk(true); }

}  // namespace
}  // namespace zw
