/*
 * Binds the Fourier menu commands to the area and fills the shared value chart for them. The
 * saw-tooth commands keep the harmonic count in harmonics_, rebuild the two curves through
 * fillSawtooth and repaint. The filter commands ask for amplitude or phase and fill a single curve
 * of 101 points. Each fill clears the chart's values and flags, sets its range and labels, fits
 * the y range and then adjusts the chart settings with setCurves.
 */
#include "discrete/fourierarea.h"

#include "shell/commands.h"
#include "shell/stddialogs.h"
#include "support/messages.h"
#include "support/numtext.h"

namespace zw {

namespace {

constexpr long double kYLimit = 1e6L;
constexpr int kSecondCurveColour = 10;

// The chart settings of a chart of `curves` curves over `intervals`
// intervals: x variable 1, curves 2, 3, … without markers.
void setCurves(chart::GraphSettings& s, int curves, int intervals) {
  s.setFunctionGraph(intervals);
  s.bytes[250] = static_cast<std::uint8_t>(curves);
  // With one curve the loop does not run, and only the curve count is stored.
  for (int k = 2; k <= curves; ++k) {
    s.bytes[static_cast<std::size_t>(219 + k)] = static_cast<std::uint8_t>(k + 1);
    s.bytes[static_cast<std::size_t>(209 + k)] = 0;
    // A curve whose colour is 16 or above, or equal to curve 1's colour, is set to colour 10.
    if (s.colour(k) >= 16 || s.colour(k) == s.colour(1)) s.setColour(k, kSecondCurveColour);
  }
}

}  // namespace

void FourierArea::registerWith(shell::AreaRegistrar& r) {
  r.command(cmd::SaegezahnFourierGrafik, &FourierArea::sawtoothGraph);
  r.command(cmd::TiefpassGrafik, &FourierArea::lowPass);
  r.command(cmd::HochpassGrafik, &FourierArea::highPass);
  r.command(cmd::FourierSumzahl, ChartView::kChartMode, &FourierArea::askHarmonics);
  r.command(cmd::FourierSumPlus, ChartView::kChartMode, &FourierArea::moreHarmonics);
  r.command(cmd::FourierSumMinus, ChartView::kChartMode, &FourierArea::fewerHarmonics);
}

void FourierArea::fillSawtooth() {
  using namespace fourier;
  chart::ValueChart& c = charts_.valueChart();
  const SawtoothSeries series = sawtoothSeries(harmonics_);
  // Every value and flag is reset first, so no points from an earlier chart remain.
  for (auto& v : c.values) v.fill(real6());
  c.flags1.fill(0);
  c.flags2.fill(0);
  for (int i = 0; i <= kSawIntervals; ++i) {
    const auto at = static_cast<std::size_t>(i);
    // Curve 0 is the partial sum and curve 1 the exact saw-tooth, at t = 0.01·i for i from 0 to
    // 200.
    c.values[0][at] = partialSum(series, sawTime(i));
    c.values[1][at] = sawtooth(sawTime(i));
    c.flags1[at] = 1;
    c.flags2[at] = 1;
  }
  c.first = 0;
  c.last = kSawIntervals;
  c.xStart = 0;
  c.xEnd = kSawEnd;
  c.curves = 2;
  c.xy = false;
  c.style = chart::CurveStyle::Line;
  c.xName = "t/ms";
  c.yName = "U/V";
  c.y2Name = "";
  c.title = "Fourier-Approximation Sägezahnfunktion n=" + intToStr(harmonics_);
  // This is called after the values and the x range are set, because it is given the finished
  // chart.
  chart::fitYRange(c, kYLimit);
  setCurves(charts_.settings(), 2, kSawIntervals);
  statusText("SummZahl= " + intToStr(harmonics_));
}

// Asks nothing: the current harmonic count (20 until it is changed).
void FourierArea::sawtoothGraph(shell::TAW& w) {
  fillSawtooth();
  charts_.showValueChart(w, kSawMenu, "Grafik");
}

void FourierArea::askHarmonics(shell::TAW& w) {
  std::uint8_t n = static_cast<std::uint8_t>(harmonics_);
  // A cancelled input returns before anything changes. The input accepts 2..80, more than the "+"
  // and "-" steps reach: after 40, "+" gives 20.
  if (!shell::inputByte(w, "Max-Potenz", "Max-Potenz", n, fourier::kMaxHarmonics, fourier::kMinHarmonics)) return;
  harmonics_ = n;
  fillSawtooth();
  w.repaint();
}

void FourierArea::moreHarmonics(shell::TAW& w) {
  harmonics_ = fourier::harmonicsPlus(harmonics_);
  fillSawtooth();
  w.repaint();
}

void FourierArea::fewerHarmonics(shell::TAW& w) {
  harmonics_ = fourier::harmonicsMinus(harmonics_);
  fillSawtooth();
  w.repaint();
}

void FourierArea::lowPass(shell::TAW& w) { filterGraph(w, fourier::Filter::LowPass); }
void FourierArea::highPass(shell::TAW& w) { filterGraph(w, fourier::Filter::HighPass); }

void FourierArea::filterGraph(shell::TAW& w, fourier::Filter filter) {
  using namespace fourier;
  int choice = 0;
  if (!shell::chooseOption(w, "Zeigen", "Zeigen", {"Amplitude", "Phase"}, choice)) return;
  const Quantity q = choice == 0 ? Quantity::Amplitude : Quantity::Phase;
  chart::ValueChart& c = charts_.valueChart();
  for (auto& v : c.values) v.fill(real6());
  // Unlike the saw-tooth fill, all flags are set here, not only those of the 101 points written.
  c.flags1.fill(1);
  c.flags2.fill(1);
  // f runs from 0 to 8 kHz in steps of 0.08.
  for (int i = 0; i <= kFilterIntervals; ++i)
    c.values[0][static_cast<std::size_t>(i)] = response(filter, q, filterFrequency(i));
  c.first = 0;
  c.last = kFilterIntervals;
  c.xStart = 0;
  c.xEnd = kFilterEnd;
  c.curves = 1;
  c.xy = false;
  c.style = chart::CurveStyle::Line;
  c.xName = "f/kHz";
  c.yName = q == Quantity::Amplitude ? "Ua/Ue" : "phi/°";
  c.y2Name = "";
  c.title = filterTitle(filter, q);
  chart::fitYRange(c, kYLimit);
  setCurves(charts_.settings(), 1, kFilterIntervals);
  charts_.showValueChart(w, kFilterMenu, "Grafik " + c.title);
}

}  // namespace zw
