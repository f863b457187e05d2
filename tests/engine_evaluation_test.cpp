/*
 * Tests numeric evaluation in the engine. It covers ε comparisons, whole and half-whole
 * predicates, real powers with their rules for negative bases, zero and exponents near whole
 * numbers, values of leaves and numeric arguments, and whole formulas evaluated at sample points.
 * evaluate returns an EvalResult pairing a status with a value, and evalStatusText turns a failed
 * status into its message. realPower and realhoch leave the base unchanged and report a status
 * when they fail. The last tests require evaluation to be exact in long double and to hand back
 * the floating-point fault flags it found.
 */
#include "engine/evaluation.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "support/fpguard.h"
#include "tests/enginetest.h"

namespace zw {
namespace {

class EvaluationTest : public testing::EngineTest {
 protected:
  // Assigns a value to a named variable; an unknown name aborts the test through ASSERT.
  void setVar(const char* name, long double value) {
    std::uint8_t v = 0;
    ASSERT_TRUE(findvar(name, v)) << name;
    variableValues()[v] = value;
  }
  // Builds a numeric leaf argument whose value is Wert raised to Expo, negated when VZ is set.
  static std::uint16_t leafArg(long double value, long double expo, bool vz) {
    const std::uint16_t b = neubasterm();
    basterme[b].Wert = value;
    const std::uint16_t a = neuarg();
    args[a].isbas = true;
    args[a].Term = b;
    args[a].Expo = expo;
    args[a].VZ = vz;
    return a;
  }
};

TEST_F(EvaluationTest, NearEqualityWithTheStoredEpsilon) {
  // The stored ε lies just below 1e-8, so differences of 5e-9 count as equal and 2e-8 do not.
  EXPECT_NEAR(static_cast<double>(epsilon()), 9.9999999999948e-9, 1e-20);
  EXPECT_TRUE(nearEqual(1, 1 + 5e-9L));
  EXPECT_FALSE(nearEqual(1, 1 + 2e-8L));
  EXPECT_FALSE(isOne(1 + 2e-8L));
  EXPECT_TRUE(isOne(1 - 5e-9L));
  EXPECT_TRUE(isZero(-5e-9L));
  EXPECT_FALSE(isZero(1e-7L));
}

TEST_F(EvaluationTest, WholeAndHalfWholeTests) {
  // With the protocol active, each rounding isWhole would need leaves a remark line.
  ASSERT_TRUE(setProtocolActive(true));
  EXPECT_TRUE(isWhole(3.0L));
  EXPECT_TRUE(protocolLines().empty()) << "no remark for an exact whole number";
  // 2.9999999 is 1e-7 from 3, beyond ε, so it is not whole and leaves one Int remark.
  EXPECT_FALSE(isWhole(2.9999999L));
  const auto lines = protocolLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].rfind("#   Int:wert-Rundung erforderlich!", 0), 0u) << lines[0];
  EXPECT_FALSE(isWhole(3.0000001L));  // both remarks: a small fraction, near a whole number
  const auto more = protocolLines();
  // The count includes the line from the previous call, so two new remarks make three.
  ASSERT_EQ(more.size(), 3u);
  EXPECT_EQ(more[1].rfind("#   Frac:wert-Rundung erforderlich!", 0), 0u) << more[1];
  EXPECT_EQ(more[2].rfind("#   Int:wert-Rundung erforderlich!", 0), 0u) << more[2];

  struct Case {
    long double x;
    bool whole, wholeAbove1, nonNegative, positive, notNegWhole, halfWhole, odd, halfOdd;
  };
  // Per the table, isHalfWhole holds when half of x is whole (0 and 4, not 1 or -3), and isHalfOdd
  // holds for an odd number over two (2.5 = 5/2 and -0.5 = -1/2).
  const Case cases[] = {
      {0, true, false, true, false, true, true, false, false},
      {1, true, false, true, true, true, false, true, false},
      {-3, true, true, false, false, false, false, true, false},
      {4, true, true, true, true, true, true, false, false},
      {2.5L, false, false, false, false, true, false, false, true},
      {-0.5L, false, false, false, false, true, false, false, true},
      {0.25L, false, false, false, false, true, false, false, false},
  };
  for (const Case& c : cases) {
    const double x = static_cast<double>(c.x);
    EXPECT_EQ(isWhole(c.x), c.whole) << x;
    EXPECT_EQ(isWholeAbsAboveOne(c.x), c.wholeAbove1) << x;
    EXPECT_EQ(isWholeNonNegative(c.x), c.nonNegative) << x;
    EXPECT_EQ(isWholePositive(c.x), c.positive) << x;
    EXPECT_EQ(isNotNegativeWhole(c.x), c.notNegWhole) << x;
    EXPECT_EQ(isHalfWhole(c.x), c.halfWhole) << x;
    EXPECT_EQ(isOdd(c.x), c.odd) << x;
    EXPECT_EQ(isHalfOdd(c.x), c.halfOdd) << x;
  }
}

