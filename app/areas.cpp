#include "app/areas.h"

#include "engine/termstore.h"
#include "numeric/numericcommands.h"
#include "numeric/polyarea.h"
#include "shell/settingscommands.h"
#include "shell/shellcommands.h"

namespace zw::app {

void registerAreas(shell::Registry& registry) {
  shell::registerShellCommands(registry);
  shell::registerSettingsCommands(registry);
  registerNumericCommands(registry);
  registerPolynomialAreas(registry);
  registry.addSetup(shell::SetupSlot::TermStore, [](shell::TAW&) { initTermStore(); });
}

}  // namespace zw::app
