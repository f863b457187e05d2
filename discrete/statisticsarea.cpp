/*
 * Provides three shell areas of statistics pages. The first covers distributions: a binomial
 * table, Bernoulli and accumulated Bernoulli lists with a chart underneath, and a Gauss table and
 * chart. The second holds stored measurement data sets with their mean, variance and deviation,
 * and the third holds chi-square data. Each registerWith binds commands and page painters to
 * modes. Commands ask through dialogs and compute into locals; most run the floating-point
 * checkpoint before adopting anything, then repaint or enter the area. Painters mostly write
 * stored state, but the Bernoulli pages recompute their list and reload the shared value chart on
 * every paint.
 */
#include "discrete/statisticsarea.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <string>

#include "shell/commands.h"
#include "shell/page.h"
#include "shell/settings.h"
#include "shell/stddialogs.h"
#include "shell/taw.h"
#include "support/files.h"
#include "support/fpguard.h"
#include "support/messages.h"
#include "support/numtext.h"
#include "support/textfile.h"

namespace zw {

namespace {

// Each mode pairs with its menu in the enterArea calls below; both Bernoulli pages share
// kBernoulliMenu.
constexpr std::int16_t kBinomialMode = 26, kBernoulliMode = 27, kAccumulatedMode = 28, kGaussMode = 55;
constexpr std::int16_t kDataSetMode = 29, kDataSetListMode = 89, kChiSquareMode = 83;
constexpr std::int16_t kPlainMenu = 101, kBernoulliMenu = 128, kGaussMenu = 165;
constexpr std::int16_t kDataSetMenu = 155, kDataSetListMenu = 163, kChiSquareMenu = 156;

constexpr int kStartColumn = 2;
constexpr int kStartLine = 2;
constexpr int kValueListRows = 20;     // values per column of a value list
constexpr int kValueListStep = 12;     // the least distance between its columns
// Upper bound for a chi-square sample in the edit dialog.
constexpr long double kSampleLimit = 1e9L;
constexpr const char* kFileErrorCaption = "Dateifehler";

// Id of the Bernoulli dialog's first edit field, the trial count; the probability field is
// kFirstInput + 1.
constexpr int kFirstInput = shell::kInputIdBase + 1;

// The listing of the Bernoulli pages turns to a new column block when it
// reaches half the page; a tiny window still gets a few rows per block.
int halfPage(const shell::PageWriter& page) { return std::max(page.geometry().linesFit() / 2, kStartLine + 6); }

// Right-aligns text within width columns: "5" with width 3 gives "  5". Longer text is returned
// whole.
PString padLeft(const PString& text, std::size_t width) {
  PString out;
  for (std::size_t i = text.size(); i < width; ++i) out += ' ';
  out += text;
  return out;
}

// Texts placed in blocks of columns side by side, written line by line
// afterwards, so that an export (which takes the lines in order) gets the
// same layout as the window.
class TextGrid {
 public:
  // Texts in one row are written in the order they were put.
  void put(int row, int column, const PString& text) { rows_[row].push_back({column, text}); }
  // Writes rows 0 .. last from the running line on and leaves it below them.
  void write(shell::PageWriter& page) const {
    // Rows with no texts still get their nextLine, so empty rows keep their space; an empty grid
    // writes nothing.
    const int last = rows_.empty() ? -1 : rows_.rbegin()->first;
    for (int row = 0; row <= last; ++row) {
      if (const auto it = rows_.find(row); it != rows_.end())
        for (const auto& [column, text] : it->second) page.write(column, text);
      page.nextLine();
    }
  }

