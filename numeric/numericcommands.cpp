/*
 * Implements the shared command that chooses the display form of complex numbers, and registers
 * it.
 */
#include "numeric/numericcommands.h"

#include "numeric/komplex.h"
#include "shell/commands.h"
#include "shell/stddialogs.h"
#include "shell/taw.h"
#include "support/messages.h"

namespace zw {

namespace {
constexpr int kFormListWidth = 20;
}  // namespace

void chooseDisplayForm(shell::TAW& w) {
  const std::array<PString, 4> names = komplexFormChoices();
  int index = komplexFormChoiceIndex();
  const int count = static_cast<int>(names.size());
  // The list opens on the current form; cancelling returns with nothing changed.
  if (!shell::chooseListEntry(w, kKomplexFormListTitle, "", [&names](int i) { return names[i]; }, count, index,
                              kFormListWidth, count))
    return;
  chooseKomplexForm(index);
  statusText(PString(kKomplexFormListTitle) + ": " + komplexFormName(komplexSettings().form));
  w.repaint();  // the page shows the new form even when the digits are not changed
  // The digits command is looked up for the current mode and runs only when it is registered
  // there, after the repaint.
  if (const shell::CommandHandler* digits = w.registry().command(cmd::Stellenzahl, w.mode())) (*digits)(w);
}

void registerNumericCommands(shell::Registry& r) { r.addCommand(cmd::Darstellung, chooseDisplayForm); }

}  // namespace zw
