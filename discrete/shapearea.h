#pragma once
// The area "Formfunktion" (mode 71, menu 149): one data set of support
// points with its evaluation point x0, the Lagrange shape functions and the
// interpolating polynomial G(x) of its points, the narrated evaluation at x0,
// and the graph of G.  Data sets are kept in "DATEN\formfkt.dat".
//
// Everything the page shows is computed when the data set changes, not when
// the page is painted: a data set whose x values coincide has no shape
// functions, so the command that meets it ends with the floating-point
// message once, and the page then shows the points alone.
#include <cstdint>
#include <optional>
#include <vector>

#include "discrete/shapefunctions.h"
#include "numeric/chartview.h"
#include "shell/area.h"
#include "support/recordstore.h"

namespace zw {

class ShapeFunctionArea final : public shell::Area {
 public:
  static constexpr std::int16_t kMode = 71, kMenu = 149;

  explicit ShapeFunctionArea(ChartView& charts) : charts_(charts) {}
  void registerWith(shell::AreaRegistrar& r) override;

  const MatrixRecord& dataSet() const { return current_; }

 private:
  // What the page shows of the current data set; none while its x values
  // coincide or a value left the stored range.
  struct Computed {
    shape::Interpolation interpolation;
    std::vector<RPol> scaled;  // y_i·s_i(x)
    RPol g;
  };

  void enter(shell::TAW& w);        // "Formfunktion"
  void load(shell::TAW& w);         // "Daten Laden"
  void enterData(shell::TAW& w);    // "DatenEingabe"
  void enterX0(shell::TAW& w);      // "WertEingabe"
  void graph(shell::TAW& w);        // "Grafik"
  void paint(shell::TAW& w, shell::PageWriter& page);

  bool loadWithDialog(shell::TAW& w);
  void saveWithDialog(shell::TAW& w);
  bool dataEntry(shell::TAW& w);
  // Recomputes what the page shows; raises the floating-point fault (after
  // clearing it) when the data set has none.
  void recompute();

  ChartView& charts_;
  RecordStore<MatrixRecord> store_{shape::kFile};
  MatrixRecord current_ = shape::newDataSet();
  int recordNr_ = 0;               // 1-based; 0: not from the file
  std::int32_t randomBound_ = 1000;  // "Maximum" of random values
  std::optional<Computed> computed_;
  // The graph's x range and point count, kept between uses.
  bool haveRange_ = false;
  long double from_ = 0, to_ = 1;
  std::int32_t graphPoints_ = 100;
};

}  // namespace zw
