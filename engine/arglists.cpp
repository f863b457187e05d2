/*
 * Walks the engine's argument lists, where a term's members start at termAt(t).anaarg and chain
 * through argAt(m).Next until 0. On top of that walk it counts and flattens lists, finds last
 * members and predecessors, searches upward for parents, tests predicates over whole subtrees,
 * collects and counts variables, builds "f(...)" headings, and classifies operator codes. Each
 * list walk is cut off at kListWalkLimit members and each recursion at kMaxWalkDepth levels, so a
 * cyclic or overly deep structure still ends. longestArgList holds the highest last index any
 * MakeArglist call has returned.
 */
#include "engine/arglists.h"

#include <algorithm>
#include <cmath>

#include "engine/evaluation.h"
#include "engine/printer.h"
#include "support/abort.h"
#include "support/numtext.h"

namespace zw {

namespace {

// One list is walked at most this far: twice the longest list a term may
// have, so that a damaged (cyclic) list still ends.
constexpr int kListWalkLimit = 2 * kMaxListArgs;

}  // namespace

// ---- argument lists ----

std::uint8_t termArgumentzahl(std::uint16_t t) {
  // The count stops at 255 so it fits the uint8_t result. A member index above Argzahl is
  // reported, but counting goes on.
  unsigned count = 0;
  for (std::uint16_t m = termAt(t).anaarg; m != 0 && count < 255; m = argAt(m).Next) {
    if (m > Argzahl) engineError("termArgumentzahl", "argnr>termargzahl " + intToStr(m, 3));
    ++count;
    // A list one member longer than kMaxListArgs is reported and engineFatal is called. Past that
    // point the loop only leaves early when abortFlag is set.
    if (count == kMaxListArgs + 1) {
      engineError("termArgumentzahl", "Argumentliste zu lang " + intToStr(t, 3));
      engineFatal("");
    }
    if (count > kMaxListArgs && abortFlag()) break;
  }
  return static_cast<std::uint8_t>(count);
}

std::uint16_t& longestArgList() {
  // Function-local static shared by every caller. It starts at 0 and only MakeArglist raises it.
  static std::uint16_t longest = 0;
  return longest;
}

std::uint16_t MakeArglist(std::uint16_t t, ArgList& list) {
  // Returns the last index, not the count: members 7 → 12 → 0 give list[0]=7, list[1]=12 and
  // return 1. A term without members also returns 0 but leaves list[0]=0, which tells it apart
  // from a one-member list.
  list[0] = 0;
  std::uint16_t m = termAt(t).anaarg;
  if (m == 0) {
    engineError("MakeArglist", "Term ohne Argumente" + intToStr(t, 3));
    return 0;
  }
  std::uint16_t last = 0;
  for (int i = 0; m != 0; ++i, m = argAt(m).Next) {
    if (m > Argzahl) engineError("Makearglist", "anaarg.nptr falsch " + intToStr(m, 3));
    list[static_cast<std::size_t>(i)] = m;
    last = static_cast<std::uint16_t>(i);
    // Writes run up to list[kMaxListArgs], so the list must hold kMaxListArgs+1 entries; the walk
    // stops there.
    if (i == kMaxListArgs) {
      engineError("Makearglist", "Argumentliste zu lang " + intToStr(t, 3));
      engineFatal("");
      break;
    }
  }
  if (last > longestArgList()) longestArgList() = last;
  return last;
}

// Leaves have no list, so 0 is returned for them.
std::uint16_t firstArgument(Formula a) { return a.isTerm() ? a.term().anaarg : 0; }

std::uint16_t lastArgument(std::uint16_t t) {
  // Stops at the member whose Next is 0. Returns 0 for an empty list, or the member reached when
  // the walk limit cuts it off.
  std::uint16_t m = termAt(t).anaarg;
  for (int n = 0; m != 0 && argAt(m).Next != 0 && n < kListWalkLimit; ++n) m = argAt(m).Next;
  return m;
}

bool predecessor(std::uint16_t t, std::uint16_t a, std::uint16_t& previous) {
  // A result of true with previous=0 means a is the first member. previous is 0 on every false
  // result.
  previous = 0;
  if (a == 0) return false;  // 0 ends every list and is never a member
  std::uint16_t m = termAt(t).anaarg;
  if (m == a) return true;
  for (int n = 0; m != 0 && n < kListWalkLimit; ++n) {
    if (argAt(m).Next == a) {
      previous = m;
      return true;
    }
    m = argAt(m).Next;
  }
  return false;
}

// ---- navigation ----

namespace {

void searchUpper(Formula r, std::uint16_t k, bool& found, std::uint16_t& parent, int depth) {
  // Depth first and in list order. The loop test on found stops the search at the first list that
  // directly holds k, whose term index becomes parent. Members beyond kMaxListArgs are reported
  // but still searched.
  if (r.isLeaf() || depth > kMaxWalkDepth) return;
  int visited = 0;
  for (Formula b = r.first(); !found && !b.isEnd() && visited < kListWalkLimit; b = b.next()) {
    if (b.arg() == k) {
      found = true;
      parent = r.arg();
    } else if (b.isTerm()) {
      searchUpper(b, k, found, parent, depth + 1);
    }
    if (++visited > kMaxListArgs) engineError("searchupperarg0", "Arglist zu lang");
  }
}

}  // namespace

bool searchupperarg0(Formula r, std::uint16_t k, std::uint16_t& parent) {
  bool found = false;
  parent = 0;
  searchUpper(r, k, found, parent, 0);
  return found;
}

int ancestorPath(Formula r, std::uint16_t k, ArgList& path) {
  path.fill(0);
  path[0] = k;
  std::size_t i = 1;
  while (i <= kMaxListArgs && searchupperarg0(r, path[i - 1], path[i])) ++i;
  return static_cast<int>(i - 1);
}

bool outermostHalfOddAncestor(const ArgList& path, int top, int& index) {
  int i = std::clamp(top, 0, kMaxListArgs);
  while (i > 0 && !isHalfOdd(argAt(path[static_cast<std::size_t>(i)]).Expo)) --i;
  const bool found = isHalfOdd(argAt(path[static_cast<std::size_t>(i)]).Expo);
  if (found) index = i;
  return found;
}

// ---- searches ----

namespace {

template <class Pred>
bool someTermBelow(Pred p, Formula a, int depth) {
  // Preorder: a term's own operator is tested before its members. Leaves never match.
  if (a.isLeaf() || depth > kMaxWalkDepth) return false;
  if (p(a.term())) return true;
  int n = 0;
  for (Formula m = a.first(); !m.isEnd() && n < kListWalkLimit; m = m.next(), ++n)
    if (someTermBelow(p, m, depth + 1)) return true;
  return false;
}

}  // namespace

bool someTermWithin(TermPredicate p, Formula a) { return someTermBelow(p, a, 0); }

bool containsOperator(std::uint8_t code, Formula a) {
  return someTermBelow([code](const Term& t) { return t.VK == code; }, a, 0);
}

bool containsOperatorWithVariable(std::uint8_t code, std::uint8_t v, Formula a) {
  return someTermBelow([code, v](const Term& t) { return isOperatorWithVariable(code, v, t); }, a, 0);
}

int countMatchingMembers(TermPredicate p, Formula a) {
  // Only direct members are tested, and leaf members are skipped; nested terms are not entered.
  int count = 0, n = 0;
  for (Formula m = a.first(); !m.isEnd() && n < kListWalkLimit; m = m.next(), ++n)
    if (m.isTerm() && p(m.term())) ++count;
  return count;
}

bool firstMatchingMember(MemberPredicate p, Formula x, std::uint16_t t, std::uint16_t& member) {
  int n = 0;
  // Walks t's own list and calls p with x and each member. member stays unchanged when nothing
  // matches.
  for (Formula m(termAt(t).anaarg); !m.isEnd() && n < kListWalkLimit; m = m.next(), ++n)
    if (p(x, m)) {
      member = m.arg();
      return true;
    }
  return false;
}

bool someMember(bool (*p)(Formula), Formula a) {
  int n = 0;
  for (Formula m = a.first(); !m.isEnd() && n < kListWalkLimit; m = m.next(), ++n)
    if (p(m)) return true;
  return false;
}

// ---- variables ----

namespace {

// Visits every leaf below a, depth first, members in list order.
template <class Visit>
void eachLeaf(Formula a, Visit& visit, int depth) {
  if (depth > kMaxWalkDepth) return;
  if (a.isLeaf()) {
    visit(a);
    return;
  }
  int n = 0;
  for (Formula m = a.first(); !m.isEnd() && n < kListWalkLimit; m = m.next(), ++n)
    eachLeaf(m, visit, depth + 1);
}

bool containsBelow(std::uint8_t v, Formula a, bool parameters, int depth) {
  // Variable 0 is never found. With parameters set, an operator's bound variable (see
  // parameterVariable) also counts, even if no leaf refers to it.
  if (v == 0 || depth > kMaxWalkDepth) return false;
  if (a.isLeaf()) return refersToVariable(a, v);
  if (parameters && parameterVariable(a.term()) == v) return true;
  int n = 0;
  for (Formula m = a.first(); !m.isEnd() && n < kListWalkLimit; m = m.next(), ++n)
    if (containsBelow(v, m, parameters, depth + 1)) return true;
  return false;
}

void varArgs(std::uint8_t v, Formula a, ArgList& list, unsigned& count, int depth) {
  if (depth > kMaxWalkDepth) return;
  if (a.isLeaf()) {
    // Collects the arg index of each leaf that refers to v, in depth-first order. Once count
    // reaches kMaxListArgs the last slot is overwritten rather than extended.
    if (!refersToVariable(a, v)) return;
    list[count] = a.arg();
    if (count == kMaxListArgs) engineError("makevararglist0", "Zu viele Argumente");
    else ++count;
    return;
  }
  // Subtrees without v are skipped before their members are walked.
  if (!containsVariable(v, a)) return;
  int n = 0;
  for (Formula m = a.first(); !m.isEnd() && n < kListWalkLimit; m = m.next()) {
    if (++n > kMaxListArgs) engineError("makevararglist0", "Zu viele Argumente");
    varArgs(v, m, list, count, depth + 1);
  }
}

}  // namespace

bool containsVariable(std::uint8_t v, Formula a) { return containsBelow(v, a, false, 0); }
bool containsVariableOrParameter(std::uint8_t v, Formula a) { return containsBelow(v, a, true, 0); }

std::uint8_t occurrenceCount(std::uint8_t v, Formula a) {
  unsigned count = 0;
  auto visit = [&](Formula leaf) {
    if (refersToVariable(leaf, v) && count < 255) ++count;
  };
  eachLeaf(a, visit, 0);
  return static_cast<std::uint8_t>(count);
}

std::uint16_t makevararglist0(std::uint8_t v, Formula a, ArgList& list) {
  list.fill(0);
  unsigned count = 0;
  varArgs(v, a, list, count, 0);
  // Like MakeArglist, returns the last index: 0 for both one hit and none, which list[0]==0 tells
  // apart.
  return static_cast<std::uint16_t>(count > 0 ? count - 1 : 0);
}

// Unlike makevararglist0, returns the number of variable leaves stored, not the last index.
std::uint16_t makeargvarlist(Formula a, ArgList& list) {
  list.fill(0);
  unsigned count = 0;
  auto visit = [&](Formula leaf) {
    if (!leaf.isVariable()) return;
    list[count] = leaf.arg();
    if (count == kMaxListArgs) engineError("makeargvarlist", "Zu viele Variable");
    else ++count;
  };
  eachLeaf(a, visit, 0);
  return static_cast<std::uint16_t>(count);
}

VariableCensus variableCensus(Formula a) {
  VariableCensus c;
  int used = 0;
  auto visit = [&](Formula leaf) {
    if (!leaf.isVariable()) return;
    int k = 0;
    while (k < used && c.variable[static_cast<std::size_t>(k)] != leaf.variable()) ++k;
    if (k == used) {
      // Once kMaxListArgs+1 distinct variables are stored, any further new variable is ignored.
      if (used > kMaxListArgs) return;
      c.variable[static_cast<std::size_t>(used++)] = leaf.variable();
    }
    auto& n = c.count[static_cast<std::size_t>(k)];
    if (n < 255) ++n;
  };
  eachLeaf(a, visit, 0);
  // last is the index of the last distinct variable, and 0 also when there is none.
  c.last = used > 0 ? used - 1 : 0;
  return c;
}

std::uint8_t mostFrequentVariable(Formula a) {
  const VariableCensus c = variableCensus(a);
  std::size_t index = 0;
  // Strictly greater keeps the earliest variable on ties.
  for (std::size_t k = 0; k <= static_cast<std::size_t>(c.last); ++k)
    if (c.count[k] > c.count[index]) index = k;
  return c.variable[index];
}

int variablesUsed(Formula a, std::array<std::uint8_t, kVarSlots>& list) {
  list.fill(0);
  int count = 0;
  // Only variables marked in varused are tested, and they are listed in ascending number from 1 to
  // varnrmax; slot 0 is never used.
  for (unsigned v = 1; v <= varnrmax && v < kVarSlots; ++v)
    if (varused[v] && containsVariable(static_cast<std::uint8_t>(v), a))
      list[static_cast<std::size_t>(count++)] = static_cast<std::uint8_t>(v);
  return count;
}

PString functionHeadingOf(Formula a) {
  std::array<std::uint8_t, kVarSlots> used{};
  const int count = variablesUsed(a, used);
  PString s = "f(";
  bool first = true;
  for (int i = 0; i < count; ++i) {
    const Name10& name = varnamen[used[static_cast<std::size_t>(i)]];
    // Unnamed variables are left out of the heading. With x and y used the result is "f(x,y)=".
    if (name == "??") continue;
    if (!first) s += ",";
    s += name;
    first = false;
  }
  s += ")=";
  return s;
}

PString functionText(Formula a) { return functionHeadingOf(a) + formulaText(a); }

PString valuesText(const std::array<real6, kVarSlots>& values) {
  PString s = "f(";
  // Index 0 of values is skipped. Each value is written with 12 significant digits, comma
  // separated.
  for (unsigned v = 1; v <= varnrmax && v < kVarSlots; ++v) {
    if (v > 1) s += ",";
    s += realToSigDigits(12, values[v]);
  }
  s += ")";
  return s;
}

// ---- operator classes ----

bool isSumOrProductTerm(const Term& t) { return t.VK == op::Plus || t.VK == op::Mal; }
bool isSumProductDerivativeOrOperatorTerm(const Term& t) {
  return isSumOrProductTerm(t) || t.VK == op::Ableitung || t.VK == op::DglOperator;
}
bool isTrigFamilyTerm(const Term& t) { return t.VK >= 9 && t.VK <= op::Arccoth; }
bool isCircularTerm(const Term& t) { return t.VK >= op::Sin && t.VK <= op::Cot; }
bool isHyperbolicTerm(const Term& t) { return t.VK >= op::Sinh && t.VK <= op::Coth; }
bool isAreaTerm(const Term& t) { return t.VK >= op::Arcsinh && t.VK <= op::Arccoth; }
bool isTrigFamilyArgument(Formula a) { return a.isTerm() && isTrigFamilyTerm(a.term()); }
std::uint8_t operatorCodeOf(Formula a) { return a.op(); }
bool isSumArgument(Formula a) { return a.op() == op::Plus; }
bool isPlainSumArgument(Formula a) { return isSumArgument(a) && isOne(a.exponent()); }
bool isProductArgument(Formula a) { return a.op() == op::Mal; }
bool isPlainProductArgument(Formula a) { return isProductArgument(a) && isOne(a.exponent()); }
bool isProductWithSumFactor(Formula a) {
  return isPlainProductArgument(a) && someMember(&isPlainSumArgument, a);
}
// True only for a term argument with exponent one that is not negated.
bool isPlainTermArgument(Formula a) { return a.isTerm() && isOne(a.exponent()) && !a.negated(); }

bool isOperatorWithVariable(std::uint8_t c, std::uint8_t v, const Term& t) {
  if (t.VK != c) return false;
  switch (c) {
    case op::Integral:
    case op::Ableitung:
    case op::BestIntegral:
    case op::DglOperator: return parameterVariable(t) == v;
    default: return true;
  }
}

bool containsWithNegativeExponent(std::uint8_t v, Formula a) {
  // The exponent test applies to a itself, not to the member where v occurs.
  return containsVariable(v, a) && a.exponent() < 0;
}
bool isFreeOf(std::uint8_t v, Formula a) { return !containsVariable(v, a); }

std::uint8_t inverseFunctionCode(std::uint8_t code) {
  // Each arc and area code lies 4 above its function's code, so the shifts map both ways. Ln and
  // Exp swap, and any other code gives 0.
  if (code >= op::Sin && code <= op::Cot) return static_cast<std::uint8_t>(code + 4);
  if (code >= op::Arcsin && code <= op::Arccot) return static_cast<std::uint8_t>(code - 4);
  if (code >= op::Sinh && code <= op::Coth) return static_cast<std::uint8_t>(code + 4);
  if (code >= op::Arcsinh && code <= op::Arccoth) return static_cast<std::uint8_t>(code - 4);
  if (code == op::Ln) return op::Exp;
  if (code == op::Exp) return op::Ln;
  return 0;
}

// ---- operator parameters ----

std::uint8_t parameterVariable(const Term& t) {
  // Integral and Ableitung keep VKPtr as a basAt index. BestIntegral and DglOperator keep it as a
  // formula whose first leaf holds the variable. A zero VKPtr or any other operator gives 0.
  switch (t.VK) {
    case op::Integral:
    case op::Ableitung: return t.VKPtr != 0 ? basAt(t.VKPtr).Varnr : 0;
    case op::BestIntegral:
    case op::DglOperator: return t.VKPtr != 0 ? Formula(t.VKPtr).leaf().Varnr : 0;
    default: return 0;
  }
}

void integralVariable(const Term& t, std::uint8_t& v) {
  // v stays unchanged for Ableitung and for every operator that is not an integral or DglOperator.
  if (t.VK == op::Integral || t.VK == op::BestIntegral || t.VK == op::DglOperator)
    v = parameterVariable(t);
}

int operatorOrder(const Term& t) {
  // The order is the value of the leaf after the variable leaf in the VKPtr chain, rounded to the
  // nearest integer. A missing chain or missing order leaf gives 0.
  if (t.VK != op::DglOperator || t.VKPtr == 0) return 0;
  const Formula order = Formula(t.VKPtr).next();
  if (order.isEnd()) return 0;
  return static_cast<int>(std::lround(static_cast<long double>(order.leaf().Wert)));
}

void orderRange(std::uint8_t v, Formula a, int& lowest, int& highest) {
  // When no DglOperator in v is found, the start values stay as they are, so lowest (255) ends
  // above highest (0).
  lowest = 255;
  highest = 0;
  struct Walk {
    std::uint8_t v;
    int& lowest;
    int& highest;
    void operator()(Formula f, int depth) {
      if (f.isLeaf() || depth > kMaxWalkDepth) return;
      const Term& t = f.term();
      // Every matching operator in the subtree is counted, including operators nested inside
      // another one's members.
      if (t.VK == op::DglOperator && parameterVariable(t) == v) {
        lowest = std::min(lowest, operatorOrder(t));
        highest = std::max(highest, operatorOrder(t));
      }
      int n = 0;
      for (Formula m = f.first(); !m.isEnd() && n < kListWalkLimit; m = m.next(), ++n)
        (*this)(m, depth + 1);
    }
  } walk{v, lowest, highest};
  walk(a, 0);
}

}  // namespace zw
