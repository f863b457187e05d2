#pragma once
// A formula as the engine's passes see it: one argument number of the term
// store, read through small accessors so that algebra code reads as algebra.
// Formula holds nothing but the number; the store keeps every field.  Every
// accessor tolerates numbers beyond the pools (a damaged link reads as the
// spare record instead of reading past an array).
#include <algorithm>
#include <cstdint>

#include "engine/termstore.h"

namespace zw {

// Store records by number, with any number beyond the pools mapped to the
// spare record, which is never a formula.
inline Arg& argAt(unsigned n) { return args[std::min<unsigned>(n, kSpareSlot)]; }
inline Term& termAt(unsigned n) { return terme[std::min<unsigned>(n, kSpareSlot)]; }
inline BasTerm& basAt(unsigned n) { return basterme[std::min<unsigned>(n, kSpareSlot)]; }

// Recursive walks stop this deep: a tree in the pools cannot be deeper than
// there are arguments, so a deeper walk means a cycle in damaged links.
inline constexpr int kMaxWalkDepth = kMaxArgs + 1;

class Formula {
  static constexpr real6::Bytes kOneBytes = {0x81, 0, 0, 0, 0, 0};

 public:
  constexpr Formula() = default;
  constexpr explicit Formula(std::uint16_t arg) : arg_(arg) {}

  std::uint16_t arg() const { return arg_; }
  Arg& node() const { return argAt(arg_); }

  bool negated() const { return node().VZ; }
  long double exponent() const { return node().Expo; }
  // Exactly 1 as stored (no conversion): the common case of every walk.
  bool exponentIsOne() const { return node().Expo.bytes() == kOneBytes; }
  bool isLeaf() const { return node().isbas; }
  bool isTerm() const { return !node().isbas; }
  bool isVariable() const { return isLeaf() && leaf().isvar; }
  bool isNumber() const { return isLeaf() && !leaf().isvar; }
  std::uint8_t variable() const { return isVariable() ? leaf().Varnr : 0; }
  long double number() const { return leaf().Wert; }  // the leaf's number, sign and exponent not applied

  BasTerm& leaf() const { return basAt(node().Term); }
  std::uint16_t termNumber() const { return isTerm() ? node().Term : 0; }
  Term& term() const { return termAt(node().Term); }
  std::uint8_t op() const { return isTerm() ? term().VK : 0; }  // 0 for a leaf

  // The operands of a term in list order; an empty formula for a leaf.
  Formula first() const { return isTerm() ? Formula(term().anaarg) : Formula(); }
  Formula next() const { return Formula(node().Next); }
  // An argument number 0 ends a list (argument 0 is the root, never a member).
  bool isEnd() const { return arg_ == 0; }

  friend bool operator==(Formula a, Formula b) { return a.arg_ == b.arg_; }

 private:
  std::uint16_t arg_ = 0;
};

}  // namespace zw
