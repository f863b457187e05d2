#pragma once
// The area "fourier" (mode 84, menu 158; entered by the shell's area entry
// of "Fourier"): the saw-tooth Fourier approximation with its harmonic
// count ("Max-Potenz", menu 159 on the chart) and the low-pass and high-pass
// responses, each drawn as a value-array chart of the main window.
#include "discrete/fourier.h"
#include "numeric/chartview.h"
#include "shell/area.h"

namespace zw {

class FourierArea final : public shell::Area {
 public:
  static constexpr std::int16_t kSawMenu = 159, kFilterMenu = 101;

  explicit FourierArea(ChartView& charts) : charts_(charts) {}
  void registerWith(shell::AreaRegistrar& r) override;

  int harmonics() const { return harmonics_; }

 private:
  void sawtoothGraph(shell::TAW& w);  // "Sägezahn-Fourier-Grafik"
  void askHarmonics(shell::TAW& w);   // "Fourier-Sumzahl"
  void moreHarmonics(shell::TAW& w);   // "Fourier-Sum+"
  void fewerHarmonics(shell::TAW& w); // "Fourier-Sum-"
  void lowPass(shell::TAW& w);        // "Tiefpass-Grafik"
  void highPass(shell::TAW& w);       // "Hochpass-Grafik"
  void filterGraph(shell::TAW& w, fourier::Filter filter);
  // Both saw-tooth curves with the current harmonic count into the chart.
  void fillSawtooth();

  ChartView& charts_;
  int harmonics_ = fourier::kDefaultHarmonics;
};

}  // namespace zw
