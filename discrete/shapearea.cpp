/*
 * Runs the shape-function area: loading a data set of points from the record store, editing it by
 * hand or with random values, setting x0 and drawing the interpolating polynomial G. The data set
 * lives in current_, and its record number in recordNr_ (from 1, 0 for a new one). Every change
 * resets computed_, and recompute rebuilds it from the interpolation. paint only reads current_
 * and computed_, and writes an explanation instead of the functions when computed_ is empty.
 */
#include "discrete/shapearea.h"

#include <algorithm>
#include <cfenv>
#include <random>
#include <string>

#include "numeric/entrydialogs.h"
#include "numeric/polypage.h"
#include "shell/commands.h"
#include "shell/stddialogs.h"
#include "support/fpguard.h"
#include "support/messages.h"
#include "support/numtext.h"

namespace zw {

namespace {

// kFieldWidth is the matrix editor's field width, x0 stays within -1000..1000, and a graph has 10
// to 199 points.
constexpr int kFieldWidth = 12;
constexpr std::int32_t kMaxRandomBound = 10000;
constexpr long double kX0Limit = 1000;
constexpr std::int32_t kMinGraphPoints = 10, kMaxGraphPoints = 199;

int columnAfter(shell::PageWriter& page, const PString& widestLabel) {
  const std::string label = widestLabel.utf8();
  return valueColumn(page, {label.c_str()});
}

}  // namespace

void ShapeFunctionArea::registerWith(shell::AreaRegistrar& r) {
  // Only this command is registered without kMode, so it is the way into the area; the others run
  // inside it.
  r.command(cmd::Formfunktion, &ShapeFunctionArea::enter);
  r.command(cmd::ShapeFunctionDatenLaden, kMode, &ShapeFunctionArea::load);
  r.command(cmd::DatenEingabe, kMode, &ShapeFunctionArea::enterData);
  r.command(cmd::WertEingabe, kMode, &ShapeFunctionArea::enterX0);
  r.command(cmd::ShapeFunctionGraph, kMode, &ShapeFunctionArea::graph);
  r.page(kMode, &ShapeFunctionArea::paint, shell::PageFlow::Scrolled);
}

// --- commands -------------------------------------------------------------------

void ShapeFunctionArea::enter(shell::TAW& w) {
  // Loading fails when the store is empty, the dialog is cancelled or the read fails. A new data
  // set then starts, and it is offered for saving only after a completed data entry.
  if (!loadWithDialog(w)) {
    current_ = shape::newDataSet();
    recordNr_ = 0;
    computed_.reset();
    if (dataEntry(w)) saveWithDialog(w);
  }
  w.enterArea(kMode, kMenu, "Formfunktion");
  recompute();
  w.repaint();
}

void ShapeFunctionArea::load(shell::TAW& w) {
  if (!loadWithDialog(w)) return;
  recompute();
  w.repaint();
}

void ShapeFunctionArea::enterData(shell::TAW& w) {
  if (!dataEntry(w)) return;
  saveWithDialog(w);
  recompute();
  w.repaint();
}

void ShapeFunctionArea::enterX0(shell::TAW& w) {
  long double x0 = shape::dataSetOf(current_).x0;
  if (!shell::inputReal(w, "X=", "Wert", x0, -kX0Limit, kX0Limit)) return;
  shape::setX0(current_, x0);
  recompute();
  w.repaint();
}

void ShapeFunctionArea::recompute() {
  // Reset first, so when the throw below leaves recompute, computed_ stays empty and paint
  // explains why.
  computed_.reset();
  checkFpFaults();
  const shape::DataSet d = shape::dataSetOf(current_);
  const std::optional<shape::Interpolation> p = shape::interpolate(d);
  if (!p) {
    // Two equal x values: every shape function would divide by zero.
    std::feclearexcept(FE_ALL_EXCEPT);
    // With two equal x values no interpolation exists; the flags are cleared and the fault is
    // raised as a division by zero.
    throw FloatingPointFault(FE_DIVBYZERO);
  }
  Computed c{*p, {}, shape::toRPol(p->g)};
  for (const shape::ShapeFunction& s : p->s) c.scaled.push_back(shape::toRPol(s.scaled));
  checkFpFaults();  // a product or coefficient beyond the stored range
  computed_ = std::move(c);
}

// --- the file -------------------------------------------------------------------

bool ShapeFunctionArea::loadWithDialog(shell::TAW& w) {
  const int count = store_.count();
  if (count == 0) return false;
  // Offers the current record kept within 1..count, so a new data set (0) offers 1.
  std::int32_t nr = std::clamp(recordNr_, 1, count);
  if (!shell::inputInteger(w, "Datensatz laden", "Datensatz laden", nr, count, 1)) return false;
  MatrixRecord r;
  // Store records count from 0 and the dialog from 1; a failed read leaves current_ and recordNr_
  // as they were.
  if (!store_.read(nr - 1, r)) return false;
  shape::setSize(r, r.zei);  // a damaged count is kept to 2 … 20
  shape::sortByX(r);
  current_ = r;
  recordNr_ = nr;
  computed_.reset();
  return true;
}

void ShapeFunctionArea::saveWithDialog(shell::TAW& w) {
  const int count = store_.count();
  // One past the last record appends, within kMaxStoredRecords: with 3 records, a new data set (0)
  // is offered 4.
  const std::int32_t last = std::min(count + 1, kMaxStoredRecords);
  std::int32_t nr = recordNr_ >= 1 && recordNr_ <= last ? recordNr_ : last;
  if (!shell::inputInteger(w, "Datensatz", "Speichern als", nr, last, 1)) return;
  if (!store_.write(nr - 1, current_)) {
    fileError(PString(shape::kFile), 4);
    return;
  }
  recordNr_ = nr;
}

// --- data entry -----------------------------------------------------------------

bool ShapeFunctionArea::dataEntry(shell::TAW& w) {
  std::int32_t n = std::clamp<int>(current_.zei, shape::kMinPoints, shape::kMaxPoints);
  if (!shell::inputInteger(w, "Stützstellen", "Stützstellen", n, shape::kMaxPoints, shape::kMinPoints)) return false;
  // Read before the edit and set on the new data set below, so the edit keeps the earlier
  // evaluation point.
  const long double x0 = shape::dataSetOf(current_).x0;
  // All edits go to a copy; any cancel returns before current_ is replaced.
  MatrixRecord next = current_;
  shape::setSize(next, n);
  if (question("Zufalls-Werte?")) {
    std::int32_t bound = randomBound_;
    if (!shell::inputInteger(w, "Maximum", "Maximum", bound, kMaxRandomBound, 1)) return false;
    randomBound_ = bound;
    std::mt19937_64 generator{std::random_device{}()};
    std::uniform_real_distribution<long double> draw(-static_cast<long double>(bound), bound);
    // The whole matrix is cleared, then x and y of each of the n points are drawn uniformly from
    // -bound up to bound.
    next.rmat = {};
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < 2; ++j) next.rmat[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = draw(generator);
  } else if (!editRealMatrix(w, kFieldWidth, next)) {
    return false;  // cancelled, or "Eingabefehler" row "," column: the data set stays as it was
  }
  shape::setX0(next, x0);
  current_ = next;
  computed_.reset();
  return true;
}

// --- the graph ------------------------------------------------------------------

void ShapeFunctionArea::graph(shell::TAW& w) {
  if (!computed_) recompute();
  const shape::DataSet d = shape::dataSetOf(current_);
  // The first graph offers the x extent of the points; once a range is accepted, later calls start
  // from it.
  if (!haveRange_) {
    from_ = d.points.front().x;
    to_ = d.points.front().x;
    for (const shape::Point& p : d.points) {
      from_ = std::min(from_, p.x);
      to_ = std::max(to_, p.x);
    }
  }
  if (!askGraphRange(w, from_, to_)) return;
  haveRange_ = true;
  if (!shell::inputInteger(w, "Anzahl", "Anzahl", graphPoints_, kMaxGraphPoints, kMinGraphPoints)) return;
  const std::vector<long double> g = computed_->interpolation.g;
  const int intervals = graphPoints_ - 1;
  long double lo = 0, hi = 0;
  // Takes intervals + 1 samples from from_ to to_: 10 points over 0..9 give x = 0, 1, …, 9. Their
  // least and greatest G values are shown before the chart.
  for (int k = 0; k <= intervals; ++k) {
    const long double v = shape::polynomialValue(g, from_ + k * (to_ - from_) / intervals);
    lo = k == 0 ? v : std::min(lo, v);
    hi = k == 0 ? v : std::max(hi, v);
  }
  checkFpFaults();
  message(realToStr(lo) + " - " + realToStr(hi));
  auto f = [g](long double x) -> std::optional<long double> { return shape::polynomialValue(g, x); };
  charts_.showFunctionGraph(w, f, chart::kPolynomialLimit, {from_, to_}, "G(x)=" + rpolToStr(computed_->g),
                            intervals);
}

// --- the page -------------------------------------------------------------------

void ShapeFunctionArea::paint(shell::TAW&, shell::PageWriter& page) {
  const shape::DataSet d = shape::dataSetOf(current_);
  const int n = static_cast<int>(d.points.size());
  const int count = store_.count();
  // Names the record or a new data set, then the file and its record count, singular for exactly
  // one.
  page.write(1, (recordNr_ > 0 ? "Datensatz " + intToStr(recordNr_) : PString("neuer Datensatz")) + "   (" +
                    PString(shape::kFile) + ": " + intToStr(count) + (count == 1 ? " Datensatz)" : " Datensätze)"));
  page.nextLine(2);
  page.write(1, "Wertetabelle");
  page.nextLine();
  page.write(1, "Nr");
  page.write(6, "x");
  page.write(30, "y");
  page.nextLine();
  for (int i = 0; i < n; ++i) {
    page.write(1, intToStr(i + 1, 2));
    page.write(6, realToStr(d.points[static_cast<std::size_t>(i)].x));
    page.write(30, realToStr(d.points[static_cast<std::size_t>(i)].y));
    page.nextLine();
  }
  page.nextLine();
  if (!computed_) {
    // Names a pair of equal x values, numbered from 1, when there is one; otherwise a general
    // floating-point fault.
    if (const auto pair = shape::coincidingPair(d))
      page.write(1, "Keine Formfunktionen: x" + intToStr(pair->first + 1) + " = x" + intToStr(pair->second + 1) +
                        " = " + realToStr(d.points[static_cast<std::size_t>(pair->first)].x));
    else
      page.write(1, "Keine Formfunktionen: Gleitkommafehler");
    page.nextLine();
    return;
  }
  const shape::Interpolation& p = computed_->interpolation;
  // Values start on the column after the last point's label, so they line up.
  const int shapeColumn = columnAfter(page, shape::scaledLabel(n - 1));
  for (int i = 0; i < n; ++i) writeFlow(page, shape::shapeLabel(i), shape::shapePieces(d, i), shapeColumn);
  page.nextLine();
  for (int i = 0; i < n; ++i)
    writeFlow(page, shape::scaledLabel(i), rpolPieces(computed_->scaled[static_cast<std::size_t>(i)]), shapeColumn);
  writeFlow(page, "G(x)=", rpolPieces(computed_->g), shapeColumn);
  page.nextLine();
  page.write(1, "Wert x=" + realToStr(d.x0));
  page.nextLine();
  const int valueColumnAt = columnAfter(page, shape::evaluationLabel(d, n - 1));
  for (int i = 0; i < n; ++i)
    writeFlow(page, shape::evaluationLabel(d, i), shape::evaluationPieces(d, p, i), valueColumnAt);
  writeFlow(page, shape::sumLabel(d), shape::sumPieces(d, p), valueColumnAt);
}

}  // namespace zw
