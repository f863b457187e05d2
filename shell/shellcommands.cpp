#include "shell/shellcommands.h"

#include "shell/taw.h"

namespace zw::shell {

void registerShellCommands(Registry& r) {
  r.addCommand(1, [](TAW& w) { w.quitWithoutQuestion(); });
  r.addCommand(106, [](TAW& w) { w.back(); });
}

}  // namespace zw::shell
