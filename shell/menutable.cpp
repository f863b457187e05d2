#include "shell/menutable.h"

#include <algorithm>

namespace zw::shell {

namespace {

// Fills one menu list record.  `next` is the running count: the position the
// next appended entry takes minus one.
class MenuFiller {
 public:
  explicit MenuFiller(std::uint16_t type) : next_(type > 99 ? 2 : 1) {
    set(1, 106, "Zurück");
  }

  void resetCount(int n) { next_ = n; }
  void set(int pos, std::uint16_t command, const char* caption, const char* hint = "") {
    pos = std::clamp(pos, 1, kMenuEntries);
    list_.commands[pos] = command;
    list_.captions[pos] = cut(PString(caption), 80, 40);
    list_.hints[pos] = PStr<120>(PString(hint));
  }
  void append(std::uint16_t command, const char* caption, const char* hint = "") {
    ++next_;
    set(next_, command, caption, hint);
  }
  void appendSubmenu(std::uint16_t type, const char* caption) {
    append(type, caption);
    list_.flags[std::clamp(next_, 1, kMenuEntries)] |= kMenuSubmenu;
  }
  // The first entry of a type without a reset goes at the running count.
  void first(std::uint16_t command, const char* caption) {
    set(next_, command, caption);
  }

  MenuList finish() {
    list_.count = static_cast<std::uint8_t>(std::clamp(next_, 0, kMenuEntries));
    return list_;
  }

 private:
  static PStr<40> cut(const PString& s, std::size_t first, std::size_t second) {
    PString t = s;
    t.truncate(first);
    t.truncate(second);
    return PStr<40>(t);
  }

  MenuList list_;
  int next_;
};

}  // namespace

MenuList menuTable(std::uint16_t type) {
  MenuFiller m(type);
  switch (type) {
    case 100:
      m.resetCount(0);
      m.append(1, "Programm beenden");
      m.append(489, "Algebra");
      m.append(490, "Analysis");
      m.append(484, "KV-Diagramme");
      m.append(340, "Statistik");
      m.appendSubmenu(88, "Formeln");
      m.appendSubmenu(93, "Einstellungen");
      m.append(359, "Darstellung");
      m.appendSubmenu(91, "Hilfe");
      break;
    case 88:
      m.resetCount(0);
      m.append(314, "Trigonometrie-Formeln");
      m.append(315, "Trigo.-Umwandlungs-Formeln");
      m.append(316, "Trigo.-Produkt-Formeln");
      m.append(317, "Trigo.-Summen-Formeln");
      m.append(319, "Integral-Formeln");
      m.append(305, "Integral-Subst.-Formeln");
      break;
    case 91:
      m.resetCount(0);
      m.append(505, "Textdatei zeigen");
      m.append(550, "Grafik zeigen");
      m.append(140, "Über Zahlwerk");
      break;
    case 93:
      m.resetCount(0);
      m.append(148, "Bildschirmfont");
      m.append(149, "Druckfont");
      m.append(472, "Dialogfont");
      m.append(473, "KleineFont");
      break;
    default:
      break;
  }
  return m.finish();
}

namespace {

std::string stripAmpersands(std::string s) {
  s.erase(std::remove(s.begin(), s.end(), '&'), s.end());
  return s;
}

std::vector<platform::MenuItem> buildItems(std::uint16_t type, int depth) {
  const MenuList list = menuTable(type);
  std::vector<platform::MenuItem> items;
  for (int pos = 1; pos <= std::min<int>(list.count, kMenuEntries); ++pos) {
    platform::MenuItem item;
    item.command = list.commands[pos];
    const std::uint16_t flags = list.flags[pos];
    item.enabled = (flags & kMenuDisabled) == 0;
    item.checked = (flags & kMenuChecked) != 0;
    item.submenu = (flags & kMenuSubmenu) != 0 && item.enabled;
    item.radio = item.submenu && (flags & kMenuRadio) != 0;
    item.caption = flags == kMenuSeparator ? "-" : list.captions[pos].utf8();
    if (flags & kMenuAutoCheck) item.caption += " A";
    if (item.submenu) {
      item.caption += "»";
      // A pull-down that leads back to itself would never end.
      if (depth < 8) item.children = buildItems(item.command, depth + 1);
      if (item.children.empty()) item.children.push_back({0, " "});
    }
    item.hint = list.hints[pos].empty() ? stripAmpersands(list.captions[pos].utf8())
                                        : list.hints[pos].utf8();
    items.push_back(std::move(item));
  }
  if (items.empty()) items.push_back({0, " "});
  return items;
}

}  // namespace

std::vector<platform::MenuItem> buildMenuBar(std::uint16_t menuType) {
  return buildItems(menuType, 0);
}

}  // namespace zw::shell
