#include "app/areas.h"

#include "discrete/discreteviews.h"
#include "engine/termstore.h"
#include "numeric/numericcommands.h"
#include "numeric/polyarea.h"
#include "shell/settingscommands.h"
#include "shell/shellcommands.h"
#include "tables/masskettearea.h"

namespace zw::app {

template <class A, class... Args>
A& Session::add(Args&... args) {
  auto area = std::make_unique<A>(args...);
  A& made = *area;
  shell::AreaRegistrar registrar(registry_, made);
  made.registerWith(registrar);
  areas_.push_back(std::move(area));
  return made;
}

Session::Session() {
  shell::registerShellCommands(registry_);
  shell::registerSettingsCommands(registry_);
  registerNumericCommands(registry_);
  ChartView& charts = add<ChartView>();
  add<RealPolynomials>(charts);
  add<ComplexPolynomials>(charts);
  add<PrimeListView>();
  add<PermutationList>();
  add<PictureView>();
  add<DimensionChain>();

  // Start-up, in this order within each phase.
  registry_.addStartStep(shell::StartPhase::Engine, [](shell::TAW&) { initTermStore(); });
  registry_.addStartStep(shell::StartPhase::Engine, shell::loadParameterFiles);
  // The graph parameters: "grafpar.dat" with the window, "grafpar3d.dat" with the engine.
  registry_.addStartStep(shell::StartPhase::Engine, [&charts](shell::TAW&) { charts.readParameterFiles(); });

  // The close query after "Programm beenden?", in this order.
  registry_.addCloseStep(shell::saveParameterFiles);
}

Session::~Session() = default;

}  // namespace zw::app
