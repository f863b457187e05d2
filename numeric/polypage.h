#pragma once
// How the polynomial pages lay out long polynomials and lists of zeros.
#include <initializer_list>
#include <vector>

#include "numeric/polynom.h"
#include "numeric/rootfinder.h"
#include "shell/page.h"

namespace zw::shell { class TAW; }

namespace zw {

// A polynomial with its factor form as the search left it (cleaned; real
// polynomials also sorted).
struct Faktorisiert {
  Faktorisierung ergebnis;
  bool vorhanden = false;  // computed since the last change
};

// A search with the user's settings ("ANALYPAR2.DAT"), cleaned; a real
// polynomial's factor form also sorted (zeros ascending).
Faktorisiert factoriseReal(const RPol& p);
Faktorisiert factoriseComplex(const CPol& p);

// "Faktor" and "Nullstelle"1..degree in one dialog: p = factor * (x - n1) *
// ... (the zero polynomial for factor 0).  False when cancelled.
bool enterProductForm(shell::TAW& w, const PString& caption, int degree, RPol& p);

// Below the zeros: a line when some zero is not assured to the tolerance
// (relative to its modulus, by its inclusion radius), and one
// when the searches had arithmetic errors, for the polynomial and its
// derivatives together.
void writeSearchWarnings(shell::PageWriter& page, std::initializer_list<const Faktorisiert*> searches);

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

// The last line of a page after "Funktionswert" (blank line before it).
void writeValueLine(shell::PageWriter& page, const PString& line);

}  // namespace zw
