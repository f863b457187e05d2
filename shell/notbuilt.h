#pragma once
// The commands of the menus that no area handles yet: a click on one says
// "Feature not implemented " with its number.  A test holds this list and
// the registered handlers against every menu leaf, so the list shrinks with
// each area built and never names a command that has a handler.
#include <cstdint>
#include <set>

namespace zw::shell {

const std::set<std::uint16_t>& commandsNotBuiltYet();

}  // namespace zw::shell
