/*
 * Factorises real or complex polynomials with the user's search settings, lets the user enter a
 * real polynomial as a factor times its zeros, and writes long polynomial texts, item lists,
 * search warnings and a value line onto a PageWriter. valueColumn gives the column that writeFlow
 * aligns to; writeItems uses its own fixed column width. Each writer that writes something ends by
 * moving to the next line, so the next writer starts on a fresh line.
 */
#include "numeric/polypage.h"

#include <algorithm>

#include "shell/stddialogs.h"
#include "support/numtext.h"

namespace zw {

// rnullstellen also reports through allReal whether all zeros are real; that flag is dropped here.
// The factor form is cleaned first, then sorted.
Faktorisiert factoriseReal(const RPol& p) {
  SuchParameter par = suchParameter();
  bool allReal = false;
  Faktorisiert f;
  f.ergebnis = rnullstellen(par, p, allReal);
  bereinigeRFaktPol(f.ergebnis.f);
  sortiereFaktPol(f.ergebnis.f);
  f.vorhanden = true;
  return f;
}

Faktorisiert factoriseComplex(const CPol& p) {
  SuchParameter par = suchParameter();
  Faktorisiert f;
  f.ergebnis = faktorisierecpolynom(par, p);
  bereinigeFaktPol(f.ergebnis.f);
  f.vorhanden = true;
  return f;
}

// Builds p by multiplying the linear factors (x - n_k) into the factor one at a time. Example:
// factor 2 with zeros 1 and -3 gives 2, then 2x-2, then 2x^2+4x-6.
bool enterProductForm(shell::TAW& w, const PString& caption, int degree, RPol& p) {
  constexpr long double kLimit = 1e30L;  // the entry range of coefficients and zeros
  std::vector<PString> labels{"Faktor"};
  std::vector<long double> values{1};
  for (int k = 1; k <= degree; ++k) {
    labels.push_back("Nullstelle" + intToStr(k));
    values.push_back(0);
  }
  if (!shell::inputRealArray(w, caption, labels, values, -kLimit, kLimit)) return false;
  RPol product;
  product.a[0] = values[0];
  for (int k = 1; k <= degree; ++k) {
    RPol linear;
    linear.a[0] = -values[static_cast<std::size_t>(k)];
    linear.a[1] = 1;
    linear.grad = 1;
    product = RPMUL(product, linear);
  }
  // A zero factor gives the zero polynomial with degree 0, instead of a product that keeps its
  // degree but has only zero coefficients.
  p = values[0] == 0 ? kRPolNull : product;
  return true;
}

void writeSearchWarnings(shell::PageWriter& page, std::initializer_list<const Faktorisiert*> searches) {
  bool allMet = true;
  int errors = 0;
  for (const Faktorisiert* s : searches) {
    allMet = allMet && s->ergebnis.ok;
    errors += s->ergebnis.fehler;
  }
  // One blank line separates the warnings from the zeros, and only when at least one warning
  // follows.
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
    // On screen the label's pixel width is rounded up to whole character cells, with the divisor
    // kept at 1 or more; 45 px with 8-px cells gives (45+7)/8 = 6 columns. In an export the
    // character count is used.
    const int width = page.exporting() ? static_cast<int>(l.size())
                                       : (page.canvas().textExtent(l.utf8()).width + page.geometry().charWidth - 1) /
                                             std::max(page.geometry().charWidth, 1);
    widest = std::max(widest, width);
  }
  // The labels start at column 1, so adding 2 leaves one free column after the widest label.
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
    // A piece is never split. A piece wider than a whole line still goes alone onto the empty
    // line.
    if (!line.empty() && !fits(line + piece)) {
      page.write(valueColumn, line);
      page.nextLine();
      line.clear();
    }
    // A continued line starts with the piece's sign, not with its blank.
    const std::size_t blanks = line.empty() ? piece.view().find_first_not_of(' ') : 0;
    // npos means the piece is all blanks; it is then kept as it is.
    line += piece.substr(blanks == std::string_view::npos ? 0 : blanks);
  }
  // The last line is always written, even when it is empty, so a label with no pieces still ends
  // its own line.
  page.write(valueColumn, line);
  page.nextLine();
}

void writeItems(shell::PageWriter& page, const char* plural, const char* singular,
                const std::vector<PString>& items, int width) {
  page.write(1, items.size() == 1 ? singular : plural);
  page.nextLine();
  // At least one item goes on each line, even when width is larger than the columns left after the
  // indent of column 3.
  const int perLine = std::max(1, (page.columns() - 2) / width);
  for (std::size_t k = 0; k < items.size(); ++k) {
    page.write(3 + static_cast<int>(k % perLine) * width, items[k]);
    // The line breaks after each full row and after the last item, so a partial last row also ends
    // its line.
    if ((k + 1) % perLine == 0 || k + 1 == items.size()) page.nextLine();
  }
}

void writeValueLine(shell::PageWriter& page, const PString& line) {
  page.nextLine();
  page.write(1, line);
  page.nextLine();
}

}  // namespace zw
