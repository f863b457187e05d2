#include "numeric/polypage.h"

#include <algorithm>

#include "support/numtext.h"

namespace zw {

void writeSearchWarnings(shell::PageWriter& page, std::initializer_list<const Faktorisiert*> searches) {
  bool allMet = true;
  int errors = 0;
  for (const Faktorisiert* s : searches) {
    allMet = allMet && s->ergebnis.ok;
    errors += s->ergebnis.fehler;
  }
  if (!allMet || errors > 0) page.nextLine();
  if (!allMet) {
    page.write(1, "Nicht alle Nullstellen sind auf " + realToStr(suchParameter().betragmin) +
                      " ihres Betrags gesichert: die Werte sind die besten gefundenen");
    page.nextLine();
  }
  if (errors > 0) {
    page.write(1, "Rechenfehler bei der Nullstellensuche: " + intToStr(errors) +
                      " - die Nullstellen sind nicht gesichert");
    page.nextLine();
  }
}

int valueColumn(shell::PageWriter& page, std::initializer_list<const char*> labels) {
  int widest = 0;
  for (const char* label : labels) {
    const PString l(label);
    const int width = page.exporting() ? static_cast<int>(l.size())
                                       : (page.canvas().textExtent(l.utf8()).width + page.geometry().charWidth - 1) /
                                             std::max(page.geometry().charWidth, 1);
    widest = std::max(widest, width);
  }
  return widest + 2;
}

void writeFlow(shell::PageWriter& page, const PString& label, const TextPieces& pieces, int valueColumn) {
  // On the screen a line is full when its text would reach the right edge
  // (the font is proportional); in an export by the column count.
  const int right = page.geometry().area.right - page.geometry().leftMargin;
  const int columns = page.columns();
  auto fits = [&](const PString& text) {
    if (page.exporting()) return valueColumn + static_cast<int>(text.size()) <= columns;
    return page.x(valueColumn) + page.canvas().textExtent(text.utf8()).width <= right;
  };
  page.write(1, label);
  PString line;
  for (const PString& piece : pieces) {
    if (!line.empty() && !fits(line + piece)) {
      page.write(valueColumn, line);
      page.nextLine();
      line.clear();
    }
    // A continued line starts with the piece's sign, not with its blank.
    const std::size_t blanks = line.empty() ? piece.view().find_first_not_of(' ') : 0;
    line += piece.substr(blanks == std::string_view::npos ? 0 : blanks);
  }
  page.write(valueColumn, line);
  page.nextLine();
}

void writeItems(shell::PageWriter& page, const char* plural, const char* singular,
                const std::vector<PString>& items, int width) {
  page.write(1, items.size() == 1 ? singular : plural);
  page.nextLine();
  const int perLine = std::max(1, (page.columns() - 2) / width);
  for (std::size_t k = 0; k < items.size(); ++k) {
    page.write(3 + static_cast<int>(k % perLine) * width, items[k]);
    if ((k + 1) % perLine == 0 || k + 1 == items.size()) page.nextLine();
  }
}

void writeValueLine(shell::PageWriter& page, const PString& line) {
  page.nextLine();
  page.write(1, line);
  page.nextLine();
}

}  // namespace zw
