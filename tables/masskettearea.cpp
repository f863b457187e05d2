/*
 * Shows the dimension chain as a screen area and lets the user edit it link by link. registerWith
 * binds the chain command to show, and the area's page and click handlers to paint and editLink.
 * show loads chain_ from the file before entering the area, and paint draws chain_ with its
 * closing dimension. editLink changes a copy of chain_, writes that copy to the file, and only
 * then replaces chain_. After each successful edit, chain_ holds what was written.
 */
#include "tables/masskettearea.h"

#include <cmath>
#include <string>
#include <utility>

#include "shell/commands.h"
#include "shell/page.h"
#include "shell/stddialogs.h"
#include "shell/taw.h"
#include "support/messages.h"
#include "support/numtext.h"

namespace zw {

namespace {
// Shared by the page and click registrations so both reach this area.
constexpr std::int16_t kChainMode = 67;
}  // namespace

void DimensionChain::registerWith(shell::AreaRegistrar& r) {
  r.command(cmd::Masskette, &DimensionChain::show);
  r.page(kChainMode, &DimensionChain::paint);
  r.click(kChainMode, &DimensionChain::editLink);
}

void DimensionChain::show(shell::TAW& w) {
  // A read failure is reported, yet the area still opens, with chain_ emptied by readChain.
  if (!readChain(kChainFile, chain_)) fileError(kChainFile, 1);
  w.enterArea(kChainMode, 101, "Maßkette");
}


// Columns of the link table, kept narrow: the grid counts digit widths, and
// names and numbers in the proportional screen font take less.
constexpr int kColName = 4, kColSign = 21, kColNominal = 24, kColUpper = 34, kColLower = 44,
              kColTolerance = 55, kColValue = 22;

// Line 1 the file, line 2 the column heads, link k on line k + 2 (the list
// starts below two header lines), then the closing dimension.
void DimensionChain::paint(shell::TAW&, shell::PageWriter& page) {
  // Example: three links give "Maßkette MASSKETTE2.DAT: 3 Glieder"; exactly one link takes the
  // singular.
  page.write(1, "Maßkette " + PString(kChainFile) + ": " +
                    intToStr(static_cast<long long>(chain_.size())) +
                    (chain_.size() == 1 ? " Glied" : " Glieder"));
  page.nextLine();
  const std::pair<int, const char*> heads[] = {
      {1, "Nr"},           {kColName, "Name"},       {kColSign, "+/-"},
      {kColNominal, "Nennmaß"}, {kColUpper, "ob. Abmaß"}, {kColLower, "unt. Abmaß"},
      {kColTolerance, "Toleranz"}};
  for (const auto& [col, text] : heads) page.write(col, text);
  page.nextLine();
  for (std::size_t k = 0; k < chain_.size(); ++k) {
    const ChainLink& l = chain_[k];
    page.write(1, intToStr(static_cast<long long>(k + 1), 2));
    page.write(kColName, l.name);
    page.write(kColSign, l.subtracts ? "-" : "+");
    page.write(kColNominal, realToStr(l.nominal));
    page.write(kColUpper, realToSignedStr(l.upper));
    page.write(kColLower, realToSignedStr(l.lower));
    // Shown as an absolute difference, so deviations entered in either field still give a positive
    // width.
    page.write(kColTolerance, realToStr(std::fabs(l.upper - l.lower)));
    page.nextLine();
  }
  // With no links this placeholder stands for the rows, and no closing dimension follows.
  if (chain_.empty()) page.write(1, "Keine Kettenglieder");
  page.nextLine(2);
  if (!chain_.empty()) {
    const ClosingDimension c = closingDimension(chain_);
    // The statistical line halves the root-sum-square tolerance round the centre: tolerances 0.3
    // and 0.4 show as centre +/- 0.25.
    const std::pair<const char*, PString> results[] = {
        {"Schließmaß (Nennmaß)", realToStr(c.nominal)},
        {"Höchstmaß", realToStr(c.maximum)},
        {"Mindestmaß", realToStr(c.minimum)},
        {"oberes Abmaß", realToSignedStr(c.upper)},
        {"unteres Abmaß", realToSignedStr(c.lower)},
        {"Toleranz", realToStr(c.tolerance)},
        {"statistisch", realToStr(c.centre) + " +/- " + realToStr(c.statisticalTolerance / 2)},
    };
    for (const auto& [label, value] : results) {
      page.write(1, label);
      page.write(kColValue, value);
      page.nextLine();
    }
    page.nextLine();
  }
  page.write(1, "Glied anklicken: ändern;");
  page.nextLine();
  page.write(1, "Zeile nach dem letzten Glied anklicken: anfügen");
}

// A click on link k edits it, a click on the line after the last link adds
// one; the file is written after every change.
bool DimensionChain::editLink(shell::TAW& w, int line) {
  // Valid lines are 1 to size + 1 and at most kMaxChainLinks, so a chain of 50 links offers no
  // line to add.
  if (line < 1 || line > static_cast<int>(chain_.size()) + 1 ||
      static_cast<std::size_t>(line) > kMaxChainLinks)
    return false;
  const bool adding = line == static_cast<int>(chain_.size()) + 1;
  ChainLink link = adding ? ChainLink{} : chain_[static_cast<std::size_t>(line - 1)];
  auto field = [](const char* label, shell::StandardField::Type type) {
    shell::StandardField f;
    f.label = label;
    f.type = type;
    return f;
  };
  std::vector<shell::StandardField> fields = {field("Name", shell::StandardField::Type::Text),
                                       field("Richtung (1 addiert, -1 subtrahiert, 0 löscht)",
                                             shell::StandardField::Type::Integer)};
  fields[0].text = link.name;
  fields[0].maxLength = 20;
  // The direction field holds 1 or -1 within -1..1; 0 is the delete request handled below.
  fields[1].integer = link.subtracts ? -1 : 1;
  fields[1].min = -1;
  fields[1].max = 1;
  const std::pair<const char*, long double> reals[] = {
      {"Nennmaß", link.nominal}, {"oberes Abmaß", link.upper}, {"unteres Abmaß", link.lower}};
  for (const auto& [label, value] : reals) {
    fields.push_back(field(label, shell::StandardField::Type::Real));
    fields.back().real = value;
    fields.back().min = -1e9;
    fields.back().max = 1e9;
  }
  const PString caption = "Kettenglied " + intToStr(line);
  if (!shell::inputFields(w, caption, fields)) return false;
  // Changes go to a copy, so chain_ stays as it was when deletion is declined or the write fails.
  std::vector<ChainLink> changed = chain_;
  if (fields[1].integer == 0) {
    // Deleting a link that is not there yet leaves the chain as it is.
    if (adding || !question(caption + " löschen?")) return false;
    changed.erase(changed.begin() + (line - 1));
  } else {
    link.name = fields[0].text;
    // Within the field's bounds a negative direction can only be -1.
    link.subtracts = fields[1].integer < 0;
    link.nominal = fields[2].real;
    link.upper = fields[3].real;
    link.lower = fields[4].real;
    if (adding) changed.push_back(link);
    else changed[static_cast<std::size_t>(line - 1)] = link;
  }
  if (!writeChain(kChainFile, changed)) {
    fileError(kChainFile, 4);
    return false;
  }
  chain_ = std::move(changed);
  return true;
}

}  // namespace zw
