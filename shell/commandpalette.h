#pragma once
// "Befehl suchen" (Ctrl+K, F3): the command search shown by the host, and
// running a found leaf as the menu clicks along its path would.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/commandchooser.h"
#include "shell/commandsearch.h"

namespace zw::shell {

class TAW;

inline constexpr char kCommandSearchTitle[] = "Befehl suchen";
inline constexpr char kNotBuiltNote[] = "(noch nicht gebaut)";

// The rows of the search window for a typed text, in the search's order,
// the leaves of the menu bar `here` first.
class CommandSearchRows final : public platform::CommandChooser {
 public:
  explicit CommandSearchRows(std::optional<std::uint16_t> here = std::nullopt) : here_(here) {}
  std::string title() const override { return kCommandSearchTitle; }
  std::vector<platform::ChooserRow> rows(const std::string& typed) override;

 private:
  std::optional<std::uint16_t> here_;
};

// Runs the leaf in the area it belongs to: goes back ("Zurück") as far as the
// window's areas differ from the path's, enters the areas on the path through
// the dispatcher, then runs the command.  When an area is not entered (its
// dialog cancelled, an empty list) or not left, it stops there and returns
// false; the command itself runs only in its own menu.  A leaf no start-menu
// path reaches runs from where the window is.
bool runFoundCommand(TAW& window, const FoundCommand& found);

// Shows the search window and runs the chosen leaf.
void openCommandSearch(TAW& window);

}  // namespace zw::shell
