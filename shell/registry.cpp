#include "shell/registry.h"

namespace zw::shell {

namespace {
template <class Map, class Key>
const typename Map::mapped_type* lookup(const Map& m, const Key& k) {
  auto it = m.find(k);
  return it == m.end() ? nullptr : &it->second;
}
template <class MultiMap, class Key>
void runAll(const MultiMap& m, const Key& k, TAW& w) {
  auto [b, e] = m.equal_range(k);
  for (auto it = b; it != e; ++it) it->second(w);
}
}  // namespace

void Registry::addCommand(std::uint16_t n, CommandHandler h) { commands_[n] = std::move(h); }
void Registry::addPainter(int mode, PagePainter p) { painters_[mode] = std::move(p); }
void Registry::addAuxPainter(int mode, PagePainter p) { auxPainters_[mode] = std::move(p); }
void Registry::addClick(int mode, ClickHandler h) { clicks_[mode] = std::move(h); }
void Registry::addBackCleanup(int mode, Hook h) { backCleanups_[mode] = std::move(h); }
void Registry::addSetup(SetupSlot s, Hook h) { setup_.emplace(s, std::move(h)); }
void Registry::addClose(CloseSlot s, Hook h) { close_.emplace(s, std::move(h)); }

const CommandHandler* Registry::command(std::uint16_t n) const { return lookup(commands_, n); }
const PagePainter* Registry::painter(int mode) const { return lookup(painters_, mode); }
const PagePainter* Registry::auxPainter(int mode) const { return lookup(auxPainters_, mode); }
const ClickHandler* Registry::click(int mode) const { return lookup(clicks_, mode); }
const Hook* Registry::backCleanup(int mode) const { return lookup(backCleanups_, mode); }
void Registry::runSetup(SetupSlot s, TAW& w) const { runAll(setup_, s, w); }
void Registry::runClose(CloseSlot s, TAW& w) const { runAll(close_, s, w); }

}  // namespace zw::shell
