#include "app/areas.h"

#include "shell/settingscommands.h"
#include "shell/shellcommands.h"

namespace zw::app {

void registerAreas(shell::Registry& registry) {
  shell::registerShellCommands(registry);
  shell::registerSettingsCommands(registry);
}

}  // namespace zw::app
