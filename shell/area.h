#pragma once
// An area of the program (the real polynomials, the prime list, …) is one
// object that owns its state and registers its commands, pages and clicks
// with the shell.  The session in app/ makes every area once per main window,
// so two windows (or two script runs) never share an area's state.
//
//   class PrimeList final : public shell::Area {
//     void registerWith(shell::AreaRegistrar& r) override {
//       r.command(cmd::PrimeFactorList, &PrimeList::show);
//       r.page(kPrimeMode, &PrimeList::paint);
//     }
//   };
#include <cstdint>
#include <source_location>

#include "shell/registry.h"

namespace zw::shell {

class AreaRegistrar;

class Area {
 public:
  virtual ~Area() = default;
  virtual void registerWith(AreaRegistrar& r) = 0;
};

// Binds an area's member functions to the registry.
class AreaRegistrar {
 public:
  using Where = std::source_location;

  AreaRegistrar(Registry& registry, Area& area) : registry_(registry), area_(area) {}
  Registry& registry() { return registry_; }

  template <class A>
  void command(std::uint16_t n, void (A::*f)(TAW&), Where where = Where::current()) {
    registry_.addCommand(n, kAnyMode, bind(f), where);
  }
  // A command that several areas share, handled by this area in its own mode.
  template <class A>
  void command(std::uint16_t n, int mode, void (A::*f)(TAW&), Where where = Where::current()) {
    registry_.addCommand(n, mode, bind(f), where);
  }
  template <class A>
  void page(int mode, void (A::*f)(TAW&, PageWriter&), PageFlow flow = PageFlow::Fixed,
            Where where = Where::current()) {
    A* a = static_cast<A*>(&area_);
    registry_.addPainter(mode, [a, f](TAW& w, PageWriter& p) { (a->*f)(w, p); }, flow, where);
  }
  template <class A>
  void click(int mode, bool (A::*f)(TAW&, int line), Where where = Where::current()) {
    A* a = static_cast<A*>(&area_);
    registry_.addClick(mode, [a, f](TAW& w, int line, int, int) { return (a->*f)(w, line); }, where);
  }

 private:
  template <class A>
  CommandHandler bind(void (A::*f)(TAW&)) {
    A* a = static_cast<A*>(&area_);
    return [a, f](TAW& w) { (a->*f)(w); };
  }

  Registry& registry_;
  Area& area_;
};

}  // namespace zw::shell
