/*
 * Implements the record-list logic shared by every area. The list page is filled from `readShown`,
 * clicks and Enter go through `select` and `loadSelected`, and the area supplies the
 * record-specific reading, writing and removal. Two indices are kept: `current_`, the record
 * loaded as the area's (-1 when new), and `selected_`, the highlighted line of the list. `load`,
 * `save` and `remove` keep `current_` in line with the file.
 */
#include "shell/recordlist.h"

#include <algorithm>

#include "shell/page.h"
#include "shell/stddialogs.h"
#include "shell/taw.h"
#include "support/fpguard.h"
#include "support/messages.h"
#include "support/numtext.h"

namespace zw::shell {

void RecordListBase::registerWith(AreaRegistrar& r) {
  Registry& reg = r.registry();
  reg.addCommand(setup_.showCommand, [this](TAW& w) { show(w); });
  reg.addPainter(setup_.listMode, [this](TAW& w, PageWriter& p) { paint(w, p); });
  reg.addClick(setup_.listMode, [this](TAW& w, int line, int, int) { return select(w, line); });
  // Double click loads the record under the pointer, Enter the selected one.
  reg.addActivate(setup_.listMode, [this](TAW& w, int line, int, int) {
    // A line of 0 or less leaves the selection as it is, so Enter acts on the record already
    // selected.
    if (line > 0 && !select(w, line)) return false;
    if (activateUnderOtherMenu_ && w.menuType() != setup_.listMenu) activateUnderOtherMenu_(w);
    else loadSelected(w);
    return true;
  });
  reg.addCommand(setup_.loadCommand, [this](TAW& w) { loadSelected(w); });
  reg.addCommand(setup_.saveCommand, [this](TAW& w) { save(w); });
}

PString RecordListBase::currentName() const {
  // Numbers are shown from 1, so `current_` 1 gives "Polynom Nr 2".
  return current_ >= 0 ? PString(setup_.singular) + " Nr " + intToStr(current_ + 1)
                       : PString(setup_.singular) + " neu";
}

PString RecordListBase::fileSummary() const {
  const int n = count();
  return PString(setup_.file) + ": " + intToStr(n) + " " + (n == 1 ? setup_.singular : setup_.plural);
}

bool RecordListBase::load(int k) {
  // `current_` changes only after the area has adopted the record.
  if (!adoptFromFile(k)) return false;
  current_ = k;
  return true;
}

bool RecordListBase::loadFirst() {
  try {
    return load(0);
  } catch (const FloatingPointFault& fault) {
    // The pending faults are cleared before the message is shown, so the next calculation does not
    // report them again.
    clearFpFaults();
    errorMessage("Rechenfehler", fpFaultText(fault.flags) + " - " + setup_.singular + " 1 nicht geladen");
    return false;
  }
}

int RecordListBase::askNumber(TAW& w) {
  const int n = count();
  // With 4 stored records, 5 is offered and the bounds passed are 5 and 1, so a number past the
  // end appends.
  const int last = std::min(n + 1, kMaxStoredRecords);
  std::int32_t nr = n + 1;
  if (n >= kMaxStoredRecords) {
    // Every number names a stored record: none is offered, so that only a
    // number typed on purpose overwrites one.
    message("Datei " + PString(setup_.file) + " ist voll (" + intToStr(kMaxStoredRecords) + " " +
            setup_.plural + "): nur eine vorhandene Nummer kann überschrieben werden");
    nr = 0;
  }
  const PString caption =
      setup_.saveCaption ? PString(setup_.saveCaption) : PString(setup_.singular) + " speichern";
  if (!inputInteger(w, "Nr", caption, nr, last, 1)) return -1;
  // The number typed is 1-based and is returned 0-based; a cancelled input gives -1.
  return nr - 1;
}

void RecordListBase::save(TAW& w) {
  const int k = askNumber(w);
  if (k < 0) return;
  if (!writeCurrent(k)) {
    // On a write failure `current_` keeps its old value.
    fileError(PString(setup_.file), 4);
    return;
  }
  current_ = k;
  w.repaint();
}

bool RecordListBase::remove(int k) {
  if (!removeRecord(k)) return false;
  // Removing record 1 while record 3 is current makes the current record 2; removing the current
  // record makes it new (-1).
  if (current_ == k) current_ = -1;
  else if (current_ > k) --current_;
  return true;
}

void RecordListBase::showWith(TAW& w, std::int16_t menu) {
  readShown();
  const int n = shownCount();
  selected_ = std::clamp(current_, 0, std::max(n - 1, 0));
  w.setSelectedLine(static_cast<std::int16_t>(selected_));
  w.enterListArea(setup_.listMode, menu, 1, n, 1, "Datei");
}

int RecordListBase::firstListed(const TAW& w) const {
  // The scroll position counts from 1, so position 3 means the list starts at record 2.
  return w.vscrollVisible() ? std::max(0, w.vscroll().position - 1) : 0;
}

// Line 1 the file and its count, record k (from 0) on line k + 2 behind its
// number from 1, the selected one marked ">" and highlighted.  With the
// scroll bar shown, the list starts at the record its position names.
void RecordListBase::paint(TAW& w, PageWriter& page) {
  const int n = shownCount();
  page.write(1, setup_.heading ? PString(setup_.heading)
                               : PString(setup_.file) + ": " + intToStr(n) + " " +
                                     (n == 1 ? setup_.singular : setup_.plural));
  page.nextLine();
  if (n == 0) page.write(4, "Keine " + PString(setup_.plural) + " gespeichert");
  const int columns = page.columns();
  for (int k = firstListed(w); k < n; ++k) {
    // Painting stops at the first line out of view, except while the page is being exported.
    if (!page.exporting() && !page.visible(page.line())) break;
    if (k == selected_) {
      page.highlight(page.line());
      page.write(1, ">");
    }
    page.write(3, intToStr(k + 1, 3) + ":");
    PString t = describeShown(k);
    t = t.substr(std::min(t.view().find_first_not_of(' '), t.size()));
    // Leading blanks are removed and the text is cut to the width left after column 8. For
    // example, 80 columns leave 71 characters, and at least 10 are kept.
    t.truncate(static_cast<std::size_t>(std::max(columns - 9, 10)));
    page.write(8, t);
    page.nextLine();
  }
}

bool RecordListBase::select(TAW& w, int line) {
  const int k = line + firstListed(w);
  if (line < 0 || k >= shownCount()) return false;
  selected_ = k;
  w.setSelectedLine(static_cast<std::int16_t>(k));
  return true;
}

// The selected record becomes the current one; back to the area's page.
void RecordListBase::loadSelected(TAW& w) {
  // The page goes back only when the record was read; otherwise the list stays open.
  if (load(selected_)) w.back();
}

}  // namespace zw::shell
