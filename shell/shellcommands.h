#pragma once
// The commands the shell itself owns: quitting, "Zurück", the commands that
// only enter an area, and the small views that belong to no other area (the
// prime list, the picture viewer, the dimension chain and the permutations).
#include "shell/registry.h"

namespace zw::shell {
void registerShellCommands(Registry& registry);
}
