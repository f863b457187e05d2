#include "app/areas.h"

#include "discrete/collectionsarea.h"
#include "discrete/discreteviews.h"
#include "discrete/fourierarea.h"
#include "discrete/kvarea.h"
#include "discrete/shapearea.h"
#include "discrete/statisticsarea.h"
#include "engine/termstore.h"
#include "numeric/komplex.h"
#include "numeric/matrixarea.h"
#include "numeric/numericcommands.h"
#include "numeric/polyarea.h"
#include "numeric/rationalarea.h"
#include "shell/settingscommands.h"
#include "shell/shellcommands.h"
#include "support/files.h"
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
  add<RealFunctions>(charts);
  add<ComplexFunctions>(charts);
  add<RealMatrices>();
  add<ComplexMatrices>();
  add<PrimeListView>();
  add<PermutationList>();
  add<PictureView>();
  add<DimensionChain>();
  add<KvArea>();
  add<StatisticsDistributions>(charts);
  add<StatisticsDataSets>();
  add<StatisticsChiSquare>();
  add<FourierArea>(charts);
  add<ShapeFunctionArea>(charts);
  FormulaCollections& collections = add<FormulaCollections>();

  // Start-up, in this order within each phase.  Saves cut short by a crash
  // or a power cut leave temporary files beside the data: they go first.
  registry_.addStartStep(shell::StartPhase::BeforeWindow, [](shell::TAW&) {
    for (const char* folder : {".", "DATEN", "export"}) removeStaleTemporaryFiles(folder);
    // The display form of complex numbers is the user's last choice
    // ("zahlwerk.ini"), else "a+jb".
    komplexSettings() = KomplexSettings{};
  });
  registry_.addStartStep(shell::StartPhase::Engine, [](shell::TAW& w) {
    if (const auto form = w.userSettings().integer("Darstellung", 1, 4))
      komplexSettings().form = static_cast<std::uint8_t>(*form);
  });
  registry_.addStartStep(shell::StartPhase::Engine, [](shell::TAW&) { initTermStore(); });
  registry_.addStartStep(shell::StartPhase::Engine, shell::loadParameterFiles);
  registry_.addStartStep(shell::StartPhase::Engine, [&collections](shell::TAW&) { collections.loadTables(); });
  // The graph parameters: "grafpar.dat" with the window, "grafpar3d.dat" with the engine.
  registry_.addStartStep(shell::StartPhase::Engine, [&charts](shell::TAW&) { charts.readParameterFiles(); });

  // The close query after "Programm beenden?", in this order.
  registry_.addCloseStep(shell::saveParameterFiles);
  registry_.addCloseStep([](shell::TAW& w) { w.userSettings().set("Darstellung", komplexSettings().form); });
}

Session::~Session() = default;

}  // namespace zw::app
