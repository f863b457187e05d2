// The menu table and the menu bar built from it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/menutable.h"

namespace zw::shell {
namespace {

// "command caption" per position, "; " between positions, " »" after a
// sub-menu entry, the command alone for an entry without caption.
std::string describe(const MenuList& list) {
  // Positions run from 1 to count, so slot 0 never appears. An entry with command 0 and no caption
  // prints as a bare 0, as in menu 133.
  std::string s;
  for (int p = 1; p <= list.count; ++p) {
    if (p > 1) s += "; ";
    s += std::to_string(list.commands[p]);
    if (!list.captions[p].empty()) s += " " + list.captions[p].utf8();
    // The arrow follows the caption, so a sub-menu entry reads like "88 Formeln »".
    if (list.flags[p] & kMenuSubmenu) s += " »";
  }
  return s;
}

// One menu type paired with the text describe() must produce for it.
struct Expected {
  int type;
  const char* entries;
};

// Every menu type the program fills, position by position.
const Expected kMenus[] = {
    {79, "330 Matrix-Gl. Laden; 331 Matrix-Gl. Speichern; 332 Matrix-Gl. Neu; 323 Matrix Ändern; "
         "326 R-Seite ändern; 462 Matrix Exportieren; 463 Matrix Importieren"},
    {82, "457 Bild zeigen; 458 Baum zeigen; 205 Bild+; 206 Bild-; 196 Bild editieren"},
    {83, "149 Druckfont; 346 Drucken"},
    {84, "106 Zurück"},
    {85, "106 Zurück"},
    {87, "432 primfaktliste; 433 primfaktoren; 432 primfaktliste; 433 primfaktoren"},
    {88, "314 Trigonometrie-Formeln; 315 Trigo.-Umwandlungs-Formeln; 316 Trigo.-Produkt-Formeln; "
         "317 Trigo.-Summen-Formeln; 319 Integral-Formeln; 305 Integral-Subst.-Formeln"},
    {89, "371 Skript Laden; 370 Skript Speichern; 419 Skript Speichern als; 372 Skript Neu; "
         "435 Skript Löschen"},
    {90, "106 Zurück"},
    {91, "505 Textdatei zeigen; 550 Grafik zeigen; 140 Über Zahlwerk"},
    {93, "148 Bildschirmfont; 149 Druckfont; 472 Dialogfont; 473 KleineFont"},
    {94, "385 Wert in Zwischenablage exportieren; 386 Wert aus Zwischenablage importieren; "
         "194 Skript exportieren(Text); 381 Skript exportieren(Dat); "
         "382 Skript importieren(Dat); 443 Drucken"},
    {95, "307 Grafik; 424 Potenzreihe-Grafik; 308 3D-Grafik; 177 Grafik speichern; "
         "178 Grafik-Größe setzen; 415 Grafik-Größe eingeben"},
    {96, "292 Wertetabelle exportieren; 428 Wertetabelle zeigen; 293 Wertetabelle erst und zeigen"},
    {97, "479 CQuotient; 162 CParallel2; 480 CParallel3; 358 CReihe; 160 R-Sp-TeilerR; "
         "161 R-Sp-TeilerU; 163 Sterndreieck; 164 Dreieckstern; 481 Kap-Impedanz; "
         "482 Ind-Impedanz; 166 TK-Resitor; 168 db2dez; 169 dez2db; 354 jwRC; 355 jwRL"},
    {98, "180 TabNeu; 174 Kopfinput; 380 DelSpalte; 187 CopySpalte; 173 ZeileKopie; "
         "378 Selinput; 186 Tab Speichern als; 461 Skript zeigen; 417 Schwingauswert; "
         "402 Regression; 399 makewahrsch; 430 Spaltensumme; 431 Spaltensteigung"},
    {100, "1 Programm beenden; 489 Algebra; 490 Analysis; 484 KV-Diagramme; 340 Statistik; "
          "88 Formeln »; 93 Einstellungen »; 359 Darstellung; 91 Hilfe »"},
    {101, "106 Zurück"},
    {102, "106 Zurück; 133 Wählen; 157 Datei; 410 Speichern; 111 Neu; 112 Ändern; "
          "110 Berechnung; 452 Struktur; 453 Tokenliste; 127 Proto zeigen; 141 Bezeichnungen; "
          "177 Screenshot; 91 Hilfe »"},
    {103, "106 Zurück; 134 Wählen; 146 Datei; 120 Neu; 121 Ändern; 122 Berechnen; 129 Löschen; "
          "127 Proto zeigen; 141 Bezeichnungen; 91 Hilfe »"},
    {104, "106 Zurück; 467 Details"},
    {109, "106 Zurück; 401 Laden; 147 Löschen"},
    {110, "106 Zurück; 79 Matrix »; 324 Invertieren; 541 Mat-Multiplikation; 544 Mat-Addition; "
          "325 Lösung; 447 Eigenwerte; 369 Stellenzahl; 339 Drucken; 177 Screenshot; "
          "491 Exportieren"},
    {111, "106 Zurück; 422 Laden; 407 Speichern; 327 Ändern; 408 Ändern0; 333 Neu; "
          "328 RS-Eingabe; 322 Invertieren; 329 Berechnen; 446 Eigenwerte; 359 Darstellung; "
          "339 Drucken; 177 Screenshot; 491 Exportieren"},
    {113, "106 Zurück; 404 Laden; 396 Speichern; 465 Neu; 464 Ändern; 535 Funktionswert; "
          "466 Grafik; 369 Stellenzahl; 339 Drucken; 177 Screenshot; 491 Exportieren"},
    {115, "106 Zurück; 105 Laden; 104 Löschen"},
    {116, "106 Zurück; 204 Neu; 192 Laden; 171 Ex-Laden; 170 Speichern; 345 Netz-Eingabe1; "
          "442 Netz-Baum; 200 Zweig-Eingabe; 347 Berechnungsart; 403 Berechnen; 426 Netz-Grafik; "
          "427 Netz-Frequenz; 83 Einstellungen »; 82 Bild »; 456 Information"},
    {117, "106 Zurück; 184 Tab Laden; 181 Tab Speichern; 98 Tab-Options »; 172 ZeileInput; "
          "185 AllZeileInput; 416 Berechnen; 175 Export; 379 Import; 188 GrafParam; 176 Grafik; "
          "178 ZWindow-Size; 177 Grafik speichern; 177 Screenshot"},
    {118, "106 Zurück; 189 Laden; 190 Speichern"},
    {119, "106 Zurück; 195 Laden"},
    {120, "106 Zurück; 113 Vereinfachen; 452 Struktur; 291 Nullstellen; 302 Min-Max; "
          "301 Potenzreihe; 303 Ableiten; 299 Gradient; 290 Integrieren; 289 Num-Integrieren; "
          "304 Wert berechnen; 288 Best.-Integral; 177 Screenshot; 128 test; "
          "366 Berechnung zeigen; 413 Struktur zeigen; 360 Protoexport; 96 Wertetabelle »; "
          "95 Grafik »; 91 Hilfe »"},
    {122, "106 Zurück; 360 Prot-Exportieren; 364 Probe; 366 Berechnung zeigen; "
          "413 Struktur zeigen; 141 Bezeichnungen; 91 Hilfe »"},
    {123, "106 Zurück; 311 Neu; 312 Ändern; 313 Berechnen"},
    {124, "106 Zurück; 361 Laden; 362 Neu; 363 Ändern; 318 Berechnen; 440 It-Berechnen; "
          "360 Prot-Exportieren"},
    {127, "106 Zurück; 135 Binomialkoeff.; 136 Bernoulli; 137 Bernoulli Akkumuliert; "
          "341 Varianz etc.; 348 Gauss; 349 ChiQuad; 369 Stellenzahl; 491 Exportieren"},
    {128, "106 Zurück; 138 Parameter; 177 Screenshot"},
    {129, "106 Zurück; 291 Nullstellen; 302 Min-Max; 301 Potenzreihe; 300 Tangente; "
          "304 Wert berechnen; 452 Struktur; 366 Berechnung zeigen; 413 Struktur zeigen; "
          "360 Protoexport; 96 Wertetabelle »; 95 Grafik »; 91 Hilfe »"},
    {130, "106 Zurück; 119 Wählen; 156 Datei; 111 Neu; 112 Ändern; 110 Berechnung; "
          "141 Bezeichnungen; 177 Screenshot; 91 Hilfe »"},
    {131, "106 Zurück; 113 Vereinfachen; 304 Wert berechnen; 366 Berechnung zeigen; "
          "413 Struktur zeigen; 360 Protoexport; 96 Wertetabelle »; 95 Grafik »; 91 Hilfe »"},
    {132, "106 Zurück; 367 Codepage; 546 Page+; 547 Page-"},
    {133, "106 Zurück; 0"},
    {134, "106 Zurück; 89 Skript »; 374 Wert neu; 85 Wert ändern »; 375 Berechn. neu; "
          "84 Berechnung ändern »; 461 Skript in Zusatzf. zeigen; 94 Ex-/Import »; "
          "90 Sonstiges »; 177 Screenshot"},
    {135, "106 Zurück; 197 Neu; 198 Ändern; 199 Löschen; 205 Bild+; 206 Bild-"},
    {136, "106 Zurück; 179 Tabelle Laden; 434 Tabelle Löschen"},
    {138, "106 Zurück; 177 Grafik speichern; 178 ZWindow-Size"},
    {139, "106 Zurück; 177 Grafik speichern; 388 Param; 178 ZWindow-Size"},
    {140, "106 Zurück; 492 Laden; 477 Speichern; 151 Ändern; 478 Neu; 535 Funktionswert; "
          "516 Grafik; 359 Darstellung; 339 Drucken; 177 Screenshot; 491 Exportieren"},
    {141, "106 Zurück; 395 Laden; 394 Speichern; 460 Neu; 152 Ändern; 155 Partialbruchz.; "
          "535 Funktionswert; 471 Grafik; 369 Stellenzahl; 339 Drucken; 177 Screenshot; "
          "491 Exportieren"},
    {142, "106 Zurück; 411 Laden"},
    {143, "106 Zurück; 406 Laden; 339 Drucken"},
    {144, "106 Zurück; 421 Laden"},
    {145, "106 Zurück; 306 Details; 420 Auswahl; 177 Screenshot"},
    {146, "106 Zurück; 178 ZWindow-Size; 177 Grafik speichern"},
    {147, "106 Zurück; 208 Ändern; 209 Laden; 177 Screenshot"},
    {148, "106 Zurück; 397 Laden"},
    {149, "106 Zurück; 483 Daten Laden; 468 DatenEingabe; 469 WertEingabe; 470 Grafik; "
          "369 Stellenzahl; 491 Exportieren; 177 Screenshot"},
    {150, "106 Zurück; 485 Daten Laden; 486 Daten speichern; 487 Daten ändern; 528 Daten neu; "
          "491 Exportieren; 177 Screenshot"},
    {151, "106 Zurück; 488 Funktion laden"},
    {152, "106 Zurück; 96 Reelle Matrizen; 97 komplexe Matrizen"},
    {153, "106 Zurück; 99 Polynome; 475 komplexe Polynome; 405 Funktionen; "
          "529 komplexe Funktionen; 454 Formfunktion; 508 Fourier"},
    {154, "106 Zurück; 476 Laden"},
    {155, "106 Zurück; 540 Daten laden; 498 Daten speichern; 496 Daten ändern; 497 Daten neu; "
          "500 Daten importieren; 177 Screenshot; 369 Stellenzahl"},
    {156, "106 Zurück; 502 Speichern; 503 Laden; 504 Ändern; 369 Stellenzahl; 491 Exportieren; "
          "177 Screenshot"},
    {157, "106 Zurück; 534 Laden; 530 Speichern; 153 Summform-Ändern; 538 Faktform-Ändern; "
          "531 Summform-Neu; 539 Faktform-Neu; 535 Funktionswert; 533 Grafik; 359 Darstellung; "
          "339 Drucken; 177 Screenshot; 491 Exportieren"},
    {158, "106 Zurück; 425 Sägezahn-Fourier-Grafik; 512 Tiefpass-Grafik; 513 Hochpass-Grafik; "
          "369 Stellenzahl"},
    {159, "106 Zurück; 509 Fourier-Sumzahl; 510 Fourier-Sum+; 511 Fourier-Sum-; 369 Stellenzahl; "
          "177 Screenshot"},
    {161, "106 Zurück; 507 Funktion laden"},
    {162, "106 Zurück; 542 2. Matrix Laden"},
    {163, "106 Zurück; 543 Laden"},
    {164, "106 Zurück; 545 2. Matrix Laden"},
    {165, "106 Zurück; 548 Eingabe; 549 Grafik; 339 Drucken; 177 Screenshot"},
};

// Each filled type must match entry for entry. This includes repeats, such as the doubled pair in
// type 87, and the empty entry of type 133.
TEST(MenuTable, EveryFilledTypeHasItsEntriesInOrder) {
  for (const auto& e : kMenus)
    EXPECT_EQ(describe(menuTable(static_cast<std::uint16_t>(e.type))), e.entries)
        << "menu type " << e.type;
}

TEST(MenuTable, UnfilledTypesKeepTheDefault) {
  // Pull-downs: "Zurück" alone; menu bars: "Zurück" and one empty entry.
  for (int t : {0, 1, 50, 78, 80, 81, 86, 92, 99})
    EXPECT_EQ(describe(menuTable(static_cast<std::uint16_t>(t))), "106 Zurück") << t;
  // Tested types from 105 upward count as menu bars, even far outside the table up to 65535, and
  // keep the empty second position. The tested types below 100 hold Zurück alone.
  for (int t : {105, 106, 107, 108, 112, 114, 121, 125, 126, 137, 160, 166, 550, 65535})
    EXPECT_EQ(describe(menuTable(static_cast<std::uint16_t>(t))), "106 Zurück; 0") << t;
}

TEST(MenuTable, OnlyTheStartBarAndThePullDownsLackZurueck) {
  // The start bar, type 100, begins with Programm beenden (command 1) instead of Zurück.
  EXPECT_EQ(menuTable(100).commands[1], 1);
  // Every type from 101 to 170, filled or not, starts with Zurück (106) at position 1.
  for (int t = 101; t <= 170; ++t) {
    const MenuList list = menuTable(static_cast<std::uint16_t>(t));
    EXPECT_EQ(list.commands[1], 106) << t;
    EXPECT_EQ(list.captions[1], "Zurück") << t;
  }
  // Filled pull-downs begin with their own first command. Unfilled pull-downs such as 84 do get
  // Zurück from the default.
  for (int t : {79, 82, 83, 87, 88, 89, 91, 93, 94, 95, 96, 97, 98})
    EXPECT_NE(menuTable(static_cast<std::uint16_t>(t)).commands[1], 106) << t;
}

TEST(MenuTable, RecordFieldsBeyondEntriesStayClear) {
  for (const auto& e : kMenus) {
    const MenuList list = menuTable(static_cast<std::uint16_t>(e.type));
    // The arrays have kMenuEntries + 1 slots. Slot 0 is never an entry and must stay clear as
    // well.
    for (int p = 0; p <= kMenuEntries; ++p) {
      // The table never sets second for any slot.
      EXPECT_EQ(list.second[p], 0) << e.type;
      EXPECT_TRUE(list.hints[p].empty()) << e.type;  // the table gives no hints
      // kMenuSubmenu is the only flag the table sets.
      EXPECT_TRUE(list.flags[p] == 0 || list.flags[p] == kMenuSubmenu) << e.type;
      // Slots past count hold no command or caption, so nothing is left over from a longer menu.
      if (p > list.count || p == 0) {
        EXPECT_EQ(list.commands[p], 0) << e.type << " pos " << p;
        EXPECT_TRUE(list.captions[p].empty()) << e.type << " pos " << p;
      }
    }
  }
}

TEST(MenuFiller, RunningCountStartsByKindOfMenu) {
  struct Case {
    std::uint16_t type;
    int reset;  // -1: none
    const char* entries;
  };
  // Without a reset, pull-downs 99 and 50 keep Zurück, and bar 100 also reserves position 2, so
  // its first append goes to position 3. A reset of 0 drops Zurück.
  const Case cases[] = {
      {99, -1, "106 Zurück; 5 a"},
      // A menu bar without a reset leaves position 2 for an entry set there.
      {100, -1, "106 Zurück; 0; 5 a"},
      {120, 0, "5 a"},
      {120, 1, "106 Zurück; 5 a"},
      {50, 0, "5 a"},
  };
  for (const auto& c : cases) {
    MenuFiller m(c.type);
    // resetCount(n) sets the count, so the next append lands at position n + 1. With 0, the append
    // overwrites Zurück at position 1.
    if (c.reset >= 0) m.resetCount(c.reset);
    m.append(5, "a");
    EXPECT_EQ(describe(m.finish()), c.entries) << c.type << " reset " << c.reset;
  }
}

TEST(MenuFiller, CutsCaptionsAndHintsAndKeepsPositionsInRange) {
  MenuFiller m(120);
  m.resetCount(1);
  const std::string longText(300, 'x');
  // Caption and hint are both 300 characters long, beyond their limits.
  m.append(9, PString(longText), PString(longText));
  // Positions 36 and 500 are both out of range and land on 35. The second set call overwrites the
  // first.
  m.set(36, 11, "last");
  m.set(500, 12, "still last");
  MenuList l = m.finish();
  // Captions are cut to 40 characters and hints to 120.
  EXPECT_EQ(l.captions[2].size(), 40u);
  EXPECT_EQ(l.hints[2].size(), 120u);
  EXPECT_EQ(l.commands[35], 12);
  EXPECT_EQ(l.captions[35], "still last");

  // 40 appends after Zurück would reach position 41. The count stops at kMenuEntries, and later
  // appends overwrite the last slot, so 239, the 40th, remains there.
  MenuFiller full(120);
  full.resetCount(1);
  for (int i = 0; i < 40; ++i) full.append(static_cast<std::uint16_t>(200 + i), "e");
  MenuList f = full.finish();
  EXPECT_EQ(f.count, kMenuEntries);
  EXPECT_EQ(f.commands[kMenuEntries], 239);  // positions above 35 land on 35
}

TEST(MenuBar, SubMenusBecomePullDownsWithArrowAndHint) {
  const auto bar = buildMenuBar(100);
  // One item per entry of menu 100: nine entries, with no Zurück.
  ASSERT_EQ(bar.size(), 9u);
  // Index 5 is Formeln (88), the sixth entry of type 100.
  const auto& formeln = bar[5];
  EXPECT_EQ(formeln.command, 88);
  EXPECT_TRUE(formeln.submenu);
  // The arrow is joined to the caption without a blank, while the hint keeps the plain caption.
  EXPECT_EQ(formeln.caption, "Formeln»");
  EXPECT_EQ(formeln.hint, "Formeln");
  // The children are the six entries of table 88. Pull-down 88 has no Zurück, so none is added.
  ASSERT_EQ(formeln.children.size(), 6u);
  EXPECT_EQ(formeln.children[0].command, 314);
  EXPECT_EQ(formeln.children[5].caption, "Integral-Subst.-Formeln");
  // Index 7 is entry 359, which carries no submenu flag.
  EXPECT_FALSE(bar[7].submenu);  // "Darstellung" is a command, not a pull-down
  EXPECT_EQ(bar[7].command, 359);
  // Plain items use their caption as the hint and never carry children.
  for (const auto& item : bar) {
    if (item.submenu) continue;
    EXPECT_EQ(item.hint, item.caption);
    EXPECT_TRUE(item.children.empty());
  }
}

TEST(MenuBar, PullDownsOfUnfilledTypesHoldOnlyZurueck) {
  // Menu 134: "Wert ändern" (85) and "Berechnung ändern" (84) lead to
  // unfilled pull-downs, "Sonstiges" (90) too.
  const auto bar = buildMenuBar(134);
  // Counting matches makes the test fail if any of the three commands is missing from the bar.
  int checked = 0;
  for (const auto& item : bar) {
    if (item.command == 84 || item.command == 85 || item.command == 90) {
      ASSERT_TRUE(item.submenu);
      // An unfilled pull-down type yields its default Zurück entry as the only child.
      ASSERT_EQ(item.children.size(), 1u);
      EXPECT_EQ(item.children[0].command, 106);
      EXPECT_EQ(item.children[0].caption, "Zurück");
      ++checked;
    }
  }
  EXPECT_EQ(checked, 3);
}

TEST(MenuBar, EmptyEntryOfMenu133IsAPlainItemWithCommandZero) {
  const auto bar = buildMenuBar(133);
  // Menu 133 holds Zurück and one empty entry. The empty entry is kept in the bar, not dropped.
  ASSERT_EQ(bar.size(), 2u);
  EXPECT_EQ(bar[0].command, 106);
  EXPECT_EQ(bar[1].command, 0);
  EXPECT_EQ(bar[1].caption, "");
  EXPECT_FALSE(bar[1].submenu);
}

// Counts pull-downs at every depth: each sub-menu counts itself plus those among its children.
int countPulldowns(const std::vector<platform::MenuItem>& items) {
  int n = 0;
  for (const auto& item : items)
    if (item.submenu) n += 1 + countPulldowns(item.children);
  return n;
}

TEST(MenuBar, AnalysisTailAddsThreePullDowns) {
  // Menus 120, 129 and 131 end with the same three sub-menu entries: Wertetabelle (96), Grafik
  // (95) and Hilfe (91).
  for (int t : {120, 129, 131}) {
    const auto bar = buildMenuBar(static_cast<std::uint16_t>(t));
    // Exactly three: no other entry of these bars is a sub-menu, and the three pull-downs contain
    // no nested ones.
    EXPECT_EQ(countPulldowns(bar), 3) << t;
    ASSERT_GE(bar.size(), 3u);
    EXPECT_EQ(bar[bar.size() - 3].caption, "Wertetabelle»");
    // Children come from the table rows of 96 and 95, with three and six entries.
    EXPECT_EQ(bar[bar.size() - 3].children.size(), 3u);
    EXPECT_EQ(bar[bar.size() - 2].children.size(), 6u);
    EXPECT_EQ(bar.back().caption, "Hilfe»");
  }
}

}  // namespace
}  // namespace zw::shell
