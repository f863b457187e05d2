#pragma once
// The commands of the numeric library that every numeric area shares:
// "Darstellung" (359), the display form of complex numbers.
#include "shell/registry.h"

namespace zw {

namespace shell { class TAW; }

// Command 359: the list "C-Darstellung" of the display forms 1..4, then the
// digits as command 369 asks them.  Not every menu that offers the command
// has a page with complex numbers (the start bar has none), so the form
// chosen is also shown in the status bar.
void chooseDisplayForm(shell::TAW& w);

void registerNumericCommands(shell::Registry& r);

}  // namespace zw
