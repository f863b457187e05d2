#pragma once
// Where the areas plug into the shell.  Each area registers its command
// handlers (for a command number, optionally only in its own display modes),
// page painters, click handlers and "Zurück" clean-ups here; app/ calls every
// area's registration once and writes the order of the start-up and close
// steps.  The shell itself never names an area.
//
// A second registration of the same command and mode (or of a painter for
// the same mode) is a programming fault: it throws RegistrationError, which
// names both places, so the program stops at start-up instead of silently
// running one of the two handlers.
#include <cstdint>
#include <functional>
#include <map>
#include <source_location>
#include <stdexcept>
#include <string>
#include <utility>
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
// A move of one of the auxiliary window's adjusters (tag 111..113) to p/1000.
using AdjusterHandler = std::function<void(TAW&, int tag, long double value)>;

// What a chart shows, for the script driver: its title, ranges and the
// points of each curve in drawing order (points not drawn left out).
struct ChartReport {
  std::string title;  // UTF-8
  long double xMin = 0, xMax = 0, yMin = 0, yMax = 0;
  struct Curve {
    int number = 1;
    std::vector<std::pair<long double, long double>> points;
  };
  std::vector<Curve> curves;
};
using ChartReader = std::function<ChartReport(const TAW&)>;

// A handler registered without a mode runs in every mode that has none of its own.
inline constexpr int kAnyMode = -1;

// How the shell lays out a page: a fixed page starts at line 1 and is cut at
// the window's edge; a scrolled page starts at the line the scroll bar names,
// and the shell shows the bar when the page is longer than the window.
enum class PageFlow { Fixed, Scrolled };

struct PageEntry {
  PagePainter painter;
  PageFlow flow = PageFlow::Fixed;
};

// The phases of start-up: before the main window shows, once it shows (menu
// and status bar made), and the engine set-up after the window.
enum class StartPhase { BeforeWindow, WithWindow, Engine };

class RegistrationError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

class Registry {
 public:
  using Where = std::source_location;

  void addCommand(std::uint16_t command, CommandHandler handler, Where where = Where::current()) {
    addCommand(command, kAnyMode, std::move(handler), where);
  }
  void addCommand(std::uint16_t command, int mode, CommandHandler handler, Where where = Where::current());
  void addPainter(int mode, PagePainter painter, PageFlow flow = PageFlow::Fixed,
                  Where where = Where::current());
  void addAuxPainter(int auxMode, PagePainter painter, Where where = Where::current());
  void addClick(int mode, ClickHandler handler, Where where = Where::current());
  // Double click and Enter on a page: the line under the pointer (0 for Enter).
  void addActivate(int mode, ClickHandler handler, Where where = Where::current());
  void addBackCleanup(int mode, Hook hook, Where where = Where::current());
  // The adjusters of the auxiliary window while it shows this mode.
  void addAdjusters(int auxMode, AdjusterHandler handler, Where where = Where::current());
  // The chart a display mode of the main window (or of the auxiliary window) shows.
  void addChart(int mode, ChartReader reader, Where where = Where::current());
  void addAuxChart(int auxMode, ChartReader reader, Where where = Where::current());
  // Start-up and close steps run in the order they were added (app/ adds them).
  void addStartStep(StartPhase phase, Hook hook);
  void addCloseStep(Hook hook);

  // The handler of the command in this mode, else its mode-free one.
  const CommandHandler* command(std::uint16_t n, int mode) const;
  bool hasCommand(std::uint16_t n) const;
  const PageEntry* page(int mode) const;
  const PagePainter* auxPainter(int auxMode) const;
  const ClickHandler* click(int mode) const;
  const ClickHandler* activate(int mode) const;
  const Hook* backCleanup(int mode) const;
  const AdjusterHandler* adjusters(int auxMode) const;
  const ChartReader* chart(int mode) const;
  const ChartReader* auxChart(int auxMode) const;
  void runStart(StartPhase phase, TAW& w) const;
  void runClose(TAW& w) const;

 private:
  template <class T>
  struct Placed {
    T value;
    Where where;
  };
  template <class Key, class T>
  static void place(std::map<Key, Placed<T>>& map, const Key& key, T value, Where where,
                    const std::string& what);

  std::map<std::pair<std::uint16_t, int>, Placed<CommandHandler>> commands_;
  std::map<int, Placed<PageEntry>> pages_;
  std::map<int, Placed<PagePainter>> auxPainters_;
  std::map<int, Placed<ClickHandler>> clicks_, activates_;
  std::map<int, Placed<Hook>> backCleanups_;
  std::map<int, Placed<AdjusterHandler>> adjusters_;
  std::map<int, Placed<ChartReader>> charts_, auxCharts_;
  std::vector<std::pair<StartPhase, Hook>> start_;
  std::vector<Hook> close_;
};

}  // namespace zw::shell
