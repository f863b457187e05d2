// The areas "Reelle Matrizen" and "komplexe Matrizen".
#include "numeric/matrixarea.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cmath>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "numeric/entrydialogs.h"
#include "numeric/komplex.h"
#include "numeric/matrixtext.h"
#include "shell/commands.h"
#include "shell/page.h"
#include "shell/settings.h"
#include "shell/stddialogs.h"
#include "shell/taw.h"
#include "support/files.h"
#include "support/fpguard.h"
#include "support/messages.h"
#include "support/numtext.h"

namespace zw {

namespace {

// Page modes and menus of the two areas and of their record lists; the real area passes
// kFactorListMenu or kSummandListMenu to show its list for choosing the second matrix of a product
// or sum.
constexpr std::int16_t kRealMode = 32, kRealMenu = 110, kComplexMode = 33, kComplexMenu = 111;
constexpr std::int16_t kRealListMode = 47, kRealListMenu = 144, kFactorListMenu = 162, kSummandListMenu = 164;
constexpr std::int16_t kComplexListMode = 48, kComplexListMenu = 143;
// The commands that load the selected record of the real and the complex
// list (menus 144 and 143).
constexpr std::uint16_t kRealListLoad = cmd::RealMatrixListLoad;
constexpr std::uint16_t kComplexListLoad = cmd::ComplexMatrixListLoad;
// Bound for typed right-hand-side entries and for the random maximum: values must lie within ±1e30
// (the maximum within [1e-30, 1e30]).
constexpr long double kEntryLimit = 1e30L;
// Row labels are right-aligned in columns 1 to 3, so entries start at column kRowLabelWidth + 1 =
// 5.
constexpr int kRowLabelWidth = 4;  // " 12:" before the entries of a row

// Clamps a stored dimension byte to kMaxMatrixDim, so a record claiming 25 rows reads as 20 and
// every index stays inside the 20-stride arrays.
int dim(std::uint8_t d) { return std::min<int>(d, kMaxMatrixDim); }

Komplex toKomplex(std::complex<long double> c) {
  Komplex k;
  k.re = c.real();
  k.im = c.imag();
  return k;
}

// Entries with as many significant digits as the digit setting says: the
// standard form spends its places on the exponent and would show 1/14 as
// "7.1E-2", which loses the digits a matrix page is read for.
PString valueText(long double x) {
  // The digit setting is clamped to 1..18 and used as the %G precision, which counts significant
  // digits. With 6 digits, 1/14 gives "0.0714286" and 1e-9 gives "1E-09", shortened below to
  // "1E-9".
  const int digits = std::clamp<int>(numberFormat().digits, 1, 18);
  std::array<char, 64> buffer{};
  std::snprintf(buffer.data(), buffer.size(), "%.*LG", digits, x);
  std::string text(buffer.data());
  if (const auto e = text.find('E'); e != std::string::npos)  // "E-09" -> "E-9", "E+12" -> "E12"
    text = text.substr(0, e) + "E" + std::to_string(std::stoi(text.substr(e + 1)));
  // The exponent part holds no '.', so only the decimal point becomes a comma.
  if (decimalCommaOutput()) std::replace(text.begin(), text.end(), '.', ',');
  return PString::fromCp1252(text);
}
PString valueText(double x) { return valueText(static_cast<long double>(x)); }

// A complex value in the display form; one beyond the stored range (a
// determinant of twenty large pivots) as its two parts.
PString complexText(std::complex<long double> c) {
  // Below 1e37 in both parts the usual complex form is used. Beyond that, each part goes through
  // valueText, so a determinant of 1e40 with 6 digits shows as "(1E40; 0)".
  constexpr long double kStoredLimit = 1e37L;
  if (std::fabs(c.real()) < kStoredLimit && std::fabs(c.imag()) < kStoredLimit) return komplexToStr(toKomplex(c));
  return "(" + valueText(c.real()) + "; " + valueText(c.imag()) + ")";
}

// These overloads let entryText, matrixColumns and the tables work for all three element types.
// Zero tests are exact, so -0.0 also counts as zero.
PString valueText(const Cplx& c) { return complexText(c); }
PString valueText(const std::complex<long double>& c) { return complexText(c); }
bool isZero(double x) { return x == 0; }
bool isZero(const Cplx& c) { return c == Cplx(0, 0); }
bool isZero(const std::complex<long double>& c) { return c.real() == 0 && c.imag() == 0; }
// An entry of a table: empty for an exact zero.
template <class T>
PString entryText(const T& x) {
  // Only an exact zero leaves the cell blank, so a sparse matrix shows its pattern; a tiny value
  // such as 1e-300 is still printed.
  return isZero(x) ? PString() : valueText(x);
}

// Compile-time dispatch, so the MatrixArea<M> code calls one name for both the real and the
// complex record form.
template <class M>
M matrixOf(const MatrixRecord& r) {
  if constexpr (std::is_same_v<M, RealMatrix>) return realMatrixOf(r);
  else return complexMatrixOf(r);
}
template <class M>
bool storeMatrix(const M& m, MatrixRecord& r) {
  if constexpr (std::is_same_v<M, RealMatrix>) return storeRealMatrix(m, r);
  else return storeComplexMatrix(m, r);
}
template <class V>
V vectorOf(const VektorRecord& r, int n) {
  V v;
  if constexpr (std::is_same_v<V, RealVec>) v = realVectorOf(r);
  else v = complexVectorOf(r);
  // The right-hand side has one entry per row; a record saved without one
  // counts the columns, the missing entries are 0.
  for (int i = v.n; i < n; ++i) v[i] = {};
  // A record with more entries than n is cut to n through the count alone; entries beyond it stay
  // in the array but are never read.
  v.n = n;
  return v;
}
template <class V>
bool storeVector(const V& v, VektorRecord& r) {
  if constexpr (std::is_same_v<V, RealVec>) return storeRealVector(v, r);
  else return storeComplexVector(v, r);
}

// One column of a table: its head and a text per row.
struct Column {
  PString head;
  std::vector<PString> cells;
};

// Pads with blanks counted in characters; a text longer than width is returned uncut. For example,
// "12" at width 5 becomes "   12".
PString rightAligned(const PString& text, int width) {
  const int pad = width - static_cast<int>(text.size());
  return pad > 0 ? PString(std::string(static_cast<std::size_t>(pad), ' ')) + text : text;
}

// Writes the text so that it ends where the cell of `width` columns from
// `col` on ends: by the drawn width on the screen (the page font is
// proportional, so padding with blanks would not line the digits up), by
// blanks in an export.
void writeRight(shell::PageWriter& page, int col, int width, const PString& text) {
  if (page.exporting()) {
    page.write(col, rightAligned(text, width));
    return;
  }
  // Lines outside the visible window are not drawn.
  if (!page.visible(page.line())) return;
  const std::string utf8 = text.utf8();
  // The right edge lies half a character before the next cell's start, which keeps a gap between
  // neighbouring cells. The text is drawn starting at that edge minus its measured extent.
  const int right = page.x(col + width) - page.geometry().charWidth / 2;
  page.canvas().text(right - page.canvas().textExtent(utf8).width, page.y(page.line()), utf8);
}

// A table of `rows` rows: the row numbers, then the columns, all of one
// width (the longest text plus `padding`, at least `minWidth`), right-
// aligned.  Columns that do not fit beside each other continue in further
// blocks below, each with its header.
void writeTable(shell::PageWriter& page, const PString& title, const std::vector<Column>& columns, int rows,
                int padding, int minWidth) {
  if (!title.empty()) {
    page.write(1, title);
    page.nextLine();
  }
  // All columns share one width: the largest head or cell length plus padding, but at least
  // minWidth. A widest cell "0.0714286" (9 characters) with padding 2 gives 11.
  int width = minWidth;
  for (const Column& c : columns) {
    width = std::max(width, static_cast<int>(c.head.size()) + padding);
    for (const PString& t : c.cells) width = std::max(width, static_cast<int>(t.size()) + padding);
  }
  const int total = static_cast<int>(columns.size());
  // Number of columns that fit after the row label; at least 1, so a narrow page still advances.
  // With 80 page columns and width 11 that is 76 / 11 = 6, so 9 columns print as blocks 1–6 and
  // 7–9.
  const int perBlock = std::max(1, (page.columns() - kRowLabelWidth) / width);
  for (int first = 0; first < total; first += perBlock) {
    const int last = std::min(total, first + perBlock);
    // A blank line separates the blocks; each block repeats its column heads.
    if (first > 0) page.nextLine();
    for (int j = first; j < last; ++j)
      writeRight(page, kRowLabelWidth + 1 + (j - first) * width, width, columns[static_cast<std::size_t>(j)].head);
    page.nextLine();
    for (int i = 0; i < rows; ++i) {
      // Each block repeats the row numbers "1:", "2:" right-aligned in the label columns.
      writeRight(page, 1, kRowLabelWidth - 1, intToStr(i + 1) + ":");
      for (int j = first; j < last; ++j) {
        const auto& cells = columns[static_cast<std::size_t>(j)].cells;
        // A column shorter than rows (such as a solution shorter than the matrix) or a blank zero
        // cell draws nothing, but the row still advances.
        if (static_cast<std::size_t>(i) < cells.size() && !cells[static_cast<std::size_t>(i)].empty())
          writeRight(page, kRowLabelWidth + 1 + (j - first) * width, width, cells[static_cast<std::size_t>(i)]);
      }
      page.nextLine();
    }
  }
}

template <class M>
std::vector<Column> matrixColumns(const M& m) {
  std::vector<Column> columns;
  // One Column per matrix column, headed by its 1-based number, with one cell per row.
  for (int j = 0; j < m.cols; ++j) {
    Column c{intToStr(j + 1), {}};
    for (int i = 0; i < m.rows; ++i) c.cells.push_back(entryText(m(i, j)));
    columns.push_back(std::move(c));
  }
  return columns;
}

// Texts in cells of one width after a label, as many per line as fit, the
// further lines starting under the first cell.
int cellWidth(const std::vector<PString>& cells) {
  // The longest text plus 2, and at least 1.
  int width = 1;
  for (const PString& t : cells) width = std::max(width, static_cast<int>(t.size()) + 2);
  return width;
}

void writeCells(shell::PageWriter& page, const PString& label, const std::vector<PString>& cells, int start,
                int width) {
  page.write(1, label);
  // Cells fitting between start and the page's right end, at least 1. The label is written once,
  // so continuation lines begin under the first cell.
  const int perLine = std::max(1, (page.columns() - start + 1) / std::max(width, 1));
  for (std::size_t k = 0; k < cells.size(); ++k) {
    if (k > 0 && k % static_cast<std::size_t>(perLine) == 0) page.nextLine();
    writeRight(page, start + static_cast<int>(k % static_cast<std::size_t>(perLine)) * width, width, cells[k]);
  }
  page.nextLine();
}

// In the real area a real eigenvalue or component is written as a real number.
void writeEigenListing(shell::PageWriter& page, const EigenResult& e, bool realArea) {
  // In the real area an eigenvalue whose imaginary part is exactly 0 prints as a real number;
  // anything else keeps the complex form.
  const auto text = [realArea](const Cplx& c) { return realArea && c.imag() == 0 ? valueText(c.real()) : valueText(c); };
  // Components of a unit vector below this are rounding noise of exact zeros.
  constexpr double kNoise = 1e-13;
  const auto component = [&text](Cplx c) {
    // The noise clearing applies only to eigenvector components; eigenvalues are printed as
    // computed.
    if (std::abs(c.real()) < kNoise) c.real(0);
    if (std::abs(c.imag()) < kNoise) c.imag(0);
    return text(c);
  };
  page.write(1, "Eigenwerte:");
  page.nextLine();
  std::vector<PString> values;
  for (int k = 0; k < e.n; ++k) values.push_back(text(e.values[static_cast<std::size_t>(k)]));
  for (int k = 0; k < e.n; ++k) {
    page.write(1, intToStr(k + 1, kRowLabelWidth - 1) + ":");
    page.write(kRowLabelWidth + 2, values[static_cast<std::size_t>(k)]);
    page.nextLine();
  }
  // Without eigenvectors, only the eigenvalues are listed.
  if (e.vectors.rows == 0) return;
  page.nextLine();
  page.write(1, "normierte Eigenvektoren:");
  page.nextLine();
  // One cell width for all vectors, so that their components line up.
  std::vector<std::vector<PString>> components(static_cast<std::size_t>(e.n));
  int width = 1;
  for (int k = 0; k < e.n; ++k) {
    for (int i = 0; i < e.vectors.rows; ++i) components[static_cast<std::size_t>(k)].push_back(component(e.vectors(i, k)));
    width = std::max(width, cellWidth(components[static_cast<std::size_t>(k)]));
  }
  // Each vector is labelled "EV1", "EV2", … in column 1, and its components start at column 6 with
  // the shared width.
  for (int k = 0; k < e.n; ++k) writeCells(page, "EV" + intToStr(k + 1), components[static_cast<std::size_t>(k)], 6, width);
  page.nextLine();
  std::vector<PString> residuals;
  for (int k = 0; k < e.n; ++k)
    residuals.push_back(intToStr(k + 1) + ": " + realToStr(e.residuals[static_cast<std::size_t>(k)]));
  page.write(1, "Eigenvektorfehler:");
  page.nextLine();
  writeCells(page, "", residuals, 2, cellWidth(residuals));
}

// The separator of the text import and export.
bool chooseMatrixSeparator(shell::TAW& w, MatrixSeparator& s) {
  // The chosen position is cast back to MatrixSeparator, so the options must stay in the order of
  // its values. The clamp keeps any out-of-range index within the three choices.
  int index = static_cast<int>(s);
  if (!shell::chooseOption(w, "Trennerart wählen", "Trenner", {"Leerzeichen", "Komma", "Tabulator"}, index))
    return false;
  s = static_cast<MatrixSeparator>(std::clamp(index, 0, 2));
  return true;
}

// "Hermitisch" is added only in the complex list. For a real matrix, a_ij = conj(a_ji) is the same
// test as symmetry and would repeat "Symmetrisch".
PString describeRecord(const MatrixFileRecord& r, const MatrixSummary& s, int zeros, bool complex) {
  PString t = "Spa=" + intToStr(dim(r.matrix.spa)) + " Zei=" + intToStr(dim(r.matrix.zei)) + " \"" +
              PString(r.matrix.name) + "\" Null=" + intToStr(zeros) + " Min=" + realToStr(s.min) +
              " Max=" + realToStr(s.max);
  if (s.symmetric) t += " Symmetrisch";
  if (complex && s.hermitian) t += " Hermitisch";
  return t;
}

}  // namespace

// All three counts are clamped once here, so later code reading the record's dimensions needs no
// further range checks.
void normaliseRecord(MatrixFileRecord& r) {
  r.matrix.spa = static_cast<std::uint8_t>(dim(r.matrix.spa));
  r.matrix.zei = static_cast<std::uint8_t>(dim(r.matrix.zei));
  r.vektor.n = static_cast<std::uint8_t>(dim(r.vektor.n));
}

// The list line describes the record as read, without adopting it.
PString describeRealMatrixRecord(const MatrixFileRecord& r) {
  const MatrixSummary s = summarize(realMatrixOf(r.matrix));
  return describeRecord(r, s, s.zeros, false);
}

PString describeComplexMatrixRecord(const MatrixFileRecord& r) {
  const MatrixSummary s = summarize(complexMatrixOf(r.matrix));
  return describeRecord(r, s, s.zeros, true);
}

// The list setup chooses the file, the names, the list mode and menu, and the load and save
// commands of this area. The callbacks describe a record, hand over the current record for saving,
// and adopt a loaded record.
template <class M>
MatrixArea<M>::MatrixArea()
    : list_(kReal ? shell::RecordListSetup{kRMatrixFile, "Matrix", "Matrizen", kRealListMode, kRealListMenu,
                                           cmd::MatrixGlLaden, kRealListLoad, cmd::MatrixGlSpeichern}
                  : shell::RecordListSetup{kCMatrixFile, "Matrix", "Matrizen", kComplexListMode, kComplexListMenu,
                                           cmd::ComplexMatrixLoad, kComplexListLoad, cmd::ComplexMatrixSave},
            {kReal ? &describeRealMatrixRecord : &describeComplexMatrixRecord,
             [this] { return current_.record; }, [this](const MatrixFileRecord& r) { adopt(r); }}) {
  // Until a record is loaded or typed, the area holds a 2 x 2 zero system with a 2-entry
  // right-hand side.
  MatrixFileRecord empty;
  empty.matrix.zei = empty.matrix.spa = 2;
  empty.vektor.n = 2;
  adopt(empty);
  // adopt sets touched_; clearing it again lets the first enter load the first stored record
  // instead of the placeholder.
  touched_ = false;
}

template <class M>
void MatrixArea<M>::registerWith(shell::AreaRegistrar& r) {
  using A = MatrixArea<M>;
  list_.registerWith(r);
  // Only the real area registers product, sum, export and import; the complex area has editOnly
  // instead.
  if constexpr (kReal) {
    // Double click or Enter on the list under menu 162 or 164 takes the
    // record as the second factor or summand.
    list_.setActivateUnderOtherMenu([this](shell::TAW& w) {
      if (w.menuType() == kFactorListMenu) multiply(w);
      else if (w.menuType() == kSummandListMenu) add(w);
    });
    r.command(cmd::ReelleMatrizen, &A::enter);
    r.page(kRealMode, &A::paint, shell::PageFlow::Scrolled);
    r.command(cmd::MatrixGlNeu, &A::create);
    r.command(cmd::MatrixAendern, &A::edit);
    r.command(cmd::RSeiteAendern, &A::editVector);
    r.command(cmd::MatrixExportieren, &A::exportText);
    r.command(cmd::MatrixImportieren, &A::importText);
    r.command(cmd::RealMatrixInvert, &A::invert);
    r.command(cmd::RealMatrixSolution, &A::solve);
    r.command(cmd::RealMatrixEigenvalues, &A::eigenvalues);
    r.command(cmd::MatMultiplikation, &A::chooseFactor);
    r.command(cmd::MatAddition, &A::chooseSummand);
    r.command(cmd::SecondMatrixLoad, &A::multiply);
    r.command(cmd::SecondComplexMatrixLoad, &A::add);  // 545: the summand, under menu 164
  } else {
    r.command(cmd::KomplexeMatrizen, &A::enter);
    r.page(kComplexMode, &A::paint, shell::PageFlow::Scrolled);
    r.command(cmd::ComplexMatrixNew, &A::create);
    r.command(cmd::ComplexMatrixEdit, &A::edit);
    // Edits the complex matrix without the save question that edit asks afterwards.
    r.command(cmd::Aendern0, &A::editOnly);
    r.command(cmd::RSEingabe, &A::editVector);
    r.command(cmd::ComplexMatrixInvert, &A::invert);
    r.command(cmd::ComplexMatrixCompute, &A::solve);
    r.command(cmd::ComplexMatrixEigenvalues, &A::eigenvalues);
  }
}

template <class M>
void MatrixArea<M>::adopt(const MatrixFileRecord& record) {
  // next starts from a fresh Workspace, so earlier results, solution and second matrix are not
  // carried over to a new matrix or vector.
  Workspace next;
  next.record = record;
  normaliseRecord(next.record);
  next.a = matrixOf<M>(next.record.matrix);
  // Only a square matrix gets its determinant from the elimination; a non-square one gets only its
  // rank, and det keeps the Workspace default.
  if (next.a.square()) {
    const auto e = eliminate(next.a);
    next.rank = e.rank;
    next.det = e.det;
  } else {
    next.rank = eliminate(next.a).rank;
  }
  next.norms = conditioning(next.a);
  checkFpFaults();
  current_ = next;
  // Marks that the area holds a chosen matrix, so a later enter does not load the first record
  // over it.
  touched_ = true;
}

template <class M>
void MatrixArea<M>::adoptNew(const MatrixFileRecord& record) {
  adopt(record);
  // The new matrix is not taken as the list's current record.
  list_.forgetCurrent();
}

template <class M>
void MatrixArea<M>::enter(shell::TAW& w) {
  // Loading goes through the list's adopt callback. After the first entry, the current matrix is
  // kept.
  if (!touched_ && list_.count() > 0) list_.loadFirst();
  touched_ = true;
  if constexpr (kReal) w.enterArea(kRealMode, kRealMenu, "R-Matrizen");
  else w.enterArea(kComplexMode, kComplexMenu, "C-Matrizen");
}

template <class M>
int MatrixArea<M>::gridWidth() const {
  // Real grids take digits + 8 columns within 8..20: 6 digits give 14, 12 give 20. Complex grids
  // take round(0.8 · (2·digits + 6)): 6 digits give round(14.4) = 14, and 12 digits give 24,
  // clamped to 20.
  const int digits = numberFormat().digits;
  if constexpr (kReal) return std::clamp(digits + 8, 8, 20);
  else return std::clamp(static_cast<int>(std::lround(0.8 * (2 * digits + 6))), 8, 20);
}

template <class M>
void MatrixArea<M>::paint(shell::TAW& w, shell::PageWriter& page) {
  const Workspace& c = current_;
  // Lines scrolled off the top (scroll position 1 is the top); 0 when exporting or without a
  // scrollbar. It turns page lines into lines of the whole listing.
  const int scrolled = !page.exporting() && w.vscrollVisible() ? std::max(0, w.vscroll().position - 1) : 0;
  const int n = list_.count();
  const PString number = intToStr(list_.current() + 1) + "/" + intToStr(n);
  const PString name = "\"" + PString(c.record.matrix.name) + "\"";
  if constexpr (kReal) {
    page.write(1, "Matrixgleichung " + number + "  " + name + ";  Stellenzahl:" + intToStr(numberFormat().digits));
    page.nextLine();
    page.write(1, "M*X=RS");
  } else {
    page.write(1, "Matrixgleichung " + number + " " + name + " Stellenzahl:" + intToStr(numberFormat().digits) +
                      " Feldbreite:" + intToStr(gridWidth()));
    page.nextLine();
    PString line = "M*X=RS";
    // The complex heading shows the determinant only when it is nonzero; the real page shows it
    // below the table.
    if (!isZero(c.det)) line += " DET=" + valueText(c.det);
    page.write(1, line);
  }
  page.nextLine(2);

  // The equation: the matrix, the right-hand side and the solution.
  std::vector<Column> columns = matrixColumns(c.a);
  // The right-hand side is padded with zeros to one entry per matrix row.
  const auto rhs = vectorOf<typename Workspace::Vector>(c.record.vektor, c.a.rows);
  Column rs{"R-Seite", {}};
  for (int i = 0; i < c.a.rows; ++i) rs.cells.push_back(entryText(rhs[i]));
  columns.push_back(std::move(rs));
  if (c.hasSolution) {
    Column x{"Lösung", {}};
    for (int i = 0; i < c.solution.n; ++i) x.cells.push_back(valueText(c.solution[i]));
    columns.push_back(std::move(x));
  }
  const int padding = kReal ? 2 : 1;
  const int minWidth = kReal ? 8 : 4;
  // A rectangular complex solution has one entry per column, so the table runs to the longer of
  // matrix rows and solution length.
  writeTable(page, "", columns, std::max(c.a.rows, c.hasSolution ? c.solution.n : 0), padding, minWidth);
  page.nextLine();

  // Determinant, rank and norms.
  PString line;
  if (kReal && c.a.square()) line = "Determinante=" + valueText(c.det) + ";  ";  // complex: "DET=" above
  line += "Rang=" + intToStr(c.rank);
  // The residual is shown only for a solved non-square complex system, the only case that computes
  // one.
  if (c.hasSolution && !kReal && !c.a.square()) line += ";  Residuum=" + realToStr(c.residual);
  page.write(1, line);
  page.nextLine();
  // The norm line is left out for a zero or empty matrix. The inverse norm and condition are left
  // out when they are 0 (singular or non-square matrix).
  if (c.norms.norm != 0) {
    PString norms = "FrobeniusNorm=" + realToStr(c.norms.norm);
    if (c.norms.inverseNorm != 0)
      norms += "; FrobeniusNorm inv(M)=" + realToStr(c.norms.inverseNorm) + "; Condition=" + realToStr(c.norms.condition);
    page.write(1, norms);
    page.nextLine();
  }
  page.nextLine();

  using Result = typename Workspace::Result;
  // Line where the result starts, counted in the whole listing.
  const int resultLine = page.line() + scrolled;
  switch (c.result) {
    case Result::None:
      break;
    case Result::Inverse:
      writeTable(page, "Invertierte Matrix:", matrixColumns(c.outcome), c.outcome.rows, padding, minWidth);
      page.nextLine();
      writeTable(page, kReal ? "Probe" : "Probe:", matrixColumns(c.check), c.check.rows, padding, minWidth);
      break;
    case Result::Product:
    case Result::Sum:
      writeTable(page, "Matrix2:", matrixColumns(c.second), c.second.rows, padding, minWidth);
      page.nextLine();
      writeTable(page, c.result == Result::Product ? "M1*M2=" : "M1+M2=", matrixColumns(c.outcome), c.outcome.rows,
                 padding, minWidth);
      break;
    case Result::Eigen:
      writeEigenListing(page, c.eigen, kReal);
      break;
  }
  // A new result below the window: scroll it to the top, as a user would.
  if (showResult_ && !page.exporting()) {
    showResult_ = false;
    const int total = page.line() - 1 + scrolled;
    const int fit = page.geometry().linesFit();
    // Scrolls only when a result exists, starts below the window and the listing is longer than
    // the window. The range is set with its position at the result's line, so the result appears
    // at the top.
    if (c.result != Result::None && resultLine > fit && total > fit) {
      w.setVerticalScrollRange(1, total, resultLine, std::max(fit - 1, 1), 1);
      w.showVerticalScroll(true);
      w.repaint();
    }
  }
}

template <class M>
void MatrixArea<M>::offerSave(shell::TAW& w) {
  if (question("Speichern?")) list_.save(w);
}

// The dialog on a copy: the current matrix changes only on OK with every
// field read; the element labels, which the dialog uses for its texts, stay.
template <class M>
bool MatrixArea<M>::editMatrix(shell::TAW& w) {
  MatrixFileRecord next = current_.record;
  bool ok = false;
  if constexpr (kReal) ok = editRealMatrix(w, gridWidth(), next.matrix);
  else ok = editComplexMatrix(w, komplexSettings().form, gridWidth(), next.matrix);
  if (!ok) return false;
  // The new entries are taken from the dialog, but the element labels stay those of the current
  // record.
  next.matrix.labels = current_.record.matrix.labels;
  adopt(next);  // keeps its number in the heading until it is saved elsewhere
  w.repaint();
  return true;
}

template <class M>
void MatrixArea<M>::create(shell::TAW& w) {
  const PString caption = kReal ? "Matrix-Gl. Neu" : "Neu";
  // The dialogs start from the current dimensions, at least 1, and accept 1..20.
  std::uint8_t rows = static_cast<std::uint8_t>(std::max(1, current_.a.rows));
  std::uint8_t cols = static_cast<std::uint8_t>(std::max(1, current_.a.cols));
  if (!shell::inputByte(w, "Zeilen", caption, rows, kMaxMatrixDim, 1)) return;
  if (!shell::inputByte(w, "Spalten", caption, cols, kMaxMatrixDim, 1)) return;
  PString name;
  if (!shell::inputText(w, "Name", caption, name, 40)) return;
  MatrixRecord m;
  m.zei = rows;
  m.spa = cols;
  m.name = PStr<40>(name);
  if (question("Zufallsmatrix erzeugen?")) {
    // Symmetry is asked only for a square size; in the complex area the answer requests a
    // Hermitian matrix.
    const bool symmetric = rows == cols && question("Symmetrisch?");
    long double maximum = kDefaultRandomMaximum;
    if (!shell::inputReal(w, "Maximum", caption, maximum, 1e-30L, kEntryLimit)) return;
    bool stored = false;
    if constexpr (kReal)
      stored = storeMatrix(randomRealMatrix(rows, cols, static_cast<double>(maximum), symmetric, generator_), m);
    else
      stored = storeMatrix(randomComplexMatrix(rows, cols, static_cast<double>(maximum), symmetric, generator_), m);
    // If an entry cannot be stored, nothing is adopted and the current matrix stays.
    if (!stored) {
      message(kRechenfehler);
      return;
    }
  } else {
    bool ok = false;
    if constexpr (kReal) ok = editRealMatrix(w, gridWidth(), m);
    else ok = editComplexMatrix(w, komplexSettings().form, gridWidth(), m);
    if (!ok) return;
    // A newly typed matrix starts without element labels.
    m.labels = {};
  }
  // The right-hand side gets one zero entry per row, so the system can be solved at once after
  // filling it in.
  MatrixFileRecord next = fileRecordWithoutVector(m);
  next.vektor.n = rows;
  adoptNew(next);
  w.repaint();
  offerSave(w);
}

template <class M>
void MatrixArea<M>::edit(shell::TAW& w) {
  if (editMatrix(w)) offerSave(w);
}

template <class M>
void MatrixArea<M>::editOnly(shell::TAW& w) {
  editMatrix(w);
}

template <class M>
void MatrixArea<M>::editVector(shell::TAW& w) {
  const int n = current_.a.rows;
  auto v = vectorOf<typename Workspace::Vector>(current_.record.vektor, n);
  MatrixFileRecord next = current_.record;
  if constexpr (kReal) {
    std::vector<PString> labels;
    std::vector<long double> values;
    for (int i = 0; i < n; ++i) {
      labels.push_back(intToStr(i + 1));
      values.push_back(v[i]);
    }
    // The typed values must lie within ±1e30.
    if (!shell::inputRealArray(w, "Vektordaten", labels, values, -kEntryLimit, kEntryLimit)) return;
    for (int i = 0; i < n; ++i) v[i] = static_cast<double>(values[static_cast<std::size_t>(i)]);
  } else {
    ComplexVector entries{};
    for (int i = 0; i < n; ++i) entries[static_cast<std::size_t>(i)] = toKomplex(v[i]);
    std::uint8_t count = static_cast<std::uint8_t>(n);
    if (!enterComplexVector(w, false, count, "C-Vektor", komplexSettings().form, entries)) return;
    for (int i = 0; i < n; ++i) {
      const Komplex& k = entries[static_cast<std::size_t>(i)];
      v[i] = Cplx(static_cast<double>(k.re), static_cast<double>(k.im));
    }
  }
  // On failure the record and the current system stay unchanged.
  if (!storeVector(v, next.vektor)) {
    message(kRechenfehler);
    return;
  }
  // Adopting the new vector drops any old solution, which belonged to the previous right-hand
  // side.
  adopt(next);
  w.repaint();
  offerSave(w);
}

template <class M>
bool MatrixArea<M>::storeResult(shell::TAW& w, const PString& ask, const M& m, const PString& proposedName) {
  if (!question(ask)) return false;
  PString name = proposedName;
  if (!shell::inputText(w, "Name", "Speichern", name, 40)) return false;
  // Starts from the current matrix record, so labels are kept; the entries, dimensions and name
  // are replaced.
  MatrixRecord r = current_.record.matrix;
  if (!storeMatrix(m, r)) {
    message(kRechenfehler);
    return false;
  }
  r.name = PStr<40>(name);
  MatrixFile file(kReal ? kRMatrixFile : kCMatrixFile);
  const int k = file.count();
  // The result is appended as record number count. A full file (kMaxMatrixRecords) or a failed
  // write gives file error 4 and saves nothing.
  if (k >= kMaxMatrixRecords || !file.write(k, fileRecordWithoutVector(r))) {
    fileError(PString(file.path()), 4);
    return false;
  }
  w.repaint();
  statusText(PString(file.path()) + ": Matrix " + intToStr(k + 1) + " gespeichert");
  return true;
}

template <class M>
void MatrixArea<M>::invert(shell::TAW& w) {
  // A non-square or one-row matrix comes back as the error message.
  const auto report = inversionReport(current_.a);
  if (!report.ok()) {
    message(report.error);
    return;
  }
  const auto& r = report.value;
  // A singular matrix shows its rank and leaves the page's result unchanged.
  if (r.singular) {
    message(PString(kMatrixIstSingulaer) + " Rang=" + intToStr(r.rank) + "  Determinante=0");
    return;
  }
  checkFpFaults();
  current_.result = Workspace::Result::Inverse;
  current_.outcome = r.inverse;
  current_.check = r.check;
  showResult_ = true;
  w.repaint();
  statusText("FrobeniusNorm=" + realToStr(r.normMatrix) + "; FrobeniusNorm inv(M)=" + realToStr(r.normInverse) +
             "; Condition=" + realToStr(r.condition));
  // The proposed name is the matrix name with "^-1", cut to 40 characters.
  storeResult(w, "Inv. Matrix Speichern?", r.inverse, PString(inverseName(current_.record.matrix.name)));
}

template <class M>
void MatrixArea<M>::solve(shell::TAW& w) {
  Workspace& c = current_;
  const auto b = vectorOf<typename Workspace::Vector>(c.record.vektor, c.a.rows);
  if constexpr (kReal) {
    // The real area solves square systems only and reports the sizes otherwise.
    if (!c.a.square()) {
      message("Spalten:" + intToStr(c.a.cols) + " Zeilen:" + intToStr(c.a.rows));
      return;
    }
    const auto out = solveGauss(c.a, b);
    if (!out.ok()) {
      message(out.error);
      return;
    }
    if (out.value.singular) {
      // The message shows the number of row operations done before the system was found singular.
      message(intToStr(out.value.operations) + " Singulär!!");
      statusText(kSingulaer);
      return;
    }
    c.solution = out.value.x;
  } else {
    if (!c.a.square()) {
      // A non-square complex system is solved by least steps over all equations; the residual is
      // kept for the page.
      const auto out = solveRectangular(c.a, b);
      if (!out.ok()) {
        message(out.error);
        return;
      }
      c.solution = out.value.x;
      c.residual = out.value.residual;
      // With a short rank the solution is still shown, its unknowns without a pivot set to 0,
      // together with the rank message.
      if (out.value.rank < std::min(c.a.rows, c.a.cols))
        message("Rang=" + intToStr(out.value.rank) + "<" + intToStr(std::min(c.a.rows, c.a.cols)) + " Singulär!!");
    } else {
      const auto out = solveGauss(c.a, b);
      if (!out.ok()) {
        message(out.error);
        return;
      }
      if (out.value.singular) {
        message("Rang=" + intToStr(out.value.rank) + "<" + intToStr(c.a.rows) + " Singulär!!");
        return;
      }
      c.solution = out.value.x;
    }
  }
  // The status repeats the norms computed when the matrix was adopted; they do not depend on the
  // right-hand side.
  c.hasSolution = true;
  w.repaint();
  statusText("FNorm:" + realToStr(c.norms.norm) + " INorm:" + realToStr(c.norms.inverseNorm) +
             " Cond:" + realToStr(c.norms.condition));
}

template <class M>
void MatrixArea<M>::eigenvalues(shell::TAW& w) {
  // The status is written at once, before the possibly long computation.
  statusTextNow(kEigenwerteWerdenBerechnet);
  const auto out = eigenpairs(current_.a);
  if (!out.ok()) {
    // On failure the progress text is cleared before the message.
    statusText("");
    message(out.error);
    return;
  }
  current_.eigen = out.value;
  current_.result = Workspace::Result::Eigen;
  showResult_ = true;
  w.repaint();
  PString status = eigenvectorStatus(out.value);
  // If the matrix was scaled for the computation, the factor is put before the eigenvector status.
  if (out.value.scaled) status = PString(kMatrixWurdeSkaliert) + " (" + realToStr(out.value.scale) + "); " + status;
  statusText(status);
}

template <class M>
void MatrixArea<M>::chooseFactor(shell::TAW& w) {
  // The list shown under this menu passes its choice to multiply, through activation or the
  // second-load command.
  list_.showWith(w, kFactorListMenu);
}

template <class M>
void MatrixArea<M>::chooseSummand(shell::TAW& w) {
  list_.showWith(w, kSummandListMenu);
}

template <class M>
void MatrixArea<M>::multiply(shell::TAW& w) {
  combine(w, true);
}

template <class M>
void MatrixArea<M>::add(shell::TAW& w) {
  combine(w, false);
}

template <class M>
void MatrixArea<M>::combine(shell::TAW& w, bool product) {
  MatrixFileRecord second;
  // The selected record is read straight from the list's file; a failed read gives file error 2
  // and nothing changes.
  if (!list_.store().read(list_.selected(), second)) {
    fileError(PString(list_.setup().file), 2);
    return;
  }
  w.back();
  const M b = matrixOf<M>(second.matrix);
  const auto out = product ? matrixProduct(current_.a, b) : matrixSum(current_.a, b);
  if (!out.ok()) {
    message(out.error);
    return;
  }
  checkFpFaults();
  // The second matrix is kept so the page can show it as "Matrix2:" beside the result.
  current_.second = b;
  current_.outcome = out.value;
  current_.result = product ? Workspace::Result::Product : Workspace::Result::Sum;
  showResult_ = true;
  w.repaint();
  // The proposed name is "first*second" or "first+second", cut to 40 characters.
  PString name = PString(current_.record.matrix.name) + (product ? "*" : "+") + PString(second.matrix.name);
  name.truncate(40);
  storeResult(w, product ? "MatrixProdukt Speichern?" : "MatrixSumme Speichern?", out.value, name);
}

template <class M>
void MatrixArea<M>::exportText(shell::TAW& w) {
  // Export and import exist only in the real area; for the complex area these commands do nothing.
  if constexpr (kReal) {
    platform::FileDialogRequest request;
    request.save = true;
    request.title = "Matrix speichern";
    request.filter = "Textdateien (*.txt)";
    std::string name = PString(current_.record.matrix.name).utf8();
    if (name.empty()) name = "matrix";
    request.initialName = w.exportFolder() + name + ".txt";
    const auto file = shell::chooseFile(w.host(), request, {".txt"}, ".txt");
    if (!file) return;
    MatrixSeparator s = MatrixSeparator::Blank;
    if (!chooseMatrixSeparator(w, s)) return;
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::path(diskPath(*file)).parent_path();
    // A failure to create the folder is not reported here; the export's own failure gives file
    // error 4.
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    if (!exportMatrixText(*file, current_.a, s)) fileError(PString::fromUtf8(*file), 4);
    else statusText("Matrix exportiert: " + PString::fromUtf8(*file));
  }
}

template <class M>
void MatrixArea<M>::importText(shell::TAW& w) {
  if constexpr (kReal) {
    platform::FileDialogRequest request;
    request.title = "Textdatei";
    request.filter = "Textdateien (*.txt)";
    request.initialName = w.exportFolder();
    const auto file = shell::chooseFile(w.host(), request, {".txt"}, ".txt");
    if (!file) return;
    MatrixSeparator s = MatrixSeparator::Blank;
    if (!chooseMatrixSeparator(w, s)) return;
    const auto out = importMatrixText(*file, s);
    if (!out.ok()) {
      message(out.error);
      return;
    }
    // The proposed name is the file name without its extension, cut to 40 characters.
    PString name = PString::fromUtf8(std::filesystem::path(*file).stem().string());
    name.truncate(40);
    if (!shell::inputText(w, "Name", "Matrix Importieren", name, 40)) return;
    MatrixRecord m;
    if (!storeMatrix(out.value, m)) {
      message(kRechenfehler);
      return;
    }
    m.name = PStr<40>(name);
    MatrixFileRecord next = fileRecordWithoutVector(m);
    // One right-hand side entry per imported row, all zero.
    next.vektor.n = m.zei;
    adoptNew(next);
    w.repaint();
    statusText(PString(kMatrixWurdeImportiert) + intToStr(m.zei) + "x" + intToStr(m.spa));
    offerSave(w);
  }
}

// The member templates are defined in this file, so both areas are instantiated here.
template class MatrixArea<RealMatrix>;
template class MatrixArea<ComplexMatrix>;

}  // namespace zw