TEST_F(EvaluationTest, RealPowersFollowTheRulesForNegativeBases) {
  struct Case {
    long double x, e;
    std::uint8_t status;
    long double result;  // x unchanged on an error
  };
  // A negative base succeeds only with a whole exponent (-8^3 = -512), 0 with a negative exponent
  // is division by zero, and 0^0 gives 1.
  const Case cases[] = {
      {-8, 1 / 3.0L, kPowerNegativeBase, -8},
      {-8, 3, kPowerOk, -512},
      {-2, -2, kPowerOk, 0.25L},
      {4, 0.5L, kPowerOk, 2},
      {4, 1.5L, kPowerOk, 8},
      {4, -0.5L, kPowerOk, 0.5L},
      {2, -2, kPowerOk, 0.25L},
      {0, -1, kPowerDivisionByZero, 0},
      {0, 2, kPowerOk, 0},
      {7, 0, kPowerOk, 1},
      {0, 0, kPowerOk, 1},
      {2, 0.3L, kPowerOk, std::pow(2.0L, 0.3L)},
      {-1.5L, 2.5L, kPowerNegativeBase, -1.5L},
      {-1, 40001, kPowerOk, -1},
  };
  for (const Case& c : cases) {
    long double x = c.x;
    std::uint8_t status = 99;
    realPower(x, c.e, status);
    EXPECT_EQ(status, c.status) << static_cast<double>(c.x) << "^" << static_cast<double>(c.e);
    EXPECT_NEAR(static_cast<double>(x), static_cast<double>(c.result), 1e-15)
        << static_cast<double>(c.x) << "^" << static_cast<double>(c.e);
  }
  long double x = 3;
  // The exponent comes first: x = 3 raised to -2 gives 1/9.
  intPower(-2, x);
  EXPECT_NEAR(static_cast<double>(x), 1 / 9.0, 1e-16);
}

TEST_F(EvaluationTest, RealhochReportsItsErrors) {
  messages.answers.assign(4, false);
  long double x = 0;
  // realhoch also writes the message and returns the status that realPower would report.
  EXPECT_EQ(realhoch(x, -1), kPowerDivisionByZero);
  EXPECT_EQ(firstError(), "Division durch Null");
  messages.lines.clear();
  x = -8;
  EXPECT_EQ(realhoch(x, 0.5L), kPowerNegativeBase);
  // The message ends with the failing base, and x keeps -8.
  EXPECT_EQ(firstError(), "nichtganzzahlige Potenz negativer Zahl-8");
  EXPECT_EQ(x, -8);
  x = 3;
  EXPECT_EQ(realhoch(x, 2), kPowerOk);
  EXPECT_EQ(x, 9);
}

TEST_F(EvaluationTest, ValuesOfLeavesAndNumericArguments) {
  reserveRootArg();
  // Wert 2, Expo 3, VZ set: -8.
  std::uint8_t status = 9;
  // The sign is applied after the power: -(2^3) = -8, with status 0.
  EXPECT_EQ(numericArgValue(Formula(leafArg(2, 3, true)), status), -8);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(getargbaswert(Formula(leafArg(4, 0.5L, false)), status), 2);
  EXPECT_EQ(status, 0);
  numericArgValue(Formula(leafArg(-4, 0.5L, true)), status);
  // With VZ set the base is -4, and a power of 0.5 of a negative base fails.
  EXPECT_EQ(status, kPowerNegativeBase);

  const Formula f = parseMore("x+3*y^2");
  variableValues()[1] = 5;
  // A whole term is not a number, so getargbaswert gives 0 with status 3.
  EXPECT_EQ(getargbaswert(f, status), 0);
  EXPECT_EQ(status, 3) << "a term is no number";
  EXPECT_EQ(getargbaswert(f.first(), status), 5) << "a variable gives its value";
  EXPECT_EQ(status, 3);
  numericValue(f.first(), status);
  EXPECT_EQ(status, 1);

  // The coefficient of -(3*y^2*2): the sign times the numbers.
  const Formula p = parseMore("-(3*y^2*2)");
  // The sign times the numeric factors: -1 * 3 * 2 = -6, with y^2 left out.
  EXPECT_EQ(numericCoefficient(p), -6);

  messages.answers.assign(2, false);
  bool error = false;
  // A variable leaf where a value is expected gives 0, sets error and reports the message.
  EXPECT_EQ(getbastermwert(f.first().node().Term, error), 0);
  EXPECT_TRUE(error);
  EXPECT_EQ(firstError(), "Wert erwartet - Variable gefunden ");
}

