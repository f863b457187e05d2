#pragma once
// The commands the shell itself owns: quitting, "Zurück" and the commands
// that only enter a menu (their areas' menus lead on).
#include "shell/registry.h"

namespace zw::shell {
void registerShellCommands(Registry& registry);
}
