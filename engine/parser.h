#pragma once
// The formula parser: a recursive descent over the scanner's tokens that
// builds terms, base terms and arguments in the term store and returns the
// root argument.  Syntax errors go through the engine's error with question
// and make the parse fail; slots built before an error stay allocated until
// the next reset of the store.
//
// The language: sums ("+", "-"), vector products ("X"), products ("*", "/")
// and powers ("^") in this order of binding, brackets "(", "{", "[" in any
// pairing, functions sin(x) … exp(x), det(x), d as "#"(x), log b(x), the
// operators Dx(f), Ix(f), Bx(lo,hi)(f), Ax(n)(f), rot(x,y,z)(f),
// div(x,y,z)(f), grad(x,y,z)(f), ki/oi/vi with one, two or three groups
// "variable(lo,hi)", vectors V(a,b,…), matrices M(columns;a,b;c,d), "%n" for
// variable number n after D and I, immediate values "@(2+3*4)" (computed
// left to right while parsing), and the constants pi and eu.
//
// A numeric exponent is the operand's Expo.  A power of an operand that
// already carries a sign or an exponent, and a power with a non-numeric
// exponent, is a term of operator "^" whose two arguments are the base and
// the exponent.
#include <cstdint>
#include <string_view>

#include "support/pstring.h"

namespace zw {

// Brackets, functions and constructors nest at most this deep; deeper texts
// are refused with "Formel zu tief verschachtelt".
inline constexpr int kMaxNesting = 50;

// Scans and parses the text (Windows-1252) without clearing the store, so
// several formulas can coexist.  ok tells whether the whole text was one
// valid formula; root is its argument.  With print set the pending protocol
// line is flushed afterwards.
void makeformel0(bool print, const PString& text, std::uint16_t& tokenCount, bool& ok,
                 std::uint16_t& root);
// The same for a text of any length (longer texts meet the token limit).
bool parseFormula(std::string_view cp1252, std::uint16_t& root);

// The formula entry of the formula commands: clears the store, parses, and
// makes argument 0 the formula.  On failure the error "Der Ausdruck" / text /
// " ist ungültig" is shown and written to the protocol.
bool formulaEntry(const PString& text);
bool formulaEntry(std::string_view cp1252);

// An equation: the left side through the formula entry (argument 0), the
// right side with makeformel0; the variable to solve for (and the second
// variable of a differential equation, when given) must occur.  On failure
// the protocol line "Die Gleichung ist fehlerhaft".
struct ParsedEquation {
  std::uint16_t left = 0;   // always 0
  std::uint16_t right = 0;
  std::uint8_t variable = 0;
  std::uint8_t secondVariable = 0;  // 0 when no second name was given
};
bool equationEntry(const PString& left, const PString& right, const PString& variable,
                   const PString& secondVariable, ParsedEquation& out);

// The immediate value at token position pos of the current token list
// ("@" number, "@(" a + b * c ")" left to right, or a signed number); pos
// moves past it, ok is cleared on an error.
long double immediateValue(std::uint16_t& pos, bool& ok);

// The blank-separated token texts of the last scan (used by error lines).
PString tokenTextBuffer();

}  // namespace zw