 private:
  std::map<int, std::vector<std::pair<int, PString>>> rows_;
};

// A numbered list of values under the heads "Nr" and "W": kValueListRows a
// column, the next column far enough to the right for the widest value.
// Starts on the running line and leaves it below the longest column.
void writeValueList(shell::PageWriter& page, int column, const std::vector<long double>& values) {
  std::size_t widest = 0;
  for (long double v : values) widest = std::max(widest, realToStr(v).size());
  // The column distance grows with the widest value: a 10-character value gives max(12, 16) = 16.
  const int step = std::max<int>(kValueListStep, static_cast<int>(widest) + 6);
  // Ceiling of count / 20, so 45 values need 3 columns; an empty list still gets one pair of
  // heads.
  const int columns = std::max<int>(1, (static_cast<int>(values.size()) + kValueListRows - 1) / kValueListRows);
  TextGrid grid;
  for (int c = 0; c < columns; ++c) {
    grid.put(0, column + c * step, "Nr");
    grid.put(0, column + c * step + 3, "W");
  }
  for (std::size_t k = 0; k < values.size(); ++k) {
    // Value k (0-based) goes to row 1 + k % 20 of block k / 20, so k = 23 lands on row 4 of the
    // second column.
    const int row = 1 + static_cast<int>(k) % kValueListRows;
    const int x = column + static_cast<int>(k) / kValueListRows * step;
    grid.put(row, x, intToStr(static_cast<long long>(k) + 1, 2));
    grid.put(row, x + 3, realToStr(values[k]));
  }
  grid.write(page);
}

// "Nr" dialogs: whole numbers from min to max, proposing `value`.
bool askNumber(shell::TAW& w, const PString& caption, int& value, int min, int max) {
  // The proposal is clamped so the dialog opens with a value it accepts; on cancel, value is left
  // as it was. inputInteger takes the maximum before the minimum.
  std::int32_t nr = std::clamp(value, min, max);
  if (!shell::inputInteger(w, "Nr", caption, nr, max, min)) return false;
  value = nr;
  return true;
}

}  // namespace

// --- the Bernoulli dialog ----------------------------------------------------------------

TbernoulliDlg::TbernoulliDlg(const shell::DialogOwner& owner, int& trials, long double& probability)
    : Tqxdialog(owner), trials_(trials), probability_(probability),
      shownProbability_(realToFixed(0, 2, probability, false)) {
  setTranslation(false);
  constexpr int kLabelWidth = 19, kEditWidth = 10;
  labelAt(1, 1, 0, "Parameter eingeben", kLabelWidth + kEditWidth);
  fieldPairAt(0, 1, 1, "Versuchszahl", intToStr(trials), kLabelWidth, kEditWidth);
  // The probability field shows two decimals, and canClose compares the field against this exact
  // text.
  fieldPairAt(0, 2, 2, "Wahrscheinlichkeit", shownProbability_, kLabelWidth, kEditWidth);
  constexpr int kWidth = 36, kButtonRow = 7;
  standardButtonRow(0, kWidth, kButtonRow);
  setDialogSize(kWidth, kButtonRow + 3);
  setTitle("Bernoulli");
  setup();
}

bool TbernoulliDlg::canClose() {
  Tqxdialog::canClose();
  long long n = trials_;
  setFieldNumber(1);
  // The trial count must lie in kMinTrials … kMaxTrials; a failure marks the field and keeps the
  // dialog open.
  if (!readInteger(kFirstInput, kMinTrials, kMaxTrials, n)) {
    inputError(kFirstInput);
    return false;
  }
  // The probability keeps its exact value while its two-decimal text is left as shown.
  long double p = probability_;
  // Any changed text is parsed and must lie in 0 … 1.
  if (!(readText(kFirstInput + 1) == shownProbability_ && p >= 0 && p <= 1) &&
      !readReal(kFirstInput + 1, 0, 1, p)) {
    inputError(kFirstInput + 1);
    return false;
  }
  // Both references are written only after both fields pass, so a refused dialog changes neither.
  trials_ = static_cast<int>(n);
  probability_ = p;
  return true;
}

// --- distributions ------------------------------------------------------------------------

void StatisticsDistributions::registerWith(shell::AreaRegistrar& r) {
  // Commands registered without a mode are reachable anywhere; the others work only in the mode
  // given.
  r.command(cmd::Binomialkoeff, &StatisticsDistributions::showBinomial);
  r.command(cmd::Bernoulli, &StatisticsDistributions::showBernoulli);
  r.command(cmd::BernoulliAkkumuliert, &StatisticsDistributions::showAccumulated);
  r.command(cmd::DistributionParameters, kBernoulliMode, &StatisticsDistributions::changeParameters);
  r.command(cmd::DistributionParameters, kAccumulatedMode, &StatisticsDistributions::changeParameters);
  r.command(cmd::Gauss, &StatisticsDistributions::showGauss);
  r.command(cmd::GaussInput, kGaussMode, &StatisticsDistributions::gaussInput);
  // Gauss input and graph are also bound on the chart page, so the chart can be redone from the
  // chart itself.
  r.command(cmd::GaussInput, ChartView::kChartMode, &StatisticsDistributions::gaussInput);
  r.command(cmd::GaussGraph, kGaussMode, &StatisticsDistributions::gaussGraph);
  r.command(cmd::GaussGraph, ChartView::kChartMode, &StatisticsDistributions::gaussGraph);
  // The driver's view of the chart under a Bernoulli list, as the list shows it now.
  r.registry().addChart(kBernoulliMode, [this](const shell::TAW&) {
    // Reloads the shared chart from the current n and p before reporting it, since another page
    // may have loaded different data into it.
    loadDistributionChart(false);
    return charts_.valueChartReport();
  });
  r.registry().addChart(kAccumulatedMode, [this](const shell::TAW&) {
    loadDistributionChart(true);
    return charts_.valueChartReport();
  });
  r.page(kBinomialMode, &StatisticsDistributions::paintBinomial, shell::PageFlow::Scrolled);
  r.page(kBernoulliMode, &StatisticsDistributions::paintBernoulli);
  r.page(kAccumulatedMode, &StatisticsDistributions::paintAccumulated);
  r.page(kGaussMode, &StatisticsDistributions::paintGauss, shell::PageFlow::Scrolled);
}

ValueArrayChart StatisticsDistributions::distributionChartData() const {
  // Reads entries 0 … trials_, which loadDistributionChart fills just before this call;
  // accumulated_ picks the matching chart builder.
  const std::vector<long double> values(distribution_.begin(), distribution_.begin() + trials_ + 1);
  return accumulated_ ? accumulatedBernoulliChart(values) : bernoulliChart(values);
}

ValueArrayChart StatisticsDistributions::gaussChartData() const {
  std::array<long double, kGaussPoints> values{};
  // The stored real6 values are widened into the long double array that the chart builder takes.
  std::copy(gauss_.begin(), gauss_.end(), values.begin());
  return gaussChart(values);
}

void StatisticsDistributions::showBinomial(shell::TAW& w) {
  w.enterArea(kBinomialMode, kPlainMenu, "Binomialkoeffizienten");
}

bool StatisticsDistributions::askParameters(shell::TAW& w) {
  // Works on copies, so cancelling the dialog keeps the previous n and p.
  int n = trials_;
  long double p = probability_;
  TbernoulliDlg dlg(w, n, p);
  if (dlg.execute() != shell::kResultOk) return false;
  trials_ = n;
  probability_ = p;
  return true;
}

void StatisticsDistributions::showBernoulli(shell::TAW& w) {
  if (askParameters(w)) w.enterArea(kBernoulliMode, kBernoulliMenu, "Bernoulli");
}

void StatisticsDistributions::showAccumulated(shell::TAW& w) {
  if (askParameters(w)) w.enterArea(kAccumulatedMode, kBernoulliMenu, "Bernoulli-Akkumuliert");
}

void StatisticsDistributions::changeParameters(shell::TAW& w) {
  if (askParameters(w)) w.repaint();
}

// Both texts are read before either value changes, so a refused input
// leaves the page, its parameters and its array as they were.  The array is
// computed aside: a spread of 0 divides by zero, and the floating-point
// checkpoint ends the command before anything is adopted.
bool StatisticsDistributions::askGauss(shell::TAW& w) {
  std::vector<shell::StandardField> fields(2);
  fields[0].label = "Mittelwert";
  fields[0].text = realToStr(mean_);
  fields[1].label = "Streuung";
  fields[1].text = realToStr(spread_);
  for (shell::StandardField& f : fields) f.maxLength = 40;
  if (!shell::inputFields(w, "Gauss", fields)) return false;
  long double mu = 0, sigma = 0;
  // A text that is not a number, or lies beyond the real6 range, refuses both values with one
  // message naming both texts.
  if (!strToReal(fields[0].text, mu) || !strToReal(fields[1].text, sigma) ||
      std::fabs(mu) > real6::maxValue() || std::fabs(sigma) > real6::maxValue()) {
    message("Keine gültige Zahl: " + fields[0].text + "  " + fields[1].text);
    return false;
  }
  // Only a negative spread is refused here.
  if (sigma < 0) {
    message("Streuung " + realToStr(sigma) + " muß >0 sein");
    return false;
  }
  // The array is computed from the values as they will be stored, with µ rounded as well, so the
  // table matches the parameters the page shows.
  const real6 storedSigma = sigma;  // what the stored parameter will hold
  const auto values = gaussArray(roundToReal6(mu), storedSigma);
  std::array<real6, kGaussPoints> stored{};
  std::copy(values.begin(), values.end(), stored.begin());
  checkFpFaults();
  mean_ = mu;
  spread_ = storedSigma;
  gauss_ = stored;
  return true;
}

void StatisticsDistributions::showGauss(shell::TAW& w) {
  if (askGauss(w)) w.enterArea(kGaussMode, kGaussMenu, "Gauss");
}

// "Eingabe" asks µ and σ again and shows the chart of the new array; on the
// chart page it redraws it in place.
void StatisticsDistributions::gaussInput(shell::TAW& w) {
  if (askGauss(w)) gaussGraph(w);
}

void StatisticsDistributions::gaussGraph(shell::TAW& w) {
  // On the chart page a repaint shows the new data; elsewhere showValueChart opens the chart page.
  loadChart(gaussChartData());
  if (w.mode() == ChartView::kChartMode) w.repaint();
  else charts_.showValueChart(w, kGaussMenu, "Gauss");
}

void StatisticsDistributions::loadDistributionChart(bool accumulated) {
  // distribution_ gets entries 0 … trials_ from whichever distribution is requested; accumulated_
  // records which one for distributionChartData.
  if (accumulated) {
    const AccumulatedDistribution a = accumulatedBernoulli(trials_, probability_);
    for (int k = 0; k <= trials_; ++k) distribution_[static_cast<std::size_t>(k)] = a.chart[static_cast<std::size_t>(k)];
  } else {
    const std::vector<long double> values = bernoulliDistribution(trials_, probability_);
    for (int k = 0; k <= trials_; ++k) distribution_[static_cast<std::size_t>(k)] = values[static_cast<std::size_t>(k)];
  }
  accumulated_ = accumulated;
  loadChart(distributionChartData());
}

void StatisticsDistributions::loadChart(const ValueArrayChart& data) {
  constexpr long double kYLimit = 1e6L;
  chart::ValueChart& c = charts_.valueChart();
  // All values and both flag arrays are cleared, so points from a longer previous chart do not
  // remain.
  for (auto& v : c.values) v.fill(real6());
  c.flags1.fill(0);
  c.flags2.fill(0);
  // Data longer than chart::kPoints is cut to that length; each copied point is marked in flags1.
  const int points = std::min<int>(static_cast<int>(data.x.size()), chart::kPoints);
  for (int i = 0; i < points; ++i) {
    c.values[0][static_cast<std::size_t>(i)] = data.curves[0][static_cast<std::size_t>(i)];
    c.flags1[static_cast<std::size_t>(i)] = 1;
  }
  c.first = 0;
  // last is at least 1, even for a single point.
  c.last = std::max(points - 1, 1);
  c.xStart = data.x.front();
  c.xEnd = data.x[static_cast<std::size_t>(c.last)];
  c.curves = 1;
  c.xy = false;
  c.style = chart::CurveStyle::Line;
  c.xName = data.xText;
  c.yName = data.yText;
  c.y2Name = "";
  c.title = data.title;
  chart::fitYRange(c, kYLimit);
  charts_.settings().setFunctionGraph(c.last);
}

// The chart below the list: the lower half of the page, or what is left
// under a longer list.
void StatisticsDistributions::paintDistributionChart(shell::TAW& w, shell::PageWriter& page) {
  const shell::PageGeometry& g = page.geometry();
  // Pixel bottom of the text written so far.
  const int listBottom = g.area.top + g.topMargin + page.line() * g.lineHeight;
  platform::Rect frame = g.area;
  // The chart starts at whichever lies lower, the list's bottom or the page's middle: a page of
  // height 600 from top 0, with the list ending at 200, starts the chart at 300.
  frame.top = std::max(listBottom, g.area.top + g.area.height() / 2);
  if (frame.height() < 8 * g.lineHeight) return;  // no room for a readable chart
  charts_.paintValueChartIn(w, page, frame);
}

void StatisticsDistributions::paintBinomial(shell::TAW&, shell::PageWriter& page) {
  page.nextLine(kStartLine - 1);
  page.write(kStartColumn, "Binomialkoeffizienten:");
  page.nextLine();
  // The column of k is 8 + 6k, so k = 20 sits at column 128.
  constexpr int kFirst = 8, kStep = 6, kWidth = 5, kLastN = 20;
  for (int k = 0; k <= kLastN; ++k) page.write(kFirst + k * kStep, intToStr(k, kWidth));
  page.nextLine();
  for (int n = 2; n <= kLastN; ++n) {
    page.write(kStartColumn, intToStr(n, kWidth));
    // Row n holds k = 0 … n; each floating-point coefficient is rounded to the nearest integer for
    // printing.
    for (int k = 0; k <= n; ++k) page.write(kFirst + k * kStep, intToStr(std::llround(binomialCoefficient(n, k)), kWidth));
    page.nextLine();
  }
}

void StatisticsDistributions::paintBernoulli(shell::TAW& w, shell::PageWriter& page) {
  page.nextLine(kStartLine - 1);
  page.write(kStartColumn, "Bernoulli n=" + intToStr(trials_) + " p=" + realToStr(probability_) + ":");
  page.nextLine();
  // Counts the lines left until half the page; each block holds rows − 1 values under its heads.
  const int rows = std::max(halfPage(page) - page.line(), 2);  // the header and at least one value
  const std::vector<long double> values = bernoulliDistribution(trials_, probability_);
  TextGrid grid;
  for (int k = 0; k <= trials_; ++k) {
    // With rows = 6 and n = 12, k = 0 … 4 fill block 0, 5 … 9 fill block 1 and 10 … 12 fill block
    // 2, at columns 2, 22 and 42.
    const int block = k / (rows - 1), row = 1 + k % (rows - 1);
    const int column = kStartColumn + 20 * block;
    if (row == 1) {
      grid.put(0, column, "Treffer");
      grid.put(0, column + 8, "Wahrsch p");
    }
    const long double b = values[static_cast<std::size_t>(k)];
    grid.put(row, column, intToStr(k, 2));
    grid.put(row, column + 8, realToStr(b));
  }
  grid.write(page);
  // The chart is loaded and placed after the grid, because its frame starts below the lines the
  // list used.
  loadDistributionChart(false);
  paintDistributionChart(w, page);
}

void StatisticsDistributions::paintAccumulated(shell::TAW& w, shell::PageWriter& page) {
  page.nextLine(kStartLine - 1);
  page.write(kStartColumn,
             "Bernoulli Akkumuliert n=" + intToStr(trials_) + " p=" + realToStr(probability_) + ":");
  page.nextLine();
  const int rows = std::max(halfPage(page) - page.line(), 2);
  const AccumulatedDistribution a = accumulatedBernoulli(trials_, probability_);
  TextGrid grid;
  // a.listed decides how many lines appear; blocks are 30 columns apart to make room for three
  // columns each.
  for (int k = 0; k < a.listed; ++k) {
    const int block = k / (rows - 1), row = 1 + k % (rows - 1);
    const int column = kStartColumn + 30 * block;
    if (row == 1) {
      grid.put(0, column, "T<=");
      grid.put(0, column + 5, "Wahrsch.");
      grid.put(0, column + 17, "akk W.");
    }
    grid.put(row, column, intToStr(k, 2));
    grid.put(row, column + 5, realToStr(a.probability[static_cast<std::size_t>(k)]));
    grid.put(row, column + 17, realToStr(a.sum[static_cast<std::size_t>(k)]));
  }
  grid.write(page);
  loadDistributionChart(true);
  paintDistributionChart(w, page);
}

void StatisticsDistributions::paintGauss(shell::TAW&, shell::PageWriter& page) {
  page.nextLine(kStartLine - 1);
  const int c = kStartColumn;
  page.write(c, "Grenze:");
  page.write(c + 10, realToStr(limit_));
  page.write(c + 20, "Mittelwert:");
  page.write(c + 30, realToStr(mean_));
  page.write(c + 40, "Streuung:");
  page.write(c + 50, realToStr(spread_));
  page.nextLine();
  page.write(c, "f(x)=1/(s*wu(2¶))*exp(-0,5*((x-µ)/s)^2)");
  page.nextLine(2);
  // Row f holds x = f + c/10: the row label is f, the column label c/10.
  constexpr int kField = 10;
  for (int col = 0; col <= 9; ++col)
    page.write(c + kField * (col + 1), padLeft(realToFixed(0, 2, col / 10.0L, false), kField - 1));
  page.nextLine();
  for (int f = -9; f <= 9; ++f) {
    page.write(c, padLeft(realToFixed(0, 2, f, false), kField - 1));
    for (int col = 0; col <= 9; ++col)
      page.write(c + kField * (col + 1), padLeft(realToStr(gauss_[static_cast<std::size_t>(10 * f + col + 100)]), kField - 1));
    page.nextLine();
  }
}

// --- data sets ----------------------------------------------------------------------------

void StatisticsDataSets::registerWith(shell::AreaRegistrar& r) {
  r.command(cmd::VarianzEtc, &StatisticsDataSets::enter);
  r.command(cmd::DatenLaden, kDataSetMode, &StatisticsDataSets::showList);
  r.command(cmd::RmsLoad, kDataSetListMode, &StatisticsDataSets::loadSelected);
  r.command(cmd::VarianceDatenSpeichern, kDataSetMode, &StatisticsDataSets::save);
  r.command(cmd::VarianceDatenAendern, kDataSetMode, &StatisticsDataSets::change);
  r.command(cmd::VarianceDatenNeu, kDataSetMode, &StatisticsDataSets::createNew);
  r.command(cmd::DatenImportieren, kDataSetMode, &StatisticsDataSets::import);
  r.page(kDataSetMode, &StatisticsDataSets::paint, shell::PageFlow::Scrolled);
  r.page(kDataSetListMode, &StatisticsDataSets::paintList, shell::PageFlow::Scrolled);
  r.click(kDataSetListMode, &StatisticsDataSets::select);
  // Double click loads the data set under the pointer, Enter the selected one.
  r.registry().addActivate(kDataSetListMode, [this](shell::TAW& w, int line, int, int) {
    // A double click has selected its line with the click before it; Enter comes with line 0.
    if (line > 0 && !select(w, line)) return false;
    loadSelected(w);
    return true;
  });
}

bool StatisticsDataSets::load(int k, bool quietWhenMissing) {
  // The record count is refreshed on every load, so a later save can offer to append after the
  // last record.
  recordsSeen_ = store_.count();
  // An empty file is skipped without a message when quietWhenMissing is set, as it is when
  // entering the area.
  if (recordsSeen_ == 0 && quietWhenMissing) return false;
  DataSetRecord r;
  if (!store_.read(k, r)) return false;  // "Falscher Index" shown
  // A record whose value count is out of range is reported with its 1-based number and not
  // adopted.
  if (!dataSetCountValid(r)) {
    errorMessage(kFileErrorCaption, "Datei " + PString(kDataSetFile) + " : Datensatz " + intToStr(k + 1) +
                                        " ist beschädigt (Wertzahl " + intToStr(r.anzahl) + ")");
    return false;
  }
  const DataSetResults results = dataSetResults(r);
  // Results are computed before the checkpoint and adopted after it, so a failing computation
  // leaves buffer_, results_ and currentSet_ unchanged.
  checkFpFaults();
  buffer_ = r;
  results_ = results;
  currentSet_ = k;
  return true;
}

void StatisticsDataSets::enter(shell::TAW& w) {
  // The area is entered even when nothing loads, and it then shows the data set held before.
  load(currentSet_, true);
  w.enterArea(kDataSetMode, kDataSetMenu, "Varianz etc");
}

void StatisticsDataSets::showList(shell::TAW& w) {
  recordsSeen_ = store_.count();
  listed_.clear();
  for (int k = 0; k < recordsSeen_; ++k) {
    DataSetRecord r;
    // Reading stops at the first record that fails, so the list holds only the records before it.
    if (!store_.read(k, r)) break;
    listed_.push_back({dataSetSummary(r), dataSetCountValid(r)});
  }
  // With nothing listed, the page is not opened.
  if (listed_.empty()) return;
  // The current set is kept inside the list so the highlight lands on an existing line.
  currentSet_ = std::clamp(currentSet_, 0, static_cast<int>(listed_.size()) - 1);
  w.setSelectedLine(static_cast<std::int16_t>(currentSet_));
  w.enterArea(kDataSetListMode, kDataSetListMenu, "RMS");
}

// Line 1 the heads, record k (from 0) on line k + 2.
void StatisticsDataSets::paintList(shell::TAW&, shell::PageWriter& page) {
  // "Max" 8 columns after "Min", or further when a minimum is wider.
  std::size_t widest = 7;
  for (const Listed& l : listed_)
    if (l.valid) widest = std::max(widest, realToStr(l.summary.minimum).size());
  // The default widest value of 7 puts Max at column 38, eight columns after Min at 30.
  const int maxColumn = 31 + static_cast<int>(widest);
  page.write(1, "Nr");
  page.write(5, "Name");
  page.write(25, "Anz");
  page.write(30, "Min");
  page.write(maxColumn, "Max");
  page.nextLine();
  for (std::size_t k = 0; k < listed_.size(); ++k) {
    const Listed& l = listed_[k];
    if (static_cast<int>(k) == currentSet_) page.highlight(page.line());
    page.write(1, intToStr(static_cast<long long>(k) + 1, 3));
    PString name = l.summary.name;
    // Names are cut to 19 characters so they end before the count column.
    name.truncate(19);
    page.write(5, name);
    page.write(25, intToStr(l.summary.count, 4));
    if (l.valid) {
      page.write(30, realToStr(l.summary.minimum));
      page.write(maxColumn, realToStr(l.summary.maximum));
    } else {
      page.write(30, "beschädigt");
    }
    page.nextLine();
  }
}

bool StatisticsDataSets::select(shell::TAW& w, int line) {
  // `line` counts from the first list line (page line 2) on.
  const int scrolled = w.vscrollVisible() ? std::max(0, w.vscroll().position - 1) : 0;
  const int k = line + scrolled;
  // Negative lines and lines past the end of the list are refused and change nothing.
  if (line < 0 || k >= static_cast<int>(listed_.size())) return false;
  currentSet_ = k;
  w.setSelectedLine(static_cast<std::int16_t>(k));
  return true;
}

void StatisticsDataSets::loadSelected(shell::TAW& w) {
  // Only a successful load leaves the list page.
  if (load(currentSet_, false)) w.back();
}

void StatisticsDataSets::saveAs(shell::TAW& w, int proposed) {
  if (!dataSetCountValid(buffer_)) {
    message("Keine Messdaten vorhanden");
    return;
  }
  recordsSeen_ = store_.count();
  // Numbers run from 1 to one past the stored records, capped at kMaxStoredRecords; with 5 records
  // and a higher cap, that is 1 … 6.
  const int last = std::min(recordsSeen_ + 1, kMaxStoredRecords);
  // proposed is 0-based, while the dialog number is 1-based.
  int nr = proposed + 1;
  if (!askNumber(w, "Speichern als", nr, 1, last)) return;
  if (!store_.write(nr - 1, buffer_)) {
    fileError(PString(kDataSetFile), 4);
    return;
  }
  currentSet_ = nr - 1;
  // Recounted, since writing one past the end adds a record.
  recordsSeen_ = store_.count();
  w.repaint();
}

void StatisticsDataSets::save(shell::TAW& w) { saveAs(w, currentSet_); }

void StatisticsDataSets::adoptAndOfferSave(shell::TAW& w, const DataSetRecord& r, bool isNew) {
  const DataSetResults results = dataSetResults(r);
  checkFpFaults();
  buffer_ = r;
  results_ = results;
  w.repaint();
  // A new data set proposes the number after the last record, and an edited one proposes its own.
  if (question("Speichern?")) saveAs(w, isNew ? store_.count() : currentSet_);
}

void StatisticsDataSets::runEntry(shell::TAW& w, bool isNew) {
  DataSetRecord edited = isNew ? DataSetRecord{} : buffer_;
  // Proposes the current count when it is valid, otherwise kMinDataValues, kept inside the allowed
  // range.
  std::int32_t count = std::clamp<int>(dataSetCountValid(edited) ? edited.anzahl : kMinDataValues,
                                       kMinDataValues, kMaxDataValues);
  if (!shell::inputInteger(w, "Wertzahl", "Wertzahl eingeben", count, kMaxDataValues, kMinDataValues)) return;
  // Random values are offered only for a new data set.
  if (isNew && question("Zufallsdaten erzeugen?")) {
    std::mt19937_64 generator{std::random_device{}()};
    fillRandomValues(edited, count, randomBound_, generator);
  }
  // Values beyond the random bound (an imported data set) can still be edited.
  long double bound = randomBound_;
  std::vector<PString> labels;
  std::vector<long double> values;
  for (int k = 1; k <= count; ++k) {
    labels.push_back("Werte" + intToStr(k));
    const long double v = k <= kMaxDataValues ? edited.value(k) : 0.0L;
    values.push_back(v);
    // The input range widens to the largest magnitude present, so existing values can still be
    // entered.
    bound = std::max(bound, std::fabs(v));
  }
  // Each cancel returns before buffer_ is touched.
  if (!shell::inputRealArray(w, "Werte eingeben", labels, values, -bound, bound)) return;
  PString name = edited.name;
  if (!shell::inputText(w, "Name", "Name", name, static_cast<int>(kDataSetNameLimit))) return;
  // Cleared first so that values past a smaller new count do not survive; slots are 1-based.
  edited.werte = {};
  for (int k = 1; k <= count; ++k) edited.werte[static_cast<std::size_t>(k)] = values[static_cast<std::size_t>(k - 1)];
  edited.anzahl = static_cast<std::uint8_t>(count);
  edited.name = name;
  adoptAndOfferSave(w, edited, isNew);
}

void StatisticsDataSets::change(shell::TAW& w) { runEntry(w, false); }

void StatisticsDataSets::createNew(shell::TAW& w) { runEntry(w, true); }

void StatisticsDataSets::import(shell::TAW& w) {
  platform::FileDialogRequest request;
  request.title = "Statistikdaten";
  request.filter = "Textdatei (*.txt)";
  const auto name = shell::chooseFile(w.host(), request, {".txt"});
  if (!name) return;
  TextFile file;
  if (!file.openRead(*name)) return;
  // Enough lines for 100 values and the sign that there are more.
  std::vector<PString> lines;
  PString line;
  int filled = 0;
  while (filled <= kMaxDataValues && file.readLine(line)) {
    lines.push_back(line);
    // Only lines containing a non-blank character count toward the limit.
    if (line.view().find_first_not_of(" \t") != std::string_view::npos) ++filled;
  }
  const DataSetImport read = parseDataSetLines(lines);
  if (read.badLine) {
    message("Fehler in Zeile" + intToStr(*read.badLine) + ":" + read.badText);
    return;
  }
  if (static_cast<int>(read.values.size()) < kMinDataValues) {
    message("Zu wenige Werte: " + intToStr(static_cast<long long>(read.values.size())) + " (mindestens " +
            intToStr(kMinDataValues) + ")");
    return;
  }
  // Extra values are dropped with a notice, and the import continues.
  if (read.cut) message("Nur die ersten " + intToStr(kMaxDataValues) + " Werte übernommen");
  DataSetRecord r;
  // Slots are 1-based, so the first value goes to werte[1].
  for (std::size_t k = 0; k < read.values.size(); ++k) r.werte[k + 1] = read.values[k];
  r.anzahl = static_cast<std::uint8_t>(read.values.size());
  std::string base = *name;
  // The name is the file name without its folder, so "C:\daten\werte.txt" gives "werte.txt".
  if (const std::size_t cut = base.find_last_of("\\/"); cut != std::string::npos) base = base.substr(cut + 1);
  r.name = PString::fromUtf8(base);
  adoptAndOfferSave(w, r, true);
}

void StatisticsDataSets::paint(shell::TAW&, shell::PageWriter& page) {
  page.nextLine(kStartLine - 1);
  const bool valid = dataSetCountValid(buffer_);
  page.write(kStartColumn, "DS:" + intToStr(currentSet_ + 1) + " " + buffer_.name + "   " +
                               intToStr(valid ? buffer_.anzahl : 0) + " Werte");
  page.nextLine();
  page.write(kStartColumn, "Messdaten:");
  page.nextLine();
  // With an invalid count, the page shows the header with 0 values and nothing else.
  if (!valid) return;
  writeValueList(page, kStartColumn, dataSetValues(buffer_));
  page.nextLine();
  const int valueColumn = kStartColumn + 13;
  page.write(kStartColumn, "Mittelwert:");
  page.write(valueColumn, realToStr(results_.mean));
  page.nextLine();
  page.write(kStartColumn, "Varianz:");
  page.write(valueColumn, realToStr(results_.variance));
  page.nextLine();
  page.write(kStartColumn, "StandardAbw:");
  page.write(valueColumn, realToStr(results_.deviation));
  page.nextLine();
}

// --- chi-square ---------------------------------------------------------------------------

void StatisticsChiSquare::registerWith(shell::AreaRegistrar& r) {
  r.command(cmd::ChiQuad, &StatisticsChiSquare::enter);
  r.command(cmd::ChiSquareLoad, kChiSquareMode, &StatisticsChiSquare::load);
  r.command(cmd::ChiSquareSave, kChiSquareMode, &StatisticsChiSquare::save);
  r.command(cmd::ChiSquareEdit, kChiSquareMode, &StatisticsChiSquare::edit);
  r.page(kChiSquareMode, &StatisticsChiSquare::paint, shell::PageFlow::Scrolled);
}

bool StatisticsChiSquare::askAndLoad(shell::TAW& w) {
  const int sets = chiSquareSetCount();
  if (sets == 0) {
    // With no sets, an error appears only if the file exists; a missing file stays silent.
    if (fileExists(kChiSquareFile)) fileError(PString(kChiSquareFile), 2);
    return false;
  }
  int k = currentSet_;
  // Chi-square sets are numbered from 0 in this dialog, unlike the 1-based data set numbers.
  if (!askNumber(w, "Laden aus", k, 0, sets - 1)) return false;
  const ChiSquareLoad loaded = loadChiSquare(k);
  if (!loaded.data) {
    // When the message is empty, no notice is shown.
    if (!loaded.message.empty()) errorMessage(kFileErrorCaption, loaded.message);
    return false;
  }
  data_ = *loaded.data;
  chi_ = chiSquare(data_);
  currentSet_ = k;
  return true;
}

// The page shows the statistic of the data it shows, so entering computes it too.
void StatisticsChiSquare::enter(shell::TAW& w) {
  askAndLoad(w);
  // The area opens even when loading was cancelled or failed.
  w.enterArea(kChiSquareMode, kChiSquareMenu, "ChiQuadrat");
}

void StatisticsChiSquare::load(shell::TAW& w) {
  if (askAndLoad(w)) w.repaint();
}

void StatisticsChiSquare::save(shell::TAW& w) {
  // Fewer than kMinChiValues values counts as having no data.
  if (data_.n < kMinChiValues) {
    message("Keine Messdaten vorhanden");
    return;
  }
  const int sets = chiSquareSetCount();
  int k = currentSet_;
  // Allows overwriting any existing set or appending one after the last, up to number kMaxChiSets
  // − 1.
  if (!askNumber(w, "Speichern als", k, 0, std::min(sets, kMaxChiSets - 1))) return;
  if (!saveChiSquare(k, data_)) {
    fileError(PString(kChiSquareFile), 4);
    return;
  }
  currentSet_ = k;
  w.repaint();
}

void StatisticsChiSquare::edit(shell::TAW& w) {
  // The dialog starts from the current count, kept inside the allowed range.
  std::int32_t n = std::clamp(data_.n, kMinChiValues, kMaxChiValues);
  if (!shell::inputInteger(w, "Wertzahl", "Wertzahl eingeben", n, kMaxChiValues, kMinChiValues)) return;
  std::vector<PString> sampleLabels, probabilityLabels;
  std::vector<long double> samples, probabilities;
  for (int i = 1; i <= n; ++i) {
    sampleLabels.push_back("S" + intToStr(i));
    probabilityLabels.push_back("p" + intToStr(i));
    // Entries past the old count start at 0.
    samples.push_back(i <= data_.n ? data_.sample(i) : 0.0L);
    probabilities.push_back(i <= data_.n ? data_.probability(i) : 0.0L);
  }
  if (!shell::inputRealArray(w, "Stichproben", sampleLabels, samples, 0, kSampleLimit)) return;
  if (!shell::inputRealArray(w, "Wahrscheinlichkeit", probabilityLabels, probabilities, 0, 1)) return;
  // A fresh data set leaves the slots past n empty; slots are 1-based.
  ChiSquareData d;
  d.n = n;
  for (int i = 1; i <= n; ++i) {
    d.stichproben.slots[static_cast<std::size_t>(i)] = samples[static_cast<std::size_t>(i - 1)];
    d.wahrscheinlichkeit.slots[static_cast<std::size_t>(i)] = probabilities[static_cast<std::size_t>(i - 1)];
  }
  const std::optional<long double> chi = chiSquare(d);
  // The checkpoint runs before adoption, so a failing computation keeps the old data and
  // statistic.
  checkFpFaults();
  data_ = d;
  chi_ = chi;
  w.repaint();
}

void StatisticsChiSquare::paint(shell::TAW&, shell::PageWriter& page) {
  page.nextLine(kStartLine - 1);
  page.write(kStartColumn, intToStr(data_.n) + " Werte");
  page.nextLine();
  std::vector<long double> samples, probabilities;
  for (int i = 1; i <= data_.n; ++i) {
    samples.push_back(data_.sample(i));
    probabilities.push_back(data_.probability(i));
  }
  page.write(kStartColumn, "Stichproben:");
  page.nextLine();
  writeValueList(page, kStartColumn, samples);
  page.nextLine(4);
  page.write(kStartColumn, "Wahrscheinlichkeit");
  page.nextLine();
  writeValueList(page, kStartColumn, probabilities);
  page.nextLine(4);
  // An absent statistic is shown as "nicht definiert".
  page.write(kStartColumn, "chiquad=" + (chi_ ? realToStr(*chi_) : PString("nicht definiert")));
  page.nextLine();
}

}  // namespace zw
