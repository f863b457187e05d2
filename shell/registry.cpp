/*
 * Keeps every handler the areas register, keyed by display mode (commands by the pair of command
 * number and mode), and answers the shell's lookups. Each add method goes through place, which
 * keeps the first entry for a key together with its source location and throws RegistrationError
 * on a repeat. A lookup returns a pointer to the stored value, or null when nothing is registered,
 * and command falls back from its own mode to kAnyMode. Start and close steps sit in vectors and
 * run in the order added, with start steps filtered by phase.
 */
#include "shell/registry.h"

#include <algorithm>

namespace zw::shell {

namespace {
std::string placeText(const std::source_location& w) {
  return std::string(w.file_name()) + ":" + std::to_string(w.line());
}
// kAnyMode reads as "every mode", any other value as, for example, "mode 7".
std::string modeText(int mode) { return mode == kAnyMode ? "every mode" : "mode " + std::to_string(mode); }

template <class Map, class Key>
auto lookup(const Map& m, const Key& k) -> decltype(&m.begin()->second.value) {
  auto it = m.find(k);
  return it == m.end() ? nullptr : &it->second.value;
}
}  // namespace

template <class Key, class T>
void Registry::place(std::map<Key, Placed<T>>& map, const Key& key, T value, Where where,
                     const std::string& what) {
  const auto [it, inserted] = map.try_emplace(key, Placed<T>{std::move(value), where});
  // The first registration stays, and the error names its place first, as in "command 5 for mode 3
  // registered twice: at a.cpp:10 and at b.cpp:20".
  if (!inserted)
    throw RegistrationError(what + " registered twice: at " + placeText(it->second.where) + " and at " +
                            placeText(where));
}

void Registry::addCommand(std::uint16_t n, int mode, CommandHandler h, Where where) {
  // The key is the pair {n, mode}, so a mode-free handler and handlers for single modes of the
  // same number can coexist.
  place(commands_, {n, mode}, std::move(h), where, "command " + std::to_string(n) + " for " + modeText(mode));
}
void Registry::addPainter(int mode, PagePainter p, PageFlow flow, Where where) {
  place(pages_, mode, PageEntry{std::move(p), flow}, where, "page painter for " + modeText(mode));
}
void Registry::addAuxPainter(int mode, PagePainter p, Where where) {
  place(auxPainters_, mode, std::move(p), where, "auxiliary page painter for " + modeText(mode));
}
void Registry::addClick(int mode, ClickHandler h, Where where) {
  place(clicks_, mode, std::move(h), where, "click handler for " + modeText(mode));
}
void Registry::addActivate(int mode, ClickHandler h, Where where) {
  place(activates_, mode, std::move(h), where, "double-click handler for " + modeText(mode));
}
void Registry::addBackCleanup(int mode, Hook h, Where where) {
  place(backCleanups_, mode, std::move(h), where, "clean-up for " + modeText(mode));
}
void Registry::addAdjusters(int mode, AdjusterHandler h, Where where) {
  place(adjusters_, mode, std::move(h), where, "adjusters for auxiliary " + modeText(mode));
}
void Registry::addChart(int mode, ChartReader r, Where where) {
  place(charts_, mode, std::move(r), where, "chart for " + modeText(mode));
}
void Registry::addAuxChart(int mode, ChartReader r, Where where) {
  place(auxCharts_, mode, std::move(r), where, "chart for auxiliary " + modeText(mode));
}
void Registry::addStartStep(StartPhase phase, Hook h) { start_.emplace_back(phase, std::move(h)); }
void Registry::addCloseStep(Hook h) { close_.push_back(std::move(h)); }

const CommandHandler* Registry::command(std::uint16_t n, int mode) const {
  // The handler for the mode itself comes first. With command 12 registered mode-free and for mode
  // 3, mode 3 gets its own handler and mode 5 gets the mode-free one.
  if (const CommandHandler* own = lookup(commands_, std::pair<std::uint16_t, int>{n, mode})) return own;
  return lookup(commands_, std::pair<std::uint16_t, int>{n, kAnyMode});
}
bool Registry::hasCommand(std::uint16_t n) const {
  // Keys sort by number, then by mode, so this lands on the first key not below {n, kAnyMode}. A
  // registration of n under any mode from kAnyMode up makes the result true.
  const auto it = commands_.lower_bound({n, kAnyMode});
  return it != commands_.end() && it->first.first == n;
}
const PageEntry* Registry::page(int mode) const { return lookup(pages_, mode); }
const PagePainter* Registry::auxPainter(int mode) const { return lookup(auxPainters_, mode); }
const ClickHandler* Registry::click(int mode) const { return lookup(clicks_, mode); }
const ClickHandler* Registry::activate(int mode) const { return lookup(activates_, mode); }
const Hook* Registry::backCleanup(int mode) const { return lookup(backCleanups_, mode); }
const AdjusterHandler* Registry::adjusters(int mode) const { return lookup(adjusters_, mode); }
const ChartReader* Registry::chart(int mode) const { return lookup(charts_, mode); }
const ChartReader* Registry::auxChart(int mode) const { return lookup(auxCharts_, mode); }

void Registry::runStart(StartPhase phase, TAW& w) const {
  // Only steps of the requested phase run, in the order they were added; a phase with no steps
  // does nothing.
  for (const auto& [p, hook] : start_)
    if (p == phase) hook(w);
}
void Registry::runClose(TAW& w) const {
  for (const Hook& hook : close_) hook(w);
}

}  // namespace zw::shell
