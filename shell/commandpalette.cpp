#include "shell/commandpalette.h"

#include <cstdint>

#include "shell/commands.h"
#include "shell/taw.h"

namespace zw::shell {

std::vector<platform::ChooserRow> CommandSearchRows::rows(const std::string& typed) {
  std::vector<platform::ChooserRow> rows;
  for (const FoundCommand& f : searchCommands(typed, here_))
    rows.push_back({f.caption, f.pathText(), f.built ? "" : kNotBuiltNote, !f.built});
  return rows;
}

namespace {

// The menu bars the path goes through: where it starts, then each area it enters.
std::vector<std::int16_t> menuBarsOf(const FoundCommand& found) {
  std::vector<std::int16_t> bars{static_cast<std::int16_t>(found.root)};
  for (const AreaStep& s : found.steps) bars.push_back(static_cast<std::int16_t>(s.enters));
  return bars;
}

}  // namespace

bool runFoundCommand(TAW& window, const FoundCommand& found) {
  const std::vector<std::int16_t> wanted = menuBarsOf(found);
  const std::vector<std::int16_t> current = window.menuTypePath();
  // Where the window already stands in the path's first menu bar (the
  // innermost such place); a menu bar no menu reaches may be nowhere.
  std::size_t base = current.size();
  for (std::size_t i = current.size(); i-- > 0;)
    if (current[i] == wanted[0]) {
      base = i;
      break;
    }
  std::size_t kept = 0;  // menu bars of the path the window is in already
  if (base < current.size()) {
    kept = 1;
    while (kept < wanted.size() && base + kept < current.size() && current[base + kept] == wanted[kept]) ++kept;
    for (std::size_t leave = current.size() - (base + kept); leave > 0; --leave) {
      const int depth = window.depth();
      window.dispatch(cmd::Zurueck);
      if (window.depth() >= depth) return false;  // a question kept the area open
    }
  } else if (found.fromStartMenu) {
    return false;  // the start menu is always the outermost state: nothing to start from
  }
  // steps[i] enters wanted[i + 1]: the first one to run enters wanted[kept].
  for (std::size_t i = kept == 0 ? 0 : kept - 1; i < found.steps.size(); ++i) {
    const AreaStep& step = found.steps[i];
    window.dispatch(step.command);
    if (window.menuType() != static_cast<std::int16_t>(step.enters)) return false;
  }
  window.dispatch(found.command);
  return true;
}

void openCommandSearch(TAW& window) {
  const auto here = static_cast<std::uint16_t>(window.menuType());
  CommandSearchRows rows(here);
  const auto choice = window.host().chooseCommand(rows);
  if (!choice) return;
  const std::vector<FoundCommand> found = searchCommands(choice->typed, here);
  if (choice->row < found.size()) runFoundCommand(window, found[choice->row]);
}

}  // namespace zw::shell
