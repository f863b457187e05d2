#pragma once
// Walks the menus a user can reach from the start menu, following the menus
// the program actually opens: every leaf of each bar (its pull-downs
// included) is clicked, with every dialog cancelled and every question
// answered No, or with every dialog accepted as shown; the walk goes into
// each menu a click enters, then back with "Zurück".  What a test checks is
// up to the test: it sees each click before and after.
#include <cstdint>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/areas.h"
#include "platform/recording_host.h"
#include "shell/commands.h"
#include "shell/hostsink.h"
#include "shell/taw.h"
#include "support/messages.h"

namespace zw::testing {

struct MenuLeaf {
  std::uint16_t menuType = 0;  // the menu it stands in: the bar's, or its pull-down's
  std::uint16_t command = 0;
};

// The leaves of a menu bar as the host shows it.
inline void menuLeaves(const std::vector<platform::MenuItem>& items, std::uint16_t type,
                       std::vector<MenuLeaf>& out) {
  for (const auto& item : items) {
    if (item.submenu) menuLeaves(item.children, item.command, out);
    else if (item.command != 0) out.push_back({type, item.command});
  }
}

class MenuWalk {
 public:
  struct Click {
    std::uint16_t bar = 0;  // the menu bar's type when the leaf was clicked
    MenuLeaf leaf;
    int depth = 0;          // the window's depth before the click
  };

  // Whether to click a leaf ("Programm beenden" and "Zurück" never are).
  std::function<bool(const Click&)> shouldClick = [](const Click&) { return true; };
  // After a click, with the window as it left it and what it printed.
  std::function<void(const Click&, shell::TAW&, const std::string& printed)> clicked = [](auto&&...) {};
  // After the walk came back from a menu the click entered.
  std::function<void(const Click&, shell::TAW&)> returned = [](auto&&...) {};

  void walk(bool accept) {
    platform::RecordingHost host(out_);
    host.setCancelUnanswered(true);
    shell::HostMessageSink sink(host);
    setMessageSink(&sink);
    app::Session session;
    shell::TAW window(host, session.registry());
    window.start();
    host.paintMain();
    std::set<std::uint16_t> seenMenus;
    visit(window, host, accept, seenMenus);
    setMessageSink(nullptr);
  }

 private:
  void visit(shell::TAW& window, platform::RecordingHost& host, bool accept, std::set<std::uint16_t>& seenMenus) {
    const auto bar = static_cast<std::uint16_t>(window.menuType());
    if (!seenMenus.insert(bar).second) return;
    std::vector<MenuLeaf> leaves;
    menuLeaves(host.menuBar(), bar, leaves);
    const int depth = window.depth();
    for (const MenuLeaf& leaf : leaves) {
      const Click click{bar, leaf, depth};
      if (leaf.command == cmd::ProgrammBeenden || leaf.command == cmd::Zurueck || !shouldClick(click)) continue;
      out_.str("");
      if (accept)
        for (int k = 0; k < 4; ++k) host.queueDialog({});
      window.dispatch(leaf.command);
      host.paintMain();
      if (host.auxVisible()) host.paintAux();
      clicked(click, window, out_.str());
      // A list's "Laden" goes back to the page it was opened from: this
      // menu is left, as the user sees it.
      if (window.depth() < depth) return;
      if (window.depth() > depth) visit(window, host, accept, seenMenus);
      while (window.depth() > depth) window.dispatch(cmd::Zurueck);
      returned(click, window);
      host.paintMain();
    }
  }

  std::ostringstream out_;
};

}  // namespace zw::testing
