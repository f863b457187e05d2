#pragma once
// The menu table: for every menu type the ordered list of (command number,
// caption) entries the menu bar and its pull-downs are built from.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/host.h"
#include "support/pstring.h"

namespace zw::shell {

inline constexpr int kMenuEntries = 35;

// Entry flags.
inline constexpr std::uint16_t kMenuSubmenu = 0x10, kMenuRadio = 0x20, kMenuChecked = 0x08,
                               kMenuAutoCheck = 0x40, kMenuDisabled = 0x80, kMenuSeparator = 0x800;

// One menu type, filled by `menuTable`.  Positions 1..count are used; index 0
// is unused so that positions read as in the table.
struct MenuList {
  std::uint8_t count = 0;
  std::array<std::uint16_t, kMenuEntries + 1> commands{};
  std::array<std::uint16_t, kMenuEntries + 1> second{};  // always zero
  std::array<std::uint16_t, kMenuEntries + 1> flags{};
  std::array<PStr<40>, kMenuEntries + 1> captions{};
  std::array<PStr<120>, kMenuEntries + 1> hints{};
};

// Fills one record: "Zurück" at position 1, a running count that starts at 2
// for menu bars (type > 99) and at 1 for pull-downs; the count becomes the
// record's count.  Captions are cut to 40 characters, hints to 120, positions
// above 35 are taken as 35.
class MenuFiller {
 public:
  explicit MenuFiller(std::uint16_t type);
  void resetCount(int n) { count_ = n; }
  // Sets position `pos` without changing the count.
  void set(int pos, std::uint16_t command, const PString& caption, const PString& hint = {},
           std::uint16_t flags = 0);
  // Counts one up and sets that position.
  void append(std::uint16_t command, const PString& caption, const PString& hint = {},
              std::uint16_t flags = 0);
  MenuList finish();

 private:
  MenuList list_;
  int count_;
};

// The record of a menu type: a pure function of the type (and of the build's
// switch for the character-set tools in the "Formeln" pull-down, off).
MenuList menuTable(std::uint16_t menuType);
// The menu types the table fills, ascending; every other type holds only the
// default entries.
std::vector<std::uint16_t> filledMenuTypes();

// A caption as the user reads it (UTF-8): without "&", the "»" of a
// pull-down and blanks at its end.
std::string plainCaption(std::string_view utf8);

// The menu bar of a menu type with its pull-downs, ready for the host.
std::vector<platform::MenuItem> buildMenuBar(std::uint16_t menuType);

}  // namespace zw::shell
