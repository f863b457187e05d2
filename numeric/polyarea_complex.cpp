// The area "komplexe Polynome" (mode 77) and its list (mode 82).
#include <algorithm>
#include <complex>
#include <vector>

#include "numeric/entrydialogs.h"
#include "numeric/polyarea.h"
#include "numeric/polyarea_shared.h"
#include "numeric/polyfile.h"
#include "shell/stddialogs.h"
#include "support/fpguard.h"
#include "support/messages.h"
#include "support/numtext.h"

namespace zw {

using namespace polyarea;

namespace {

constexpr std::int16_t kComplexMode = 77, kComplexMenu = 140, kComplexListMode = 82, kComplexListMenu = 154;

ComplexPolyWorkspace gComplex;
bool gComplexTouched = false;
std::vector<CPolSatz> gComplexList;

Faktorisiert factorise(const CPol& p) {
  SuchParameter par = suchParameter();
  Faktorisiert f;
  f.ergebnis = faktorisierecpolynom(par, p);
  bereinigeFaktPol(f.ergebnis.f);
  f.vorhanden = true;
  return f;
}

}  // namespace

ComplexPolyWorkspace& complexPolynomial() { return gComplex; }

namespace {
// p(z) by Horner in extended precision, stored: a value beyond the stored
// range raises the overflow flag instead of being cut at the guard of PWERT
// (1e17) and shown wrong.
Komplex valueAt(const Komplex& z, const CPol& p) {
  const std::complex<long double> x{z.re, z.im};
  std::complex<long double> w{p.a[p.grad].re, p.a[p.grad].im};
  for (int i = p.grad - 1; i >= 0; --i) w = w * x + std::complex<long double>{p.a[i].re, p.a[i].im};
  return Komplex{w.real(), w.imag()};
}
}  // namespace

void updateComplexPolynomial(ComplexPolyWorkspace& w) {
  w.abl1 = PABL(w.p);
  checkFpFaults();  // a derivative that does not fit is not searched
  w.fakt = factorise(w.p);
  w.fakt1 = factorise(w.abl1);
  w.extremaP.fill(kCNull);
  const FaktPol& e = w.fakt1.ergebnis.f;
  for (int k = 1; k <= e.grad; ++k) w.extremaP[static_cast<std::size_t>(k)] = valueAt(CNEG(e.a[k]), w.p);
  w.hasValue = false;
}

namespace {

// Computed aside and adopted only after the floating-point checkpoint, as
// in the real area.
void adoptComplex(const CPol& p, int record = -1) {
  checkFpFaults();
  ComplexPolyWorkspace next = gComplex;
  next.p = p;
  pauskl(next.p);
  next.record = record;
  updateComplexPolynomial(next);
  checkFpFaults();
  gComplex = next;
  gComplexTouched = true;
}

bool loadComplex(int record) {
  CPolSatz s;
  if (!CPolDatei(kCPolFile).read(record, s)) return false;
  adoptComplex(s.koeff, record);
  return true;
}

void enterComplex(shell::TAW& w) {
  if (!gComplexTouched && !(CPolDatei(kCPolFile).count() > 0 && loadFirstRecord([] { return loadComplex(0); })))
    adoptComplex(kCPolNull);
  w.enterArea(kComplexMode, kComplexMenu, "komplexe Polynome");
}

// The zeros -a_k of a factor form, with the value of p there when given.
std::vector<PString> zeroItems(const FaktPol& f, const std::array<Komplex, kPolyCoefficients>* values) {
  std::vector<PString> items;
  for (int k = 1; k <= f.grad; ++k) {
    PString item = "z" + intToStr(k) + "=" + komplexToStr(CNEG(f.a[k]));
    if (values) item += "  P=" + komplexToStr((*values)[static_cast<std::size_t>(k)]);
    items.push_back(item);
  }
  return items;
}

PString complexValueLine(const ComplexPolyWorkspace& c) {
  return "Funktionswert: P(" + komplexToStrPlain(c.z) + ")=" + komplexToStr(c.value);
}

void paintComplex(shell::TAW& w, shell::PageWriter& page) {
  const ComplexPolyWorkspace& c = gComplex;
  const int scrolled = beginScrolledPage(w, page);
  page.write(1, pageHeading(c.record, c.p.grad, kCPolFile, CPolDatei(kCPolFile).count()));
  page.nextLine(2);
  const int values = valueColumn(page, {"Sumnen-Polynom:", "Faktor-Polynom:", "Ableit-Pol:"});
  writeFlow(page, "Sumnen-Polynom:", cpolPieces(c.p), values);
  writeFlow(page, "Faktor-Polynom:", faktpolPieces(c.fakt.ergebnis.f), values);
  writeFlow(page, "Ableit-Pol:", cpolPieces(c.abl1), values);
  page.nextLine();
  writeItems(page, "Nullstellen:", "Nullstelle:", zeroItems(c.fakt.ergebnis.f, nullptr), 30);
  writeItems(page, "Extremwerte:", "Extremwert:", zeroItems(c.fakt1.ergebnis.f, &c.extremaP), 60);
  writeSearchWarnings(page, {&c.fakt, &c.fakt1});
  if (c.hasValue) {
    page.nextLine();
    page.write(1, complexValueLine(c));
    page.nextLine();
  }
  endScrolledPage(w, page, scrolled);
}

void saveComplex(shell::TAW& w) {
  saveRecord(w, CPolDatei(kCPolFile), CPolSatz{gComplex.fakt.ergebnis.f, gComplex.p}, gComplex.record);
}

// 478 "Neu" and 151 "Ändern": the degree ("Polynomgrad") and the
// coefficients in sum form, factorised at once, then "Speichern?".  A
// cancelled or wrong entry leaves the current polynomial as it was.
void enterComplex(shell::TAW& w, bool isNew) {
  CPol p = gComplex.p;
  if (!enterCPolSumForm(w, "Polynomgrad", isNew, komplexSettings().form, p)) return;
  adoptComplex(p);
  w.repaint();
  if (question("Speichern?")) saveComplex(w);
}

void showComplexList(shell::TAW& w) {
  enterRecordList(w, CPolDatei(kCPolFile), kComplexListMode, kComplexListMenu, gComplexList, gComplex.record,
                  gComplex.selected);
}

void paintComplexList(shell::TAW& w, shell::PageWriter& page) {
  paintRecordList(w, page, kCPolFile, static_cast<int>(gComplexList.size()), gComplex.selected,
                  [](int k) { return cpolToStr(gComplexList[static_cast<std::size_t>(k)].koeff); });
}

bool clickComplexList(shell::TAW& w, int line, int, int) {
  return selectRecord(w, line, static_cast<int>(gComplexList.size()), gComplex.selected);
}

void loadComplexSelected(shell::TAW& w) {
  if (loadComplex(gComplex.selected)) w.back();
}

}  // namespace

namespace polyarea {

bool complexFunctionValue(shell::TAW& w) {
  if (w.mode() != kComplexMode) return false;
  PString text = komplexEditText(numberFormat().digits, gComplex.z);
  if (!shell::inputText(w, "z=", "Funktionswert", text, 40)) return true;
  Komplex z;
  if (!strToKomplex(text, z)) {
    message("Eingabefehler :" + text);
    return true;
  }
  const Komplex value = valueAt(z, gComplex.p);
  checkFpFaults();  // a value beyond the stored range is not shown
  gComplex.z = z;
  gComplex.value = value;
  gComplex.hasValue = true;
  w.repaint();
  statusText(complexValueLine(gComplex));  // the page shows it at its end, maybe below the window
  return true;
}

void registerComplexPolynomialArea(shell::Registry& r) {
  r.addCommand(475, [](shell::TAW& w) { enterComplex(w); });
  r.addPainter(kComplexMode, paintComplex);
  r.addCommand(492, showComplexList);
  r.addPainter(kComplexListMode, paintComplexList);
  r.addClick(kComplexListMode, clickComplexList);
  r.addCommand(476, loadComplexSelected);
  r.addCommand(477, saveComplex);
  r.addCommand(478, [](shell::TAW& w) { enterComplex(w, true); });
  r.addCommand(151, [](shell::TAW& w) { enterComplex(w, false); });
}

}  // namespace polyarea
}  // namespace zw
