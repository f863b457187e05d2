#pragma once
// Entering lists of complex numbers (a vector, the entries of a complex
// polynomial) and matrices.  Two dialogs only collect texts: tvektordlg, a
// column of labelled fields, and tmatrixdlg, the grid "Matrixdaten".  The
// entry flows preset the fields with the current values, run the dialog and
// on OK read the texts back in order, stopping at the first one that is no
// number with "Eingabefehler " and its position; the entries read before it
// keep their new values.  Each flow returns true only when the dialog ended
// with OK and every text was read.
//
// A field whose text is still the preset text keeps its entry's exact value:
// the preset shows the value rounded to the digit setting (and cut to the
// field), so reading it back would change the number.
#include <array>
#include <cstdint>

#include "numeric/komplex.h"
#include "numeric/matrixrecord.h"
#include "numeric/polynom.h"
#include "shell/qxdialog.h"
#include "support/pstring.h"

namespace zw {

// A polynomial of degree 20 has 21 entries, so the list holds one row more
// than a vector.
inline constexpr int kMaxListRows = kPolyCoefficients;
inline constexpr int kEntryFieldWidth = 20;  // the field width of the list flows
using ListText = PStr<40>;
using ListTexts = std::array<ListText, kMaxListRows>;
using ComplexVector = std::array<Komplex, kMaxMatrixDim>;

// The list dialog of n rows (at most 21): row i (from 1) at y = 2i - 1, its label at x = 2 (width
// 10), its field at x = 13 (width w); the buttons four units below the last
// row; w + 21 units wide.
class tvektordlg : public shell::Tqxdialog {
 public:
  tvektordlg(const shell::DialogOwner& owner, int n, int w, const ListTexts& texts, const ListTexts& labels,
             const PString& title);
  // The edited texts of rows 1..n (after OK).  A text longer than its slot
  // is cut to fit; `overlong`, when given, marks those rows, so that the
  // flows refuse them instead of reading a different number.
  void readTexts(ListTexts& texts, std::array<bool, kMaxListRows>* overlong = nullptr);

 private:
  int n_;
};

// The grid dialog "Matrixdaten": the column numbers j at y = 1, x = 5 + (j - 1)(w + 1)
// (width 3); row i at y = 1 + 2i with its number at x = 1 (width 3) and its
// fields under the column numbers (width w); the buttons four units below the
// last row; (w + 1) n + 13 units wide.  Up to 400 fields do not fit the
// parameter list, so set-up lays the fields out by the same grid rules and
// adds them to the form after the labels, before the buttons.
class tmatrixdlg : public shell::Tqxdialog {
 public:
  tmatrixdlg(const shell::DialogOwner& owner, int columns, int rows, const ElementLabels& texts, int w);
  void setup() override;
  // The edited texts of the m x n fields; the other slots stay as they are.
  void readTexts(ElementLabels& texts);
  // The input id of the field in row i, column j (from 1).
  static int fieldId(int i, int j) { return shell::kInputIdBase + (i - 1) * kMaxMatrixDim + j; }

 private:
  int columns_, rows_, w_;
  ElementLabels texts_;
};

// The dialogs alone: true on OK, and then the texts are the edited ones.
bool runListDialog(const shell::DialogOwner& owner, int n, int w, ListTexts& texts, const ListTexts& labels,
                   const PString& title, std::array<bool, kMaxListRows>* overlong = nullptr);
bool runGridDialog(const shell::DialogOwner& owner, int columns, int rows, ElementLabels& texts, int w);

// A complex vector ("C-Vektordaten", labels 1..n, texts in display form
// `form`).  With askCount the count is asked first by the byte input with
// the prompt (2..20); it changes only when the list dialog ends with OK.
// Error: "Eingabefehler " row ":" text.
bool enterComplexVector(const shell::DialogOwner& owner, bool askCount, std::uint8_t& count,
                        const PString& prompt, int form, ComplexVector& v);

// A complex polynomial ("C-Polynom", d + 1 rows): the degree d is asked by
// the integer input with the prompt (1..20).  A new polynomial offers
// "Zufallsdaten erzeugen?": Yes fills it with random values without a
// dialog (and returns true); No clears the factor form, while the sum form
// keeps its entries.  Cancel leaves the record as it was.  Error:
// "Eingabefehler " entry (0..d) ":" text.
enum class CPolEntry { Factor, Sum };
bool enterComplexPolynomial(const shell::DialogOwner& owner, const PString& prompt, CPolEntry kind, bool isNew,
                            int form, CPol& p);
inline bool enterCPolFactorForm(const shell::DialogOwner& owner, const PString& prompt, bool isNew, int form,
                                FaktPol& p) {
  return enterComplexPolynomial(owner, prompt, CPolEntry::Factor, isNew, form, p);
}
inline bool enterCPolSumForm(const shell::DialogOwner& owner, const PString& prompt, bool isNew, int form,
                             CPol& p) {
  return enterComplexPolynomial(owner, prompt, CPolEntry::Sum, isNew, form, p);
}
// The row label of entry i: "w*; w=", "(x + w)*; w=", or "k*x^" i "+; k=".
ListText cpolEntryLabel(CPolEntry kind, int i);
// Clears p and gives it degree d: entry 0 real in [-10, 10), entries 1..d
// with both parts in [-10, 10), rounded to real6; a fresh seed every call.
void fillRandomCPol(CPol& p, int degree);

// The complex matrix (zei x spa) in the grid with field width w: the entries
// in display form `form` go into the element labels (cut to 20); on OK the
// labels hold the edited texts.  Error: "Eingabefehler " row "," column ":" text.
bool editComplexMatrix(const shell::DialogOwner& owner, int form, int w, MatrixRecord& m);
// The real matrix: all labels cleared, the non-zero entries as number
// texts.  On OK the whole real matrix is cleared first and an empty field
// stays 0.  Error: "Eingabefehler " row "," column; the entries not read stay 0.
bool editRealMatrix(const shell::DialogOwner& owner, int w, MatrixRecord& m);

}  // namespace zw
