#include "numeric/polyarea.h"

#include <algorithm>
#include <random>
#include <vector>

#include "numeric/polyarea_shared.h"
#include "numeric/polyfile.h"
#include "shell/stddialogs.h"
#include "support/fpguard.h"
#include "support/messages.h"
#include "support/numtext.h"

namespace zw {

// ---- shared page and file helpers ----

namespace polyarea {

namespace {
constexpr int kExportColumns = 120;  // an exported page is not bound to the window
}  // namespace

int askRecordNumber(shell::TAW& w, int count, const PString& file) {
  const int last = std::min(count + 1, kMaxPolyRecords);
  std::int32_t nr = count + 1;
  if (count >= kMaxPolyRecords) {
    // Every number names a stored polynomial: none is offered, so that only
    // a number typed on purpose overwrites one.
    message("Datei " + file + " ist voll (" + intToStr(kMaxPolyRecords) +
            " Polynome): nur eine vorhandene Nummer kann überschrieben werden");
    nr = 0;
  }
  if (!shell::inputInteger(w, "Nr", "Polynom speichern", nr, last, 1)) return -1;
  return nr - 1;
}

bool loadFirstRecord(const std::function<bool()>& load) {
  try {
    return load();
  } catch (const FloatingPointFault& fault) {
    clearFpFaults();
    errorMessage("Rechenfehler", fpFaultText(fault.flags) + " - Polynom 1 nicht geladen");
    return false;
  }
}

void writeSearchWarnings(shell::PageWriter& page, std::initializer_list<const Faktorisiert*> searches) {
  bool allMet = true;
  int errors = 0;
  for (const Faktorisiert* s : searches) {
    allMet = allMet && s->ergebnis.ok;
    errors += s->ergebnis.fehler;
  }
  if (!allMet || errors > 0) page.nextLine();
  if (!allMet) {
    page.write(1, "Nicht alle Nullstellen erreichen |P|<=" + realToStr(suchParameter().betragmin) +
                      ": die Werte sind die besten gefundenen");
    page.nextLine();
  }
  if (errors > 0) {
    page.write(1, "Rechenfehler bei der Nullstellensuche: " + intToStr(errors) +
                      " - die Nullstellen sind nicht gesichert");
    page.nextLine();
  }
}

int pageColumns(const shell::PageWriter& page) {
  if (page.exporting()) return kExportColumns;
  const auto& g = page.geometry();
  return std::max(40, (g.area.width() - g.leftMargin) / std::max(g.charWidth, 1));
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
  const int columns = pageColumns(page);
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
  const int perLine = std::max(1, (pageColumns(page) - 2) / width);
  for (std::size_t k = 0; k < items.size(); ++k) {
    page.write(3 + static_cast<int>(k % perLine) * width, items[k]);
    if ((k + 1) % perLine == 0 || k + 1 == items.size()) page.nextLine();
  }
}

int beginScrolledPage(shell::TAW& w, shell::PageWriter& page) {
  const int scrolled = !page.exporting() && w.vscrollVisible() ? std::max(0, w.vscroll().position - 1) : 0;
  page.setLine(1 - scrolled);
  return scrolled;
}

void endScrolledPage(shell::TAW& w, shell::PageWriter& page, int scrolled) {
  if (page.exporting()) return;
  const int total = page.line() - 1 + scrolled;
  const int fit = page.geometry().linesFit();
  if (total > fit) {
    if (!w.vscrollVisible() || w.vscroll().maximum != total) {
      w.setVerticalScrollRange(1, total, w.vscroll().position, std::max(fit - 1, 1), 1);
      w.showVerticalScroll(true);
    }
  } else if (w.vscrollVisible()) {
    w.setVerticalScrollPosition(1);
    w.showVerticalScroll(false);
  }
}

PString pageHeading(int record, int degree, const char* file, int count) {
  PString s = record >= 0 ? "Polynom Nr " + intToStr(record + 1) : PString("Polynom neu");
  s += "   Grad " + intToStr(degree) + "   (" + PString(file) + ": " + intToStr(count) +
       (count == 1 ? " Polynom)" : " Polynome)");
  return s;
}

int firstListedRecord(const shell::TAW& w) {
  return w.vscrollVisible() ? std::max(0, w.vscroll().position - 1) : 0;
}

void paintRecordList(shell::TAW& w, shell::PageWriter& page, const char* file, int count, int selected,
                     const std::function<PString(int)>& text) {
  page.write(1, PString(file) + ": " + intToStr(count) + (count == 1 ? " Polynom" : " Polynome"));
  page.nextLine();
  if (count == 0) page.write(4, "Keine Polynome gespeichert");
  const int columns = pageColumns(page);
  for (int k = firstListedRecord(w); k < count; ++k) {
    if (!page.exporting() && !page.visible(page.line())) break;
    if (k == selected) {
      page.highlight(page.line());
      page.write(1, ">");
    }
    page.write(3, intToStr(k + 1, 3) + ":");
    PString t = text(k);
    t = t.substr(std::min(t.view().find_first_not_of(' '), t.size()));
    t.truncate(static_cast<std::size_t>(std::max(columns - 9, 10)));
    page.write(8, t);
    page.nextLine();
  }
}

bool selectRecord(shell::TAW& w, int line, int count, int& selected) {
  const int k = line + firstListedRecord(w);
  if (line < 0 || k >= count) return false;
  selected = k;
  w.setSelectedLine(static_cast<std::int16_t>(k));
  return true;
}

}  // namespace polyarea

using namespace polyarea;

namespace {

constexpr std::int16_t kRealMode = 35, kRealMenu = 113, kRealListMode = 62, kRealListMenu = 148;
constexpr long double kCoefficientLimit = 1e30L;
constexpr long double kDefaultRandomMaximum = 10000;

RealPolyWorkspace gReal;
bool gRealTouched = false;           // entered, changed or loaded during this run
std::vector<RPolSatz> gRealList;     // the records while the list is shown

// A search with the user's settings, cleaned and (real) sorted.
Faktorisiert factorise(const RPol& p) {
  SuchParameter par = suchParameter();
  bool allReal = false;
  Faktorisiert f;
  f.ergebnis = rnullstellen(par, p, allReal);
  bereinigeRFaktPol(f.ergebnis.f);
  sortiereFaktPol(f.ergebnis.f);
  f.vorhanden = true;
  return f;
}

}  // namespace

RealPolyWorkspace& realPolynomial() { return gReal; }

namespace {
// p at the points of a real zero list.
void valuesAt(const RNullstellen& z, const RPol& p, std::array<long double, kPolyCoefficients>& y) {
  y.fill(0);
  for (int k = 1; k <= z.grad; ++k) y[static_cast<std::size_t>(k)] = rpwert(-z.a[k], p);
}
}  // namespace

void updateRealPolynomial(RealPolyWorkspace& w) {
  w.abl1 = rpabl(w.p);
  w.abl2 = rpabl(w.abl1);
  checkFpFaults();  // a derivative that does not fit is not searched
  w.fakt = factorise(w.p);
  w.fakt1 = factorise(w.abl1);
  w.fakt2 = factorise(w.abl2);
  w.nullstellen = reelleNullstellen(w.fakt.ergebnis.f);
  w.extrema = signChangingZeros(w.fakt1.ergebnis.f);
  w.wendepunkte = signChangingZeros(w.fakt2.ergebnis.f);
  valuesAt(w.extrema, w.p, w.extremaY);
  valuesAt(w.wendepunkte, w.p, w.wendepunkteY);
  w.hasValue = false;
}

namespace {

// A new or changed polynomial: top zeros trimmed, zeros recomputed, not
// from the file any more.  Computed aside and adopted only after the
// floating-point checkpoint: a command that stops there (a value beyond the
// stored range) leaves the current polynomial as it was.
void adoptReal(const RPol& p, int record = -1) {
  checkFpFaults();  // a polynomial that did not fit is not searched at all
  RealPolyWorkspace next = gReal;
  next.p = p;
  while (next.p.grad > 0 && next.p.a[next.p.grad].isZero()) --next.p.grad;
  next.record = record;
  updateRealPolynomial(next);
  checkFpFaults();
  gReal = next;
  gRealTouched = true;
}

bool loadReal(int record) {
  RPolSatz s;
  if (!RPolDatei(kRPolFile).read(record, s)) return false;
  adoptReal(s.koeff, record);
  return true;
}

void enterReal(shell::TAW& w) {
  if (!gRealTouched && !(RPolDatei(kRPolFile).count() > 0 && loadFirstRecord([] { return loadReal(0); })))
    adoptReal(kRPolNull);
  w.enterArea(kRealMode, kRealMenu, "reelle Polynome");
}

PString xText(long double x) { return realToStr(x); }

std::vector<PString> zeroItems(const RNullstellen& z) {
  std::vector<PString> items;
  for (int k = 1; k <= z.grad; ++k) items.push_back("x" + intToStr(k) + "=" + xText(-z.a[k]));
  return items;
}

std::vector<PString> pointItems(const RNullstellen& z, const std::array<long double, kPolyCoefficients>& y) {
  std::vector<PString> items;
  for (int k = 1; k <= z.grad; ++k)
    items.push_back("x" + intToStr(k) + "=" + xText(-z.a[k]) + "  y=" + realToStr(y[static_cast<std::size_t>(k)]));
  return items;
}

PString realValueLine(const RealPolyWorkspace& r) {
  return "Funktionswert: P(" + xText(r.x) + ")=" + realToStr(r.value);
}

void paintReal(shell::TAW& w, shell::PageWriter& page) {
  const RealPolyWorkspace& r = gReal;
  const int scrolled = beginScrolledPage(w, page);
  page.write(1, pageHeading(r.record, r.p.grad, kRPolFile, RPolDatei(kRPolFile).count()));
  page.nextLine(2);
  const int values = valueColumn(page, {"Polynom:", "Fakt. Polynom:", "Ableit-Polynom:", "Fakt-Ableit-Polynom:"});
  writeFlow(page, "Polynom:", rpolPieces(r.p), values);
  writeFlow(page, "Fakt. Polynom:", faktpolPieces(r.fakt.ergebnis.f), values);
  writeFlow(page, "Ableit-Polynom:", rpolPieces(r.abl1), values);
  writeFlow(page, "Fakt-Ableit-Polynom:", faktpolPieces(r.fakt1.ergebnis.f), values);
  page.nextLine();
  writeItems(page, "Nullstellen:", "Nullstelle:", zeroItems(r.nullstellen), 20);
  writeItems(page, "Extremwerte:", "Extremwert:", pointItems(r.extrema, r.extremaY), 32);
  writeItems(page, "Wendepunkte:", "Wendepunkt:", pointItems(r.wendepunkte, r.wendepunkteY), 32);
  writeSearchWarnings(page, {&r.fakt, &r.fakt1, &r.fakt2});
  if (r.hasValue) {
    page.nextLine();
    page.write(1, realValueLine(r));
    page.nextLine();
  }
  endScrolledPage(w, page, scrolled);
}

// "Faktor" and "Nullstelle"1..n in one dialog: factor * (x - n1) * ... .
bool enterProductForm(shell::TAW& w, const PString& caption, int degree, RPol& p) {
  std::vector<PString> labels{"Faktor"};
  std::vector<long double> values{1};
  for (int k = 1; k <= degree; ++k) {
    labels.push_back("Nullstelle" + intToStr(k));
    values.push_back(0);
  }
  if (!shell::inputRealArray(w, caption, labels, values, -kCoefficientLimit, kCoefficientLimit)) return false;
  RPol product;
  product.a[0] = values[0];
  for (int k = 1; k <= degree; ++k) {
    RPol linear;
    linear.a[0] = -values[static_cast<std::size_t>(k)];
    linear.a[1] = 1;
    linear.grad = 1;
    product = RPMUL(product, linear);
  }
  p = values[0] == 0 ? kRPolNull : product;
  return true;
}

bool askDegree(shell::TAW& w, const PString& caption, int& degree) {
  std::int32_t g = std::clamp<int>(gReal.p.grad, 1, kMaxPolyDegree);
  if (!shell::inputInteger(w, "Grad", caption, g, kMaxPolyDegree, 1)) return false;
  degree = g;
  return true;
}

// Coefficients uniform in [-maximum, maximum]; the top one is never zero.
RPol randomPolynomial(int degree, long double maximum) {
  std::mt19937_64 generator{std::random_device{}()};
  std::uniform_real_distribution<long double> draw(-maximum, maximum);
  RPol p;
  p.grad = static_cast<std::uint16_t>(degree);
  for (int i = 0; i <= degree; ++i) p.a[i] = draw(generator);
  while (p.a[degree].isZero()) p.a[degree] = draw(generator);
  return p;
}

// 465 "Neu" (FaktPolneu).
void newReal(shell::TAW& w) {
  const PString caption = "FaktPolneu";
  int degree = 0;
  if (!askDegree(w, caption, degree)) return;
  RPol p;
  if (question("Zufallsdaten erzeugen?")) {
    long double maximum = kDefaultRandomMaximum;
    if (!shell::inputReal(w, "Maximum", caption, maximum, 1e-30L, kCoefficientLimit)) return;
    p = randomPolynomial(degree, maximum);
  } else if (!enterProductForm(w, caption, degree, p)) {
    return;
  }
  adoptReal(p);
  w.repaint();
}

// 150: the product form alone (FaktPolEingabe).
void productReal(shell::TAW& w) {
  int degree = 0;
  RPol p;
  if (!askDegree(w, "FaktPolEingabe", degree) || !enterProductForm(w, "FaktPolEingabe", degree, p)) return;
  adoptReal(p);
  w.repaint();
}

// The coefficients of powers 0..degree, one field "a*x^i; a=" each.
bool enterSumForm(shell::TAW& w, int degree) {
  std::vector<PString> labels;
  std::vector<long double> values;
  for (int i = 0; i <= degree; ++i) {
    labels.push_back("a*x^" + intToStr(i) + "; a=");
    values.push_back(i <= gReal.p.grad ? static_cast<long double>(gReal.p.a[i]) : 0.0L);
  }
  if (!shell::inputRealArray(w, "SumPoleingabe", labels, values, -kCoefficientLimit, kCoefficientLimit))
    return false;
  RPol p;
  p.grad = static_cast<std::uint16_t>(degree);
  for (int i = 0; i <= degree; ++i) p.a[i] = values[static_cast<std::size_t>(i)];
  adoptReal(p);
  w.repaint();
  return true;
}

// 464 "Ändern" (SumPoleingabe) keeps the degree; 494 asks it first.
void editReal(shell::TAW& w) { enterSumForm(w, gReal.p.grad); }

void newRealOfDegree(shell::TAW& w) {
  int degree = 0;
  if (askDegree(w, "Grad", degree)) enterSumForm(w, degree);
}

void saveReal(shell::TAW& w) {
  saveRecord(w, RPolDatei(kRPolFile), RPolSatz{gReal.nullstellen, gReal.p}, gReal.record);
}

void showRealList(shell::TAW& w) {
  enterRecordList(w, RPolDatei(kRPolFile), kRealListMode, kRealListMenu, gRealList, gReal.record, gReal.selected);
}

void paintRealList(shell::TAW& w, shell::PageWriter& page) {
  paintRecordList(w, page, kRPolFile, static_cast<int>(gRealList.size()), gReal.selected,
                  [](int k) { return rpolToStr(gRealList[static_cast<std::size_t>(k)].koeff); });
}

bool clickRealList(shell::TAW& w, int line, int, int) {
  return selectRecord(w, line, static_cast<int>(gRealList.size()), gReal.selected);
}

// 397: the selected record becomes the current polynomial; back to its page.
void loadRealSelected(shell::TAW& w) {
  if (loadReal(gReal.selected)) w.back();
}

void realValue(shell::TAW& w) {
  long double x = gReal.x;
  if (!shell::inputReal(w, "x", "Funktionswert", x, -kCoefficientLimit, kCoefficientLimit)) return;
  const real6 value = rpwert(x, gReal.p);
  checkFpFaults();  // a value beyond the stored range is not shown
  gReal.x = x;
  gReal.value = value;
  gReal.hasValue = true;
  w.repaint();
  statusText(realValueLine(gReal));  // the page shows it at its end, maybe below the window
}

}  // namespace

bool polynomialFunctionValue(shell::TAW& w) {
  if (w.mode() == kRealMode) {
    realValue(w);
    return true;
  }
  return complexFunctionValue(w);
}

void registerPolynomialAreas(shell::Registry& r) {
  r.addCommand(99, enterReal);
  r.addPainter(kRealMode, paintReal);
  r.addCommand(404, showRealList);
  r.addPainter(kRealListMode, paintRealList);
  r.addClick(kRealListMode, clickRealList);
  r.addCommand(397, loadRealSelected);
  r.addCommand(396, saveReal);
  r.addCommand(465, newReal);
  r.addCommand(464, editReal);
  r.addCommand(150, productReal);
  r.addCommand(494, newRealOfDegree);
  r.addCommand(535, [](shell::TAW& w) {
    if (!polynomialFunctionValue(w)) message("Feature not implemented 535");
  });
  registerComplexPolynomialArea(r);
}

}  // namespace zw
