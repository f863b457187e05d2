#pragma once
// The commands the shell itself owns: quitting, "Zurück", the about box and
// the commands that only enter an area.
#include "shell/registry.h"

namespace zw::shell {
void registerShellCommands(Registry& registry);
}
