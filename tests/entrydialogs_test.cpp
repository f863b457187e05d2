/*
 * Tests the numeric entry dialogs against a DialogHost. The host records every DialogForm shown
 * and answers each with a queued action: press OK, type into fields, change a control, or cancel
 * with nullptr. Layout tests check control positions on the character grid of 12-point Arial. The
 * matrix, vector and polynomial tests check the preset texts, how typed texts are read back, and
 * what stays unchanged after a cancel or the first bad entry. The last test drives the Darstellung
 * command through a TAW window. SetUp resets the number format, complex settings and dialog and
 * message switches, and MessageCapture collects messages and supplies answers to questions.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "numeric/entrydialogs.h"
#include "numeric/numericcommands.h"
#include "shell/registry.h"
#include "shell/settingscommands.h"
#include "shell/taw.h"
#include "support/fpguard.h"
#include "support/numtext.h"
#include "tests/dialoghost.h"
#include "tests/messagecapture.h"

namespace zw {
namespace {

using platform::ControlKind;
using platform::DialogControl;
using platform::DialogForm;
using shell::DialogOwner;
using zw::testing::DialogHost;

const platform::Font kArial12{"Arial", 12};  // grid: character 11, line unit 30, half line 16
// The grid units of kArial12 in pixels, used to turn expected grid positions into pixel values.
constexpr int kCharWidth = 11, kHalfLine = 16;

Komplex kx(long double re, long double im) { return {re, im}; }

class EntryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetNumberFormat();
    komplexSettings() = {};
    shell::dialogSwitches() = {};
    shell::dialogGlobals() = {};
    messageSwitches() = {};
  }
  // Each dialog is shown by the test's host and laid out on the Arial grid.
  DialogOwner owner() { return {host, &kArial12}; }
  static std::vector<const DialogControl*> ofKind(const DialogForm& f, ControlKind k) {
    std::vector<const DialogControl*> out;
    for (const auto& c : f.controls)
      if (c.kind == k) out.push_back(&c);
    return out;
  }
  static std::vector<std::string> inputTexts(const DialogForm& f) {
    std::vector<std::string> out;
    for (const auto* c : ofKind(f, ControlKind::Edit)) out.push_back(c->text);
    return out;
  }
  static std::vector<std::string> labelCaptions(const DialogForm& f) {
    std::vector<std::string> out;
    for (const auto* c : ofKind(f, ControlKind::Label)) out.push_back(c->caption);
    return out;
  }
  // A 3 x 3 real matrix record holding 1..9.
  static MatrixRecord realThreeByThree() {
    MatrixRecord m;
    m.spa = m.zei = 3;
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) m.rmat[i][j] = 3 * i + j + 1;
    return m;
  }
  // Types into the grid field of row i, column j (from 1).
  static DialogHost::Answer typeIntoGrid(std::vector<std::tuple<int, int, std::string>> cells) {
    // Writes each text into the field id of its grid cell, and the dialog is then accepted, as the
    // successful cases of the real matrix test show.
    return DialogHost::with([cells](DialogForm& f) {
      for (const auto& [i, j, text] : cells) f.find(tmatrixdlg::fieldId(i, j))->text = text;
    });
  }

  DialogHost host;
  zw::testing::MessageCapture messages;
};

// --- layout -------------------------------------------------------------------------------

TEST_F(EntryTest, ListDialogRowsLabelsAndButtonsLieOnTheGrid) {
  ListTexts texts, labels;
  for (int i = 0; i < 4; ++i) {
    labels[i] = intToStr(i + 1);
    texts[i] = intToStr(10 * (i + 1));
  }
  constexpr int n = 4, w = 20;
  // pressOk accepts the dialog with its preset texts unchanged.
  host.answer(DialogHost::pressOk());
  ASSERT_TRUE(runListDialog(owner(), n, w, texts, labels, "Liste"));
  const DialogForm& f = host.shown.back();
  EXPECT_EQ(f.title, "Liste");
  // For w=20 the form is 41 characters wide, which is 451 pixels.
  EXPECT_EQ(f.size.width, (w + 21) * kCharWidth);
  const auto rowLabels = ofKind(f, ControlKind::Label);
  const auto fields = ofKind(f, ControlKind::Edit);
  ASSERT_EQ(rowLabels.size(), 4u);
  ASSERT_EQ(fields.size(), 4u);
  for (int i = 1; i <= n; ++i) {
    const DialogControl& l = *rowLabels[i - 1];
    const DialogControl& e = *fields[i - 1];
    EXPECT_EQ(l.rect.left, 2 * kCharWidth);
    EXPECT_EQ(l.rect.width(), 10 * kCharWidth);
    EXPECT_EQ(l.rect.top, (2 * i - 1) * kHalfLine);
    EXPECT_EQ(e.rect.left, 13 * kCharWidth);
    EXPECT_EQ(e.rect.width(), w * kCharWidth);
    EXPECT_EQ(e.rect.top, (2 * i - 1) * kHalfLine);
    EXPECT_EQ(e.label, std::to_string(i));
    EXPECT_EQ(e.text, std::to_string(10 * i));
    if (i > 1) {
      EXPECT_GE(e.rect.top, fields[i - 2]->rect.bottom);  // rows do not overlap
    }
  }
  const auto buttons = ofKind(f, ControlKind::Button);
  ASSERT_EQ(buttons.size(), 2u);
  for (const auto* b : buttons) {
    // The buttons sit four half lines below the last row's start: for n=4 at 11*16=176.
    EXPECT_EQ(b->rect.top, (2 * n - 1 + 4) * kHalfLine);
    EXPECT_LE(b->rect.bottom, f.size.height);
  }
}

TEST_F(EntryTest, GridDialogNumbersColumnsAndRows) {
  constexpr int n = 3, m = 2, w = 8;
  ElementLabels texts{};
  texts[1][2] = "x";
  host.answer(DialogHost::pressOk());
  ASSERT_TRUE(runGridDialog(owner(), n, m, texts, w));
  const DialogForm& f = host.shown.back();
  EXPECT_EQ(f.title, "Matrixdaten");
  // For n=3 and w=8 the width is 9*3+13=40 characters, which is 440 pixels.
  EXPECT_EQ(f.size.width, ((w + 1) * n + 13) * kCharWidth);
  // The labels are the column headers 1..n followed by the row numbers 1..m.
  EXPECT_EQ(labelCaptions(f), (std::vector<std::string>{"1", "2", "3", "1", "2"}));
  const auto labels = ofKind(f, ControlKind::Label);
  for (int j = 1; j <= n; ++j) {  // the header
    // Column j starts at 5+(j-1)(w+1) characters: column 3 at 23 characters, which is 253 pixels.
    EXPECT_EQ(labels[j - 1]->rect.left, (5 + (j - 1) * (w + 1)) * kCharWidth);
    EXPECT_EQ(labels[j - 1]->rect.top, 1 * kHalfLine);
    EXPECT_EQ(labels[j - 1]->rect.width(), 3 * kCharWidth);
  }
  for (int i = 1; i <= m; ++i) {  // the row numbers
    EXPECT_EQ(labels[n + i - 1]->rect.left, 1 * kCharWidth);
    EXPECT_EQ(labels[n + i - 1]->rect.top, (1 + 2 * i) * kHalfLine);
  }
  const auto fields = ofKind(f, ControlKind::Edit);
  ASSERT_EQ(fields.size(), static_cast<std::size_t>(m * n));
  for (int i = 1; i <= m; ++i)
    for (int j = 1; j <= n; ++j) {
      // Fields are added row by row, so row i, column j is at index (i-1)*n+j-1.
      const DialogControl& e = *fields[(i - 1) * n + (j - 1)];  // row by row
      EXPECT_EQ(e.id, tmatrixdlg::fieldId(i, j));
      EXPECT_EQ(e.label, std::to_string(i) + "," + std::to_string(j));
      EXPECT_EQ(e.rect.left, (5 + (j - 1) * (w + 1)) * kCharWidth);
      EXPECT_EQ(e.rect.top, (1 + 2 * i) * kHalfLine);
      EXPECT_EQ(e.rect.width(), w * kCharWidth);
    }
  // The label array is indexed from 0, so texts[1][2] is row 2, column 3.
  EXPECT_EQ(fields[1 * n + 2]->text, "x");
  for (const auto* b : ofKind(f, ControlKind::Button)) EXPECT_EQ(b->rect.top, (1 + 2 * m + 4) * kHalfLine);
}

TEST_F(EntryTest, AFullGridHasAllFourHundredFieldsBeforeTheButtons) {
  ElementLabels texts{};
  texts[19][19] = "last";
  // The answer types into field 20,20. On OK the dialog writes the field texts back into texts, as
  // the last check shows.
  host.answer(DialogHost::with([](DialogForm& f) { f.find(tmatrixdlg::fieldId(20, 20))->text = "neu"; }));
  ASSERT_TRUE(runGridDialog(owner(), 20, 20, texts, 6));
  const DialogForm& f = host.shown.back();
  const auto fields = ofKind(f, ControlKind::Edit);
  ASSERT_EQ(fields.size(), 400u);
  std::set<int> ids;
  for (const auto* e : fields) ids.insert(e->id);
  EXPECT_EQ(ids.size(), 400u);
  EXPECT_EQ(fields.back()->text, "last");
  // The inputs come first, so that the tab order runs through the grid.
  std::size_t lastField = 0, firstButton = f.controls.size();
  for (std::size_t k = 0; k < f.controls.size(); ++k) {
    if (f.controls[k].kind == ControlKind::Edit) lastField = k;
    if (f.controls[k].isButton()) firstButton = std::min(firstButton, k);
  }
  EXPECT_LT(lastField, firstButton);
  EXPECT_EQ(texts[19][19], "neu");
}

// --- real matrix --------------------------------------------------------------------------

TEST_F(EntryTest, RealMatrixShowsNonZeroEntriesOnly) {
  MatrixRecord m = realThreeByThree();
  m.rmat[1][1] = 0;
  m.rmat[5][5] = 7;         // outside the 3 x 3 in use
  m.labels[5][5] = "alt";   // every slot is cleared first
  host.answer(nullptr);
  // Cancelling makes editRealMatrix return false after the presets are shown.
  EXPECT_FALSE(editRealMatrix(owner(), 10, m));
  // Zero entries get empty fields, and the rest show their values.
  EXPECT_EQ(inputTexts(host.shown.back()),
            (std::vector<std::string>{"1", "2", "3", "4", "", "6", "7", "8", "9"}));
  EXPECT_TRUE(m.labels[5][5].empty());
  EXPECT_EQ(static_cast<long double>(m.rmat[5][5]), 7);  // cancel reads nothing back
  EXPECT_EQ(static_cast<long double>(m.rmat[0][0]), 1);
}

TEST_F(EntryTest, RealMatrixReadsTheGridRowByRow) {
  struct Case {
    const char* name;
    std::vector<std::tuple<int, int, std::string>> typed;
    bool ok;
    std::vector<long double> expected;  // rows 1..3
    const char* message;
  };
  const std::vector<Case> cases = {
      {"all fields empty", {{1, 1, ""}, {1, 2, ""}, {1, 3, ""}, {2, 1, ""}, {2, 2, ""}, {2, 3, ""},
                            {3, 1, ""}, {3, 2, ""}, {3, 3, ""}},
       true, {0, 0, 0, 0, 0, 0, 0, 0, 0}, nullptr},
      {"decimal comma", {{2, 3, "1,5"}}, true, {1, 2, 3, 4, 5, 1.5, 7, 8, 9}, nullptr},
      {"blanks and exponent", {{1, 1, " -2.5E1 "}}, true, {-25, 2, 3, 4, 5, 6, 7, 8, 9}, nullptr},
      // Row 1 and the first two entries of row 2 hold their new values, the
      // rest stays 0.
      {"no number", {{1, 1, "10"}, {2, 1, "40"}, {2, 3, "x"}, {3, 1, "70"}}, false,
       {10, 2, 3, 40, 5, 0, 0, 0, 0}, "[Information] Eingabefehler 2,3"},
      {"beyond the stored range", {{1, 2, "1e99"}}, false, {1, 0, 0, 0, 0, 0, 0, 0, 0},
       "[Information] Eingabefehler 1,2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    messages.lines.clear();
    MatrixRecord m = realThreeByThree();
    m.rmat[7][7] = 5;  // cleared with the whole matrix
    host.answer(typeIntoGrid(c.typed));
    // On a read error, only the fields before the bad one hold their typed or preset values. All
    // later entries stay zero from the clearing.
    EXPECT_EQ(editRealMatrix(owner(), 10, m), c.ok);
    for (int k = 0; k < 9; ++k)
      EXPECT_DOUBLE_EQ(static_cast<double>(m.rmat[k / 3][k % 3]), static_cast<double>(c.expected[k])) << k;
    EXPECT_TRUE(m.rmat[7][7].isZero());
    if (c.message)
      EXPECT_EQ(messages.lines, std::vector<std::string>{c.message});
    else
      EXPECT_TRUE(messages.lines.empty());
    // faultFlags must be 0, so no floating-point fault is left behind, even after an out-of-range
    // value.
    EXPECT_EQ(faultFlags(), 0);
  }
}

TEST_F(EntryTest, UnchangedPresetTextsKeepTheExactValues) {
  MatrixRecord m;
  m.spa = m.zei = 1;
  m.rmat[0][0] = 1.0L / 3;
  const real6 before = m.rmat[0][0];
  host.answer(DialogHost::pressOk());
  ASSERT_TRUE(editRealMatrix(owner(), 10, m));
  // The preset text is 0.333333. Because it comes back unchanged, the exact stored bytes are kept
  // instead of the rounded value.
  EXPECT_EQ(inputTexts(host.shown.back()), std::vector<std::string>{"0.333333"});
  EXPECT_EQ(m.rmat[0][0].bytes(), before.bytes());

  // Complex: a form-3 text is rounded and cut to the 20-character slot.
  numberFormat().digits = 14;
  m.cmat[0][0] = kx(1.0L / 3, -2.0L / 7);
  const Komplex c = m.cmat[0][0];
  host.answer(DialogHost::pressOk());
  ASSERT_TRUE(editComplexMatrix(owner(), 3, 10, m));
  EXPECT_EQ(inputTexts(host.shown.back())[0].size(), 20u);
  // The untouched cut text does not replace the stored value, so the complex entry compares equal
  // after OK.
  EXPECT_TRUE(CGLEICH(m.cmat[0][0], c));
}

// --- complex matrix -----------------------------------------------------------------------

TEST_F(EntryTest, ComplexMatrixPresetsInTheCallersFormAndStopsAtTheFirstError) {
  MatrixRecord m;
  m.spa = 2;
  m.zei = 2;
  m.cmat[0][0] = kx(3, 4);
  m.cmat[0][1] = kx(0, 4);
  m.cmat[1][0] = kx(5, 0);
  m.cmat[1][1] = kx(1, -1);
  host.answer(nullptr);
  EXPECT_FALSE(editComplexMatrix(owner(), 2, 12, m));
  // Form 2 writes brackets around the mixed value, +j4 for a pure imaginary value, and plain 5 for
  // a real one.
  EXPECT_EQ(inputTexts(host.shown.back()), (std::vector<std::string>{"(3+j4)", "+j4", "5", "(1-j1)"}));
  EXPECT_EQ(m.labels[0][0], "(3+j4)");  // the texts stay in the element labels
  host.answer(nullptr);
  EXPECT_FALSE(editComplexMatrix(owner(), 5, 12, m));
  // Form 5 presets another text form, shown as [3/4] for 3+j4.
  EXPECT_EQ(inputTexts(host.shown.back())[0], "[3/4]");

  // Reading stops at the first bad field, 2,1. Entries before it are set, later ones keep their
  // old values, and the bad text stays in its label.
  host.answer(typeIntoGrid({{1, 1, "7"}, {1, 2, "2+j-2"}, {2, 1, "abc"}, {2, 2, "9"}}));
  EXPECT_FALSE(editComplexMatrix(owner(), 2, 12, m));
  EXPECT_EQ(messages.lines, std::vector<std::string>{"[Information] Eingabefehler 2,1:abc"});
  EXPECT_TRUE(CGLEICH(m.cmat[0][0], kx(7, 0)));
  EXPECT_TRUE(CGLEICH(m.cmat[0][1], kx(2, -2)));
  EXPECT_TRUE(CGLEICH(m.cmat[1][0], kx(5, 0)));   // not read
  EXPECT_TRUE(CGLEICH(m.cmat[1][1], kx(1, -1)));  // not read
  EXPECT_EQ(m.labels[1][0], "abc");

  messages.lines.clear();
  // "j" reads as 0+j1, and the polar 5*e^j90° gives an imaginary part of 5.
  host.answer(typeIntoGrid({{2, 1, "j"}, {2, 2, "5*e^j90°"}}));
  EXPECT_TRUE(editComplexMatrix(owner(), 2, 12, m));
  EXPECT_TRUE(messages.lines.empty());
  EXPECT_TRUE(CGLEICH(m.cmat[1][0], kx(0, 1)));
  EXPECT_NEAR(static_cast<double>(m.cmat[1][1].im), 5.0, 1e-9);
}

// --- vector ---------------------------------------------------------------------------------

TEST_F(EntryTest, VectorAsksTheCountAndReadsUpToTheFirstError) {
  ComplexVector v{};
  v[0] = kx(1, 1);
  v[1] = kx(2, 0);
  v[2] = kx(0, -3);
  std::uint8_t count = 0;

  host.answer(nullptr);  // the count dialog
  EXPECT_FALSE(enterComplexVector(owner(), true, count, "Vektorlänge", 2, v));
  EXPECT_EQ(host.shown.size(), 1u);
  // The count dialog's title names the limits 2 and 20.
  EXPECT_EQ(host.shown[0].title, "Vektorlänge min:2 max:20");
  EXPECT_EQ(inputTexts(host.shown[0]), std::vector<std::string>{"2"});  // 0 starts at the minimum

  // Count 3 is accepted, then the list reads 4 and fails at x1. The count stays 3, entry 1 becomes
  // 4, and entries 2 and 3 keep their values.
  host.answer(DialogHost::typed({"3"}));
  host.answer(DialogHost::typed({"4", "x1", "5"}));
  EXPECT_FALSE(enterComplexVector(owner(), true, count, "Vektorlänge", 2, v));
  const DialogForm& list = host.shown.back();
  EXPECT_EQ(list.title, "C-Vektordaten");
  EXPECT_EQ(labelCaptions(list), (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(messages.lines, std::vector<std::string>{"[Information] Eingabefehler 2:x1"});
  EXPECT_EQ(count, 3);
  EXPECT_TRUE(CGLEICH(v[0], kx(4, 0)));
  EXPECT_TRUE(CGLEICH(v[1], kx(2, 0)));
  EXPECT_TRUE(CGLEICH(v[2], kx(0, -3)));

  // Without asking, the count passed is used and stays.
  host.answer(DialogHost::pressOk());
  // With ask false, the passed count is used without a dialog. Form 1 presets -j3 without
  // brackets.
  EXPECT_TRUE(enterComplexVector(owner(), false, count, "", 1, v));
  EXPECT_EQ(inputTexts(host.shown.back()), (std::vector<std::string>{"4", "2", "-j3"}));
  EXPECT_EQ(count, 3);

  // A cancelled list changes neither the count nor the entries.
  host.answer(DialogHost::typed({"5"}));
  host.answer(nullptr);
  EXPECT_FALSE(enterComplexVector(owner(), true, count, "Vektorlänge", 2, v));
  EXPECT_EQ(count, 3);
  EXPECT_TRUE(CGLEICH(v[0], kx(4, 0)));
}

// --- polynomials ----------------------------------------------------------------------------

TEST_F(EntryTest, PolynomialRowsAreLabelledByForm) {
  struct Case {
    CPolEntry kind;
    std::vector<std::string> labels;
  };
  const Case cases[] = {
      {CPolEntry::Sum, {"k*x^0+; k=", "k*x^1+; k=", "k*x^2+; k=", "k*x^3+; k="}},
      {CPolEntry::Factor, {"w*; w=", "(x + w)*; w=", "(x + w)*; w=", "(x + w)*; w="}},
  };
  for (const Case& c : cases) {
    CPol p;
    p.grad = 3;
    // Degree 3 is typed and the list is cancelled, so only its layout is checked. The degree
    // dialog is the form shown before it.
    host.answer(DialogHost::typed({"3"}));
    host.answer(nullptr);
    EXPECT_FALSE(enterComplexPolynomial(owner(), "Polynomgrad", c.kind, false, 2, p));
    const DialogForm& f = host.shown.back();
    EXPECT_EQ(f.title, "C-Polynom");
    EXPECT_EQ(labelCaptions(f), c.labels);
    EXPECT_EQ(host.shown[host.shown.size() - 2].title, "Polynomgrad min:1 max:20");
  }
}

TEST_F(EntryTest, DegreeTwentyHasTwentyOneRows) {
  CPol p;
  std::vector<std::string> typed;
  // Types 1 through 21, so coefficient k becomes k+1 and a[20] is 21.
  for (int i = 0; i <= kMaxPolyDegree; ++i) typed.push_back(std::to_string(i + 1));
  host.answer(DialogHost::typed({"20"}));
  host.answer(DialogHost::typed(typed));
  ASSERT_TRUE(enterComplexPolynomial(owner(), "Polynomgrad", CPolEntry::Sum, false, 2, p));
  const auto labels = labelCaptions(host.shown.back());
  ASSERT_EQ(labels.size(), 21u);
  EXPECT_EQ(labels.back(), "k*x^20+; k=");
  EXPECT_EQ(p.grad, 20);
  EXPECT_TRUE(CGLEICH(p.a[20], kx(21, 0)));
}

TEST_F(EntryTest, NewPolynomialWithRandomValuesNeedsNoDialog) {
  for (CPolEntry kind : {CPolEntry::Sum, CPolEntry::Factor}) {
    CPol p;
    p.a[9] = kx(1, 1);  // cleared
    host.shown.clear();
    messages.lines.clear();
    // Answering yes to the random-data question means no list dialog follows the degree.
    messages.answers = {true};
    host.answer(DialogHost::typed({"5"}));
    EXPECT_TRUE(enterComplexPolynomial(owner(), "Polynomgrad", kind, true, 2, p));
    EXPECT_EQ(host.shown.size(), 1u);  // only the degree
    EXPECT_EQ(messages.lines, std::vector<std::string>{"[Frage?] Zufallsdaten erzeugen?"});
    EXPECT_EQ(p.grad, 5);
    // a[0] has no imaginary part but a[1] does. All parts up to the degree lie in [-10, 10], and
    // coefficients above it are cleared.
    EXPECT_TRUE(p.a[0].im.isZero());
    for (int k = 0; k <= 5; ++k)
      for (long double part : {static_cast<long double>(p.a[k].re), static_cast<long double>(p.a[k].im)}) {
        EXPECT_GE(part, -10);
        EXPECT_LE(part, 10);
      }
    EXPECT_FALSE(p.a[1].im.isZero());
    for (int k = 6; k <= kMaxPolyDegree; ++k) EXPECT_TRUE(CISTNULL(p.a[k])) << k;
  }
  // Reseeded every time: two fills differ.
  CPol a, b;
  // The whole records are compared byte by byte.
  fillRandomCPol(a, 20);
  fillRandomCPol(b, 20);
  EXPECT_NE(std::memcmp(&a, &b, sizeof a), 0);
}

TEST_F(EntryTest, NewPolynomialWithoutRandomValues) {
  CPol before;
  before.grad = 2;
  before.a[0] = kx(2, 0);
  before.a[1] = kx(1, 1);
  before.a[2] = kx(0, 3);
  // Factor form: a cleared record of the new degree.
  CPol p = before;
  // Answering no to the random question leads to the list dialog.
  messages.answers = {false};
  host.answer(DialogHost::typed({"3"}));
  host.answer(DialogHost::pressOk());
  EXPECT_TRUE(enterComplexPolynomial(owner(), "Polynomgrad", CPolEntry::Factor, true, 2, p));
  EXPECT_EQ(inputTexts(host.shown.back()), (std::vector<std::string>{"0", "0", "0", "0"}));
  EXPECT_EQ(p.grad, 3);
  EXPECT_TRUE(CISTNULL(p.a[1]));
  // Sum form: the previous entries with the new degree.
  p = before;
  messages.answers = {false};
  host.answer(DialogHost::typed({"3"}));
  host.answer(DialogHost::pressOk());
  EXPECT_TRUE(enterComplexPolynomial(owner(), "Polynomgrad", CPolEntry::Sum, true, 2, p));
  // Sum form keeps the previous coefficients, written in form 2, and adds a zero a[3] for the new
  // degree.
  EXPECT_EQ(inputTexts(host.shown.back()), (std::vector<std::string>{"2", "(1+j1)", "+j3", "0"}));
  EXPECT_EQ(p.grad, 3);
  EXPECT_TRUE(CGLEICH(p.a[1], kx(1, 1)));
}

TEST_F(EntryTest, PolynomialCancelKeepsTheRecordAndErrorsNameTheEntry) {
  CPol p;
  p.grad = 2;
  p.a[0] = kx(1, 0);
  p.a[1] = kx(2, 0);
  p.a[2] = kx(3, 0);
  const CPol before = p;
  host.answer(DialogHost::typed({"4"}));
  host.answer(nullptr);
  // A cancelled list after a new degree 4 leaves the record byte-identical, its degree included.
  EXPECT_FALSE(enterComplexPolynomial(owner(), "Polynomgrad", CPolEntry::Sum, false, 2, p));
  EXPECT_EQ(std::memcmp(&p, &before, sizeof p), 0);
  EXPECT_TRUE(messages.lines.empty());  // an edit asks no random question

  host.answer(nullptr);  // the degree dialog
  EXPECT_FALSE(enterComplexPolynomial(owner(), "Polynomgrad", CPolEntry::Sum, false, 2, p));
  EXPECT_EQ(std::memcmp(&p, &before, sizeof p), 0);

  host.answer(DialogHost::typed({"3"}));
  // "j" reads as 0+j1 and "3+j" as 3+j1.
  host.answer(DialogHost::typed({"j", "", "3+j", "4"}));
  EXPECT_TRUE(enterComplexPolynomial(owner(), "Polynomgrad", CPolEntry::Sum, false, 2, p));
  EXPECT_TRUE(CGLEICH(p.a[0], kx(0, 1)));
  EXPECT_TRUE(CISTNULL(p.a[1]));  // an empty field reads as 0
  EXPECT_TRUE(CGLEICH(p.a[2], kx(3, 1)));
  EXPECT_TRUE(CGLEICH(p.a[3], kx(4, 0)));

  host.answer(DialogHost::typed({"3"}));
  host.answer(DialogHost::typed({"5", "6", "?", "8"}));
  // The third field fails, and the message names it by its index from 0. a[1] keeps the typed 6,
  // while a[2] and a[3] stay as before.
  EXPECT_FALSE(enterComplexPolynomial(owner(), "Polynomgrad", CPolEntry::Sum, false, 2, p));
  EXPECT_EQ(messages.lines, std::vector<std::string>{"[Information] Eingabefehler 2:?"});
  EXPECT_TRUE(CGLEICH(p.a[1], kx(6, 0)));
  EXPECT_TRUE(CGLEICH(p.a[2], kx(3, 1)));  // not read
  EXPECT_TRUE(CGLEICH(p.a[3], kx(4, 0)));
}

// --- "Darstellung" -------------------------------------------------------------------------

TEST_F(EntryTest, DarstellungSwitchesTheFormThatTheNextOutputUses) {
  shell::Registry registry;
  shell::registerSettingsCommands(registry);
  registerNumericCommands(registry);
  // A TAW window with the settings and numeric commands registered dispatches command numbers
  // through the registry.
  shell::TAW window(host, registry);

  // Cancelling the list changes nothing and asks no digits.
  host.answer(nullptr);
  // Command 359 shows the form list. When it is cancelled, form 2 stays in force.
  window.dispatch(359);
  EXPECT_EQ(komplexSettings().form, 2);
  ASSERT_EQ(host.shown.size(), 1u);
  const DialogForm& list = host.shown[0];
  EXPECT_EQ(list.title, kKomplexFormListTitle);
  const DialogControl* box = ofKind(list, ControlKind::ListBox).at(0);
  EXPECT_EQ(box->items, (std::vector<std::string>{"re+j*im", "(re+j*im)", "a*e^jphi°", "(a*e^jb)"}));
  EXPECT_EQ(box->selected, 1);  // the form in force

  // Selecting list index 2 in control 301 chooses form 3, so form numbers are list indices plus
  // one. The digits dialog then reads 8.
  host.answer(DialogHost::with([](DialogForm& f) { f.find(301)->selected = 2; }));
  host.answer(DialogHost::typed({"8"}));
  window.dispatch(359);
  EXPECT_EQ(komplexSettings().form, 3);
  EXPECT_EQ(numberFormat().digits, 8);
  EXPECT_EQ(host.shown.back().title, "Stellenzahl min:4 max:14");
  EXPECT_EQ(messages.lines.back(), "[Status 3]  C-Darstellung: a*e^jphi°");

  // The next complex output: the vector dialog's presets in the new form.
  ComplexVector v{};
  v[0] = kx(3, 4);
  v[1] = kx(-1, 0);
  std::uint8_t count = 2;
  host.answer(nullptr);
  enterComplexVector(owner(), false, count, "", komplexSettings().form, v);
  // In form 3 with 8 digits, 3+j4 is shown as magnitude 5 at 53.130102 degrees, and -1 stays
  // plain.
  EXPECT_EQ(inputTexts(host.shown.back()), (std::vector<std::string>{"5*e^j53.130102°", "-1"}));
}

}  // namespace
}  // namespace zw
