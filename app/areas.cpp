#include "app/areas.h"

#include "shell/shellcommands.h"

namespace zw::app {

void registerAreas(shell::Registry& registry) {
  shell::registerShellCommands(registry);
}

}  // namespace zw::app
