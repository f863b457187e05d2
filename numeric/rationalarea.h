#pragma once
// The two rational-function areas of "Analysis": "Funktionen" (mode 61,
// menu 141, list mode 66 / menu 151, file "DATEN\RRFK.DAT") and "komplexe
// Funktionen" (mode 87, menu 157, list mode 88 / menu 161, file
// "DATEN\CRFK.DAT").  Each keeps one current function N/D; every change or
// load factorises numerator and denominator with the root-finder settings
// of "ANALYPAR2.DAT".  The real area also forms the derivative, its sign
// changes (the extrema) and, on request, the partial fractions with their
// recombination as a check.
#include <array>
#include <vector>

#include "numeric/chartview.h"
#include "numeric/entrydialogs.h"
#include "numeric/polyarea.h"
#include "numeric/rationalfn.h"

namespace zw {

// A distinct real zero or pole and its multiplicity.
struct RealPoint {
  long double x = 0;
  int vielfachheit = 1;
};

struct RealFunctionWorkspace {
  RRfkSatz p;                     // the function
  Faktorisiert zaehlerF, nennerF;  // factor forms of N and D
  CPol zaehlerProbe, nennerProbe;  // the factor forms expanded again
  std::vector<RealPoint> nullstellen, polstellen;
  RPol ablZaehler, ablNenner;     // f' = (N'D - ND') / D^2
  Faktorisiert ablZaehlerF, ablNennerF;
  std::vector<long double> extrema, extremaY;
  bool faktorisiert = false;
  bool partialBruch = false;
  PartialBruch pb;
  CPol pbZaehler, pbNenner;       // the decomposition recombined
  bool hasValue = false;
  long double x = 0;
  long double value = 0;
};

struct ComplexFunctionWorkspace {
  CRfkSatz p;
  Faktorisiert zaehlerF, nennerF;
  bool faktorisiert = false;
  bool hasValue = false;
  Komplex z{}, value{};
};

// Factorises and derives; clears the partial fractions and the value.
void updateRealFunction(RealFunctionWorkspace& w);
// Decomposes the current function (needs the factorisation).
bool decomposeRealFunction(RealFunctionWorkspace& w);
void updateComplexFunction(ComplexFunctionWorkspace& w);

class RealFunctions final : public PolynomialArea<RealFunctionWorkspace, RRfkSatz> {
 public:
  explicit RealFunctions(ChartView& charts);

 private:
  void registerEntries(shell::AreaRegistrar& r) override;
  void recompute(RealFunctionWorkspace& w) const override;
  void paint(shell::TAW& w, shell::PageWriter& page) override;
  void functionValue(shell::TAW& w) override;
  void create(shell::TAW& w);     // "Neu"
  void edit(shell::TAW& w);       // "Ändern"
  void decompose(shell::TAW& w);  // "Partialbruchz."
  void graph(shell::TAW& w);      // "Grafik"
  void paintGraphBelow(shell::PageWriter& page);
  bool enterCoefficients(shell::TAW& w, const PString& caption, RPol& p, bool askDegree);
  bool enterFactors(shell::TAW& w, const PString& caption, RPol& p);
  bool adoptEntered(shell::TAW& w, const RRfkSatz& f);

  ChartView& charts_;
  long double from_ = 0, to_ = 0;  // the range last drawn
  bool haveRange_ = false;
};

class ComplexFunctions final : public PolynomialArea<ComplexFunctionWorkspace, CRfkSatz> {
 public:
  explicit ComplexFunctions(ChartView& charts);

 private:
  void registerEntries(shell::AreaRegistrar& r) override;
  void recompute(ComplexFunctionWorkspace& w) const override;
  void paint(shell::TAW& w, shell::PageWriter& page) override;
  void functionValue(shell::TAW& w) override;
  void enter(shell::TAW& w, CPolEntry kind, bool isNew);
  void graph(shell::TAW& w);

  ChartView& charts_;
};

}  // namespace zw
