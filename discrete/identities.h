#pragma once
// The four fixed tables of trigonometric and hyperbolic identities (A: double
// angles, sums of angles and the hyperbolic functions; B: conversions between
// the functions; C: products; D: sums), each entry a left and a right side
// in formula syntax with the placeholders x and y.  An entry with an empty
// left side does not exist.  The trigonometric transformations use the same
// tables.
#include <cstdint>
#include <span>
#include <string_view>

namespace zw {

struct Identity {
  std::string_view left, right;
};

enum class IdentityTable : std::uint8_t { A, B, C, D };

// The table with every stored index (including the entries the lists skip).
std::span<const Identity> identityTable(IdentityTable t);

// The entries a list shows, in order: A from index 1 up to its end marker,
// B from index 0, C and D from index 1; each list stops at the first entry
// with an empty left side.  Entry n of the list is element n - 1.
std::span<const Identity> identityListEntries(IdentityTable t);

}  // namespace zw
