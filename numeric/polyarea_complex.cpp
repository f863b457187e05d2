// The area "komplexe Polynome" (mode 77) and its list (mode 82).
#include <complex>
#include <vector>

#include "numeric/entrydialogs.h"
#include "numeric/polyarea.h"
#include "shell/commands.h"
#include "shell/stddialogs.h"

namespace zw {

namespace {

constexpr std::int16_t kComplexMode = 77, kComplexMenu = 140, kComplexListMode = 82, kComplexListMenu = 154;

// p(z) by Horner in extended precision, stored: a value beyond the stored
// range raises the overflow flag instead of being cut at the guard of PWERT
// (1e17) and shown wrong.
Komplex valueAt(const Komplex& z, const CPol& p) {
  const std::complex<long double> x{z.re, z.im};
  std::complex<long double> w{p.a[p.grad].re, p.a[p.grad].im};
  for (int i = p.grad - 1; i >= 0; --i) w = w * x + std::complex<long double>{p.a[i].re, p.a[i].im};
  return Komplex{w.real(), w.imag()};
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

PString valueLine(const ComplexPolyWorkspace& c) {
  return "Funktionswert: P(" + komplexToStrPlain(c.z) + ")=" + komplexToStr(c.value);
}

}  // namespace

void updateComplexPolynomial(ComplexPolyWorkspace& w) {
  w.abl1 = PABL(w.p);
  checkFpFaults();  // a derivative that does not fit is not searched
  w.fakt = factoriseComplex(w.p);
  w.fakt1 = factoriseComplex(w.abl1);
  w.extremaP.fill(kCNull);
  const FaktPol& e = w.fakt1.ergebnis.f;
  for (int k = 1; k <= e.grad; ++k) w.extremaP[static_cast<std::size_t>(k)] = valueAt(CNEG(e.a[k]), w.p);
  w.hasValue = false;
}

ComplexPolynomials::ComplexPolynomials(ChartView& charts)
    : PolynomialArea({cmd::KomplexePolynome, kComplexMode, kComplexMenu, "komplexe Polynome"},
                     {kCPolFile, "Polynom", "Polynome", kComplexListMode, kComplexListMenu,
                      cmd::ComplexPolyLoad, cmd::ComplexPolyListLoad, cmd::ComplexPolySave},
                     {[](const CPolSatz& s) { return cpolToStr(s.koeff); },
                      [this] { return CPolSatz{current_.fakt.ergebnis.f, current_.p}; },
                      [this](const CPolSatz& s) { adopt(s.koeff); }}),
      charts_(charts) {}

void ComplexPolynomials::registerEntries(shell::AreaRegistrar& r) {
  r.command(cmd::ComplexPolyNew, &ComplexPolynomials::create);
  r.command(cmd::ComplexPolyEdit, &ComplexPolynomials::edit);
  r.command(cmd::ComplexPolyGraph, &ComplexPolynomials::graph);
}

// |P(z)| over a square that shows the zeros.
void ComplexPolynomials::graph(shell::TAW& w) {
  std::vector<std::complex<long double>> zeros;
  const FaktPol& f = current_.fakt.ergebnis.f;
  for (int k = 1; k <= f.grad; ++k) zeros.emplace_back(-static_cast<long double>(f.a[k].re), -static_cast<long double>(f.a[k].im));
  long double half = 1;
  const chart::Region region = chart::defaultRegion(zeros, half);
  const CPol p = current_.p;
  auto value = [p](std::complex<long double> z) {
    std::complex<long double> v{p.a[p.grad].re, p.a[p.grad].im};
    for (int i = p.grad - 1; i >= 0; --i) v = v * z + std::complex<long double>{p.a[i].re, p.a[i].im};
    return v;
  };
  charts_.showSurface(w, value, region, half, "Grafik");
}

void ComplexPolynomials::recompute(ComplexPolyWorkspace& w) const {
  pauskl(w.p);
  updateComplexPolynomial(w);
}

void ComplexPolynomials::paint(shell::TAW&, shell::PageWriter& page) {
  const ComplexPolyWorkspace& c = current_;
  page.write(1, heading());
  page.nextLine(2);
  const int values = valueColumn(page, {"Summen-Polynom:", "Faktor-Polynom:", "Ableit-Pol:"});
  writeFlow(page, "Summen-Polynom:", cpolPieces(c.p), values);
  writeFlow(page, "Faktor-Polynom:", faktpolPieces(c.fakt.ergebnis.f), values);
  writeFlow(page, "Ableit-Pol:", cpolPieces(c.abl1), values);
  page.nextLine();
  writeItems(page, "Nullstellen:", "Nullstelle:", zeroItems(c.fakt.ergebnis.f, nullptr), 30);
  writeItems(page, "Extremwerte:", "Extremwert:", zeroItems(c.fakt1.ergebnis.f, &c.extremaP), 60);
  writeSearchWarnings(page, {&c.fakt, &c.fakt1});
  if (c.hasValue) writeValueLine(page, valueLine(c));
}

// "Neu" and "Ändern": the degree ("Polynomgrad") and the coefficients in sum
// form, factorised at once, then "Speichern?".  A cancelled or wrong entry
// leaves the current polynomial as it was.
void ComplexPolynomials::enterSumForm(shell::TAW& w, bool isNew) {
  CPol p = current_.p;
  if (!enterCPolSumForm(w, "Polynomgrad", isNew, komplexSettings().form, p)) return;
  adoptNew(p);
  w.repaint();
  if (question("Speichern?")) list_.save(w);
}

void ComplexPolynomials::create(shell::TAW& w) { enterSumForm(w, true); }
void ComplexPolynomials::edit(shell::TAW& w) { enterSumForm(w, false); }

void ComplexPolynomials::functionValue(shell::TAW& w) {
  PString text = komplexEditText(numberFormat().digits, current_.z);
  if (!shell::inputText(w, "z=", "Funktionswert", text, 40)) return;
  Komplex z;
  if (!strToKomplex(text, z)) {
    message("Eingabefehler :" + text);
    return;
  }
  showValue<Komplex, Komplex>(w, z, valueAt(z, current_.p), &ComplexPolyWorkspace::z,
                              &ComplexPolyWorkspace::value, valueLine);
}

}  // namespace zw
