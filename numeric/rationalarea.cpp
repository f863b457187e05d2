// The areas "Funktionen" (mode 61) and "komplexe Funktionen" (mode 87) and
// their lists (modes 66 and 88).
#include "numeric/rationalarea.h"

#include <algorithm>
#include <cmath>
#include <complex>

#include "shell/commands.h"
#include "shell/stddialogs.h"

namespace zw {

namespace {

// Mode and menu numbers for the area and its list, passed to PolynomialArea in the constructors
// below.
constexpr std::int16_t kRealMode = 61, kRealMenu = 141, kRealListMode = 66, kRealListMenu = 151;
constexpr std::int16_t kComplexMode = 87, kComplexMenu = 157, kComplexListMode = 88, kComplexListMenu = 161;
// Coefficients are entered within ±1e30 and real function values within ±1e6. kPoleTolerance both
// groups nearby zeros and decides whether an extremum lies on a pole.
constexpr long double kCoefficientLimit = 1e30L;
constexpr long double kValueLimit = 1e6L;
constexpr long double kPoleTolerance = 1e-6L;

// Counts as zero only at degree 0. Coefficients that are all zero under a higher degree pass this
// test only after trim or pauskl.
bool isZero(const RPol& p) { return p.grad == 0 && p.a[0].isZero(); }
bool isZero(const CPol& p) { return p.grad == 0 && CISTNULL(p.a[0]); }

// Lowers the degree past exactly-zero top coefficients, stopping at 0. For example, grad 2 with
// 0x^2+3x+1 becomes grad 1.
void trim(RPol& p) {
  while (p.grad > 0 && p.a[p.grad].isZero()) --p.grad;
}

// The distinct real zeros of a factor form with their multiplicities.
std::vector<RealPoint> distinctRealZeros(const FaktPol& f) {
  // gruppierePole merges zeros within kPoleTolerance and counts them. Only groups with an exactly
  // zero imaginary part are kept, each at x = -a, sorted by ascending x.
  std::vector<RealPoint> points;
  for (const Pol& p : gruppierePole(f, kPoleTolerance))
    if (p.a.im.isZero()) points.push_back({-static_cast<long double>(p.a.re), p.vielfachheit});
  std::sort(points.begin(), points.end(), [](const RealPoint& a, const RealPoint& b) { return a.x < b.x; });
  return points;
}

// Numbers the points x1, x2, ... in the given order and adds the word and count only for a
// multiplicity above 1.
std::vector<PString> pointItems(const std::vector<RealPoint>& points, const char* multiple) {
  std::vector<PString> items;
  for (std::size_t k = 0; k < points.size(); ++k) {
    PString item = "x" + intToStr(static_cast<int>(k) + 1) + "=" + realToStr(points[k].x);
    if (points[k].vielfachheit > 1) item += "  " + PString(multiple) + intToStr(points[k].vielfachheit);
    items.push_back(item);
  }
  return items;
}

// "(" pieces of N ")/(" pieces of D ")"
TextPieces quotientPieces(TextPieces n, const TextPieces& d) {
  // An empty side shows as 0. The brackets are glued to the first and last pieces, so writeFlow
  // never breaks a line between a bracket and its term. For example, n = {"x","+1"} and d = {"x"}
  // give {"(x", "+1)/(", "x)"}.
  if (n.empty()) n.push_back("0");
  n.front() = "(" + n.front();
  n.back() += ")/(";
  TextPieces dd = d.empty() ? TextPieces{"0"} : d;
  dd.back() += ")";
  n.insert(n.end(), dd.begin(), dd.end());
  return n;
}

PString realValueLine(const RealFunctionWorkspace& r) {
  return "f(" + realToStr(r.x) + ")=" + realToStr(r.value);
}

PString complexValueLine(const ComplexFunctionWorkspace& c) {
  return "f(" + komplexToStrPlain(c.z) + ")=" + komplexToStr(c.value);
}

// A pole is a gap: no value where D vanishes or the quotient does not fit.
chart::RealFunction rationalValue(const RRfkSatz& f) {
  // Captures f by value, so the returned function does not follow later changes to the workspace.
  // A zero denominator or a non-finite quotient yields no value.
  return [f](long double x) -> std::optional<long double> {
    const long double d = rpwert(x, f.nenner);
    if (d == 0) return std::nullopt;
    const long double v = rpwert(x, f.zaehler) / d;
    if (!std::isfinite(v)) return std::nullopt;
    return v;
  };
}

std::complex<long double> toC(const Komplex& z) { return {z.re, z.im}; }

// Horner evaluation from the top coefficient down. For 2z+1 at z = i: v = 2, then 2i + 1.
std::complex<long double> cpolValue(const CPol& p, std::complex<long double> z) {
  std::complex<long double> v{p.a[p.grad].re, p.a[p.grad].im};
  for (int i = p.grad - 1; i >= 0; --i) v = v * z + toC(p.a[i]);
  return v;
}

}  // namespace

// ---- the real functions ----

void updateRealFunction(RealFunctionWorkspace& w) {
  // Trims first, so the zero tests and derivative below see the true degrees. Every derived result
  // is then cleared, so an early return leaves no factorisation, zeros or extrema behind.
  trim(w.p.zaehler);
  trim(w.p.nenner);
  w.faktorisiert = false;
  w.partialBruch = false;
  w.hasValue = false;
  w.nullstellen.clear();
  w.polstellen.clear();
  w.extrema.clear();
  w.extremaY.clear();
  // Quotient rule f' = (N'D - ND')/D^2, built with RPMUL, which cuts a product at degree 20.
  w.ablZaehler = rpsub(RPMUL(rpabl(w.p.zaehler), w.p.nenner), RPMUL(w.p.zaehler, rpabl(w.p.nenner)));
  w.ablNenner = RPMUL(w.p.nenner, w.p.nenner);
  trim(w.ablZaehler);
  checkFpFaults();  // a derivative that does not fit is not searched
  if (isZero(w.p.nenner)) return;  // nothing to factorise: the page shows the coefficients
  // The Probe polynomials expand the found factor forms back into coefficients, so the page can
  // show them next to the input.
  w.zaehlerF = factoriseReal(w.p.zaehler);
  w.nennerF = factoriseReal(w.p.nenner);
  w.zaehlerProbe = faktpolToCPol(w.zaehlerF.ergebnis.f);
  w.nennerProbe = faktpolToCPol(w.nennerF.ergebnis.f);
  w.ablZaehlerF = factoriseReal(w.ablZaehler);
  w.ablNennerF = factoriseReal(w.ablNenner);
  // A zero numerator gets no zero list. The denominator cannot be zero here because of the return
  // above.
  if (!isZero(w.p.zaehler)) w.nullstellen = distinctRealZeros(w.zaehlerF.ergebnis.f);
  w.polstellen = distinctRealZeros(w.nennerF.ergebnis.f);
  // An extremum is a sign change of f' where f is defined (a zero of N'D - ND'
  // at a pole is none).
  const RNullstellen s = signChangingZeros(w.ablZaehlerF.ergebnis.f);
  // Each entry a_k of the returned list stands for the candidate x = -a_k.
  for (int k = 1; k <= s.grad; ++k) {
    const long double x = -static_cast<long double>(s.a[k]);
    const bool atPole = std::any_of(w.polstellen.begin(), w.polstellen.end(), [x](const RealPoint& p) {
      // A candidate lies on a pole when RRELABST puts it within kPoleTolerance of the pole, or
      // when it is absolutely within kPoleTolerance squared (1e-12).
      return RRELABST(p.x, x) < kPoleTolerance || std::fabs(p.x - x) < kPoleTolerance * kPoleTolerance;
    });
    if (atPole) continue;
    w.extrema.push_back(x);
    // The y value is taken from f itself, not from its derivative.
    w.extremaY.push_back(rrfkWert(w.p, x));
  }
  // Set only when both the numerator and denominator searches report ok. paint draws the graph
  // below the text only when this is set.
  w.faktorisiert = w.zaehlerF.ergebnis.ok && w.nennerF.ergebnis.ok;
}

// Needs the denominator factor form from an earlier update. On any failure it returns before
// touching the workspace, so partialBruch keeps its value.
bool decomposeRealFunction(RealFunctionWorkspace& w) {
  if (isZero(w.p.nenner) || !w.nennerF.vorhanden) return false;
  const PartialBruchErgebnis e =
      partialBruchZerlegung(rpolToCPol(w.p.zaehler), rpolToCPol(w.p.nenner), w.nennerF.ergebnis.f);
  if (!e.ok) return false;
  w.pb = e.pb;
  // Fills pbZaehler and pbNenner, which the page shows as the Probe quotient of the decomposition.
  rekombiniere(w.pb, w.pbZaehler, w.pbNenner);
  w.partialBruch = true;
  return true;
}

// Gives the shared area its command, mode and menu numbers, its file and list texts, a one-line
// text for a stored function, and accessors that read current_.p and adopt a loaded record.
RealFunctions::RealFunctions(ChartView& charts)
    : PolynomialArea({cmd::Funktionen, kRealMode, kRealMenu, "Funktionen"},
                     {kRRfkFile, "Funktion", "Funktionen", kRealListMode, kRealListMenu, cmd::RealFunctionLoad,
                      cmd::RealFunctionListLoad, cmd::RealFunctionSave, "gebrochen rationale Funktionen:",
                      "Fkt speichern"},
                     {[](const RRfkSatz& s) {
                        return "(" + rpolToStrRfk(s.zaehler) + ")/(" + rpolToStrRfk(s.nenner) + ")";
                      },
                      [this] { return current_.p; }, [this](const RRfkSatz& s) { adopt(s); }}),
      charts_(charts) {}

void RealFunctions::registerEntries(shell::AreaRegistrar& r) {
  r.command(cmd::RealFunctionNew, &RealFunctions::create);
  r.command(cmd::RealFunctionEdit, &RealFunctions::edit);
  r.command(cmd::Partialbruchz, &RealFunctions::decompose);
  r.command(cmd::RealFunctionGraph, &RealFunctions::graph);
}

// A numerator and denominator that are both zero count as never entered and become 0/1, which is
// shown rather than refused.
void RealFunctions::recompute(RealFunctionWorkspace& w) const {
  // A function never entered: 0/1.
  if (isZero(w.p.zaehler) && isZero(w.p.nenner)) w.p.nenner = kRPolEins;
  updateRealFunction(w);
}

void RealFunctions::paint(shell::TAW& w, shell::PageWriter& page) {
  const RealFunctionWorkspace& r = current_;
  page.write(1, list_.currentName() + "   (" + list_.fileSummary() + ")");
  page.nextLine(2);
  // One column is computed from every label that may appear, so all value lines align whichever
  // sections are shown.
  const int values = valueColumn(page, {"f(x)=", "FaktorF=", "Probe:", "f'(x)=", "PB-Funktion:"});
  writeFlow(page, "f(x)=", quotientPieces(rpolPiecesRfk(r.p.zaehler), rpolPiecesRfk(r.p.nenner)), values);
  // The factored, derivative and zero sections need both searches to have run; without them only
  // f(x), and possibly the value line, appear.
  if (r.zaehlerF.vorhanden && r.nennerF.vorhanden) {
    writeFlow(page, "FaktorF=",
              quotientPieces(faktpolPieces(r.zaehlerF.ergebnis.f), faktpolPieces(r.nennerF.ergebnis.f)), values);
    writeFlow(page, "Probe:", quotientPieces(cpolPieces(r.zaehlerProbe), cpolPieces(r.nennerProbe)), values);
    writeFlow(page, "f'(x)=", quotientPieces(rpolPiecesRfk(r.ablZaehler), rpolPiecesRfk(r.ablNenner)), values);
    // The empty label puts the factor form of f' on the line after its coefficient form.
    writeFlow(page, "",
              quotientPieces(faktpolPieces(r.ablZaehlerF.ergebnis.f), faktpolPieces(r.ablNennerF.ergebnis.f)),
              values);
    page.nextLine();
    writeItems(page, "Nullstellen:", "Nullstelle:", pointItems(r.nullstellen, "Vielfachheit "), 36);
    writeItems(page, "Polstellen:", "Polstelle:", pointItems(r.polstellen, "Ordnung "), 36);
    std::vector<PString> extrema;
    for (std::size_t k = 0; k < r.extrema.size(); ++k)
      extrema.push_back("x" + intToStr(static_cast<int>(k) + 1) + "=" + realToStr(r.extrema[k]) +
                        "  y=" + realToStr(r.extremaY[k]));
    writeItems(page, "Extremstellen:", "Extremstelle:", extrema, 36);
    // The warnings cover the numerator, denominator and derivative-numerator searches; the search
    // for D^2 is left out.
    writeSearchWarnings(page, {&r.zaehlerF, &r.nennerF, &r.ablZaehlerF});
  }
  if (r.partialBruch) {
    page.nextLine();
    page.write(1, "Partial-Bruchzerlegung:");
    page.nextLine();
    writeFlow(page, "PB-Funktion:", partialBruchPieces(r.pb), values);
    writeFlow(page, "Probe:", quotientPieces(cpolPieces(r.pbZaehler), cpolPieces(r.pbNenner)), values);
  }
  if (r.hasValue) writeValueLine(page, realValueLine(r));
  // The graph is drawn only on screen, with the auxiliary window hidden, and after a successful
  // factorisation.
  if (w.auxMode() == 0 && !page.exporting() && r.faktorisiert) paintGraphBelow(page);
}

// With the auxiliary window hidden, the graph under the text over the range
// of the zeros and poles, where there is room for it.
void RealFunctions::paintGraphBelow(shell::PageWriter& page) {
  // The graph is drawn only when at least 150 pixels remain below the line after the current one.
  constexpr int kMinHeight = 150;
  const int top = page.y(page.line() + 1);
  const platform::Rect& area = page.geometry().area;
  if (area.bottom - top < kMinHeight) return;
  std::vector<long double> points, poles;
  for (const RealPoint& p : current_.nullstellen) points.push_back(p.x);
  for (const RealPoint& p : current_.polstellen) {
    points.push_back(p.x);
    poles.push_back(p.x);
  }
  // The range is set from the zeros, poles and extrema. Only the poles are passed to
  // sampleFunction as break points of the curve.
  const chart::XRange range = chart::defaultGraphRange(points, current_.extrema);
  const RRfkSatz f = current_.p;
  chart::ValueChart c;
  c.title = "f(x)=(" + rpolToStrRfk(f.zaehler) + ")/(" + rpolToStrRfk(f.nenner) + ")";
  chart::sampleFunction(c, rationalValue(f), range.start, range.end, chart::kGraphIntervals,
                        chart::kRationalLimit, poles);
  paintValueChart(page.canvas(), platform::Rect{area.left, top, area.right, area.bottom}, 0, c, charts_.settings(),
                  charts_.look());
}

// The dialog is prefilled with the current coefficients, and with 0 for indices above the old
// degree. Zero top coefficients are trimmed afterwards, so degree 3 with a_3 = 0 becomes degree 2.
// Without askDegree the current degree is kept.
bool RealFunctions::enterCoefficients(shell::TAW& w, const PString& caption, RPol& p, bool askDegree) {
  std::int32_t degree = p.grad;
  if (askDegree && !shell::inputInteger(w, "Grad", caption, degree, kMaxPolyDegree, 0)) return false;
  std::vector<PString> labels;
  std::vector<long double> values;
  for (int i = 0; i <= degree; ++i) {
    labels.push_back("a*x^" + intToStr(i) + "; a=");
    values.push_back(i <= p.grad ? static_cast<long double>(p.a[i]) : 0.0L);
  }
  if (!shell::inputRealArray(w, caption, labels, values, -kCoefficientLimit, kCoefficientLimit)) return false;
  RPol q;
  q.grad = static_cast<std::uint16_t>(degree);
  for (int i = 0; i <= degree; ++i) q.a[i] = values[static_cast<std::size_t>(i)];
  trim(q);
  p = q;
  return true;
}

// The degree, then "Faktor" and the zeros: Faktor * (x - z1) * ... .
bool RealFunctions::enterFactors(shell::TAW& w, const PString& caption, RPol& p) {
  // The degree dialog is prefilled with 1. Cancelling either dialog returns false, and p stays
  // unchanged because enterProductForm assigns p only after its dialog succeeds.
  std::int32_t degree = 1;
  return shell::inputInteger(w, "Grad", caption, degree, kMaxPolyDegree, 0) &&
         enterProductForm(w, caption, degree, p);
}

// A function with a zero denominator is refused; the current one stays.
bool RealFunctions::adoptEntered(shell::TAW& w, const RRfkSatz& f) {
  // Tests a trimmed copy, so a denominator entered at a higher degree with only zero coefficients
  // is refused too.
  RPol d = f.nenner;
  trim(d);
  if (isZero(d)) {
    message("Der Nenner ist 0!");
    return false;
  }
  adoptNew(f);
  w.repaint();
  return true;
}

void RealFunctions::create(shell::TAW& w) {
  RRfkSatz f;
  // Factor entry asks for both degrees and both products. Coefficient entry starts the denominator
  // at 1, so its dialog opens at degree 0 with a_0 = 1.
  if (question("Faktorfkt eingeben?")) {
    if (!enterFactors(w, "Zählergrad", f.zaehler) || !enterFactors(w, "Nennergrad", f.nenner)) return;
  } else {
    f.nenner = kRPolEins;
    if (!enterCoefficients(w, "Zählerkoeffizienten", f.zaehler, true) ||
        !enterCoefficients(w, "Nennerkoeffizienten", f.nenner, true))
      return;
  }
  if (!adoptEntered(w, f)) return;
  // A new function is appended to the file.
  const int n = list_.count();
  RRfkDatei store(kRRfkFile);
  if (!store.write(n, current_.p)) {
    fileError(PString(kRRfkFile), 4);
    return;
  }
  list_.load(n);
  w.repaint();
}

void RealFunctions::edit(shell::TAW& w) {
  // Editing starts from the current coefficients, with the degree dialogs prefilled with the
  // present degrees.
  RRfkSatz f = current_.p;
  if (!enterCoefficients(w, "Zählerkoeffizienten", f.zaehler, true) ||
      !enterCoefficients(w, "Nennerkoeffizienten", f.nenner, true))
    return;
  adoptEntered(w, f);
}

void RealFunctions::decompose(shell::TAW& w) {
  // Decomposes into a copy; current_ is replaced only after the decomposition succeeds.
  RealFunctionWorkspace next = current_;
  if (!decomposeRealFunction(next)) {
    message("Fehler");
    return;
  }
  checkFpFaults();
  current_ = next;
  w.repaint();
}

void RealFunctions::functionValue(shell::TAW& w) {
  long double x = current_.x;
  if (!shell::inputReal(w, "Wert", "Funktionswert", x, -kValueLimit, kValueLimit)) return;
  showValue<long double, long double>(w, x, rrfkWert(current_.p, x), &RealFunctionWorkspace::x,
                                      &RealFunctionWorkspace::value, realValueLine);
}

// The range dialog "Bereich", then the graph broken at the real poles.
void RealFunctions::graph(shell::TAW& w) {
  // The zeros and poles together set the default range; the poles alone break the curve.
  std::vector<long double> points, poles;
  for (const RealPoint& p : current_.nullstellen) points.push_back(p.x);
  for (const RealPoint& p : current_.polstellen) {
    points.push_back(p.x);
    poles.push_back(p.x);
  }
  // The range is computed from the points only the first time. After that the last confirmed range
  // is offered again, even when the function has changed.
  if (!haveRange_) {
    const chart::XRange r = chart::defaultGraphRange(points, current_.extrema);
    from_ = r.start;
    to_ = r.end;
  }
  if (!askGraphRange(w, from_, to_)) return;
  haveRange_ = true;
  const RRfkSatz f = current_.p;
  charts_.showFunctionGraph(w, rationalValue(f), chart::kRationalLimit, {from_, to_},
                            "f(x)=(" + rpolToStrRfk(f.zaehler) + ")/(" + rpolToStrRfk(f.nenner) + ")",
                            chart::kGraphIntervals, poles);
}

// ---- the complex functions ----

void updateComplexFunction(ComplexFunctionWorkspace& w) {
  // Unlike the real case, faktorisiert is set whenever both searches ran, whatever their ok flags.
  // A zero denominator leaves both factor forms reset and faktorisiert false.
  pauskl(w.p.zaehler);
  pauskl(w.p.nenner);
  w.faktorisiert = false;
  w.hasValue = false;
  w.zaehlerF = {};
  w.nennerF = {};
  if (isZero(w.p.nenner)) return;
  w.zaehlerF = factoriseComplex(w.p.zaehler);
  w.nennerF = factoriseComplex(w.p.nenner);
  w.faktorisiert = true;
}

ComplexFunctions::ComplexFunctions(ChartView& charts)
    : PolynomialArea({cmd::KomplexeFunktionen, kComplexMode, kComplexMenu, "komplexe Funktionen"},
                     {kCRfkFile, "Funktion", "Funktionen", kComplexListMode, kComplexListMenu,
                      cmd::ComplexFunctionLoad, cmd::ComplexFunctionListLoad, cmd::ComplexFunctionSave,
                      " Funktionen:", "Fkt speichern"},
                     {[](const CRfkSatz& s) {
                        return "(" + cpolToStr(s.zaehler) + ")/(" + cpolToStr(s.nenner) + ")";
                      },
                      [this] { return current_.p; }, [this](const CRfkSatz& s) { adopt(s); }}),
      charts_(charts) {}

void ComplexFunctions::registerEntries(shell::AreaRegistrar& r) {
  r.registry().addCommand(cmd::SummformNeu, [this](shell::TAW& w) { enter(w, CPolEntry::Sum, true); });
  r.registry().addCommand(cmd::SummformAendern, [this](shell::TAW& w) { enter(w, CPolEntry::Sum, false); });
  r.registry().addCommand(cmd::FaktformNeu, [this](shell::TAW& w) { enter(w, CPolEntry::Factor, true); });
  r.registry().addCommand(cmd::FaktformAendern, [this](shell::TAW& w) { enter(w, CPolEntry::Factor, false); });
  r.command(cmd::ComplexFunctionGraph, &ComplexFunctions::graph);
}

void ComplexFunctions::recompute(ComplexFunctionWorkspace& w) const {
  // Uses the same rule as the real area: a function that is 0/0 becomes 0/1.
  if (isZero(w.p.zaehler) && isZero(w.p.nenner)) w.p.nenner = kCPolEins;
  updateComplexFunction(w);
}

void ComplexFunctions::paint(shell::TAW&, shell::PageWriter& page) {
  const ComplexFunctionWorkspace& c = current_;
  // A current() below 0 marks a function that is not in the list, shown as "neu"; otherwise the
  // number counts from 1.
  const PString number = list_.current() >= 0 ? intToStr(list_.current() + 1) : PString("neu");
  page.write(1, "Funktion: " + number + "/" + intToStr(list_.count()) + " ZG= " +
                    intToStr(c.p.zaehler.grad) + " NG= " + intToStr(c.p.nenner.grad) + "  LZ=" +
                    intToStr(charts_.params3d().gridRe()));
  page.nextLine(2);
  const int values = valueColumn(page, {"F(z)=", "Fakt F(z)="});
  writeFlow(page, "F(z)=", cpolPieces(c.p.zaehler, "z"), values);
  // The denominator continues on the next lines under an empty label.
  writeFlow(page, "", cpolPieces(c.p.nenner, "z"), values);
  if (c.faktorisiert) {
    writeFlow(page, "Fakt F(z)=", faktpolPieces(c.zaehlerF.ergebnis.f, "z"), values);
    writeFlow(page, "", faktpolPieces(c.nennerF.ergebnis.f, "z"), values);
    page.nextLine();
    auto items = [](const FaktPol& f) {
      std::vector<PString> v;
      // Zeros within kPoleTolerance are grouped and shown as the negated factor values; a factor
      // value 1-2i gives z1=-1+2i. The count is added when it is above 1.
      for (const Pol& p : gruppierePole(f, kPoleTolerance)) {
        PString item = "z" + intToStr(static_cast<int>(v.size()) + 1) + "=" + komplexToStr(CNEG(p.a));
        if (p.vielfachheit > 1) item += "  (" + intToStr(p.vielfachheit) + "-fach)";
        v.push_back(item);
      }
      return v;
    };
    // A zero numerator shows only the heading, with no zeros.
    writeItems(page, "Nullstellen:", "Nullstelle:", isZero(c.p.zaehler) ? std::vector<PString>{}
                                                                          : items(c.zaehlerF.ergebnis.f),
               36);
    writeItems(page, "Polstellen:", "Polstelle:", items(c.nennerF.ergebnis.f), 36);
    writeSearchWarnings(page, {&c.zaehlerF, &c.nennerF});
  }
  if (c.hasValue) writeValueLine(page, complexValueLine(c));
}

// The numerator ("ZählerGrad"), then, when confirmed, the denominator
// ("NennerGrad"); factorised, then "Speichern".
void ComplexFunctions::enter(shell::TAW& w, CPolEntry kind, bool isNew) {
  // A new entry starts empty. A change starts from the current sum form, or from the factor forms
  // of the last factorisation.
  CRfkSatz f = isNew ? CRfkSatz{} : current_.p;
  const int form = 5;
  if (kind == CPolEntry::Sum) {
    if (!enterCPolSumForm(w, "ZählerGrad", isNew, form, f.zaehler)) return;
    if (!enterCPolSumForm(w, "NennerGrad", isNew, form, f.nenner)) return;
  } else {
    FaktPol zf = isNew ? FaktPol{} : current_.zaehlerF.ergebnis.f;
    FaktPol nf = isNew ? FaktPol{} : current_.nennerF.ergebnis.f;
    if (!enterCPolFactorForm(w, "ZählerGrad", isNew, form, zf)) return;
    if (!enterCPolFactorForm(w, "NennerGrad", isNew, form, nf)) return;
    // Factor forms are expanded into coefficients, because the function record holds only the sum
    // form.
    f.zaehler = faktpolToCPol(zf);
    f.nenner = faktpolToCPol(nf);
  }
  // Tests a trimmed copy. On a zero denominator the current function stays and nothing is saved.
  CPol d = f.nenner;
  pauskl(d);
  if (isZero(d)) {
    message("Der Nenner ist 0!");
    return;
  }
  adoptNew(f);
  w.repaint();
  // The function is adopted before the question, so declining the save still keeps it as the
  // current one.
  if (question("Speichern")) list_.save(w);
}

void ComplexFunctions::functionValue(shell::TAW& w) {
  // The edit text is prefilled with the last point, in the current number of digits.
  PString text = komplexEditText(numberFormat().digits, current_.z);
  if (!shell::inputText(w, "z=", "Funktionswert", text, 40)) return;
  Komplex z;
  if (!strToKomplex(text, z)) {
    message("Eingabefehler :" + text);
    return;
  }
  const CPol& n = current_.p.zaehler;
  const CPol& d = current_.p.nenner;
  // The numerator and denominator are each evaluated in std::complex, converted back to Komplex,
  // and divided with CDIV.
  const Komplex nz{cpolValue(n, toC(z)).real(), cpolValue(n, toC(z)).imag()};
  const Komplex dz{cpolValue(d, toC(z)).real(), cpolValue(d, toC(z)).imag()};
  const Komplex v = CDIV(nz, dz);
  checkFpFaults();
  // The point and value are stored only after the fault check. They are then shown on the page and
  // in a message.
  current_.z = z;
  current_.value = v;
  current_.hasValue = true;
  w.repaint();
  message(complexValueLine(current_));
}

// |F(z)| over a square that shows the zeros and poles.
void ComplexFunctions::graph(shell::TAW& w) {
  // The surface's square is built from the factor forms, so without a factorisation only an error
  // message appears.
  if (!current_.faktorisiert) {
    message("Fehler");
    return;
  }
  std::vector<std::complex<long double>> points;
  // Each zero and pole, -a_k for k = 1..grad of both factor forms, helps set the square.
  for (const FaktPol* f : {&current_.zaehlerF.ergebnis.f, &current_.nennerF.ergebnis.f})
    for (int k = 1; k <= f->grad; ++k) points.push_back(-toC(f->a[k]));
  long double half = 1;
  // half is passed to defaultRegion by reference and then, as defaultRegion leaves it, to
  // showSurface.
  const chart::Region region = chart::defaultRegion(points, half);
  const CRfkSatz f = current_.p;
  auto value = [f](std::complex<long double> z) {
    const std::complex<long double> d = cpolValue(f.nenner, z);
    // Near a pole the height is cut at the rational-function limit, so that
    // the rest of the surface keeps its scale.
    const std::complex<long double> n = cpolValue(f.zaehler, z);
    // Compares |n| with limit times |d| instead of dividing first. The capped height keeps the
    // phase of n/d: n = 2i with a small positive d gives limit times i. When n and d both vanish,
    // the test holds and the value is the limit with phase 0.
    if (std::abs(n) >= chart::kRationalLimit * std::abs(d)) {
      const long double phase = std::abs(n) > 0 ? std::arg(n) - (std::abs(d) > 0 ? std::arg(d) : 0) : 0;
      return std::polar(chart::kRationalLimit, phase);
    }
    return n / d;
  };
  if (!charts_.showSurface(w, value, region, half, "Grafik")) return;
}

}  // namespace zw
