#pragma once
// What the real and the complex polynomial areas share: the save dialog, the
// record lists and the way a page flows long polynomials over lines.
#include <algorithm>
#include <functional>
#include <initializer_list>

#include "numeric/polyarea.h"
#include "numeric/polyfile.h"
#include "numeric/polynom.h"
#include "shell/page.h"
#include "shell/taw.h"
#include "support/messages.h"

namespace zw::polyarea {

// "Polynom speichern" with the field "Nr" (from 1), offering count + 1; the
// numbers 1 .. count + 1 (at most 255) are allowed.  A full file is
// announced and nothing is offered: the user types the number of the
// record to overwrite.  The record index (from 0) or -1 when cancelled.
int askRecordNumber(shell::TAW& w, int count, const PString& file);

// Saving: the number asked, the record written (a failure says so); on
// success `record` is the number written and the page repaints.
template <class Satz>
void saveRecord(shell::TAW& w, PolyDatei<Satz> file, const Satz& satz, int& record) {
  const int nr = askRecordNumber(w, file.count(), PString(file.path()));
  if (nr < 0) return;
  if (!file.write(nr, satz)) {
    fileError(PString(file.path()), 4);
    return;
  }
  record = nr;
  w.repaint();
}

// The list: every record of the file read for the list page, the current
// record selected, the list area entered (title "Datei").
template <class Satz>
void enterRecordList(shell::TAW& w, PolyDatei<Satz> file, std::int16_t mode, std::int16_t menuType,
                     std::vector<Satz>& list, int record, int& selected) {
  list.clear();
  for (int k = 0; k < file.count(); ++k) {
    Satz s;
    if (file.read(k, s)) list.push_back(s);
  }
  const int count = static_cast<int>(list.size());
  selected = std::clamp(record, 0, std::max(count - 1, 0));
  w.setSelectedLine(static_cast<std::int16_t>(selected));
  w.enterListArea(mode, menuType, 1, count, 1, "Datei");
}

// The first visit of an area shows the first stored polynomial.  One whose
// values leave the stored range is reported and not shown (false), so that
// the area can still be entered to replace it.
bool loadFirstRecord(const std::function<bool()>& load);

// Below the zeros: a line when not every zero meets the tolerance, and one
// when the searches had arithmetic errors, for the polynomial and its
// derivatives together.
void writeSearchWarnings(shell::PageWriter& page, std::initializer_list<const Faktorisiert*> searches);

// Columns that fit on a page line.
int pageColumns(const shell::PageWriter& page);

// The column after the widest of the labels as drawn (by their length in
// an export).
int valueColumn(shell::PageWriter& page, std::initializer_list<const char*> labels);

// Writes the label at column 1 and the pieces from valueColumn on, starting
// a new line (at valueColumn again) before a piece that would not fit.  Ends
// on the line after the last.
void writeFlow(shell::PageWriter& page, const PString& label, const TextPieces& pieces, int valueColumn);

// Items (a zero, an extremum) under a heading, as many per line as fit in
// columns of `width`.  The heading is `singular` for one item.
void writeItems(shell::PageWriter& page, const char* plural, const char* singular,
                const std::vector<PString>& items, int width);

// A page longer than the window scrolls: the scroll bar's position is the
// first line shown.  begin sets the running line for it (returns the lines
// scrolled away); end shows or hides the bar as the page length needs.
int beginScrolledPage(shell::TAW& w, shell::PageWriter& page);
void endScrolledPage(shell::TAW& w, shell::PageWriter& page, int scrolled);

// "Polynom Nr 2   Grad 3   (DATEN\RPOL2.DAT: 4 Polynome)"
PString pageHeading(int record, int degree, const char* file, int count);

// The record list of a list page: line 1 the file and its count, record k
// (from 0) on line k + 2 behind its number from 1, the selected one marked
// ">" and highlighted.  With the scroll bar shown, the list starts at the
// record its position names.
int firstListedRecord(const shell::TAW& w);
void paintRecordList(shell::TAW& w, shell::PageWriter& page, const char* file, int count, int selected,
                     const std::function<PString(int)>& text);
// A click on line `line` (after the line shift) selects the record there.
bool selectRecord(shell::TAW& w, int line, int count, int& selected);

// The complex area (polyarea_complex.cpp).
bool complexFunctionValue(shell::TAW& w);  // false outside its page
void registerComplexPolynomialArea(shell::Registry& r);

}  // namespace zw::polyarea