TEST_F(EvaluationTest, ArgumentPredicates) {
  // The members in order are 1, x, -2*y, 0^2, -(-3) and x^2, which the steps below walk through
  // with next().
  const Formula f = parse("1+x-2*y+0^2-(-3)+x^2");
  Formula m = f.first();
  EXPECT_TRUE(isNumberOne(m));
  EXPECT_TRUE(refersToNumber(m));
  m = m.next();  // x
  EXPECT_TRUE(isPlainVariable(m, variableNumber(m)));
  EXPECT_EQ(variableNumber(m), 1);
  m = m.next();  // -2*y
  EXPECT_TRUE(isTermArgument(m));
  EXPECT_EQ(argSign(m), -1);
  m = m.next();  // 0^2
  EXPECT_TRUE(isZeroNumber(m));
  m = m.next();  // -(-3): a double negation of the number 3
  EXPECT_FALSE(isNegativeNumber(m));
  m = m.next();  // x^2
  EXPECT_FALSE(isPlainVariable(m, 1));
  EXPECT_TRUE(refersToVariable(m, 1));
  // f contains variables, while sin(2)+3^4 has none and counts as constant.
  EXPECT_FALSE(isConstant(f));
  EXPECT_TRUE(isConstant(parseMore("sin(2)+3^4")));
}

// Formulas evaluated at sample points against the standard library.
TEST_F(EvaluationTest, FormulaValuesAtSamplePoints) {
  using std::numbers::pi;
  struct Case {
    const char* text;
    double x, y, expected;
  };
  // Each case names x and y at one point and the expected value; 0.5 powers, x^(1/3) for a
  // positive base and the log forms are checked against the library.
  const Case cases[] = {
      {"x^2+2*x+1", 3, 0, 16},
      {"x/y", 1, 4, 0.25},
      {"x-y-1", 10, 3, 6},
      {"-x^2", 3, 0, -9},
      {"(-x)^2", 3, 0, 9},
      {"x^y", 2, 10, 1024},
      {"x^0.5", 2, 0, std::sqrt(2.0)},
      {"(1-y^2)^0.5", 0, 0.6, 0.8},
      {"x^(1/3)", 27, 0, 3},
      {"(x^2)^0.5", -3, 0, 3},
      {"sin(x)^2+cos(x)^2", 0.7, 0, 1},
      {"tan(x)", 0.3, 0, std::tan(0.3)},
      {"cot(x)", 0.3, 0, 1 / std::tan(0.3)},
      {"arcsin(x)+arccos(x)", 0.4, 0, pi / 2},
      {"arctan(x)+arccot(x)", 2, 0, pi / 2},
      {"sinh(x)", 0.5, 0, std::sinh(0.5)},
      {"cosh(x)-tanh(y)", 0.5, 0.2, std::cosh(0.5) - std::tanh(0.2)},
      {"coth(x)", 0.5, 0, 1 / std::tanh(0.5)},
      {"arcsinh(x)", 2, 0, std::asinh(2.0)},
      {"arccosh(x)", 2, 0, std::acosh(2.0)},
      {"arctanh(x)", 0.5, 0, std::atanh(0.5)},
      {"arccoth(x)", 2, 0, std::atanh(0.5)},
      {"ln(x)*exp(y)", 5, 1, std::log(5.0) * std::exp(1.0)},
      {"log 10(x)", 1000, 0, 3},
      {"log(2)(x)", 0.125, 0, -3},
      {"pi*x^2", 2, 0, 4 * pi},
      {"eu^x", 2, 0, std::exp(2.0)},
      {"x*y/(x+y)", 3, 6, 2},
      {"@(2+3*4)*x", 0.5, 0, 10},
  };
  parse("x+y");  // x is variable 1, y variable 2
  for (const Case& c : cases) {
    const Formula f = parseMore(c.text);
    variableValues()[1] = c.x;
    variableValues()[2] = c.y;
    const EvalResult r = evaluate(f);
    EXPECT_EQ(r.status, kEvalOk) << c.text << " " << evalStatusText(r).utf8();
    // Points and numbers pass through real6 (11 to 12 digits); the
    // tolerance covers that rounding.
    EXPECT_NEAR(static_cast<double>(r.value), c.expected, 1e-9 * std::max(1.0, std::fabs(c.expected))) << c.text;
  }
}

