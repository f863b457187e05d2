/*
 * Serves four constant tables of identity pairs as spans, either whole or cut down to the entries
 * a list shows. Each table's length is fixed by its array type, and its end is marked inside the
 * array. A ends with "END", and B, C and D end with an empty entry. identityListEntries works out
 * the listed range from identityTable's span, so the two always agree on the stored data.
 */
#include "discrete/identities.h"

#include <array>

namespace zw {

namespace {

// Index 0 is empty and not listed. Indices 1 to 22 are the listed identities, and index 23 is the
// "END" marker where the list stops.
constexpr std::array<Identity, 24> kTableA = {{
    {"", ""},
    {"sin(2*arctan(x))", "(2*x)/(1+x^2)"},
    {"cos(2*arctan(x))", "(1-x^2)/(1+x^2)"},
    {"sin(2*x)", "2*sin(x)*cos(x)"},
    {"cos(2*x)", "cos(x)^2-sin(x)^2"},
    {"tan(2*x)", "(2*tan(x))/(1-tan(x)^2)"},
    {"cot(2*x)", "(cot(x)^2-1)/(2*cot(x))"},
    {"sin(x)^2", "(0.5*(1-cos(2*x)))"},  // the square, not its root
    {"cos(x)^2", "(0.5*(1+cos(2*x)))"},
    {"sin(x+y)", "(sin(x)*cos(y))+(cos(x)*sin(y))"},
    {"cos(x+y)", "(cos(x)*cos(y))-(sin(x)*sin(y))"},
    {"tan(x+y)", "(tan(x)+tan(y))/(1-(tan(x)*tan(y)))"},
    {"cot(x+y)", "((cot(x)*cot(y))-1)/(cot(x)+cot(y))"},
    {"sinh(x)", "(exp(x)-exp(-x))/2"},
    {"cosh(x)", "(exp(x)+exp(-x))/2"},
    {"tanh(x)", "(exp(x)-exp(-x))/(exp(x)+exp(-x))"},
    {"coth(x)", "(exp(x)+exp(-x))/(exp(x)-exp(-x))"},
    {"sinh(x+y)", "(sinh(x)*cosh(y))+(cosh(x)*sinh(y))"},
    {"cosh(x+y)", "(cosh(x)*cosh(y))+(sinh(x)*sinh(y))"},
    {"tanh(x+y)", "(tanh(x)+tanh(y))/(1+(tanh(x)*tanh(y)))"},
    {"arcsinh(x)", "ln(x+(x^2+1)^0.5)"},
    {"arccosh(x)", "ln(x+(x^2-1)^0.5)"},
    {"arctanh(x)", "0.5*ln((1+x)/(1-x))"},
    {"END", ""},  // ends the table
}};

// Several rows share a left side, each giving another form of the same function. All 34 rows
// before the empty entry at index 34 are listed, starting from index 0.
constexpr std::array<Identity, 35> kTableB = {{
    {"sin(x)", "(1-cos(x)^2)^0.5"},
    {"sin(x)", "tan(x)/(1+tan(x)^2)^0.5"},
    {"sin(x)", "1/(1+cot(x)^2)^0.5"},
    {"cos(x)", "(1-sin(x)^2)^0.5"},
    {"cos(x)", "1/(1+tan(x)^2)^0.5"},
    {"cos(x)", "cot(x)/(1+cot(x)^2)^0.5"},
    {"tan(x)", "sin(x)/(1-sin(x)^2)^0.5"},
    {"tan(x)", "(1-cos(x)^2)^0.5/cos(x)"},
    {"tan(x)", "(cot(x)^-1)"},
    {"cot(x)", "(1-sin(x)^2)^0.5/sin(x)"},
    {"cot(x)", "cos(x)/(1-cos(x)^2)^0.5"},
    {"cot(x)", "(1/tan(x))"},
    {"arcsin(x)", "arccos((1-x^2)^0.5)"},
    {"arcsin(x)", "arctan(x/(1-x^2)^0.5)"},
    {"arcsin(x)", "arccot((1-x^2)^0.5/x)"},
    {"arccos(x)", "arcsin((1-x^2)^0.5)"},
    {"arccos(x)", "arctan((1-x^2)^0.5/x)"},
    {"arccos(x)", "arccot(x/(1-x^2)^0.5)"},
    {"arctan(x)", "arcsin(x/(1+x^2)^0.5)"},
    {"arctan(x)", "arccos((1+x^2)^-0.5)"},
    {"arctan(x)", "arccot(x^-1)"},
    {"arccot(x)", "arcsin((1+x^2)^-0.5)"},
    {"arccot(x)", "arccos(x/(1+x^2)^0.5)"},
    {"arccot(x)", "arctan(x^-1)"},
    {"sinh(x)", "(cosh(x)^2-1)^0.5"},
    {"sinh(x)", "tanh(x)/(1-tanh(x)^2)^0.5"},
    {"cosh(x)", "(sinh(x)^2+1)^0.5"},
    {"cosh(x)", "(1-tanh(x)^2)^-0.5"},
    {"tanh(x)", "sinh(x)/(sinh(x)^2+1)^0.5"},
    {"tanh(x)", "(cosh(x)^2-1)^0.5/cosh(x)"},
    {"coth(x)", "(sinh(x)^2+1)^0.5/sinh(x)"},
    {"coth(x)", "(cosh(x)*(cosh(x)^2-1)^-0.5)"},
    {"coth(x)", "(1/tanh(x))"},
    {"arccoth(x)", "(arctanh(1/x))"},
    {"", ""},
}};

// The list starts at index 1 and stops at the empty entry at index 7, so it shows indices 1 to 6.
// Index 0 is reachable only through identityTable.
constexpr std::array<Identity, 8> kTableC = {{
    {"sin(x)*cos(x)", "0.5*(sin(2*x))"},
    {"sin(x)*sin(y)", "0.5*(cos(x-y)-cos(x+y))"},
    {"cos(x)*cos(y)", "0.5*(cos(x-y)+cos(x+y))"},
    {"sin(x)*cos(y)", "0.5*(sin(x-y)+sin(x+y))"},
    {"2*arcsin(x)", "arcsin(2*x*(1-x^2)^0.5)"},
    {"2*arccos(x)", "arccos((2*x^2)-1)"},
    {"2*arctan(x)", "arctan((2*x)/(1-x^2))"},
    {"", ""},
}};

// The listed range is indices 1 to 10, before the empty entry at index 11. Index 0 is reachable
// only through identityTable.
constexpr std::array<Identity, 12> kTableD = {{
    {"(sin(x))^2+(cos(x))^2", "1"},
    {"sin(x)+sin(y)", "2*sin((x+y)/2)*cos((x-y)/2)"},
    {"sin(x)-sin(y)", "2*cos((x+y)/2)*sin((x-y)/2)"},
    {"cos(x)+cos(y)", "2*cos((x+y)/2)*cos((x-y)/2)"},
    {"cos(x)-cos(y)", "2*sin((x+y)/2)*sin((y-x)/2)"},
    {"arcsin(x)+arcsin(y)", "arcsin((x*(1-y^2)^0.5)+(y*(1-x^2)^0.5))"},
    {"arcsin(x)-arcsin(y)", "arcsin((x*(1-y^2)^0.5)-(y*(1-x^2)^0.5))"},
    {"arccos(x)+arccos(y)", "arccos((x*y)-((1-y^2)^0.5*(1-x^2)^0.5))"},
    {"arccos(x)-arccos(y)", "arccos((x*y)+((1-y^2)^0.5*(1-x^2)^0.5))"},
    {"arctan(x)+arctan(y)", "arctan((x+y)/(1-(x*y)))"},
    {"arctan(x)-arctan(y)", "arctan((x-y)/(1+(x*y)))"},
    {"", ""},
}};

}  // namespace

// Each enumerator has a case returning a span over the whole array, including skipped and end
// entries.
std::span<const Identity> identityTable(IdentityTable t) {
  switch (t) {
    case IdentityTable::A: return kTableA;
    case IdentityTable::B: return kTableB;
    case IdentityTable::C: return kTableC;
    case IdentityTable::D: return kTableD;
  }
  // Reached only for a value outside the four enumerators, which then gets an empty span.
  return {};
}

std::span<const Identity> identityListEntries(IdentityTable t) {
  const std::span<const Identity> all = identityTable(t);
  // B starts at index 0, while A, C and D skip their index 0.
  const std::size_t first = t == IdentityTable::B ? 0 : 1;
  // The scan starts at `first` and moves `end` up to the first empty left side, or for A to "END".
  // The size check keeps it inside the array.
  std::size_t end = first;
  // Table A's end marker "END" has an empty right side and is not listed.
  while (end < all.size() && !all[end].left.empty() && !(t == IdentityTable::A && all[end].left == "END"))
    ++end;
  // The list length is end minus first. For A that is 23 - 1 = 22 entries, for B 34 - 0 = 34, and
  // for D 11 - 1 = 10.
  return all.subspan(first, end - first);
}

}  // namespace zw
