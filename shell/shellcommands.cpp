#include "shell/shellcommands.h"

#include <cstdint>

#include "shell/commands.h"
#include "shell/taw.h"
#include "support/messages.h"

namespace zw::shell {

namespace {

// Commands whose whole work is entering an area whose page shows nothing (its
// menu leads on).  Areas with a page of their own are entered by their owner,
// together with the page, so no area shows up empty.
struct AreaEntry {
  std::uint16_t command;
  std::int16_t mode;
  std::int16_t menuType;
  const char* title;
};

const AreaEntry kAreaEntries[] = {
    {cmd::Algebra, 79, 152, "Algebra"},
    {cmd::Analysis, 80, 153, "Analysis"},
    {cmd::Statistik, 8, 127, "Statistik"},
    {cmd::Fourier, 84, 158, "fourier"},
};

}  // namespace

void registerShellCommands(Registry& r) {
  r.addCommand(cmd::ProgrammBeenden, [](TAW& w) { w.quitWithoutQuestion(); });
  r.addCommand(cmd::Zurueck, [](TAW& w) { w.back(); });
  r.addCommand(cmd::AnalyGeo, [](TAW&) { message("Feature not implemented Analy Geo"); });
  r.addCommand(cmd::Fupmenue, [](TAW&) { message("Feature not implemented Fupmenue"); });
  for (const AreaEntry& a : kAreaEntries)
    r.addCommand(a.command, [a](TAW& w) { w.enterArea(a.mode, a.menuType, a.title); });
}

}  // namespace zw::shell
