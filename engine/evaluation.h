#pragma once
// Numbers out of formulas: the near-equality tests with the stored tolerance,
// whole and half-whole tests, powers with the program's rules for negative
// bases, the values of leaves and numeric arguments, and the value of a
// whole formula at the point held in the variable values table.  All
// computation is in 80-bit extended precision; failures set a status.
#include <array>
#include <cstdint>

#include "engine/formula.h"
#include "support/pstring.h"
#include "support/real6.h"

namespace zw {

// ε = 1e-8 as stored in a real6 (9.9999999999948e-9).
long double epsilon();

bool nearEqual(long double x, long double y);  // |x − y| ≤ ε
bool isOne(long double x);                     // |x − 1| < ε
bool isZero(long double x);                    // |x| < ε
// The fractional part, rounded to real6, is 0.  A value within 0.001 of a
// whole number that is not one narrates "Frac:wert-Rundung erforderlich!" or
// "Int:wert-Rundung erforderlich!" (the result stays false).
bool isWhole(long double x);
bool isWholeAbsAboveOne(long double x);
bool isWholeNonNegative(long double x);
bool isWholePositive(long double x);
bool isNotNegativeWhole(long double x);  // not whole, or x ≥ 0
bool isHalfWhole(long double x);         // x / 2 is whole
bool isOdd(long double x);               // whole and x / 2 not
bool isHalfOdd(long double x);           // x = k + 1/2

// Power statuses.
enum PowerStatus : std::uint8_t {
  kPowerOk = 0,
  kPowerDivisionByZero = 1,  // 0 raised to a negative exponent
  kPowerNegativeBase = 2,    // non-whole power of a negative number
};

// x = x^n by repeated multiplication (n ≠ 0; a negative n inverts x first).
void intPower(int n, long double& x);
// x = x^e by the program's rules; x is unchanged on an error.
void realPower(long double& x, long double e, std::uint8_t& status);
// realPower that reports its errors ("Division durch Null",
// "nichtganzzahlige Potenz negativer Zahl" + the base) through the error
// with question.  Returns the status.
std::uint8_t realhoch(long double& x, long double e);

// The variable values of the point at which formulas are evaluated, indexed
// by variable number (0..20).
std::array<real6, kVarSlots>& variableValues();

// ---- values of store items ----
// A number's value; a variable gives 0, error set and the error with question.
long double getbastermwert(std::uint16_t b, bool& error);
// The number of a numeric argument with its exponent and sign applied.
long double numericArgValue(Formula a, std::uint8_t& status);
// Status 3 unless the argument refers to a number: a term gives 0, a
// variable its entry in the variable values table (both write a protocol
// record).
long double getargbaswert(Formula a, std::uint8_t& status);
// getargbaswert for a number; status 1 and 0 for anything else.
long double numericValue(Formula a, std::uint8_t& status);
long double argSign(Formula a);  // −1 when VZ is set
// The sign of a times the values of the numbers among its term's members.
long double numericCoefficient(Formula a);

// ---- argument predicates ----
bool refersToNumber(Formula a);
bool refersToVariable(Formula a);
std::uint8_t variableNumber(Formula a);  // 0 unless a refers to a variable
bool refersToVariable(Formula a, std::uint8_t v);
bool isPlainVariable(Formula a, std::uint8_t v);  // v without sign and exponent
bool isTermArgument(Formula a);
bool isNumberOne(Formula a);      // a number of value one without sign
bool isNegativeNumber(Formula a);  // a number below 0 with exponent one
bool isZeroNumber(Formula a);      // a number 0 with an exponent not negative
bool isConstant(Formula a);        // every leaf below a is a number

// ---- the value of a formula ----
enum EvalStatus : std::uint8_t {
  kEvalOk = 0,
  kEvalDivisionByZero = 1,
  kEvalNegativeBase = 2,
  kEvalOutsideDomain = 3,  // ln(0), arcsin(2) …
  kEvalNotNumeric = 4,     // operators without a number value (D, I, V, M …)
  kEvalOverflow = 5,
};
struct EvalResult {
  long double value = 0;
  std::uint8_t status = kEvalOk;
  std::uint8_t op = 0;  // the operator at which evaluation failed, when known
};
// The value of the formula with the variables at variableValues().  The
// floating-point state is left as found: a failure is told by the status.
EvalResult evaluate(Formula a);
long double formulaValue(Formula a, std::uint8_t& status);
// The German text of a failed evaluation.
PString evalStatusText(const EvalResult& r);

}  // namespace zw
