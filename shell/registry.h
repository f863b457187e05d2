#pragma once
// Where the areas plug into the shell.  Each area registers its command
// handlers, page painters, click handlers, "Zurück" clean-ups and its steps of
// start-up and closing here; app/ calls every area's registration once.  The
// shell itself never names an area.
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

namespace zw::platform { class Canvas; }

namespace zw::shell {

class TAW;
class PageWriter;

using CommandHandler = std::function<void(TAW&)>;
// Paints the page of a display mode on the character grid (or as a chart).
using PagePainter = std::function<void(TAW&, PageWriter&)>;
// A left click on the page: `line` is the clicked line after the line shift.
// Returns true when it selected something (the window repaints).
using ClickHandler = std::function<bool(TAW&, int line, int x, int y)>;
using Hook = std::function<void(TAW&)>;
using CloseQuestion = std::function<bool(TAW&)>;  // false keeps the window open

// Places in start-up where readers of settings and data plug in, in the order
// they run.  A reader not registered leaves its defaults.
enum class SetupSlot {
  Constants,          // fixed constants of the numeric and statistics areas
  GraphParameters,    // "grafpar.dat"
  MatrixLists,        // matrix and rational-function lists
  ElectricalDefaults,
  ValueTables,        // "wertetab.dat"
  // Engine set-up, after the window.
  TermStore,
  SymbolicTables,
  AnalysisParameters, // "ANALYPAR.DAT", "ANALYPAR2.DAT"
  GraphParameters3D,  // "grafpar3d.dat"
  FormulaTables,
  FormulaFiles,
};

// Steps of the close query after "Programm beenden?", in this order.
enum class CloseSlot {
  FormulaFiles,       // close the formula files
  ValueTable,         // offer to save a changed value table
  Network,            // "Geändertes NW Speichern?"
  Parameters,         // write "ANALYPAR.DAT" and "ANALYPAR2.DAT"
  Script,             // "Geändertes Skript Speichern?"
};

class Registry {
 public:
  void addCommand(std::uint16_t command, CommandHandler handler);
  void addPainter(int mode, PagePainter painter);
  void addAuxPainter(int auxMode, PagePainter painter);
  void addClick(int mode, ClickHandler handler);
  void addBackCleanup(int mode, Hook hook);
  void addSetup(SetupSlot slot, Hook hook);
  void addClose(CloseSlot slot, Hook hook);

  const CommandHandler* command(std::uint16_t n) const;
  const PagePainter* painter(int mode) const;
  const PagePainter* auxPainter(int auxMode) const;
  const ClickHandler* click(int mode) const;
  const Hook* backCleanup(int mode) const;
  void runSetup(SetupSlot slot, TAW& w) const;
  void runClose(CloseSlot slot, TAW& w) const;
  bool hasCommand(std::uint16_t n) const { return commands_.count(n) != 0; }

 private:
  std::map<std::uint16_t, CommandHandler> commands_;
  std::map<int, PagePainter> painters_, auxPainters_;
  std::map<int, ClickHandler> clicks_;
  std::map<int, Hook> backCleanups_;
  std::multimap<SetupSlot, Hook> setup_;
  std::multimap<CloseSlot, Hook> close_;
};

}  // namespace zw::shell
