#pragma once
// The command search: every leaf of every menu type whose caption (or hint)
// holds a typed text, with the way to it through the menus.  Pure: it reads
// the menu table, the links below and the list of commands not built yet,
// and knows no window.
//
// A leaf's path is the captions clicked from the start menu, ending with its
// own ("Analysis › Polynome › Neu").  The menu table only says which entry
// opens a pull-down; which leaf enters an area with a menu of its own is the
// commands' business, written down once in `menuLinks()`.  A leaf that no
// path from the start menu reaches is shown under the menu type its walk
// starts from ("Menü 116 › Bild › Neu").
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zw::shell {

// A leaf that enters an area: clicked in the menu (or pull-down) `menuType`,
// command `command` leads to the menu bar `enters`.
struct MenuLink {
  std::uint16_t menuType;
  std::uint16_t command;
  std::uint16_t enters;
};

// Every such leaf whose area menu has commands of its own.  Leaves entering
// a menu with nothing but "Zurück" (type 101) lead nowhere a search could
// point to and are left out.
const std::vector<MenuLink>& menuLinks();
std::optional<std::uint16_t> menuEnteredBy(std::uint16_t menuType, std::uint16_t command);

// One area entered on the way: the leaf's command and the menu bar it opens.
struct AreaStep {
  std::uint16_t command;
  std::uint16_t enters;
};

struct FoundCommand {
  std::uint16_t command = 0;
  std::uint16_t menuType = 0;  // the menu or pull-down the leaf stands in
  std::string caption;         // UTF-8, without "&"
  // Where the walk starts: the start menu, or a menu type no start-menu path reaches.
  std::uint16_t root = 0;
  bool fromStartMenu = false;
  std::vector<std::string> path;  // the captions clicked, the leaf's last (UTF-8)
  std::vector<AreaStep> steps;    // the leaves on the path that enter areas, in order
  bool built = true;

  // The menu bar the leaf is clicked on (itself, or through a pull-down of it).
  std::uint16_t menuBar() const { return steps.empty() ? root : steps.back().enters; }

  // The captions joined by " › ", after "Menü T" when the start menu does not reach the leaf.
  std::string pathText() const;
};

// The leaves matching `typed` (UTF-8): compared without case, with ä, ö, ü
// and ß also matching ae, oe, ue and ss, without "&" and a trailing "»".
// Start-menu paths come first; within each, captions that start with the
// text before captions that contain it before leaves found by their hint
// alone, then by path.  Given the menu bar the window shows (`here`), the
// leaves on it and its pull-downs come before all others: "Neu" in an area
// is first that area's "Neu".  Each (command, path) once.  An empty text
// finds every leaf.  "Zurück" and empty entries are no commands to look for.
std::vector<FoundCommand> searchCommands(std::string_view typed, std::optional<std::uint16_t> here = std::nullopt);

// The form texts are compared in (Windows-1252 in, lower-case ASCII-folded out).
std::string searchKey(std::string_view cp1252);

}  // namespace zw::shell
