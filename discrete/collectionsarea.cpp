/*
 * Registers the formula-collection commands, list pages, click handlers and auxiliary-window
 * painters with the shell, and paints the four identity tables, the searchable integral-formula
 * list and the substitution list with their detail views. Each show command enters a list area
 * under a display mode, and the shell then calls the painter registered for that mode. Clicks set
 * the selected line that the Details commands read before they open the auxiliary window, whose
 * painter reads the index they stored. The integral list goes through filter_, a vector of indices
 * into integrals_ rebuilt whenever the search text changes, so a list position counted from 1 maps
 * to a table index through filter_[position - 1].
 */
#include "discrete/collectionsarea.h"

#include <algorithm>

#include "discrete/formulatext.h"
#include "shell/commands.h"
#include "shell/page.h"
#include "shell/stddialogs.h"
#include "shell/taw.h"
#include "support/numtext.h"

namespace zw {

namespace {

// Shell display modes of the list areas; the four identity tables take the consecutive modes
// kIdentityModeA .. kIdentityModeA + 3, so the current mode minus kIdentityModeA gives the table.
constexpr std::int16_t kSubstitutionMode = 10, kIdentityModeA = 12, kIntegralListMode = 16;
// Menu ids handed to enterListArea together with each list's mode.
constexpr std::int16_t kPlainMenu = 101, kSubstitutionMenu = 104, kIntegralMenu = 145;
// Display modes of the auxiliary window.
constexpr std::int16_t kIntegralDetailAux = 11, kSubstitutionDetailAux = 10;

// Indexed by static_cast<int> of the IdentityTable, so its order has to follow that enumeration.
constexpr const char* kIdentityTitles[] = {"Trigonometrie-Formeln", "Trigo.-Umwandlungs-Formeln",
                                           "Trigo.-Produkt-Formeln", "Trigo.-Summen-Formeln"};

// The integral sign that heads a formula of the list (0x83 in Windows-1252).
constexpr char kIntegralSign = '\x83';
// The detail view cuts the solution into chunks of at most 70 characters and shows at most three
// of them, so text beyond 210 characters is not shown there.
constexpr std::size_t kSolutionWrap = 70;
constexpr std::size_t kSolutionLines = 3;

// The one formula style every painter here uses, built from the window's screen and small fonts.
FormulaStyle styleOf(shell::TAW& w) { return {exponentFont(w.fonts().screen, w.fonts().small)}; }

// A value line of a detail view: label and value at fixed columns.
void labelled(shell::PageWriter& page, int labelCol, const PString& label, int valueCol, const PString& value) {
  page.write(labelCol, label);
  page.write(valueCol, value);
  page.nextLine();
}

// The relation's text followed by the bound as realToStr writes it, for the bound lines of both
// detail views.
PString relationLine(std::uint8_t relation, long double bound) {
  return relationText(relation) + realToStr(bound);
}

}  // namespace

// Binds each menu command to its show method and each display mode to its painter; the two
// clickable lists also get a click handler.
void FormulaCollections::registerWith(shell::AreaRegistrar& r) {
  r.command(cmd::TrigonometrieFormeln, &FormulaCollections::showTableA);
  r.command(cmd::TrigoUmwandlungsFormeln, &FormulaCollections::showTableB);
  r.command(cmd::TrigoProduktFormeln, &FormulaCollections::showTableC);
  r.command(cmd::TrigoSummenFormeln, &FormulaCollections::showTableD);
  // All four identity modes share one painter, which recovers the table from the current mode.
  for (int k = 0; k < 4; ++k) r.page(kIdentityModeA + k, &FormulaCollections::paintIdentities);

  r.command(cmd::IntegralFormeln, &FormulaCollections::showIntegralList);
  r.command(cmd::CollectionSelection, &FormulaCollections::chooseSearchText);
  r.command(cmd::CollectionDetails, &FormulaCollections::showIntegralDetails);
  r.page(kIntegralListMode, &FormulaCollections::paintIntegralList);
  r.click(kIntegralListMode, &FormulaCollections::clickIntegral);

  r.command(cmd::IntegralSubstFormeln, &FormulaCollections::showSubstitutionList);
  r.command(cmd::Details, &FormulaCollections::showSubstitutionDetails);
  r.page(kSubstitutionMode, &FormulaCollections::paintSubstitutionList);
  r.click(kSubstitutionMode, &FormulaCollections::clickSubstitution);

  // The auxiliary painters capture this, so the area has to live as long as the registry keeps
  // them.
  r.registry().addAuxPainter(kIntegralDetailAux, [this](shell::TAW& w, shell::PageWriter& page) {
    paintIntegralDetails(w, page);
  });
  r.registry().addAuxPainter(kSubstitutionDetailAux, [this](shell::TAW& w, shell::PageWriter& page) {
    paintSubstitutionDetails(w, page);
  });
}

// Besides loading both tables, this sets the filter to the search with empty text, points both
// detail views at index 0 and marks the substitution selection as none (-1).
void FormulaCollections::loadTables() {
  integrals_ = loadIntegralFormulas();
  substitutions_ = loadSubstitutions();
  filter_ = searchIntegralFormulas(integrals_, {});
  detailFormula_ = detailSubstitution_ = 0;
  selectedSubstitution_ = -1;
}

// With a visible scroll bar its position, clamped to 1 .. max(count, 1), else 1; e.g. with 40
// entries position 0 gives 1 and position 55 gives 40. The max keeps the clamp range valid when
// count is 0.
int FormulaCollections::firstShown(const shell::TAW& w, int count) {
  return w.vscrollVisible() ? std::clamp<int>(w.vscroll().position, 1, std::max(count, 1)) : 1;
}

// --- identity lists ----------------------------------------------------------------

void FormulaCollections::showTableA(shell::TAW& w) { showIdentities(w, IdentityTable::A); }
void FormulaCollections::showTableB(shell::TAW& w) { showIdentities(w, IdentityTable::B); }
void FormulaCollections::showTableC(shell::TAW& w) { showIdentities(w, IdentityTable::C); }
void FormulaCollections::showTableD(shell::TAW& w) { showIdentities(w, IdentityTable::D); }

// The table's index k picks both its mode (kIdentityModeA + k) and its title; the number of
// entries is passed on to enterListArea.
void FormulaCollections::showIdentities(shell::TAW& w, IdentityTable t) {
  const int k = static_cast<int>(t);
  const int count = static_cast<int>(identityListEntries(t).size());
  w.enterListArea(static_cast<std::int16_t>(kIdentityModeA + k), kPlainMenu, 1, count, 1, kIdentityTitles[k]);
}

// From the scroll position on: "n:" at column 1, the left side at column 5,
// "=" at column 30 and the right side at column 32.
void FormulaCollections::paintIdentities(shell::TAW& w, shell::PageWriter& page) {
  // The clamp to 0 .. 3 keeps the cast inside the four tables whatever mode the window reports.
  const auto t = static_cast<IdentityTable>(std::clamp(w.mode() - kIdentityModeA, 0, 3));
  const auto entries = identityListEntries(t);
  const int count = static_cast<int>(entries.size());
  const FormulaStyle style = styleOf(w);
  // When exporting, every entry from the first shown on is written; on screen the loop stops at
  // the first line that is not visible.
  for (int n = firstShown(w, count); n <= count; ++n) {
    if (!page.exporting() && !page.visible(page.line())) break;
    const Identity& e = entries[static_cast<std::size_t>(n - 1)];
    page.write(1, intToStr(n) + ":");
    drawFormula(page, 5, PString(std::string(e.left)), style);
    page.write(30, "=");
    drawFormula(page, 32, PString(std::string(e.right)), style);
    page.nextLine();
  }
}

// --- integral formulas ------------------------------------------------------------------

void FormulaCollections::showIntegralList(shell::TAW& w) {
  // Opening the list drops any earlier search text, rebuilds the filter with empty text and clears
  // the selection to 0, which the Details command treats as none.
  searchText_.clear();
  filter_ = searchIntegralFormulas(integrals_, {});
  w.setSelectedLine(0);
  w.enterListArea(kIntegralListMode, kIntegralMenu, 1, static_cast<int>(integrals_.size()) + 10, 1,
                  "Integral-Formeln");
}

void FormulaCollections::chooseSearchText(shell::TAW& w) {
  PString text = searchText_;
  // The dialog edits a copy, so a cancelled dialog leaves the search text and the filter
  // unchanged; input is limited to kMaxSearchText characters.
  if (!shell::inputText(w, "", "Suchtext", text, static_cast<int>(kMaxSearchText))) return;
  searchText_ = text;
  filter_ = searchIntegralFormulas(integrals_, searchText_);
  // The selection named a position of the old list.
  w.setSelectedLine(0);
  // Back to the top, since the new filtered list can be shorter than the old scroll position.
  w.setVerticalScrollPosition(1);
  w.repaint();
}

// The header with the counts and the search text, then one line per match
// from the scroll position on; the selected one highlighted.
void FormulaCollections::paintIntegralList(shell::TAW& w, shell::PageWriter& page) {
  // A header such as "12/340 Integral-Formeln ": number of matches over table size, then the
  // search text if there is one.
  PString header = intToStr(static_cast<long long>(filter_.size())) + "/" +
                   intToStr(static_cast<long long>(integrals_.size())) + " Integral-Formeln ";
  if (!searchText_.empty()) header += "Suchtext:" + PString(searchText_);
  page.write(2, header);
  page.nextLine();
  const int count = static_cast<int>(filter_.size());
  const FormulaStyle style = styleOf(w);
  for (int pos = firstShown(w, count); pos <= count; ++pos) {
    if (!page.exporting() && !page.visible(page.line())) break;
    const IntegralFormula& f = integrals_[filter_[static_cast<std::size_t>(pos - 1)]];
    // selectedLine holds a list position counted from 1, as clickIntegral stores it.
    if (pos == w.selectedLine()) page.highlight(page.line());
    // Shows the formula's table number (index + 1, width 3) rather than its list position, so a
    // formula keeps its number under any filter; e.g. filter {4, 9} shows 5: and 10:.
    page.write(2, intToStr(filter_[static_cast<std::size_t>(pos - 1)] + 1, 3) + ":");
    PString shown;
    // The integral sign comes first, then the pattern from its third character on, at most 35
    // characters, then " dx".
    shown += kIntegralSign;
    shown += f.pattern.substr(2, 35);
    shown += " dx";
    drawFormula(page, 6, shown, style);
    page.write(36, "=");
    drawFormula(page, 38, PString(f.solution), style);
    page.nextLine();
  }
}

bool FormulaCollections::clickIntegral(shell::TAW& w, int line) {
  const int pos = line + firstShown(w, static_cast<int>(filter_.size()));
  if (pos < 1 || pos > static_cast<int>(filter_.size())) return false;
  w.setSelectedLine(static_cast<std::int16_t>(pos));
  return true;
}

void FormulaCollections::showIntegralDetails(shell::TAW& w) {
  // With an empty table nothing opens.
  if (integrals_.empty()) return;
  const int pos = w.selectedLine();
  // Without a selection the first formula of the table is shown.
  detailFormula_ = pos >= 1 && pos <= static_cast<int>(filter_.size()) ? filter_[static_cast<std::size_t>(pos - 1)] : 0;
  // Opens the auxiliary window in the integral detail mode, whose registered painter reads
  // detailFormula_.
  w.showAux(kIntegralDetailAux, "Integral-Formel " + intToStr(detailFormula_));
}

void FormulaCollections::paintIntegralDetails(shell::TAW& w, shell::PageWriter& page) const {
  // An index outside the table paints nothing.
  if (detailFormula_ < 0 || detailFormula_ >= static_cast<int>(integrals_.size())) return;
  const IntegralFormula& f = integrals_[static_cast<std::size_t>(detailFormula_)];
  const FormulaStyle style = styleOf(w);
  page.write(2, "Formel " + intToStr(detailFormula_ + 1));
  page.nextLine();
  drawFormula(page, 2, PString(f.pattern) + " = ", style);
  page.nextLine();
  // Stops after three chunks or when the solution runs out; e.g. a 150-character solution gives
  // chunks 0-69, 70-139 and 140-149.
  for (std::size_t k = 0; k < kSolutionLines && k * kSolutionWrap < f.solution.size(); ++k) {
    drawFormula(page, 4, PString(f.solution.substr(k * kSolutionWrap, kSolutionWrap)), style);
    page.nextLine();
  }
  // Zero defaults get no line.
  if (f.yDefault != 0) labelled(page, 2, "Y-Default:", 14, intToStr(f.yDefault));
  if (f.zDefault != 0) labelled(page, 2, "Z-Default:", 14, intToStr(f.zDefault));
  // The four bounded variables in fixed order; a variable whose relation is Relation::None gets no
  // line.
  const struct { const char* label; std::uint8_t relation; real6 bound; } bounds[] = {
      {"Y:", f.yRelation, f.yBound}, {"Z:", f.zRelation, f.zBound},
      {"R:", f.rRelation, f.rBound}, {"S:", f.sRelation, f.sBound}};
  for (const auto& b : bounds)
    if (relationOf(b.relation) != Relation::None) labelled(page, 2, b.label, 14, relationLine(b.relation, b.bound));
  if (!f.condition.empty()) {
    page.write(2, "Bedingung:");
    drawFormula(page, 14, PString(f.condition), style);
    page.nextLine();
  }
}

// --- substitutions --------------------------------------------------------------------------

void FormulaCollections::showSubstitutionList(shell::TAW& w) {
  w.enterListArea(kSubstitutionMode, kSubstitutionMenu, 1, 10, 1, "Substi-Formel");
}

// Every formula: its number at column 2, "t -> x" at column 5.
void FormulaCollections::paintSubstitutionList(shell::TAW& w, shell::PageWriter& page) {
  const FormulaStyle style = styleOf(w);
  // Every substitution from the first on, whatever the scroll position; k is 0-based, shown as k +
  // 1 and compared with selectedSubstitution_.
  for (std::size_t k = 0; k < substitutions_.size(); ++k) {
    if (!page.exporting() && !page.visible(page.line())) break;
    const SubstitutionFormula& s = substitutions_[k];
    if (static_cast<int>(k) == selectedSubstitution_) page.highlight(page.line());
    page.write(2, intToStr(static_cast<long long>(k) + 1));
    drawFormula(page, 5, PString(s.substitution) + " -> " + PString(s.resubstitution), style);
    page.nextLine();
  }
}

// The list starts on the first page line, one above the shell's two header lines.
bool FormulaCollections::clickSubstitution(shell::TAW& w, int line) {
  const int index = line + 1;
  if (index < 0 || index >= static_cast<int>(substitutions_.size())) return false;
  // Stored 0-based and also handed to the window as its selected line; an index outside 0 .. size
  // - 1 returns false and keeps the old selection.
  selectedSubstitution_ = index;
  w.setSelectedLine(static_cast<std::int16_t>(index));
  return true;
}

void FormulaCollections::showSubstitutionDetails(shell::TAW& w) {
  if (substitutions_.empty()) return;
  // Before any click (-1) the first substitution is shown.
  detailSubstitution_ = std::max(selectedSubstitution_, 0);
  w.showAux(kSubstitutionDetailAux, "Subst-Formel");
}

void FormulaCollections::paintSubstitutionDetails(shell::TAW& w, shell::PageWriter& page) const {
  // An index outside the table paints nothing.
  if (detailSubstitution_ < 0 || detailSubstitution_ >= static_cast<int>(substitutions_.size())) return;
  const SubstitutionFormula& s = substitutions_[static_cast<std::size_t>(detailSubstitution_)];
  const FormulaStyle style = styleOf(w);
  labelled(page, 2, "Nr ", 10, intToStr(detailSubstitution_ + 1));
  // Condition, substitution and resubstitution each get a labelled formula line, drawn even when
  // the text is empty.
  const std::pair<const char*, PString> texts[] = {
      {"Bed.=", s.condition}, {"t=", s.substitution}, {"x=", s.resubstitution}};
  for (const auto& [label, text] : texts) {
    page.write(2, label);
    drawFormula(page, 10, text, style);
    page.nextLine();
  }
  const char* const defaults[] = {"a-Def=", "b-Def=", "c-Def=", "d-Def="};
  const char* const relations[] = {"a:", "b:", "c:", "d:"};
  // Defaults equal to 0 and relations of Relation::None get no line, and the same holds for the
  // exponent bound below.
  for (std::size_t k = 0; k < 4; ++k)
    if (s.defaults[k] != 0) labelled(page, 2, defaults[k], 10, intToStr(s.defaults[k]));
  for (std::size_t k = 0; k < 4; ++k)
    if (relationOf(s.relations[k]) != Relation::None)
      labelled(page, 2, relations[k], 10, relationLine(s.relations[k], s.bounds[k]));
  if (relationOf(s.exponentRelation) != Relation::None)
    labelled(page, 2, "Expo:", 10, relationLine(s.exponentRelation, s.exponentBound));
}

}  // namespace zw
