#include "shell/menutable.h"

#include <algorithm>
#include <string>

#include "support/trace.h"

namespace zw::shell {

// --- filling ----------------------------------------------------------------

MenuFiller::MenuFiller(std::uint16_t type) : count_(type > 99 ? 2 : 1) {
  set(1, 106, "Zurück");
}

void MenuFiller::set(int pos, std::uint16_t command, const PString& caption, const PString& hint,
                     std::uint16_t flags) {
  pos = std::clamp(pos, 1, kMenuEntries);
  PString c = caption;
  c.truncate(80);  // longer input is cut to 80 first, then to the field's 40
  list_.commands[pos] = command;
  list_.flags[pos] = flags;
  list_.captions[pos] = PStr<40>(c);
  list_.hints[pos] = PStr<120>(hint);
}

void MenuFiller::append(std::uint16_t command, const PString& caption, const PString& hint,
                        std::uint16_t flags) {
  ++count_;
  set(count_, command, caption, hint, flags);
}

MenuList MenuFiller::finish() {
  list_.count = static_cast<std::uint8_t>(std::clamp(count_, 0, kMenuEntries));
  return list_;
}

namespace {

// Character-set tools in the "Formeln" pull-down: built without them.
constexpr bool kCharacterSetTools = false;

struct Entry {
  std::uint16_t command;  // for a sub-menu: the menu type it opens
  const char* caption;
  bool submenu = false;
};
Entry sub(std::uint16_t type, const char* caption) { return {type, caption, true}; }

// What follows a type's own entries.
enum class Tail { None, Analysis, CharacterSetTools };

struct MenuFill {
  std::uint16_t type;
  std::vector<Entry> entries;
  Tail tail = Tail::None;
};

// Appended by the function, derivative and vector-function menus.
const std::vector<Entry>& analysisTail() {
  static const std::vector<Entry> tail = {{366, "Berechnung zeigen"}, {413, "Struktur zeigen"},
                                          {360, "Protoexport"},       sub(96, "Wertetabelle"),
                                          sub(95, "Grafik"),          sub(91, "Hilfe")};
  return tail;
}

const std::vector<Entry>& characterSetTools() {
  static const std::vector<Entry> tools = {{143, "Z-Satz2"}, {144, "Codepages"}};
  return tools;
}

// The entries of every filled menu type after "Zurück" (menu bars) or from
// position 1 (pull-downs and the start bar).  Types missing here keep the
// default: "Zurück" alone below 100, "Zurück" and one empty entry from 100 on
// (84, 85, 90 and 133 are such types).
const std::vector<MenuFill>& menuFills() {
  static const std::vector<MenuFill> table = {
    {100, {{1, "Programm beenden"}, {489, "Algebra"}, {490, "Analysis"}, {484, "KV-Diagramme"},
           {340, "Statistik"}, sub(88, "Formeln"), sub(93, "Einstellungen"), {359, "Darstellung"},
           sub(91, "Hilfe")}},
    {79, {{330, "Matrix-Gl. Laden"}, {331, "Matrix-Gl. Speichern"}, {332, "Matrix-Gl. Neu"},
          {323, "Matrix Ändern"}, {326, "R-Seite ändern"}, {462, "Matrix Exportieren"},
          {463, "Matrix Importieren"}}},
    {82, {{457, "Bild zeigen"}, {458, "Baum zeigen"}, {205, "Bild+"}, {206, "Bild-"},
          {196, "Bild editieren"}}},
    {83, {{149, "Druckfont"}, {346, "Drucken"}}},
    {87, {{432, "primfaktliste"}, {433, "primfaktoren"}, {432, "primfaktliste"},
          {433, "primfaktoren"}}},
    {88, {{314, "Trigonometrie-Formeln"}, {315, "Trigo.-Umwandlungs-Formeln"},
          {316, "Trigo.-Produkt-Formeln"}, {317, "Trigo.-Summen-Formeln"},
          {319, "Integral-Formeln"}, {305, "Integral-Subst.-Formeln"}}, Tail::CharacterSetTools},
    {89, {{371, "Skript Laden"}, {370, "Skript Speichern"}, {419, "Skript Speichern als"},
          {372, "Skript Neu"}, {435, "Skript Löschen"}}},
    {91, {{505, "Textdatei zeigen"}, {550, "Grafik zeigen"}, {140, "Über Zahlwerk"}}},
    {93, {{148, "Bildschirmfont"}, {149, "Druckfont"}, {472, "Dialogfont"}, {473, "KleineFont"}}},
    {94, {{385, "Wert in Zwischenablage exportieren"},
          {386, "Wert aus Zwischenablage importieren"}, {194, "Skript exportieren(Text)"},
          {381, "Skript exportieren(Dat)"}, {382, "Skript importieren(Dat)"}, {443, "Drucken"}}},
    {95, {{307, "Grafik"}, {424, "Potenzreihe-Grafik"}, {308, "3D-Grafik"},
          {177, "Grafik speichern"}, {178, "Grafik-Größe setzen"},
          {415, "Grafik-Größe eingeben"}}},
    {96, {{292, "Wertetabelle exportieren"}, {428, "Wertetabelle zeigen"},
          {293, "Wertetabelle erst und zeigen"}}},
    {97, {{479, "CQuotient"}, {162, "CParallel2"}, {480, "CParallel3"}, {358, "CReihe"},
          {160, "R-Sp-TeilerR"}, {161, "R-Sp-TeilerU"}, {163, "Sterndreieck"},
          {164, "Dreieckstern"}, {481, "Kap-Impedanz"}, {482, "Ind-Impedanz"},
          {166, "TK-Resitor"}, {168, "db2dez"}, {169, "dez2db"}, {354, "jwRC"}, {355, "jwRL"}}},
    {98, {{180, "TabNeu"}, {174, "Kopfinput"}, {380, "DelSpalte"}, {187, "CopySpalte"},
          {173, "ZeileKopie"}, {378, "Selinput"}, {186, "Tab Speichern als"},
          {461, "Skript zeigen"}, {417, "Schwingauswert"}, {402, "Regression"},
          {399, "makewahrsch"}, {430, "Spaltensumme"}, {431, "Spaltensteigung"}}},
    {101, {}},
    {102, {{133, "Wählen"}, {157, "Datei"}, {410, "Speichern"}, {111, "Neu"}, {112, "Ändern"},
          {110, "Berechnung"}, {452, "Struktur"}, {453, "Tokenliste"}, {127, "Proto zeigen"},
          {141, "Bezeichnungen"}, {177, "Screenshot"}, sub(91, "Hilfe")}},
    {103, {{134, "Wählen"}, {146, "Datei"}, {120, "Neu"}, {121, "Ändern"}, {122, "Berechnen"},
          {129, "Löschen"}, {127, "Proto zeigen"}, {141, "Bezeichnungen"}, sub(91, "Hilfe")}},
    {104, {{467, "Details"}}},
    {109, {{401, "Laden"}, {147, "Löschen"}}},
    {110, {sub(79, "Matrix"), {324, "Invertieren"}, {541, "Mat-Multiplikation"},
          {544, "Mat-Addition"}, {325, "Lösung"}, {447, "Eigenwerte"}, {369, "Stellenzahl"},
          {339, "Drucken"}, {177, "Screenshot"}, {491, "Exportieren"}}},
    {111, {{422, "Laden"}, {407, "Speichern"}, {327, "Ändern"}, {408, "Ändern0"}, {333, "Neu"},
          {328, "RS-Eingabe"}, {322, "Invertieren"}, {329, "Berechnen"}, {446, "Eigenwerte"},
          {359, "Darstellung"}, {339, "Drucken"}, {177, "Screenshot"}, {491, "Exportieren"}}},
    {113, {{404, "Laden"}, {396, "Speichern"}, {465, "Neu"}, {464, "Ändern"},
          {535, "Funktionswert"}, {466, "Grafik"}, {369, "Stellenzahl"}, {339, "Drucken"},
          {177, "Screenshot"}, {491, "Exportieren"}}},
    {115, {{105, "Laden"}, {104, "Löschen"}}},
    {116, {{204, "Neu"}, {192, "Laden"}, {171, "Ex-Laden"}, {170, "Speichern"},
          {345, "Netz-Eingabe1"}, {442, "Netz-Baum"}, {200, "Zweig-Eingabe"},
          {347, "Berechnungsart"}, {403, "Berechnen"}, {426, "Netz-Grafik"},
          {427, "Netz-Frequenz"}, sub(83, "Einstellungen"), sub(82, "Bild"), {456, "Information"}}},
    {117, {{184, "Tab Laden"}, {181, "Tab Speichern"}, sub(98, "Tab-Options"),
          {172, "ZeileInput"}, {185, "AllZeileInput"}, {416, "Berechnen"}, {175, "Export"},
          {379, "Import"}, {188, "GrafParam"}, {176, "Grafik"}, {178, "ZWindow-Size"},
          {177, "Grafik speichern"}, {177, "Screenshot"}}},
    {118, {{189, "Laden"}, {190, "Speichern"}}},
    {119, {{195, "Laden"}}},
    {120, {{113, "Vereinfachen"}, {452, "Struktur"}, {291, "Nullstellen"}, {302, "Min-Max"},
          {301, "Potenzreihe"}, {303, "Ableiten"}, {299, "Gradient"}, {290, "Integrieren"},
          {289, "Num-Integrieren"}, {304, "Wert berechnen"}, {288, "Best.-Integral"},
          {177, "Screenshot"}, {128, "test"}}, Tail::Analysis},
    {122, {{360, "Prot-Exportieren"}, {364, "Probe"}, {366, "Berechnung zeigen"},
          {413, "Struktur zeigen"}, {141, "Bezeichnungen"}, sub(91, "Hilfe")}},
    {123, {{311, "Neu"}, {312, "Ändern"}, {313, "Berechnen"}}},
    {124, {{361, "Laden"}, {362, "Neu"}, {363, "Ändern"}, {318, "Berechnen"},
          {440, "It-Berechnen"}, {360, "Prot-Exportieren"}}},
    {127, {{135, "Binomialkoeff."}, {136, "Bernoulli"}, {137, "Bernoulli Akkumuliert"},
          {341, "Varianz etc."}, {348, "Gauss"}, {349, "ChiQuad"}, {369, "Stellenzahl"},
          {491, "Exportieren"}}},
    {128, {{138, "Parameter"}, {177, "Screenshot"}}},
    {129, {{291, "Nullstellen"}, {302, "Min-Max"}, {301, "Potenzreihe"}, {300, "Tangente"},
          {304, "Wert berechnen"}, {452, "Struktur"}}, Tail::Analysis},
    {130, {{119, "Wählen"}, {156, "Datei"}, {111, "Neu"}, {112, "Ändern"}, {110, "Berechnung"},
          {141, "Bezeichnungen"}, {177, "Screenshot"}, sub(91, "Hilfe")}},
    {131, {{113, "Vereinfachen"}, {304, "Wert berechnen"}}, Tail::Analysis},
    {132, {{367, "Codepage"}, {546, "Page+"}, {547, "Page-"}}},
    {134, {sub(89, "Skript"), {374, "Wert neu"}, sub(85, "Wert ändern"), {375, "Berechn. neu"},
          sub(84, "Berechnung ändern"), {461, "Skript in Zusatzf. zeigen"},
          sub(94, "Ex-/Import"), sub(90, "Sonstiges"), {177, "Screenshot"}}},
    {135, {{197, "Neu"}, {198, "Ändern"}, {199, "Löschen"}, {205, "Bild+"}, {206, "Bild-"}}},
    {136, {{179, "Tabelle Laden"}, {434, "Tabelle Löschen"}}},
    {138, {{177, "Grafik speichern"}, {178, "ZWindow-Size"}}},
    {139, {{177, "Grafik speichern"}, {388, "Param"}, {178, "ZWindow-Size"}}},
    {140, {{492, "Laden"}, {477, "Speichern"}, {151, "Ändern"}, {478, "Neu"},
          {535, "Funktionswert"}, {516, "Grafik"}, {359, "Darstellung"}, {339, "Drucken"},
          {177, "Screenshot"}, {491, "Exportieren"}}},
    {141, {{395, "Laden"}, {394, "Speichern"}, {460, "Neu"}, {152, "Ändern"},
          {155, "Partialbruchz."}, {535, "Funktionswert"}, {471, "Grafik"}, {369, "Stellenzahl"},
          {339, "Drucken"}, {177, "Screenshot"}, {491, "Exportieren"}}},
    {142, {{411, "Laden"}}},
    {143, {{406, "Laden"}, {339, "Drucken"}}},
    {144, {{421, "Laden"}}},
    {145, {{306, "Details"}, {420, "Auswahl"}, {177, "Screenshot"}}},
    {146, {{178, "ZWindow-Size"}, {177, "Grafik speichern"}}},
    {147, {{208, "Ändern"}, {209, "Laden"}, {177, "Screenshot"}}},
    {148, {{397, "Laden"}}},
    {149, {{483, "Daten Laden"}, {468, "DatenEingabe"}, {469, "WertEingabe"}, {470, "Grafik"},
          {369, "Stellenzahl"}, {491, "Exportieren"}, {177, "Screenshot"}}},
    {150, {{485, "Daten Laden"}, {486, "Daten speichern"}, {487, "Daten ändern"},
          {528, "Daten neu"}, {491, "Exportieren"}, {177, "Screenshot"}}},
    {151, {{488, "Funktion laden"}}},
    {152, {{96, "Reelle Matrizen"}, {97, "komplexe Matrizen"}}},
    {153, {{99, "Polynome"}, {475, "komplexe Polynome"}, {405, "Funktionen"},
          {529, "komplexe Funktionen"}, {454, "Formfunktion"}, {508, "Fourier"}}},
    {154, {{476, "Laden"}}},
    {155, {{540, "Daten laden"}, {498, "Daten speichern"}, {496, "Daten ändern"},
          {497, "Daten neu"}, {500, "Daten importieren"}, {177, "Screenshot"},
          {369, "Stellenzahl"}}},
    {156, {{502, "Speichern"}, {503, "Laden"}, {504, "Ändern"}, {369, "Stellenzahl"},
          {491, "Exportieren"}, {177, "Screenshot"}}},
    {157, {{534, "Laden"}, {530, "Speichern"}, {153, "Summform-Ändern"},
          {538, "Faktform-Ändern"}, {531, "Summform-Neu"}, {539, "Faktform-Neu"},
          {535, "Funktionswert"}, {533, "Grafik"}, {359, "Darstellung"}, {339, "Drucken"},
          {177, "Screenshot"}, {491, "Exportieren"}}},
    {158, {{425, "Sägezahn-Fourier-Grafik"}, {512, "Tiefpass-Grafik"}, {513, "Hochpass-Grafik"},
          {369, "Stellenzahl"}}},
    {159, {{509, "Fourier-Sumzahl"}, {510, "Fourier-Sum+"}, {511, "Fourier-Sum-"},
          {369, "Stellenzahl"}, {177, "Screenshot"}}},
    {161, {{507, "Funktion laden"}}},
    {162, {{542, "2. Matrix Laden"}}},
    {163, {{543, "Laden"}}},
    {164, {{545, "2. Matrix Laden"}}},
    {165, {{548, "Eingabe"}, {549, "Grafik"}, {339, "Drucken"}, {177, "Screenshot"}}},
  };
  return table;
}

const MenuFill* findFill(std::uint16_t type) {
  for (const auto& f : menuFills())
    if (f.type == type) return &f;
  return nullptr;
}

}  // namespace

MenuList menuTable(std::uint16_t type) {
  MenuFiller m(type);
  if (const MenuFill* fill = findFill(type)) {
    // The start bar and the pull-downs overwrite "Zurück"; the other bars keep it.
    m.resetCount(type <= 100 ? 0 : 1);
    auto appendAll = [&m](const std::vector<Entry>& entries) {
      for (const Entry& e : entries)
        m.append(e.command, e.caption, {}, e.submenu ? kMenuSubmenu : 0);
    };
    appendAll(fill->entries);
    if (fill->tail == Tail::Analysis) appendAll(analysisTail());
    if (fill->tail == Tail::CharacterSetTools && kCharacterSetTools) appendAll(characterSetTools());
  }
  return m.finish();
}

// --- building the menu bar ----------------------------------------------------------

namespace {

int pulldowns = 0;

std::string stripAmpersands(std::string s) {
  s.erase(std::remove(s.begin(), s.end(), '&'), s.end());
  return s;
}

platform::MenuItem blankItem() {
  platform::MenuItem item;
  item.caption = item.hint = " ";
  return item;
}

// One menu list record as items; sub-menu entries become pull-downs.
std::vector<platform::MenuItem> buildItems(std::uint16_t type, int depth);

// The pull-down of sub-menu type `type` with caption `caption`; false when it
// ended up without items.
bool buildPulldown(std::uint16_t type, platform::MenuItem& item, int depth) {
  trace("buildpulldown " + PString(item.caption));
  // A pull-down that led back to itself would never end.
  if (depth < 8) item.children = buildItems(type, depth + 1);
  if (item.children.empty()) {
    trace("ozahl=0");
    return false;
  }
  ++pulldowns;  // the pull-down's component name is "Pulldown" + this number
  return true;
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
    item.hint = list.hints[pos].empty() ? stripAmpersands(list.captions[pos].utf8())
                                        : list.hints[pos].utf8();
    if (item.submenu) {
      item.caption += "»";
      if (!buildPulldown(item.command, item, depth)) continue;
    }
    items.push_back(std::move(item));
  }
  if (items.empty()) items.push_back(blankItem());
  return items;
}

}  // namespace

std::vector<platform::MenuItem> buildMenuBar(std::uint16_t menuType) {
  return buildItems(menuType, 0);
}

int pulldownCount() { return pulldowns; }

}  // namespace zw::shell
