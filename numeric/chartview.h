#pragma once
// The charts on screen: the chart workspace and the graph settings that live
// for the whole run, the function graph and the magnitude surface in the
// auxiliary window with their adjusters, the value-array chart page of the
// main window, and the area "Grafparam" (mode 54, menu 118) that lists and
// edits the graph settings records of "grafpar.dat".
//
// How an area shows a chart:
//   charts.showFunctionGraph(w, f, kPolynomialLimit, range, "f(x)=...");  // graph + adjusters
//   charts.showSurface(w, f, region, halfWidth, "Grafik");               // |F(z)| after the dialog
//   ValueChart& c = charts.valueChart(); ...fill values, flags, names...; fitYRange(c, limit);
//   charts.showValueChart(w, menu, title);                                // main window, mode 20
// An X-Y chart (locus diagrams, table charts) sets c.xy, puts the x
// coordinates into curve 1 and the y coordinates into curves 2.., and sets
// the x range (xStart, xEnd) and the y range (yMin, yMax) itself.
#include <cstdint>
#include <vector>

#include "numeric/chart.h"
#include "numeric/chartpaint.h"
#include "shell/area.h"
#include "shell/taw.h"
#include "support/recordstore.h"

namespace zw {

// "Bereich" with "von" and "bis", asked again until von < bis; the range
// given is the proposal and, on OK, the answer.  False when cancelled.
bool askGraphRange(shell::TAW& w, long double& from, long double& to);

class ChartView final : public shell::Area {
 public:
  static constexpr std::int16_t kChartMode = 20;      // value-array chart (main or auxiliary window)
  static constexpr std::int16_t kSurfaceMode = 21;    // auxiliary window
  static constexpr std::int16_t kGraphMode = 75;      // auxiliary window
  static constexpr std::int16_t kParamMode = 54, kParamMenu = 118;

  ChartView();
  void registerWith(shell::AreaRegistrar& r) override;

  chart::ValueChart& valueChart() { return chart_; }
  chart::GraphSettings& settings() { return settings_; }
  const chart::GraphSettings& settings() const { return settings_; }
  chart::ChartLook& look() { return look_; }
  const chart::Surface& surface() const { return surface_; }
  const chart::Graph3dParams& params3d() const { return params3d_; }

  // Samples f over the range into curve 1 (199 intervals unless given, y
  // range by the limit) and shows it in the auxiliary window with the
  // position and range adjusters, which resample f.  The curve is broken
  // at the breaks (poles).
  void showFunctionGraph(shell::TAW& w, chart::RealFunction f, long double limit, chart::XRange range,
                         const PString& title, int intervals = chart::kGraphIntervals,
                         std::vector<long double> breaks = {});
  // The dialog "Grafik-Parameter eingeben" preset with the region's centre
  // and half-width, then |f| over the chosen square in the auxiliary window
  // with three adjusters.  False when cancelled or when it cannot be computed.
  bool showSurface(shell::TAW& w, chart::ComplexFunction f, const chart::Region& region, long double halfWidth,
                   const PString& title);
  // Enters the value-array chart page of the main window (mode 20).
  void showValueChart(shell::TAW& w, std::int16_t menu, const PString& title);
  // Draws the value-array chart into part of another page (a list with its
  // chart below it), and what the driver reports of the chart.
  void paintValueChartIn(shell::TAW& w, shell::PageWriter& page, const platform::Rect& frame);
  shell::ChartReport valueChartReport() const { return reportChart(); }

  // Start-up: record 0 of "grafpar.dat" and of "grafpar3d.dat"; missing
  // files leave the defaults, short or damaged ones are reported.
  void readParameterFiles();

 private:
  void paintChart(shell::TAW& w, shell::PageWriter& page);
  void paintGraph(shell::TAW& w, shell::PageWriter& page);
  void paintSurfacePage(shell::TAW& w, shell::PageWriter& page);
  void moveGraph(shell::TAW& w, int tag, long double value);
  void moveSurface(shell::TAW& w, int tag, long double value);
  bool recomputeSurface(long double reCentre, long double imCentre, long double halfWidth);
  // The screen font at half its size.
  void setChartFont(platform::Canvas& canvas, shell::TAW& w) const;
  shell::ChartReport reportChart() const;
  shell::ChartReport reportSurface() const;

  // "Grafparam"
  void enterParams(shell::TAW& w);
  void paintParams(shell::TAW& w, shell::PageWriter& page);
  bool selectParams(shell::TAW& w, int line);
  void loadParams(shell::TAW& w);
  void saveParams(shell::TAW& w);
  void editSelected(shell::TAW& w);
  bool editSettings(shell::TAW& w, chart::GraphSettings& s);

  chart::ValueChart chart_;
  chart::GraphSettings settings_;
  chart::Graph3dParams params3d_;
  chart::Surface surface_;
  chart::ChartLook look_;
  // The function graph shown and its view.
  chart::RealFunction function_;
  std::vector<long double> breaks_;
  long double limit_ = chart::kPolynomialLimit;
  long double centre_ = 0, halfWidth_ = 1;
  int intervals_ = chart::kGraphIntervals;
  chart::ComplexFunction surfaceFunction_;
  // "Grafparam"
  RecordStore<chart::GraphSettings> store_{chart::kGraphSettingsFile};
  int selected_ = 0;
};

}  // namespace zw
