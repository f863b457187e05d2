#pragma once
// Shapes in formulas: the pattern matchers that bind a pattern's variables
// to sub-formulas of a subject (integral formulas, trigonometric theorems),
// the recognition of polynomials in one and two variables, the linearity
// test, and the largest expression enclosing every occurrence of a variable.
// Nothing is allocated; sums and products are matched greedily in list
// order without backtracking.
#include <array>
#include <cstdint>

#include "engine/arglists.h"
#include "engine/formula.h"
#include "support/pstring.h"
#include "support/real6.h"

namespace zw {

// Pattern variable numbers and the subject arguments bound to them.  A
// failed argument step restores the count it found, dropping its bindings.
struct PatternBindings {
  static constexpr int kCapacity = kMaxListArgs + 1;
  std::array<std::uint16_t, kCapacity> variable{};
  std::array<std::uint16_t, kCapacity> argument{};
  std::uint8_t count = 0;
};

// The pattern matched against the subject with v as the main variable: the
// parts with v repeat the subject's structure, the parts free of v are
// numbers (equal within ε), pattern variables (bound to whole sub-formulas;
// a variable bound twice needs equal sub-formulas) or terms (any part free
// of v); an exponent ±0.1 or ±0.2 of a part with v accepts any exponent and
// records it in capture01 / capture02.  The options apply to the first
// argument only; trace narrates the match into the protocol.
void mainVariableMatch(bool trace, bool ignoreExponent, bool ignoreSign, long double& capture02,
                       long double& capture01, PatternBindings& bindings, bool& result, Formula pattern,
                       Formula subject, std::uint8_t v);
// Every variable of the pattern binds to a whole sub-formula of the subject
// (in same-variable mode it must be the same variable); a variable bound
// twice must be bound to equal sub-formulas.
void freeVariableMatch(bool sameVariable, bool trace, bool ignoreSign, PatternBindings& bindings,
                       bool& result, Formula pattern, Formula subject);
// The matchers' trace form of an argument: "5: - x  ^2 ".
PString argumentDescription(Formula a);

// The outermost level of sums and products below r that encloses every
// occurrence of v in identical copies: the list of those copies.
bool commonEnclosingExpression(std::uint8_t v, Formula r, ArgList& list, int& last);

bool isLinearIn(std::uint8_t v, Formula a);

struct Monomial {
  bool ok = false;
  int exponent = 0;
  std::uint16_t coefficient = 0;  // argument of the coefficient; 0 = none (1)
  bool sign = false;              // the monomial is negated
};
// c, v^n or c·v^n (two factors) with c free of v and n whole ≥ 0.
Monomial monomialIn(std::uint8_t v, Formula a);

struct Polynomial {
  static constexpr int kEntries = kMaxListArgs + 1;
  bool ok = false;
  int last = 0;     // index of the last entry
  int highest = 0;  // highest exponent
  std::array<std::uint16_t, kEntries> coefficient{};
  std::array<bool, kEntries> sign{};
  std::array<int, kEntries> exponent{};
};
// A monomial, or a sum of monomials in list order.
Polynomial polynomialIn(std::uint8_t v, Formula a);

struct NumericPolynomial {
  bool ok = false;
  int last = 0;
  int highest = 0;
  std::array<real6, Polynomial::kEntries> coefficient{};
  std::array<int, Polynomial::kEntries> exponent{};
};
// A polynomial whose coefficients are numbers; without allowSmall it needs
// two entries and degree 2 at least.
NumericPolynomial numericPolynomial(bool allowSmall, std::uint8_t v, Formula a);
bool isNumericPolynomial(std::uint8_t v, Formula a);

struct Polynomial2 {
  bool ok = false;
  int last = 0;
  int highestX = 0, highestY = 0;
  std::array<std::uint16_t, Polynomial::kEntries> coefficient{};
  std::array<int, Polynomial::kEntries> exponentX{}, exponentY{};
  std::array<bool, Polynomial::kEntries> signX{}, signY{};  // a negated product: signX
};
// A sum whose members are c·x^i·y^k (any of the three may be absent).
Polynomial2 polynomialInTwo(Formula a, std::uint8_t x, std::uint8_t y);

// For I or D of v over a product of two factors, one a power of v and the
// other containing v: the power becomes the first factor.  False (and no
// change) for any other shape.
bool powerFactorFirst(std::uint16_t t);

}  // namespace zw
