/*
 * Each entry flow turns the current values into preset texts, runs the list dialog tvektordlg or
 * the grid dialog tmatrixdlg, and on OK reads each text back, comparing it with its preset so that
 * untouched fields keep their exact values. Complex texts go through readKomplexField, which
 * rejects texts cut by their slot; real matrix texts go through readReal6, which rejects values
 * the real6 store cannot hold. Both dialogs build their layout in the constructor and end it with
 * setup().
 */
#include "numeric/entrydialogs.h"

#include <cmath>
#include <algorithm>
#include <random>

#include "shell/stddialogs.h"
#include "support/fpguard.h"
#include "support/messages.h"
#include "support/numtext.h"
#include "support/real6.h"

namespace zw {

using shell::ControlParam;
using shell::DialogOwner;
using shell::kInputIdBase;
using shell::kResultOk;

namespace {

constexpr int kLabelX = 2, kLabelWidth = 10, kFieldX = 13;
constexpr int kNumberWidth = 3;        // the row and column numbers of the grid
constexpr int kButtonGap = 4;          // from the last row to the buttons
constexpr int kBelowButtons = 3;       // from the buttons to the bottom edge
constexpr int kColumnLabelBase = 0;    // labels 201..220: the column numbers
constexpr int kRowLabelBase = kMaxMatrixDim;  // labels 221..240: the row numbers
constexpr long double kRandomBound = 10;

// Each column takes its field width plus one gap unit, starting at x = 5; for w = 8, column 3 sits
// at 5 + 2 * 9 = 23.
int gridColumnX(int j, int w) { return 5 + (j - 1) * (w + 1); }
// Rows are two units apart, so row 1 sits at y = 3, below the column numbers at y = 1.
int gridRowY(int i) { return 1 + 2 * i; }

// Reading a text must not store a number beyond the real6 range: the store
// would raise the overflow fault that ends the whole command.  Such a text
// counts as unreadable instead, as strToKomplex does for complex texts.
bool readReal6(const PString& text, real6& value) {
  FpShelter shelter;
  // The fault flags are cleared first so that faultFlags() below reports only what this parse and
  // store raised.
  clearFpFaults();
  long double v = 0;
  if (!strToReal(text, v)) return false;
  // Below the smallest stored magnitude the value would be stored as 0.
  if (v != 0 && std::fabs(v) < real6::minValue()) return false;
  const real6 stored = v;
  // A store that overflowed leaves a fault flag; value is written only when the parse and the
  // store both passed.
  if (faultFlags() != 0) return false;
  value = stored;
  return true;
}

// One field of a complex flow: an unchanged text keeps the entry, any other
// replaces it; an unreadable one is reported by its position.
// A text longer than its slot was cut: what is left would read as another
// number, so it is refused like any unreadable text.
template <std::size_t N>
bool readKomplexField(const PStr<N>& text, const PStr<N>& shown, const PString& position, Komplex& entry,
                      bool overlong = false) {
  // The overlong test must come first: a cut text can match its preset exactly even though a
  // longer number was typed.
  if (text == shown && !overlong) return true;
  Komplex value;
  // The entry is replaced only after a successful read, so a rejected field keeps its old value.
  if (overlong || !strToKomplex(PString(text), value)) {
    message("Eingabefehler " + position + ":" + text);
    return false;
  }
  entry = value;
  return true;
}

PString gridPosition(int i, int j) { return intToStr(i) + "," + intToStr(j); }

}  // namespace

// --- the dialogs ----------------------------------------------------------------------

tvektordlg::tvektordlg(const DialogOwner& owner, int n, int w, const ListTexts& texts, const ListTexts& labels,
                       const PString& title)
    : Tqxdialog(owner), n_(std::clamp(n, 0, kMaxListRows)) {
  setTranslation(false);
  for (int i = 1; i <= n_; ++i) {
    labelAt(kLabelX, 2 * i - 1, i, labels[i - 1], kLabelWidth);
    editAt(kFieldX, 2 * i - 1, i, texts[i - 1], w);
  }
  // The field starts at x = 13; the extra eight units beyond it leave a right margin.
  const int width = w + 21;
  // For n = 3 the last row is at y = 5, the buttons at y = 9, and the dialog is 12 units high.
  const int buttonRow = 2 * n_ - 1 + kButtonGap;
  standardButtonRow(0, width, buttonRow);
  setDialogSize(width, buttonRow + kBelowButtons);
  setTitle(title);
  setup();
}

void tvektordlg::readTexts(ListTexts& texts, std::array<bool, kMaxListRows>* overlong) {
  for (int i = 1; i <= n_; ++i) {
    // The full text is read before it is stored, because the stored copy is already cut and could
    // no longer reveal its length.
    const PString full = readText(kInputIdBase + i);
    texts[i - 1] = full;  // cut to the slot
    if (overlong) (*overlong)[i - 1] = full.size() > ListText::kCapacity;
  }
}

tmatrixdlg::tmatrixdlg(const DialogOwner& owner, int columns, int rows, const ElementLabels& texts, int w)
    : Tqxdialog(owner),
      columns_(std::clamp(columns, 0, kMaxMatrixDim)),
      rows_(std::clamp(rows, 0, kMaxMatrixDim)),
      w_(w),
      texts_(texts) {
  setTranslation(false);
  setTitle("Matrixdaten");
  for (int j = 1; j <= columns_; ++j) labelAt(gridColumnX(j, w_), 1, kColumnLabelBase + j, intToStr(j), kNumberWidth);
  for (int i = 1; i <= rows_; ++i) labelAt(1, gridRowY(i), kRowLabelBase + i, intToStr(i), kNumberWidth);
  // Each column is w + 1 units wide, plus 13 for the row numbers and margins; with w = 10 and 4
  // columns that is 57.
  const int width = (w_ + 1) * columns_ + 13;
  const int buttonRow = gridRowY(rows_) + kButtonGap;
  standardButtonRow(0, width, buttonRow);
  setDialogSize(width, buttonRow + kBelowButtons);
  setup();
}

void tmatrixdlg::setup() {
  // The base setup builds the labels and buttons from the parameter list first. The edit fields
  // are then inserted before the first button; if there is no button, find_if returns end() and
  // they are appended.
  Tqxdialog::setup();
  std::vector<platform::DialogControl> fields;
  for (int i = 1; i <= rows_; ++i)
    for (int j = 1; j <= columns_; ++j) {
      ControlParam r;
      r.kind = static_cast<std::int16_t>(platform::ControlKind::Edit);
      r.x = static_cast<std::int16_t>(gridColumnX(j, w_));
      r.y = static_cast<std::int16_t>(gridRowY(i));
      r.width = static_cast<std::int16_t>(w_);
      r.height = 1;
      platform::DialogControl c;
      c.kind = platform::ControlKind::Edit;
      c.id = fieldId(i, j);
      c.rect = shell::layoutRecord(r, grid(), false);
      // texts_ is the copy taken at construction, so the fields open with the preset texts.
      c.text = texts_[i - 1][j - 1].utf8();
      c.label = gridPosition(i, j).utf8();
      fields.push_back(std::move(c));
    }
  auto& controls = form().controls;
  const auto firstButton =
      std::find_if(controls.begin(), controls.end(), [](const platform::DialogControl& c) { return c.isButton(); });
  controls.insert(firstButton, fields.begin(), fields.end());
}

void tmatrixdlg::readTexts(ElementLabels& texts) {
  for (int i = 1; i <= rows_; ++i)
    for (int j = 1; j <= columns_; ++j) texts[i - 1][j - 1] = readText(fieldId(i, j), ElementLabel::kCapacity);
}

bool runListDialog(const DialogOwner& owner, int n, int w, ListTexts& texts, const ListTexts& labels,
                   const PString& title, std::array<bool, kMaxListRows>* overlong) {
  tvektordlg dlg(owner, n, w, texts, labels, title);
  // On cancel the caller's texts are left untouched.
  if (dlg.execute() != kResultOk) return false;
  dlg.readTexts(texts, overlong);
  return true;
}

bool runGridDialog(const DialogOwner& owner, int columns, int rows, ElementLabels& texts, int w) {
  tmatrixdlg dlg(owner, columns, rows, texts, w);
  if (dlg.execute() != kResultOk) return false;
  dlg.readTexts(texts);
  return true;
}

// --- vectors and polynomials -----------------------------------------------------------

bool enterComplexVector(const DialogOwner& owner, bool askCount, std::uint8_t& count, const PString& prompt,
                        int form, ComplexVector& v) {
  std::uint8_t n = count;
  if (askCount) {
    // Only the proposal is clamped here, to 2..20; the byte input enforces the same bounds on the
    // answer.
    n = std::clamp<std::uint8_t>(n, 2, kMaxMatrixDim);
    if (!shell::inputByte(owner, prompt, prompt, n, kMaxMatrixDim, 2)) return false;
  }
  // Without askCount the stored count is used, cut to the 20 slots of the vector.
  n = std::min<std::uint8_t>(n, kMaxMatrixDim);
  ListTexts labels, texts;
  for (int k = 0; k < n; ++k) {
    labels[k] = intToStr(k + 1);
    texts[k] = komplexToStrForm(form, v[k]);
  }
  const ListTexts shown = texts;
  std::array<bool, kMaxListRows> overlong{};
  if (!runListDialog(owner, n, kEntryFieldWidth, texts, labels, "C-Vektordaten", &overlong)) return false;
  // The count changes only after OK, even if a field below then fails to read.
  count = n;
  // Reading stops at the first bad field; the fields before it already hold their new values.
  for (int k = 0; k < n; ++k)
    if (!readKomplexField(texts[k], shown[k], intToStr(k + 1), v[k], overlong[k])) return false;
  return true;
}

ListText cpolEntryLabel(CPolEntry kind, int i) {
  // In factor form entry 0 is the leading factor and each later entry is a root term (x + w).
  if (kind == CPolEntry::Factor) return i == 0 ? "w*; w=" : "(x + w)*; w=";
  return ListText("k*x^" + intToStr(i) + "+; k=");
}

void fillRandomCPol(CPol& p, int degree) {
  std::mt19937 generator(std::random_device{}());
  std::uniform_real_distribution<long double> uniform(-kRandomBound, kRandomBound);
  p = CPol{};
  p.grad = static_cast<std::uint16_t>(std::clamp(degree, 0, kMaxPolyDegree));
  // Entry 0 gets only a real part; its imaginary part stays 0 from the reset above.
  p.a[0].re = uniform(generator);
  for (int k = 1; k <= p.grad; ++k) {
    p.a[k].re = uniform(generator);
    p.a[k].im = uniform(generator);
  }
}

bool enterComplexPolynomial(const DialogOwner& owner, const PString& prompt, CPolEntry kind, bool isNew,
                            int form, CPol& p) {
  // A degree-0 record proposes degree 1, the lowest the input accepts.
  std::int32_t degree = std::clamp<std::int32_t>(p.grad, 1, kMaxPolyDegree);
  if (!shell::inputInteger(owner, prompt, prompt, degree, kMaxPolyDegree, 1)) return false;
  // The dialog works on a copy: cancelling leaves the record as it was.
  CPol work = p;
  work.grad = static_cast<std::uint16_t>(degree);
  if (isNew) {
    if (question("Zufallsdaten erzeugen?")) {
      // The random fill writes straight into p and skips the list dialog.
      fillRandomCPol(p, degree);
      return true;
    }
    // A new sum form keeps the entries copied from p; only the factor form starts from zeros.
    if (kind == CPolEntry::Factor) {
      work = CPol{};
      work.grad = static_cast<std::uint16_t>(degree);
    }
  }
  const int rows = degree + 1;
  ListTexts labels, texts;
  for (int i = 0; i < rows; ++i) {
    labels[i] = cpolEntryLabel(kind, i);
    texts[i] = komplexToStrForm(form, work.a[i]);
  }
  const ListTexts shown = texts;
  std::array<bool, kMaxListRows> overlong{};
  if (!runListDialog(owner, rows, kEntryFieldWidth, texts, labels, "C-Polynom", &overlong)) return false;
  bool ok = true;
  for (int i = 0; i < rows && ok; ++i)
    ok = readKomplexField(texts[i], shown[i], intToStr(i), work.a[i], overlong[i]);
  // p takes the copy even after a failed field, so the entries read before it keep their new
  // values; positions are shown from 0.
  p = work;
  return ok;
}

// --- matrices -----------------------------------------------------------------------------

bool editComplexMatrix(const DialogOwner& owner, int form, int w, MatrixRecord& m) {
  const int rows = std::min<int>(m.zei, kMaxMatrixDim), columns = std::min<int>(m.spa, kMaxMatrixDim);
  for (int i = 0; i < rows; ++i)
    for (int j = 0; j < columns; ++j) m.labels[i][j] = komplexToStrForm(form, m.cmat[i][j]);
  const ElementLabels shown = m.labels;
  if (!runGridDialog(owner, columns, rows, m.labels, w)) return false;
  for (int i = 0; i < rows; ++i)
    for (int j = 0; j < columns; ++j)
      if (!readKomplexField(m.labels[i][j], shown[i][j], gridPosition(i + 1, j + 1), m.cmat[i][j])) return false;
  return true;
}

bool editRealMatrix(const DialogOwner& owner, int w, MatrixRecord& m) {
  const int rows = std::min<int>(m.zei, kMaxMatrixDim), columns = std::min<int>(m.spa, kMaxMatrixDim);
  // Clearing all labels first makes zero entries, and slots outside the zei x spa area, show as
  // empty fields.
  m.labels = {};
  for (int i = 0; i < rows; ++i)
    for (int j = 0; j < columns; ++j)
      if (!m.rmat[i][j].isZero()) m.labels[i][j] = realToStr(m.rmat[i][j]);
  const ElementLabels shown = m.labels;
  if (!runGridDialog(owner, columns, rows, m.labels, w)) return false;
  // The old matrix is saved before clearing, so an unchanged field gets back its exact stored
  // value; an unchanged empty field stays 0.
  const RMatrix before = m.rmat;
  m.rmat = {};
  for (int i = 0; i < rows; ++i)
    for (int j = 0; j < columns; ++j) {
      if (m.labels[i][j] == shown[i][j]) {
        m.rmat[i][j] = before[i][j];
        continue;
      }
      real6 value;
      // Unlike the complex flows, this error message names only the position, not the text.
      if (!readReal6(PString(m.labels[i][j]), value)) {
        message("Eingabefehler " + gridPosition(i + 1, j + 1));
        // The entries after the bad one stay 0 from the clearing above.
        return false;
      }
      m.rmat[i][j] = value;
    }
  return true;
}

}  // namespace zw
