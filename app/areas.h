#pragma once
// Wires every area into the shell: the one list of registrations that the
// program and the script driver share.
#include "shell/registry.h"

namespace zw::app {
void registerAreas(shell::Registry& registry);
}