TEST_F(EvaluationTest, FailedEvaluationsSayWhy) {
  struct Case {
    const char* text;
    double x;
    std::uint8_t status;
    const char* message;
  };
  // Each failure maps to a status and a fixed message; the operators D and V have no numeric
  // value.
  const Case cases[] = {
      {"1/x", 0, kEvalDivisionByZero, "Division durch Null"},
      {"x^-2", 0, kEvalDivisionByZero, "Division durch Null"},
      {"cot(x)", 0, kEvalDivisionByZero, "Division durch Null"},
      {"x^0.5", -4, kEvalNegativeBase, "nichtganzzahlige Potenz negativer Zahl"},
      {"x^(1/3)", -8, kEvalNegativeBase, "nichtganzzahlige Potenz negativer Zahl"},
      {"ln(x)", 0, kEvalOutsideDomain, "Argument außerhalb des Definitionsbereichs von ln"},
      {"arcsin(x)", 2, kEvalOutsideDomain, "Argument außerhalb des Definitionsbereichs von arcsin"},
      {"arccosh(x)", 0.5, kEvalOutsideDomain, "Argument außerhalb des Definitionsbereichs von arccosh"},
      {"log(1)(x)", 2, kEvalOutsideDomain, "Argument außerhalb des Definitionsbereichs von log"},
      {"Dx(x^2)", 1, kEvalNotNumeric, "Kein Zahlenwert für den Operator D"},
      {"V(x,1)", 1, kEvalNotNumeric, "Kein Zahlenwert für den Operator V"},
      {"exp(x)", 20000, kEvalOverflow, "Überlauf"},
  };
  for (const Case& c : cases) {
    const Formula f = parse(c.text);
    variableValues()[1] = c.x;
    const EvalResult r = evaluate(f);
    EXPECT_EQ(r.status, c.status) << c.text;
    EXPECT_EQ(evalStatusText(r).utf8(), c.message) << c.text;
  }
  EXPECT_EQ(faultFlags(), 0) << "a failed evaluation leaves no floating-point fault behind";
}


// Whole exponents up to 32767 in magnitude are multiplied out; beyond that,
// and for exponents that are not whole, other rules apply.  Checked against
// the standard library's extended-precision power, with the error of up to
// 32766 roundings allowed.
TEST_F(EvaluationTest, WholePowersAtTheEdgesOfTheMultipliedRange) {
  struct Case {
    long double x, e;
  };
  // nearOne is 1+2^-20, so even its 40001st power stays finite.
  const long double nearOne = 1 + std::ldexp(1.0L, -20);
  // Exponents of ±32767 sit at the edge of the multiplied range, and 32768 and 40001 lie beyond
  // it; odd powers of negative bases must stay negative.
  const Case cases[] = {
      {3, 2},         {3, -1},        {-3, 3},         {-3, -2},         {0.5L, 14},
      {-nearOne, 32767}, {-nearOne, -32767}, {nearOne, 16384}, {nearOne, 32768},
      {-nearOne, 40001}, {-1, 32767},  {1.25L, 1},     {1.25L, -1},      {-1.5L, 16383},
  };
  for (const Case& c : cases) {
    long double x = c.x;
    std::uint8_t status = 99;
    realPower(x, c.e, status);
    const long double expected = std::pow(c.x, c.e);
    EXPECT_EQ(status, kPowerOk) << static_cast<double>(c.x) << "^" << static_cast<double>(c.e);
    // The error allowed is relative, 1e-14 of the expected size.
    EXPECT_LE(std::fabs(x - expected), 1e-14L * std::fabs(expected))
        << static_cast<double>(c.x) << "^" << static_cast<double>(c.e);
    EXPECT_EQ(std::signbit(x), std::signbit(expected)) << static_cast<double>(c.e);
  }
  // Exponents just off a whole number are not multiplied out: a negative
  // base fails, a positive one takes the logarithm.
  const long double offWhole[] = {2 + std::ldexp(1.0L, -40), -3 - std::ldexp(1.0L, -40), 0.5L, 32767.5L};
  for (const long double e : offWhole) {
    long double x = -2;
    std::uint8_t status = 0;
    realPower(x, e, status);
    EXPECT_EQ(status, kPowerNegativeBase) << static_cast<double>(e);
    EXPECT_EQ(x, -2);
  }
  long double x = 2;
  std::uint8_t status = 99;
  // A negative zero exponent gives 1 with status ok.
  realPower(x, -0.0L, status);
  EXPECT_EQ(x, 1) << "a negative zero exponent is 0";
  EXPECT_EQ(status, kPowerOk);
}

