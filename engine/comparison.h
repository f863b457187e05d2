#pragma once
// Structural comparison of formulas.  Sums and products are equal whatever
// the order of their members (members are paired greedily in list order, at
// most 80 × 80 comparisons a level, no backtracking); numbers are equal
// within ε = 1e-8.  Result flags are in/out: the caller sets the flag, a
// routine does nothing when it arrives false and only ever clears it, so a
// run of comparisons on one flag is their conjunction.
#include <cstdint>

#include "engine/formula.h"

namespace zw {

// Exact structural equality; with ignoreSign the VZ flags and with
// ignoreExponent the exponents of a and b themselves are not compared.
void argausdr(bool ignoreSign, bool ignoreExponent, Formula a, Formula b, bool& result);
// argausdr with a fresh flag; signsDiffer tells whether exactly one of a and
// b is negated.  Used to collect equal factors and summands.
bool equalUpToSign(bool ignoreSign, bool ignoreExponent, Formula a, Formula b, bool& signsDiffer);
// Leaves: two variables of the same number, or two numbers within ε.
void basTermEqual(std::uint16_t b1, std::uint16_t b2, bool& result);
// Terms: operator, parameter and operands.
void termEqual(std::uint16_t t1, std::uint16_t t2, bool& result);

// Convenience for the passes: argausdr without options.
inline bool sameFormula(Formula a, Formula b) {
  bool r = true;
  argausdr(false, false, a, b, r);
  return r;
}

}  // namespace zw
