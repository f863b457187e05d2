#pragma once
// The "Statistik" workspace (menu 127):
//
// - StatisticsDistributions: "Binomialkoeff." (mode 26), "Bernoulli" and
//   "Bernoulli Akkumuliert" (modes 27, 28, menu 128) and "Gauss" (mode 55,
//   menu 165).  The pages list the tables.  The Bernoulli pages draw the
//   chart of their distribution below the list; "Grafik" (and "Eingabe")
//   of the Gauss page show the chart of the Gauss array as the chart page of
//   the main window (mode 20, menu 165).
// - StatisticsDataSets: "Varianz etc." (mode 29, menu 155) with the data
//   sets of "DATEN\rmssdat.dat" and their list "RMS" (mode 89, menu 163).
// - StatisticsChiSquare: "ChiQuad" (mode 83, menu 156) with the pairs of
//   "DATEN\chiquad.dat".
#include <array>
#include <optional>
#include <vector>

#include "discrete/chisquare.h"
#include "discrete/datasets.h"
#include "discrete/distributions.h"
#include "numeric/chartview.h"
#include "shell/area.h"
#include "shell/qxdialog.h"
#include "support/real6.h"
#include "support/recordstore.h"

namespace zw {

// "Bernoulli": the heading "Parameter eingeben", "Versuchszahl" (3 .. 200)
// and "Wahrscheinlichkeit" (0 .. 1, shown with two decimals).  A value out
// of range keeps the dialog open with the range message.
class TbernoulliDlg : public shell::Tqxdialog {
 public:
  TbernoulliDlg(const shell::DialogOwner& owner, int& trials, long double& probability);
  bool canClose() override;

 private:
  int& trials_;
  long double& probability_;
  PString shownProbability_;
};

class StatisticsDistributions final : public shell::Area {
 public:
  explicit StatisticsDistributions(ChartView& charts) : charts_(charts) {}
  void registerWith(shell::AreaRegistrar& r) override;

  // The charts' data as the pages last computed them: the distribution
  // array of the Bernoulli page shown last (plain or accumulated), and the
  // Gauss array.
  ValueArrayChart distributionChartData() const;
  ValueArrayChart gaussChartData() const;

 private:
  void showBinomial(shell::TAW& w);
  void showBernoulli(shell::TAW& w);
  void showAccumulated(shell::TAW& w);
  void changeParameters(shell::TAW& w);
  void showGauss(shell::TAW& w);
  void gaussInput(shell::TAW& w);
  void gaussGraph(shell::TAW& w);
  // Recomputes the distribution array of the Bernoulli page shown (plain or
  // accumulated) from the parameters and puts it into the chart workspace.
  void loadDistributionChart(bool accumulated);
  // The chart workspace from a kernel chart: one curve over x[0] .. x[last].
  void loadChart(const ValueArrayChart& data);
  void paintDistributionChart(shell::TAW& w, shell::PageWriter& page);
  bool askParameters(shell::TAW& w);
  // Reads µ and σ and refills the Gauss array; false when cancelled or refused.
  bool askGauss(shell::TAW& w);
  void paintBinomial(shell::TAW& w, shell::PageWriter& page);
  void paintBernoulli(shell::TAW& w, shell::PageWriter& page);
  void paintAccumulated(shell::TAW& w, shell::PageWriter& page);
  void paintGauss(shell::TAW& w, shell::PageWriter& page);

  ChartView& charts_;
  int trials_ = 10;                 // "Versuchszahl"
  real6 probability_ = 0.5L;        // "Wahrscheinlichkeit"
  real6 mean_ = 0.0L;               // "Mittelwert"
  real6 spread_ = 1.0L;             // "Streuung"
  real6 limit_ = 1000.0L;           // "Grenze", shown only
  std::array<real6, kChartPoints> distribution_{};  // entries 0 .. trials of the last Bernoulli page
  std::array<real6, kGaussPoints> gauss_{};
  bool accumulated_ = false;        // which Bernoulli page filled distribution_
};

class StatisticsDataSets final : public shell::Area {
 public:
  void registerWith(shell::AreaRegistrar& r) override;

  const DataSetRecord& buffer() const { return buffer_; }
  const DataSetResults& results() const { return results_; }

 private:
  void enter(shell::TAW& w);
  void showList(shell::TAW& w);
  void loadSelected(shell::TAW& w);
  void save(shell::TAW& w);
  void change(shell::TAW& w);
  void createNew(shell::TAW& w);
  void import(shell::TAW& w);
  void paint(shell::TAW& w, shell::PageWriter& page);
  void paintList(shell::TAW& w, shell::PageWriter& page);
  bool select(shell::TAW& w, int line);

  // Reads record k into the buffer; false (buffer unchanged) with a message
  // when it cannot be read or is damaged.
  bool load(int k, bool quietWhenMissing);
  // Asks "Speichern als" and writes the buffer; `proposed` from 0.
  void saveAs(shell::TAW& w, int proposed);
  // The entry flow of "Daten ändern" and "Daten neu".
  void runEntry(shell::TAW& w, bool isNew);
  // The buffer takes the record, the results follow; then "Speichern?".
  void adoptAndOfferSave(shell::TAW& w, const DataSetRecord& r, bool isNew);

  RecordStore<DataSetRecord> store_{kDataSetFile};
  DataSetRecord buffer_;
  DataSetResults results_;
  int currentSet_ = 0;    // record of the buffer, from 0
  int recordsSeen_ = 0;   // records in the file when last read
  long double randomBound_ = kDefaultRandomBound;
  struct Listed {
    DataSetSummary summary;
    bool valid = true;
  };
  std::vector<Listed> listed_;  // the list page
};

class StatisticsChiSquare final : public shell::Area {
 public:
  void registerWith(shell::AreaRegistrar& r) override;

  const ChiSquareData& data() const { return data_; }
  std::optional<long double> result() const { return chi_; }

 private:
  void enter(shell::TAW& w);
  void load(shell::TAW& w);
  void save(shell::TAW& w);
  void edit(shell::TAW& w);
  void paint(shell::TAW& w, shell::PageWriter& page);
  // Asks "Laden aus" and loads the set; false when nothing was loaded.
  bool askAndLoad(shell::TAW& w);

  ChiSquareData data_;
  std::optional<long double> chi_;
  int currentSet_ = 0;
};

}  // namespace zw
