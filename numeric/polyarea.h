#pragma once
// The two polynomial areas of "Analysis": "reelle Polynome" (mode 35, menu
// 113, list mode 62 / menu 148, file "DATEN\RPOL2.DAT") and "komplexe
// Polynome" (mode 77, menu 140, list mode 82 / menu 154, file
// "DATEN\CPOL.DAT").  Each keeps one current polynomial for the run; every
// change or load recomputes its zeros, the zeros of its derivative
// (extrema) and, for real polynomials, of its second derivative (inflection
// points), with the root-finder settings of "ANALYPAR2.DAT".
#include "numeric/rootfinder.h"
#include "shell/registry.h"

namespace zw {

namespace shell { class TAW; }

// A polynomial with its factor form as the search left it (cleaned; real
// polynomials also sorted).
struct Faktorisiert {
  Faktorisierung ergebnis;
  bool vorhanden = false;  // computed since the last change
};

// Every value a page shows is held in the stored format, so that what is
// shown is what a record would hold (a value beyond it stops the command);
// only the values at the extrema and inflection points are not (below).
struct RealPolyWorkspace {
  RPol p;                      // the coefficients
  RPol abl1, abl2;             // first and second derivative
  Faktorisiert fakt, fakt1, fakt2;
  RNullstellen nullstellen, extrema, wendepunkte;  // real zeros of p, p', p''
  // p there, entries 1..grad; in no record, so held extended: the value at
  // an extremum of a polynomial with a large zero may lie beyond the stored
  // range, and is shown rather than stopping the command.
  std::array<long double, kPolyCoefficients> extremaY{}, wendepunkteY{};
  int record = -1;             // record number in the file (from 0), -1 when not from the file
  bool hasValue = false;       // "Funktionswert" was computed
  long double x = 0;
  real6 value;
  int selected = 0;            // the selected line of the list
};

struct ComplexPolyWorkspace {
  CPol p;
  CPol abl1;
  Faktorisiert fakt, fakt1;
  std::array<Komplex, kPolyCoefficients> extremaP{};  // p at the zeros of p', entries 1..grad
  int record = -1;
  bool hasValue = false;
  Komplex z{}, value{};
  int selected = 0;
};

RealPolyWorkspace& realPolynomial();
ComplexPolyWorkspace& complexPolynomial();

// Recomputes the zeros, extrema and inflection points of the polynomial of
// a workspace.  A value beyond the stored range raises the overflow flag:
// the commands compute into a copy and adopt it only after their
// floating-point checkpoint.
void updateRealPolynomial(RealPolyWorkspace& w);
void updateComplexPolynomial(ComplexPolyWorkspace& w);

// Command 535 is shared with the rational functions: true when the current
// display mode is one of the polynomial pages and the value was handled.
bool polynomialFunctionValue(shell::TAW& w);

void registerPolynomialAreas(shell::Registry& r);

}  // namespace zw
