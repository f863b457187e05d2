#pragma once
// Queries on the term store that the symbolic passes use instead of walking
// the pools by hand: a term's operands as an array, the parent and the
// ancestors of an argument, the occurrences and census of variables, the
// operator classes and the parameters of operators.  Nothing is allocated:
// every list is an array of 81 entries owned by the caller.
#include <array>
#include <cstdint>

#include "engine/formula.h"
#include "support/pstring.h"
#include "support/real6.h"

namespace zw {

// Entries 0..80.  Routines that fill a list report the index of the last
// entry, so an empty list and a list of one both report 0; entry 0 tells
// them apart (argument 0 is never a member of a list).
using ArgList = std::array<std::uint16_t, kMaxListArgs + 1>;

// ---- argument lists ----
// Number of members of t's list; an 81st member is reported and fatal.
std::uint8_t termArgumentzahl(std::uint16_t t);
// The members of t in list order; the index of the last one.  An empty list
// reports "Term ohne Argumente"; the 81st member "Argumentliste zu lang"
// (fatal), and the list ends there.
std::uint16_t MakeArglist(std::uint16_t t, ArgList& list);
// The largest last index MakeArglist has produced in the run.
std::uint16_t& longestArgList();
std::uint16_t firstArgument(Formula a);     // 0 for a leaf
std::uint16_t lastArgument(std::uint16_t t);
// a's predecessor in t's list (0 when a is first); false when a is no member.
bool predecessor(std::uint16_t t, std::uint16_t a, std::uint16_t& previous);

// ---- navigation ----
// The argument below (or equal to) r whose term's list holds k.
bool searchupperarg0(Formula r, std::uint16_t k, std::uint16_t& parent);
// Entry 0 = k, then each parent below r; the index of the topmost entry.
int ancestorPath(Formula r, std::uint16_t k, ArgList& path);
// The highest index whose argument's exponent is half-odd (a square root).
bool outermostHalfOddAncestor(const ArgList& path, int top, int& index);

// ---- searches ----
using TermPredicate = bool (*)(const Term&);
// a refers to a term satisfying p, or a member below it does.
bool someTermWithin(TermPredicate p, Formula a);
bool containsOperator(std::uint8_t code, Formula a);
bool containsOperatorWithVariable(std::uint8_t code, std::uint8_t v, Formula a);
// Members of a's term list that refer to a term satisfying p.
int countMatchingMembers(TermPredicate p, Formula a);
using MemberPredicate = bool (*)(Formula x, Formula member);
bool firstMatchingMember(MemberPredicate p, Formula x, std::uint16_t t, std::uint16_t& member);
bool someMember(bool (*p)(Formula), Formula a);

// ---- variables ----
bool containsVariable(std::uint8_t v, Formula a);
// Also true when an I, D, B or A on the way has v as its parameter variable.
bool containsVariableOrParameter(std::uint8_t v, Formula a);
std::uint8_t occurrenceCount(std::uint8_t v, Formula a);
// The leaves that are v, depth first in list order; the last index.
std::uint16_t makevararglist0(std::uint8_t v, Formula a, ArgList& list);
// Every leaf below a that is a variable; the number of entries.
std::uint16_t makeargvarlist(Formula a, ArgList& list);
struct VariableCensus {
  std::array<std::uint8_t, kMaxListArgs + 1> variable{};
  std::array<std::uint8_t, kMaxListArgs + 1> count{};
  int last = 0;  // index of the last entry (0 when empty: variable[0] = 0)
};
VariableCensus variableCensus(Formula a);
std::uint8_t mostFrequentVariable(Formula a);  // 0 when a holds none
// The used variables 1..varnrmax that a contains, increasing; their count.
int variablesUsed(Formula a, std::array<std::uint8_t, kVarSlots>& list);
PString functionHeadingOf(Formula a);  // "f(x,y)="
PString functionText(Formula a);       // heading + formula text
PString valuesText(const std::array<real6, kVarSlots>& values);  // "f(1,2)"

// ---- operator classes ----
inline bool isSumOrProductCode(int c) { return c == op::Plus || c == op::Mal; }
inline bool isSumVectorOrMatrixCode(int c) {
  return c == op::Plus || c == op::Vektor || c == op::Matrix;
}
bool isSumOrProductTerm(const Term& t);
bool isSumProductDerivativeOrOperatorTerm(const Term& t);
bool isTrigFamilyTerm(const Term& t);  // 9..25
bool isCircularTerm(const Term& t);    // sin .. cot
bool isHyperbolicTerm(const Term& t);  // sinh .. coth
bool isAreaTerm(const Term& t);        // arcsinh .. arccoth
bool isTrigFamilyArgument(Formula a);
std::uint8_t operatorCodeOf(Formula a);  // 0 for a leaf
bool isSumArgument(Formula a);
bool isPlainSumArgument(Formula a);
bool isProductArgument(Formula a);
bool isPlainProductArgument(Formula a);
bool isProductWithSumFactor(Formula a);
bool isPlainTermArgument(Formula a);
bool isOperatorWithVariable(std::uint8_t c, std::uint8_t v, const Term& t);
bool containsWithNegativeExponent(std::uint8_t v, Formula a);
bool isFreeOf(std::uint8_t v, Formula a);
// sin ↔ arcsin … coth ↔ arccoth, ln ↔ exp; 0 for every other code.
std::uint8_t inverseFunctionCode(std::uint8_t code);

// ---- operator parameters ----
// The variable of I and D, of B and A (first parameter argument); else 0.
std::uint8_t parameterVariable(const Term& t);
// The same for I, B and A only; v is left unchanged for any other code.
void integralVariable(const Term& t, std::uint8_t& v);
// The order of A (rounded); 0 for any other operator.
int operatorOrder(const Term& t);
// Lowest and highest order of the A terms below a whose variable is v
// (255 and 0 when there is none).
void orderRange(std::uint8_t v, Formula a, int& lowest, int& highest);

}  // namespace zw