// The evaluation computes in 80 bits throughout: the value of each formula
// is the same long double, to the last bit, as its own rules computed here
// with the standard library's long double functions (a difference is a sum
// with negated members, a quotient a product with the reciprocal, a whole
// power repeated multiplication).
TEST_F(EvaluationTest, ValuesAreExtendedPrecisionToTheLastBit) {
  using F = long double (*)(long double, long double, long double);
  struct Case {
    const char* text;
    F expected;
  };
  // Each expected function mirrors the evaluation's own rules, so exact equality is demanded
  // rather than a tolerance.
  const Case cases[] = {
      {"sin(x)^2", [](long double x, long double, long double) { return std::sin(x) * std::sin(x); }},
      {"3.5*cos(y*z)", [](long double, long double y, long double z) { return 3.5L * std::cos(y * z); }},
      {"ln(x+2)/(y^2+1)",
       [](long double x, long double y, long double) { return std::log(x + 2) * (1 / (y * y + 1)); }},
      {"exp(-z/4)*(x-y)^3",
       [](long double x, long double y, long double z) {
         const long double d = x - y;
         return std::exp(-(z * (1 / 4.0L))) * (d * d * d);
       }},
      {"arctan(x*y)-x", [](long double x, long double y, long double) { return std::atan(x * y) - x; }},
      {"sin(x)^2+3.5*cos(y*z)-ln(x+2)/(y^2+1)",
       [](long double x, long double y, long double z) {
         return std::sin(x) * std::sin(x) + 3.5L * std::cos(y * z) - std::log(x + 2) * (1 / (y * y + 1));
       }},
      {"x^-2", [](long double x, long double, long double) { return (1 / x) * (1 / x); }},
      {"-y^3", [](long double, long double y, long double) { return -(y * y * y); }},
      {"sinh(x)*tanh(z)", [](long double x, long double, long double z) { return std::sinh(x) * std::tanh(z); }},
  };
  struct Point {
    long double x, y, z;
  };
  // The points mix signs, tiny and large values and a zero z.
  const Point points[] = {
      {0.3L, 0.6L, 0.9L}, {1.7L, -2.25L, 0.125L}, {-1.5L, 3, -7.5L}, {1e-6L, 123.456L, 1e3L}, {-1.999L, 0.5L, 0},
  };
  parse("x+y+z");  // x, y and z are variables 1, 2 and 3
  std::vector<Formula> formulas;
  for (const Case& c : cases) formulas.push_back(parseMore(c.text));
  for (const Point& p : points) {
    variableValues()[1] = p.x;
    variableValues()[2] = p.y;
    variableValues()[3] = p.z;
    // The point as the table stores it.
    const long double x = variableValues()[1], y = variableValues()[2], z = variableValues()[3];
    for (std::size_t i = 0; i < std::size(cases); ++i) {
      const Case& c = cases[i];
      const EvalResult r = evaluate(formulas[i]);
      ASSERT_EQ(r.status, kEvalOk) << c.text << " at x=" << static_cast<double>(x);
      // EXPECT_EQ on long double demands the same value to the last bit.
      EXPECT_EQ(r.value, c.expected(x, y, z)) << c.text << " at x=" << static_cast<double>(x) << " y="
                                              << static_cast<double>(y) << " z=" << static_cast<double>(z);
    }
  }
}

// An evaluation keeps the fault flags of the running command as it found
// them, whether or not it raised faults of its own.
TEST_F(EvaluationTest, EvaluationLeavesTheFaultFlagsAsFound) {
  parse("x");
  // Three starting flag sets are paired with a harmless formula, one that overflows and one that
  // divides by zero at x = 1.
  const int before[] = {0, FE_OVERFLOW, FE_INVALID | FE_DIVBYZERO};
  const char* formulas[] = {"sin(x)+x^2", "exp(x*20000)", "1/(x-1)"};
  variableValues()[1] = 1;
  for (const int flags : before) {
    for (const char* text : formulas) {
      const Formula f = parseMore(text);
      // Each run starts from exactly the chosen flags, so the check below sees only what evaluate
      // left behind.
      clearFpFaults();
      if (flags != 0) std::feraiseexcept(flags);
      evaluate(f);
      // The flags must equal the raised set exactly: the evaluation's own faults are gone and the
      // earlier ones are kept.
      EXPECT_EQ(faultFlags(), flags) << text << " with flags " << flags;
    }
  }
  // Clears the flags raised here so later tests start without them.
  clearFpFaults();
}

}  // namespace
}  // namespace zw
