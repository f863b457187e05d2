/*
 * Turns a menu type number into a menu record, and then into the host's nested menu items.
 * menuTable starts a MenuFiller, which puts "Zurück" at position 1, then looks the type up in a
 * static table of rows and appends them, with a shared tail for some types. buildMenuBar walks
 * that record. Each sub-menu row names another menu type, which buildPulldown turns into a
 * pull-down by calling menuTable again, down to a depth of eight. Last, Ctrl+P and Ctrl+E go to
 * the first enabled leaves that run the print and export commands.
 */
#include "shell/menutable.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "shell/commands.h"
#include "support/trace.h"

namespace zw::shell {

// --- filling ----------------------------------------------------------------

MenuFiller::MenuFiller(std::uint16_t type) : count_(type > 99 ? 2 : 1) {
  set(1, cmd::Zurueck, "Zurück");
}

// Clamps the position into 1..35, so an out-of-range position overwrites the first or last slot
// and never writes outside the arrays. The count is left alone, so the constructor can place
// "Zurück" and menuTable can then decide whether the count skips it.
void MenuFiller::set(int pos, std::uint16_t command, const PString& caption, const PString& hint,
                     std::uint16_t flags) {
  pos = std::clamp(pos, 1, kMenuEntries);
  PString c = caption;
  c.truncate(80);  // longer input is cut to 80 first, then to the field's 40
  // All four arrays are written at the same index, so a set on a used position replaces the whole
  // entry, flags and hint included.
  list_.commands[pos] = command;
  list_.flags[pos] = flags;
  list_.captions[pos] = PStr<40>(c);
  list_.hints[pos] = PStr<120>(hint);
}

void MenuFiller::append(std::uint16_t command, const PString& caption, const PString& hint,
                        std::uint16_t flags) {
  // The count goes up before the write, so with a count of 1 the entry lands at 2. Past 35, the
  // clamp in set sends every further entry to position 35, each one replacing the one before. The
  // count keeps growing until finish clamps it.
  ++count_;
  set(count_, command, caption, hint, flags);
}

MenuList MenuFiller::finish() {
  // Clamping before the cast keeps the count within 0..35 and so within the byte; a count of 40
  // becomes 35.
  list_.count = static_cast<std::uint8_t>(std::clamp(count_, 0, kMenuEntries));
  return list_;
}

namespace {

// Character-set tools in the "Formeln" pull-down: built without them.
constexpr bool kCharacterSetTools = false;

// One table row. With submenu set, the command field holds the menu type that buildItems later
// opens as a pull-down under this caption.
struct Entry {
  std::uint16_t command;  // for a sub-menu: the menu type it opens
  const char* caption;
  bool submenu = false;
};
// Marks a row as a sub-menu, so menuTable gives it kMenuSubmenu and buildItems opens menu type
// `type` beneath it.
Entry sub(std::uint16_t type, const char* caption) { return {type, caption, true}; }

// What follows a type's own entries.
enum class Tail { None, Analysis, CharacterSetTools };

// One filled menu type: its own rows in menu order, then the shared rows named by `tail`, which
// menuTable appends after them.
struct MenuFill {
  std::uint16_t type;
  std::vector<Entry> entries;
  Tail tail = Tail::None;
};

// Appended by the function, derivative and vector-function menus.
const std::vector<Entry>& analysisTail() {
  // Built once on first call and shared by types 120, 129 and 131. Its three sub-menu rows (96, 95
  // and 91) open as pull-downs under each of those menus.
  static const std::vector<Entry> tail = {{cmd::BerechnungZeigen, "Berechnung zeigen"},
                                          {cmd::StrukturZeigen, "Struktur zeigen"},
                                          {cmd::ProtExportieren, "Protoexport"},
                                          sub(96, "Wertetabelle"),
                                          sub(95, "Grafik"),
                                          sub(91, "Hilfe")};
  return tail;
}

// Appended only to type 88, and only when kCharacterSetTools is true. With it false, the "Formeln"
// pull-down ends after its six formula entries.
const std::vector<Entry>& characterSetTools() {
  static const std::vector<Entry> tools = {{cmd::ZSatz2, "Z-Satz2"}, {cmd::Codepages, "Codepages"}};
  return tools;
}

// The entries of every filled menu type after "Zurück" (menu bars) or from
// position 1 (pull-downs and the start bar).  Types missing here keep the
// default: "Zurück" alone below 100, "Zurück" and one empty entry from 100 on
// (84, 85, 90 and 133 are such types).
const std::vector<MenuFill>& menuFills() {
  // The order of the types in this vector matters neither for lookup nor for filledMenuTypes,
  // which sorts; the order inside each row list is the menu order. Type 101 with an empty list
  // differs from leaving it out. Here menuTable resets the count to 1, and the bar holds "Zurück"
  // alone with count 1, instead of "Zurück" plus an empty entry with count 2.
  static const std::vector<MenuFill> table = {
    {100, {{cmd::ProgrammBeenden, "Programm beenden"}, {cmd::Algebra, "Algebra"}, {cmd::Analysis, "Analysis"},
           {cmd::KVDiagramme, "KV-Diagramme"}, {cmd::Statistik, "Statistik"}, sub(88, "Formeln"),
           sub(93, "Einstellungen"), {cmd::Darstellung, "Darstellung"}, sub(91, "Hilfe")}},
    {79, {{cmd::MatrixGlLaden, "Matrix-Gl. Laden"}, {cmd::MatrixGlSpeichern, "Matrix-Gl. Speichern"},
          {cmd::MatrixGlNeu, "Matrix-Gl. Neu"}, {cmd::MatrixAendern, "Matrix Ändern"},
          {cmd::RSeiteAendern, "R-Seite ändern"}, {cmd::MatrixExportieren, "Matrix Exportieren"},
          {cmd::MatrixImportieren, "Matrix Importieren"}}},
    {82, {{cmd::BildZeigen, "Bild zeigen"}, {cmd::BaumZeigen, "Baum zeigen"}, {cmd::BildPlus, "Bild+"},
          {cmd::BildMinus, "Bild-"}, {cmd::BildEditieren, "Bild editieren"}}},
    {83, {{cmd::Druckfont, "Druckfont"}, {cmd::NetSettingsPrint, "Drucken"}}},
    {87, {{cmd::Primfaktliste, "primfaktliste"}, {cmd::Primfaktoren, "primfaktoren"},
          {cmd::Primfaktliste, "primfaktliste"}, {cmd::Primfaktoren, "primfaktoren"}}},
    {88, {{cmd::TrigonometrieFormeln, "Trigonometrie-Formeln"},
          {cmd::TrigoUmwandlungsFormeln, "Trigo.-Umwandlungs-Formeln"},
          {cmd::TrigoProduktFormeln, "Trigo.-Produkt-Formeln"},
          {cmd::TrigoSummenFormeln, "Trigo.-Summen-Formeln"}, {cmd::IntegralFormeln, "Integral-Formeln"},
          {cmd::IntegralSubstFormeln, "Integral-Subst.-Formeln"}}, Tail::CharacterSetTools},
    {89, {{cmd::SkriptLaden, "Skript Laden"}, {cmd::SkriptSpeichern, "Skript Speichern"},
          {cmd::SkriptSpeichernAls, "Skript Speichern als"}, {cmd::SkriptNeu, "Skript Neu"},
          {cmd::SkriptLoeschen, "Skript Löschen"}}},
    {91, {{cmd::TextdateiZeigen, "Textdatei zeigen"}, {cmd::GrafikZeigen, "Grafik zeigen"},
          {cmd::UeberZahlwerk, "Über Zahlwerk"}}},
    {93, {{cmd::Bildschirmfont, "Bildschirmfont"}, {cmd::Druckfont, "Druckfont"},
          {cmd::Dialogfont, "Dialogfont"}, {cmd::KleineFont, "KleineFont"}}},
    {94, {{cmd::WertInZwischenablageExportieren, "Wert in Zwischenablage exportieren"},
          {cmd::WertAusZwischenablageImportieren, "Wert aus Zwischenablage importieren"},
          {cmd::SkriptExportierenText, "Skript exportieren(Text)"},
          {cmd::SkriptExportierenDat, "Skript exportieren(Dat)"},
          {cmd::SkriptImportierenDat, "Skript importieren(Dat)"}, {cmd::ScriptExchangePrint, "Drucken"}}},
    {95, {{cmd::Graph, "Grafik"}, {cmd::PotenzreiheGrafik, "Potenzreihe-Grafik"},
          {cmd::ThreeDGrafik, "3D-Grafik"}, {cmd::Screenshot, "Grafik speichern"},
          {cmd::GraphSize, "Grafik-Größe setzen"}, {cmd::GrafikGroesseEingeben, "Grafik-Größe eingeben"}}},
    {96, {{cmd::WertetabelleExportieren, "Wertetabelle exportieren"},
          {cmd::WertetabelleZeigen, "Wertetabelle zeigen"},
          {cmd::WertetabelleErstUndZeigen, "Wertetabelle erst und zeigen"}}},
    {97, {{cmd::CQuotient, "CQuotient"}, {cmd::CParallel2, "CParallel2"}, {cmd::CParallel3, "CParallel3"},
          {cmd::CReihe, "CReihe"}, {cmd::RSpTeilerR, "R-Sp-TeilerR"}, {cmd::RSpTeilerU, "R-Sp-TeilerU"},
          {cmd::Sterndreieck, "Sterndreieck"}, {cmd::Dreieckstern, "Dreieckstern"},
          {cmd::KapImpedanz, "Kap-Impedanz"}, {cmd::IndImpedanz, "Ind-Impedanz"},
          {cmd::TKResitor, "TK-Resitor"}, {cmd::Db2dez, "db2dez"}, {cmd::Dez2db, "dez2db"},
          {cmd::JwRC, "jwRC"}, {cmd::JwRL, "jwRL"}}},
    {98, {{cmd::TabNeu, "TabNeu"}, {cmd::Kopfinput, "Kopfinput"}, {cmd::DelSpalte, "DelSpalte"},
          {cmd::CopySpalte, "CopySpalte"}, {cmd::ZeileKopie, "ZeileKopie"}, {cmd::Selinput, "Selinput"},
          {cmd::TabSpeichernAls, "Tab Speichern als"}, {cmd::SkriptZeigen, "Skript zeigen"},
          {cmd::Schwingauswert, "Schwingauswert"}, {cmd::Regression, "Regression"},
          {cmd::Makewahrsch, "makewahrsch"}, {cmd::Spaltensumme, "Spaltensumme"},
          {cmd::Spaltensteigung, "Spaltensteigung"}}},
    {101, {}},
    {102, {{cmd::FormulaChoose, "Wählen"}, {cmd::FormulaFile, "Datei"}, {cmd::FormulaSave, "Speichern"},
           {cmd::FormulaNew, "Neu"}, {cmd::FormulaEdit, "Ändern"}, {cmd::FormulaCalculation, "Berechnung"},
           {cmd::FormulaStructure, "Struktur"}, {cmd::Tokenliste, "Tokenliste"},
           {cmd::ProtoZeigen, "Proto zeigen"}, {cmd::Bezeichnungen, "Bezeichnungen"},
           {cmd::Screenshot, "Screenshot"}, sub(91, "Hilfe")}},
    {103, {{cmd::EquationChoose, "Wählen"}, {cmd::EquationFile, "Datei"}, {cmd::EquationNew, "Neu"},
           {cmd::EquationEdit, "Ändern"}, {cmd::EquationCompute, "Berechnen"},
           {cmd::EquationDelete, "Löschen"}, {cmd::ProtoZeigen, "Proto zeigen"},
           {cmd::Bezeichnungen, "Bezeichnungen"}, sub(91, "Hilfe")}},
    {104, {{cmd::Details, "Details"}}},
    {109, {{cmd::EquationListLoad, "Laden"}, {cmd::EquationListDelete, "Löschen"}}},
    {110, {sub(79, "Matrix"), {cmd::RealMatrixInvert, "Invertieren"},
           {cmd::MatMultiplikation, "Mat-Multiplikation"}, {cmd::MatAddition, "Mat-Addition"},
           {cmd::RealMatrixSolution, "Lösung"}, {cmd::RealMatrixEigenvalues, "Eigenwerte"},
           {cmd::Stellenzahl, "Stellenzahl"}, {cmd::Print, "Drucken"}, {cmd::Screenshot, "Screenshot"},
           {cmd::Export, "Exportieren"}}},
    {111, {{cmd::ComplexMatrixLoad, "Laden"}, {cmd::ComplexMatrixSave, "Speichern"},
           {cmd::ComplexMatrixEdit, "Ändern"}, {cmd::Aendern0, "Ändern0"}, {cmd::ComplexMatrixNew, "Neu"},
           {cmd::RSEingabe, "RS-Eingabe"}, {cmd::ComplexMatrixInvert, "Invertieren"},
           {cmd::ComplexMatrixCompute, "Berechnen"}, {cmd::ComplexMatrixEigenvalues, "Eigenwerte"},
           {cmd::Darstellung, "Darstellung"}, {cmd::Print, "Drucken"}, {cmd::Screenshot, "Screenshot"},
           {cmd::Export, "Exportieren"}}},
    {113, {{cmd::RealPolyLoad, "Laden"}, {cmd::RealPolySave, "Speichern"}, {cmd::RealPolyNew, "Neu"},
           {cmd::RealPolyEdit, "Ändern"}, {cmd::Funktionswert, "Funktionswert"},
           {cmd::RealPolyGraph, "Grafik"}, {cmd::Stellenzahl, "Stellenzahl"}, {cmd::Print, "Drucken"},
           {cmd::Screenshot, "Screenshot"}, {cmd::Export, "Exportieren"}}},
    {115, {{cmd::ListLoad, "Laden"}, {cmd::ListDelete, "Löschen"}}},
    {116, {{cmd::NetworkNew, "Neu"}, {cmd::NetworkLoad, "Laden"}, {cmd::ExLaden, "Ex-Laden"},
           {cmd::NetworkSave, "Speichern"}, {cmd::NetzEingabe1, "Netz-Eingabe1"},
           {cmd::NetzBaum, "Netz-Baum"}, {cmd::ZweigEingabe, "Zweig-Eingabe"},
           {cmd::Berechnungsart, "Berechnungsart"}, {cmd::NetworkCompute, "Berechnen"},
           {cmd::NetzGrafik, "Netz-Grafik"}, {cmd::NetzFrequenz, "Netz-Frequenz"}, sub(83, "Einstellungen"),
           sub(82, "Bild"), {cmd::NetworkInformation, "Information"}}},
    {117, {{cmd::TabLaden, "Tab Laden"}, {cmd::TabSpeichern, "Tab Speichern"}, sub(98, "Tab-Options"),
           {cmd::ZeileInput, "ZeileInput"}, {cmd::AllZeileInput, "AllZeileInput"},
           {cmd::TableCompute, "Berechnen"}, {cmd::TableExport, "Export"}, {cmd::TableImport, "Import"},
           {cmd::GrafParam, "GrafParam"}, {cmd::TableGraph, "Grafik"}, {cmd::GraphSize, "ZWindow-Size"},
           {cmd::Screenshot, "Grafik speichern"}, {cmd::Screenshot, "Screenshot"}}},
    {118, {{cmd::GraphParamLoad, "Laden"}, {cmd::GraphParamSave, "Speichern"}}},
    {119, {{cmd::NetworkInfoLoad, "Laden"}}},
    {120, {{cmd::Vereinfachen, "Vereinfachen"}, {cmd::FormulaStructure, "Struktur"},
           {cmd::Nullstellen, "Nullstellen"}, {cmd::MinMax, "Min-Max"}, {cmd::Potenzreihe, "Potenzreihe"},
           {cmd::Ableiten, "Ableiten"}, {cmd::Gradient, "Gradient"}, {cmd::Integrieren, "Integrieren"},
           {cmd::NumIntegrieren, "Num-Integrieren"}, {cmd::WertBerechnen, "Wert berechnen"},
           {cmd::BestIntegral, "Best.-Integral"}, {cmd::Screenshot, "Screenshot"}, {cmd::Test, "test"}
          }, Tail::Analysis},
    {122, {{cmd::ProtExportieren, "Prot-Exportieren"}, {cmd::Check, "Probe"},
           {cmd::BerechnungZeigen, "Berechnung zeigen"}, {cmd::StrukturZeigen, "Struktur zeigen"},
           {cmd::Bezeichnungen, "Bezeichnungen"}, sub(91, "Hilfe")}},
    {123, {{cmd::SystemNew, "Neu"}, {cmd::SystemEdit, "Ändern"}, {cmd::SystemCompute, "Berechnen"}}},
    {124, {{cmd::OdeLoad, "Laden"}, {cmd::OdeNew, "Neu"}, {cmd::OdeEdit, "Ändern"},
           {cmd::OdeCompute, "Berechnen"}, {cmd::ItBerechnen, "It-Berechnen"},
           {cmd::ProtExportieren, "Prot-Exportieren"}}},
    {127, {{cmd::Binomialkoeff, "Binomialkoeff."}, {cmd::Bernoulli, "Bernoulli"},
           {cmd::BernoulliAkkumuliert, "Bernoulli Akkumuliert"}, {cmd::VarianzEtc, "Varianz etc."},
           {cmd::Gauss, "Gauss"}, {cmd::ChiQuad, "ChiQuad"}, {cmd::Stellenzahl, "Stellenzahl"},
           {cmd::Export, "Exportieren"}}},
    {128, {{cmd::DistributionParameters, "Parameter"}, {cmd::Screenshot, "Screenshot"}}},
    {129, {{cmd::Nullstellen, "Nullstellen"}, {cmd::MinMax, "Min-Max"}, {cmd::Potenzreihe, "Potenzreihe"},
           {cmd::Tangente, "Tangente"}, {cmd::WertBerechnen, "Wert berechnen"},
           {cmd::FormulaStructure, "Struktur"}}, Tail::Analysis},
    {130, {{cmd::VectorChoose, "Wählen"}, {cmd::VectorFile, "Datei"}, {cmd::FormulaNew, "Neu"},
           {cmd::FormulaEdit, "Ändern"}, {cmd::FormulaCalculation, "Berechnung"},
           {cmd::Bezeichnungen, "Bezeichnungen"}, {cmd::Screenshot, "Screenshot"}, sub(91, "Hilfe")}},
    {131, {{cmd::Vereinfachen, "Vereinfachen"}, {cmd::WertBerechnen, "Wert berechnen"}}, Tail::Analysis},
    {132, {{cmd::Codepage, "Codepage"}, {cmd::PagePlus, "Page+"}, {cmd::PageMinus, "Page-"}}},
    {134, {sub(89, "Skript"), {cmd::WertNeu, "Wert neu"}, sub(85, "Wert ändern"),
           {cmd::BerechnNeu, "Berechn. neu"}, sub(84, "Berechnung ändern"),
           {cmd::SkriptZeigen, "Skript in Zusatzf. zeigen"}, sub(94, "Ex-/Import"), sub(90, "Sonstiges"),
           {cmd::Screenshot, "Screenshot"}}},
    {135, {{cmd::NetBitmapNew, "Neu"}, {cmd::NetBitmapEdit, "Ändern"}, {cmd::NetBitmapDelete, "Löschen"},
           {cmd::BildPlus, "Bild+"}, {cmd::BildMinus, "Bild-"}}},
    {136, {{cmd::TabelleLaden, "Tabelle Laden"}, {cmd::TabelleLoeschen, "Tabelle Löschen"}}},
    {138, {{cmd::Screenshot, "Grafik speichern"}, {cmd::GraphSize, "ZWindow-Size"}}},
    {139, {{cmd::Screenshot, "Grafik speichern"}, {cmd::LocusParameters, "Param"},
           {cmd::GraphSize, "ZWindow-Size"}}},
    {140, {{cmd::ComplexPolyLoad, "Laden"}, {cmd::ComplexPolySave, "Speichern"},
           {cmd::ComplexPolyEdit, "Ändern"}, {cmd::ComplexPolyNew, "Neu"},
           {cmd::Funktionswert, "Funktionswert"}, {cmd::ComplexPolyGraph, "Grafik"},
           {cmd::Darstellung, "Darstellung"}, {cmd::Print, "Drucken"}, {cmd::Screenshot, "Screenshot"},
           {cmd::Export, "Exportieren"}}},
    {141, {{cmd::RealFunctionLoad, "Laden"}, {cmd::RealFunctionSave, "Speichern"},
           {cmd::RealFunctionNew, "Neu"}, {cmd::RealFunctionEdit, "Ändern"},
           {cmd::Partialbruchz, "Partialbruchz."}, {cmd::Funktionswert, "Funktionswert"},
           {cmd::RealFunctionGraph, "Grafik"}, {cmd::Stellenzahl, "Stellenzahl"}, {cmd::Print, "Drucken"},
           {cmd::Screenshot, "Screenshot"}, {cmd::Export, "Exportieren"}}},
    {142, {{cmd::OdeListLoad, "Laden"}}},
    {143, {{cmd::ComplexMatrixListLoad, "Laden"}, {cmd::Print, "Drucken"}}},
    {144, {{cmd::RealMatrixListLoad, "Laden"}}},
    {145, {{cmd::CollectionDetails, "Details"}, {cmd::CollectionSelection, "Auswahl"},
           {cmd::Screenshot, "Screenshot"}}},
    {146, {{cmd::GraphSize, "ZWindow-Size"}, {cmd::Screenshot, "Grafik speichern"}}},
    {147, {{cmd::FormulaBookEdit, "Ändern"}, {cmd::FormulaBookLoad, "Laden"}, {cmd::Screenshot, "Screenshot"}}},
    {148, {{cmd::RealPolyListLoad, "Laden"}}},
    {149, {{cmd::ShapeFunctionDatenLaden, "Daten Laden"}, {cmd::DatenEingabe, "DatenEingabe"},
           {cmd::WertEingabe, "WertEingabe"}, {cmd::ShapeFunctionGraph, "Grafik"},
           {cmd::Stellenzahl, "Stellenzahl"}, {cmd::Export, "Exportieren"}, {cmd::Screenshot, "Screenshot"}}},
    {150, {{cmd::KvDatenLaden, "Daten Laden"}, {cmd::KvDatenSpeichern, "Daten speichern"},
           {cmd::KvDatenAendern, "Daten ändern"}, {cmd::KvDatenNeu, "Daten neu"},
           {cmd::Export, "Exportieren"}, {cmd::Screenshot, "Screenshot"}}},
    {151, {{cmd::RealFunctionListLoad, "Funktion laden"}}},
    {152, {{cmd::ReelleMatrizen, "Reelle Matrizen"}, {cmd::KomplexeMatrizen, "komplexe Matrizen"}}},
    {153, {{cmd::Polynome, "Polynome"}, {cmd::KomplexePolynome, "komplexe Polynome"},
           {cmd::Funktionen, "Funktionen"}, {cmd::KomplexeFunktionen, "komplexe Funktionen"},
           {cmd::Formfunktion, "Formfunktion"}, {cmd::Fourier, "Fourier"}}},
    {154, {{cmd::ComplexPolyListLoad, "Laden"}}},
    {155, {{cmd::DatenLaden, "Daten laden"}, {cmd::VarianceDatenSpeichern, "Daten speichern"},
           {cmd::VarianceDatenAendern, "Daten ändern"}, {cmd::VarianceDatenNeu, "Daten neu"},
           {cmd::DatenImportieren, "Daten importieren"}, {cmd::Screenshot, "Screenshot"},
           {cmd::Stellenzahl, "Stellenzahl"}}},
    {156, {{cmd::ChiSquareSave, "Speichern"}, {cmd::ChiSquareLoad, "Laden"}, {cmd::ChiSquareEdit, "Ändern"},
           {cmd::Stellenzahl, "Stellenzahl"}, {cmd::Export, "Exportieren"}, {cmd::Screenshot, "Screenshot"}}},
    {157, {{cmd::ComplexFunctionLoad, "Laden"}, {cmd::ComplexFunctionSave, "Speichern"},
           {cmd::SummformAendern, "Summform-Ändern"}, {cmd::FaktformAendern, "Faktform-Ändern"},
           {cmd::SummformNeu, "Summform-Neu"}, {cmd::FaktformNeu, "Faktform-Neu"},
           {cmd::Funktionswert, "Funktionswert"}, {cmd::ComplexFunctionGraph, "Grafik"},
           {cmd::Darstellung, "Darstellung"}, {cmd::Print, "Drucken"}, {cmd::Screenshot, "Screenshot"},
           {cmd::Export, "Exportieren"}}},
    {158, {{cmd::SaegezahnFourierGrafik, "Sägezahn-Fourier-Grafik"}, {cmd::TiefpassGrafik, "Tiefpass-Grafik"},
           {cmd::HochpassGrafik, "Hochpass-Grafik"}, {cmd::Stellenzahl, "Stellenzahl"}}},
    {159, {{cmd::FourierSumzahl, "Fourier-Sumzahl"}, {cmd::FourierSumPlus, "Fourier-Sum+"},
           {cmd::FourierSumMinus, "Fourier-Sum-"}, {cmd::Stellenzahl, "Stellenzahl"},
           {cmd::Screenshot, "Screenshot"}}},
    {161, {{cmd::ComplexFunctionListLoad, "Funktion laden"}}},
    {162, {{cmd::SecondMatrixLoad, "2. Matrix Laden"}}},
    {163, {{cmd::RmsLoad, "Laden"}}},
    {164, {{cmd::SecondComplexMatrixLoad, "2. Matrix Laden"}}},
    {165, {{cmd::GaussInput, "Eingabe"}, {cmd::GaussGraph, "Grafik"}, {cmd::Print, "Drucken"},
           {cmd::Screenshot, "Screenshot"}}},
  };
  return table;
}

// A linear search that returns the first row of the type, or null for an unfilled type. A null
// result leaves the filler's constructor defaults in place.
const MenuFill* findFill(std::uint16_t type) {
  for (const auto& f : menuFills())
    if (f.type == type) return &f;
  return nullptr;
}

}  // namespace

MenuList menuTable(std::uint16_t type) {
  MenuFiller m(type);
  // A filled type replaces the constructor's count. Type 83, a pull-down, goes back to 0, so
  // Druckfont overwrites "Zurück" at position 1 and Drucken lands on 2, count 2. Type 104, a bar,
  // goes back to 1 and keeps "Zurück", with Details at 2, count 2.
  if (const MenuFill* fill = findFill(type)) {
    // The start bar and the pull-downs overwrite "Zurück"; the other bars keep it.
    m.resetCount(type <= 100 ? 0 : 1);
    // Rows get no hint, so buildItems later derives each hint from the caption. Only sub-menu rows
    // carry a flag.
    auto appendAll = [&m](const std::vector<Entry>& entries) {
      for (const Entry& e : entries)
        m.append(e.command, e.caption, {}, e.submenu ? kMenuSubmenu : 0);
    };
    appendAll(fill->entries);
    // Tail rows follow the type's own rows. Type 120 gives "Zurück", its 13 own rows and the six
    // analysis rows, so the count is 20.
    if (fill->tail == Tail::Analysis) appendAll(analysisTail());
    if (fill->tail == Tail::CharacterSetTools && kCharacterSetTools) appendAll(characterSetTools());
  }
  return m.finish();
}

std::vector<std::uint16_t> filledMenuTypes() {
  std::vector<std::uint16_t> types;
  for (const auto& f : menuFills()) types.push_back(f.type);
  // The table lists 100 first and the other types out of order, so the sort is what makes the
  // result ascending.
  std::sort(types.begin(), types.end());
  return types;
}

// Removes every "&", then one trailing "»", then the trailing blanks. "&Hilfe»" gives "Hilfe".
// "Datei» " keeps its "»" and comes out as "Datei»", because the blank is still at the end when
// the sign is checked.
std::string plainCaption(std::string_view utf8) {
  std::string s(utf8);
  s.erase(std::remove(s.begin(), s.end(), '&'), s.end());
  // Erases the byte length of "»" rather than a single byte, because in UTF-8 the sign takes more
  // than one byte.
  if (s.ends_with("»")) s.erase(s.size() - std::string_view("»").size());
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// --- building the menu bar ----------------------------------------------------------

namespace {

// Used when a list ended up with no items, so the host is never handed an empty list.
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
  // At depth 8 no children are built. buildItems always returns at least the blank item, so only
  // that case leaves the list empty, and the caller then drops the entry. Depth 0 is the bar, so
  // pull-downs nest at most eight deep.
  if (item.children.empty()) {
    trace("ozahl=0");
    return false;
  }
  return true;
}

// Reads the record of `type` once and turns positions 1..count into items. The min with
// kMenuEntries keeps a byte count from reaching past the arrays. Sub-menu entries recurse through
// buildPulldown with the entry's command as the menu type.
std::vector<platform::MenuItem> buildItems(std::uint16_t type, int depth) {
  const MenuList list = menuTable(type);
  std::vector<platform::MenuItem> items;
  for (int pos = 1; pos <= std::min<int>(list.count, kMenuEntries); ++pos) {
    platform::MenuItem item;
    item.command = list.commands[pos];
    const std::uint16_t flags = list.flags[pos];
    item.enabled = (flags & kMenuDisabled) == 0;
    item.checked = (flags & kMenuChecked) != 0;
    // A disabled sub-menu entry is not opened: it stays a plain, disabled item whose command is
    // the menu type number. Radio applies only to opened sub-menus.
    item.submenu = (flags & kMenuSubmenu) != 0 && item.enabled;
    item.radio = item.submenu && (flags & kMenuRadio) != 0;
    // The separator test compares the whole flag word, so a separator with any other bit set keeps
    // its caption.
    item.caption = flags == kMenuSeparator ? "-" : list.captions[pos].utf8();
    if (flags & kMenuAutoCheck) item.caption += " A";
    // The hint is taken before "»" is added. An entry without a hint of its own therefore shows
    // its caption without "&" and without trailing blanks.
    item.hint = list.hints[pos].empty() ? plainCaption(list.captions[pos].utf8())
                                        : list.hints[pos].utf8();
    if (item.submenu) {
      item.caption += "»";
      // `continue` drops the item without leaving a gap: the later entries simply follow in the
      // vector.
      if (!buildPulldown(item.command, item, depth)) continue;
    }
    items.push_back(std::move(item));
  }
  // Happens only when every entry was a dropped pull-down, because each record menuTable returns
  // holds at least one position.
  if (items.empty()) items.push_back(blankItem());
  return items;
}

}  // namespace

namespace {
// The keys of the commands most pages offer, on the first leaf of the bar that
// runs them (a key can belong to one entry only).
void assignShortcuts(std::vector<platform::MenuItem>& items, std::set<std::uint16_t>& taken) {
  // Walks the tree depth first, in menu order, with one `taken` set for the whole bar. The first
  // enabled leaf running Print gets Ctrl+P, and the first running Export gets Ctrl+E. In type 110,
  // "Drucken" and "Exportieren" on the bar itself get the keys, since the "Matrix" pull-down
  // before them holds neither command.
  static const std::map<std::uint16_t, const char*> kKeys = {{cmd::Print, "Ctrl+P"}, {cmd::Export, "Ctrl+E"}};
  for (platform::MenuItem& item : items) {
    // Sub-menu items take no key themselves. Their children are searched in place, before the
    // entries that follow them.
    if (item.submenu) {
      assignShortcuts(item.children, taken);
      continue;
    }
    const auto key = kKeys.find(item.command);
    // The condition short-circuits, so a disabled entry or an unmapped command never enters
    // `taken`, and a disabled "Drucken" leaves Ctrl+P for a later entry. Once a command is in
    // `taken`, its later entries get no key.
    if (key != kKeys.end() && item.enabled && taken.insert(item.command).second) item.shortcut = key->second;
  }
}
}  // namespace

// Each call starts a fresh `taken` set, so keys are unique within one bar but are handed out again
// in every bar.
std::vector<platform::MenuItem> buildMenuBar(std::uint16_t menuType) {
  std::vector<platform::MenuItem> items = buildItems(menuType, 0);
  std::set<std::uint16_t> taken;
  assignShortcuts(items, taken);
  return items;
}

}  // namespace zw::shell
