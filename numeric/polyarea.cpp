// The area "reelle Polynome" (mode 35) and its list (mode 62).
#include "numeric/polyarea.h"

#include <algorithm>
#include <random>
#include <vector>

#include "shell/commands.h"
#include "shell/stddialogs.h"

namespace zw {

namespace {

// Mode and menu numbers of the area and of its list, passed to PolynomialArea in the constructor.
constexpr std::int16_t kRealMode = 35, kRealMenu = 113, kRealListMode = 62, kRealListMenu = 148;
constexpr long double kCoefficientLimit = 1e30L;
constexpr long double kDefaultRandomMaximum = 10000;

// p at the points of a real zero list.
void valuesAt(const RNullstellen& z, const RPol& p, std::array<long double, kPolyCoefficients>& y) {
  // Zero lists store each zero negated in a[k] for k = 1..grad, so p is evaluated at -a[k] and
  // stored at the same index; y[0] stays 0. Example: a[1] = -2 gives y[1] = p(2).
  y.fill(0);
  for (int k = 1; k <= z.grad; ++k) y[static_cast<std::size_t>(k)] = rpwert(-z.a[k], p);
}

std::vector<PString> zeroItems(const RNullstellen& z) {
  std::vector<PString> items;
  for (int k = 1; k <= z.grad; ++k) items.push_back("x" + intToStr(k) + "=" + realToStr(-z.a[k]));
  return items;
}

std::vector<PString> pointItems(const RNullstellen& z, const std::array<long double, kPolyCoefficients>& y) {
  std::vector<PString> items;
  for (int k = 1; k <= z.grad; ++k)
    items.push_back("x" + intToStr(k) + "=" + realToStr(-z.a[k]) + "  y=" + realToStr(y[static_cast<std::size_t>(k)]));
  return items;
}

PString valueLine(const RealPolyWorkspace& r) {
  return "Funktionswert: P(" + realToStr(r.x) + ")=" + realToStr(r.value);
}

// Coefficients uniform in [-maximum, maximum]; the top one is never zero.
RPol randomPolynomial(int degree, long double maximum) {
  // The generator is seeded anew from random_device on each call, so repeated calls give different
  // polynomials.
  std::mt19937_64 generator{std::random_device{}()};
  std::uniform_real_distribution<long double> draw(-maximum, maximum);
  RPol p;
  p.grad = static_cast<std::uint16_t>(degree);
  for (int i = 0; i <= degree; ++i) p.a[i] = draw(generator);
  while (p.a[degree].isZero()) p.a[degree] = draw(generator);
  return p;
}

}  // namespace

void updateRealPolynomial(RealPolyWorkspace& w) {
  // The order matters: p'' is derived from p', and the sign-changing zeros are taken from the
  // factorisations that follow.
  w.abl1 = rpabl(w.p);
  w.abl2 = rpabl(w.abl1);
  checkFpFaults();  // a derivative that does not fit is not searched
  w.fakt = factoriseReal(w.p);
  w.fakt1 = factoriseReal(w.abl1);
  w.fakt2 = factoriseReal(w.abl2);
  w.nullstellen = reelleNullstellen(w.fakt.ergebnis.f);
  // An extremum needs a sign change of p', an inflection point one of p''.
  w.extrema = signChangingZeros(w.fakt1.ergebnis.f);
  w.wendepunkte = signChangingZeros(w.fakt2.ergebnis.f);
  valuesAt(w.extrema, w.p, w.extremaY);
  valuesAt(w.wendepunkte, w.p, w.wendepunkteY);
  // A function value shown before belongs to the old polynomial, so it stays hidden until it is
  // asked for again.
  w.hasValue = false;
}

// The three lambdas give the list text of a stored record, the record of the current polynomial
// with its zeros, and the way a loaded record is adopted.
RealPolynomials::RealPolynomials(ChartView& charts)
    : PolynomialArea({cmd::Polynome, kRealMode, kRealMenu, "reelle Polynome"},
                     {kRPolFile, "Polynom", "Polynome", kRealListMode, kRealListMenu, cmd::RealPolyLoad,
                      cmd::RealPolyListLoad, cmd::RealPolySave},
                     {[](const RPolSatz& s) { return rpolToStr(s.koeff); },
                      [this] { return RPolSatz{current_.nullstellen, current_.p}; },
                      [this](const RPolSatz& s) { adopt(s.koeff); }}),
      charts_(charts) {}

void RealPolynomials::registerEntries(shell::AreaRegistrar& r) {
  r.command(cmd::RealPolyNew, &RealPolynomials::create);
  r.command(cmd::RealPolyEdit, &RealPolynomials::edit);
  r.command(cmd::RealPolyProductForm, &RealPolynomials::enterProduct);
  r.command(cmd::RealPolyNewOfDegree, &RealPolynomials::createOfDegree);
  r.command(cmd::RealPolyGraph, &RealPolynomials::graph);
}

// The graph over the default range of the real zeros (or extrema), resampled
// by the adjusters.
void RealPolynomials::graph(shell::TAW& w) {
  std::vector<long double> zeros, extrema;
  // Zero lists hold their zeros negated, so each one is negated back before the graph range is
  // chosen.
  for (int k = 1; k <= current_.nullstellen.grad; ++k) zeros.push_back(-current_.nullstellen.a[k]);
  for (int k = 1; k <= current_.extrema.grad; ++k) extrema.push_back(-current_.extrema.a[k]);
  const RPol p = current_.p;
  // Horner in extended precision: a value the chart cannot hold is left out.
  auto value = [p](long double x) -> std::optional<long double> {
    long double v = p.a[p.grad];
    for (int i = p.grad - 1; i >= 0; --i) v = v * x + static_cast<long double>(p.a[i]);
    return v;
  };
  charts_.showFunctionGraph(w, value, chart::kPolynomialLimit, chart::defaultGraphRange(zeros, extrema),
                            "f(x)=" + rpolToStr(p));
}

void RealPolynomials::recompute(RealPolyWorkspace& w) const {
  while (w.p.grad > 0 && w.p.a[w.p.grad].isZero()) --w.p.grad;
  updateRealPolynomial(w);
}

void RealPolynomials::paint(shell::TAW&, shell::PageWriter& page) {
  const RealPolyWorkspace& r = current_;
  page.write(1, heading());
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
  // The warnings of all three factor searches are shown: for p, p' and p''.
  writeSearchWarnings(page, {&r.fakt, &r.fakt1, &r.fakt2});
  // The value line appears only after a function value has been asked for the current polynomial.
  if (r.hasValue) writeValueLine(page, valueLine(r));
}

bool RealPolynomials::askDegree(shell::TAW& w, const PString& caption, int& degree) {
  // The proposed degree is the current one held within 1..kMaxPolyDegree, so a constant polynomial
  // proposes 1.
  std::int32_t g = std::clamp<int>(current_.p.grad, 1, kMaxPolyDegree);
  if (!shell::inputInteger(w, "Grad", caption, g, kMaxPolyDegree, 1)) return false;
  degree = g;
  return true;
}

// "Neu" (FaktPolneu): the degree, then random coefficients or the product form.
void RealPolynomials::create(shell::TAW& w) {
  const PString caption = "FaktPolneu";
  int degree = 0;
  if (!askDegree(w, caption, degree)) return;
  RPol p;
  // Yes draws random coefficients and no opens the product form; cancelling the maximum or the
  // product form keeps the current polynomial.
  if (question("Zufallsdaten erzeugen?")) {
    long double maximum = kDefaultRandomMaximum;
    // The maximum must lie in [1e-30, kCoefficientLimit].
    if (!shell::inputReal(w, "Maximum", caption, maximum, 1e-30L, kCoefficientLimit)) return;
    p = randomPolynomial(degree, maximum);
  } else if (!enterProductForm(w, caption, degree, p)) {
    return;
  }
  adoptNew(p);
  w.repaint();
}

// The product form alone (FaktPolEingabe).
void RealPolynomials::enterProduct(shell::TAW& w) {
  int degree = 0;
  RPol p;
  if (!askDegree(w, "FaktPolEingabe", degree) || !enterProductForm(w, "FaktPolEingabe", degree, p)) return;
  adoptNew(p);
  w.repaint();
}

// The coefficients of powers 0..degree, one field "a*x^i; a=" each.
bool RealPolynomials::enterSumForm(shell::TAW& w, int degree) {
  std::vector<PString> labels;
  std::vector<long double> values;
  for (int i = 0; i <= degree; ++i) {
    labels.push_back("a*x^" + intToStr(i) + "; a=");
    // Fields are prefilled with the current coefficients, and with 0 for powers above the current
    // degree. Example: x^2 + 1 edited at degree 4 prefills 1, 0, 1, 0, 0.
    values.push_back(i <= current_.p.grad ? static_cast<long double>(current_.p.a[i]) : 0.0L);
  }
  if (!shell::inputRealArray(w, "SumPoleingabe", labels, values, -kCoefficientLimit, kCoefficientLimit))
    return false;
  RPol p;
  // The degree is set as asked, even when the top coefficient entered is 0.
  p.grad = static_cast<std::uint16_t>(degree);
  for (int i = 0; i <= degree; ++i) p.a[i] = values[static_cast<std::size_t>(i)];
  adoptNew(p);
  w.repaint();
  return true;
}

// "Ändern" (SumPoleingabe) keeps the degree; the other entry asks it first.
void RealPolynomials::edit(shell::TAW& w) { enterSumForm(w, current_.p.grad); }

void RealPolynomials::createOfDegree(shell::TAW& w) {
  int degree = 0;
  // Asks for the degree first, then the coefficients at that degree; cancelling either step keeps
  // the current polynomial.
  if (askDegree(w, "Grad", degree)) enterSumForm(w, degree);
}

void RealPolynomials::functionValue(shell::TAW& w) {
  // The field starts at the last x entered.
  long double x = current_.x;
  if (!shell::inputReal(w, "x", "Funktionswert", x, -kCoefficientLimit, kCoefficientLimit)) return;
  // P(x) is computed in extended precision by rpwert. showValue receives the workspace members for
  // x and for the value, and valueLine to format them.
  showValue<long double, real6>(w, x, rpwert(x, current_.p), &RealPolyWorkspace::x, &RealPolyWorkspace::value,
                                valueLine);
}

}  // namespace zw
