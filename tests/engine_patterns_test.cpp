/*
 * Checks the pattern matcher and the polynomial, linearity and rearranging analyses that work on
 * parsed formulas. The fixture reserves argument 0 before each test and then builds both pattern
 * and subject with parseMore. mainVariableMatch treats one named variable as fixed, lets other
 * pattern variables bind to subterms, and can capture the subject's exponents. freeVariableMatch
 * lets every pattern variable bind. Both record bindings in PatternBindings as parallel variable
 * and argument arrays with a count, and both report through a result flag the caller presets to
 * true.
 */
#include "engine/patterns.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/comparison.h"
#include "tests/enginetest.h"

namespace zw {
namespace {

class PatternsTest : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    reserveRootArg();
  }
  // varnrvonname is used without a check, unlike the parser tests' findvar lookup.
  static std::uint8_t var(const char* name) { return varnrvonname(name); }

  struct MainMatch {
    bool result = true;
    // 99 marks a capture the match never wrote.
    long double capture01 = 99, capture02 = 99;
    PatternBindings bindings;
  };
  MainMatch mainMatch(const std::string& pattern, const std::string& subject, const char* v = "x",
                      bool ignoreExponent = false, bool ignoreSign = false) {
    MainMatch m;
    const Formula p = parseMore(pattern);
    const Formula s = parseMore(subject);
    // The matcher takes capture02 before capture01, and the pattern before the subject.
    mainVariableMatch(false, ignoreExponent, ignoreSign, m.capture02, m.capture01, m.bindings, m.result, p,
                      s, var(v));
    return m;
  }
  bool freeMatch(const std::string& pattern, const std::string& subject, PatternBindings& b) {
    bool result = true;
    freeVariableMatch(false, false, false, b, result, parseMore(pattern), parseMore(subject));
    return result;
  }
};

TEST_F(PatternsTest, MainVariableMatchCapturesExponents) {
  struct Case {
    const char* pattern;
    const char* subject;
    bool result;
    long double capture01, capture02;
  };
  // Pattern exponent 0.1 captures the subject's exponent into capture01, -0.1 captures it negated,
  // and 0.2 captures it into capture02; any other exponent, such as 2, must be equal.
  const Case cases[] = {
      {"x^0.1", "x^3", true, 3, 99},
      {"x^-0.1", "x^3", true, -3, 99},
      {"x^0.2", "x^-1.5", true, 99, -1.5L},
      {"x^2", "x^3", false, 99, 99},
      {"sin(x^0.1)", "sin(x^4)", true, 4, 99},
      {"a*x", "3*x", true, 99, 99},
      {"a*x+b", "5+2*x", true, 99, 99},
      {"a*x+a", "2*x+2", true, 99, 99},
      {"a*x+a", "2*x+3", false, 99, 99},
      {"2*x", "3*x", false, 99, 99},
      {"sin(x)", "cos(x)", false, 99, 99},
      {"x", "y", false, 99, 99},
      {"exp(x)*c", "exp(x)*(y+1)", true, 99, 99},  // any term free of x matches a variable c
      {"a^x", "2^x", true, 99, 99},
      {"a^x", "2^(x^2)", false, 99, 99},
  };
  for (const Case& c : cases) {
    const MainMatch m = mainMatch(c.pattern, c.subject);
    EXPECT_EQ(m.result, c.result) << c.pattern << " / " << c.subject;
    if (!c.result) continue;
    EXPECT_EQ(m.capture01, c.capture01) << c.pattern << " / " << c.subject;
    EXPECT_EQ(m.capture02, c.capture02) << c.pattern << " / " << c.subject;
  }
}

TEST_F(PatternsTest, MainVariableMatchBindsConstantsAndDropsFailedBranches) {
  // The subject's members in order: 5 binds b (a*x fails on the x part),
  // then 2*x binds a.
  MainMatch m = mainMatch("a*x+b", "5+2*x");
  ASSERT_TRUE(m.result);
  ASSERT_EQ(m.bindings.count, 2);
  EXPECT_EQ(m.bindings.variable[0], var("b"));
  EXPECT_EQ(Formula(m.bindings.argument[0]).number(), 5);
  EXPECT_EQ(m.bindings.variable[1], var("a"));
  EXPECT_EQ(Formula(m.bindings.argument[1]).number(), 2);

  // 2*x binds a to 2; 3 cannot bind a again: the whole match fails and
  // leaves no binding behind.
  m = mainMatch("a*x+a", "2*x+3");
  EXPECT_FALSE(m.result);
  EXPECT_EQ(m.bindings.count, 0);

  // Options apply to the first argument only.
  EXPECT_TRUE(mainMatch("x^2", "x^3", "x", true).result);
  EXPECT_TRUE(mainMatch("x", "-x", "x", false, true).result);
  EXPECT_FALSE(mainMatch("x", "-x").result);
  EXPECT_FALSE(mainMatch("sin(x^2)", "sin(x^3)", "x", true).result);
}

TEST_F(PatternsTest, FreeVariableMatch) {
  PatternBindings b;
  // x binds to u+1 twice, and both bindings must be the same formula for the match to hold.
  EXPECT_TRUE(freeMatch("sin(x)^2+cos(x)^2", "sin(u+1)^2+cos(u+1)^2", b));
  ASSERT_EQ(b.count, 2);
  EXPECT_TRUE(sameFormula(Formula(b.argument[0]), Formula(b.argument[1])));
  EXPECT_EQ(b.variable[0], b.variable[1]);

  b = {};
  // Binding x to u and then to w fails the match, and no bindings are left behind.
  EXPECT_FALSE(freeMatch("sin(x)^2+cos(x)^2", "sin(u)^2+cos(w)^2", b));
  EXPECT_EQ(b.count, 0);
  b = {};
  EXPECT_TRUE(freeMatch("sin(x+y)", "sin(a*b+c)", b));
  EXPECT_EQ(b.count, 2);
  b = {};
  EXPECT_FALSE(freeMatch("sin(2*x)", "sin(3*u)", b)) << "numbers must be equal";
  b = {};
  // Factor order in a product does not matter, but numbers must be equal.
  EXPECT_TRUE(freeMatch("sin(2*x)", "sin(u*2)", b));
  b = {};
  EXPECT_FALSE(freeMatch("sin(x)^2", "sin(u)^3", b)) << "a term's exponent is compared";

  bool result = true;
  PatternBindings none;
  // With the first flag set the pattern variables do not bind: q matches only q.
  freeVariableMatch(true, false, false, none, result, parseMore("sin(q)"), parseMore("sin(q)"));
  EXPECT_TRUE(result);
  freeVariableMatch(true, false, false, none, result, parseMore("sin(q)"), parseMore("sin(r)"));
  EXPECT_FALSE(result) << "same-variable mode";
}

TEST_F(PatternsTest, MatcherTracesGoToTheProtocol) {
  const Formula p = parseMore("x^2");
  const Formula s = parseMore("x^3");
  // With the protocol on, the matcher writes each argument's number and description for the
  // subject and then the pattern, followed by the reason for the mismatch.
  ASSERT_TRUE(setProtocolActive(true));
  MainMatch m;
  mainVariableMatch(true, false, false, m.capture02, m.capture01, m.bindings, m.result, p, s, var("x"));
  EXPECT_FALSE(m.result);
  const auto lines = protocolLines();
  ASSERT_GE(lines.size(), 6u);
  EXPECT_EQ(lines[0], " Argumente werden auf gleiche Struktur geprüft");
  EXPECT_EQ(lines[1], std::to_string(s.arg()) + ":x  ^3 ");
  EXPECT_EQ(lines[2], "   ");
  EXPECT_EQ(lines[3], std::to_string(p.arg()) + ":x  ^2 ");
  EXPECT_EQ(lines[4], "Expo oder Vz ungleich");
  EXPECT_EQ(lines[5], "Argumente sind ungleich");
}

TEST_F(PatternsTest, ArgumentDescription) {
  const Formula f = parseMore("-x^2");
  // A description is the argument number and a colon, then a sign marker, the name and the
  // exponent; a term shows its term number in brackets before the operator name.
  EXPECT_EQ(argumentDescription(f).utf8(), std::to_string(f.arg()) + ": - x  ^2 ");
  const Formula n = parseMore("2.5");
  EXPECT_EQ(argumentDescription(n).utf8(), std::to_string(n.arg()) + ":2.5 ");
  const Formula s = parseMore("sin(x)");
  EXPECT_EQ(argumentDescription(s).utf8(),
            std::to_string(s.arg()) + ": (" + std::to_string(s.termNumber()) + ":) sin ");
}

TEST_F(PatternsTest, CommonEnclosingExpression) {
  ArgList l{};
  int last = -1;
  Formula f = parseMore("sin(2*x+1)");
  // The common expression found is the sum directly below sin; last is the index of the final
  // entry written to l, here 0 for one copy.
  ASSERT_TRUE(commonEnclosingExpression(var("x"), f, l, last));
  EXPECT_EQ(last, 0);
  EXPECT_EQ(l[0], f.first().arg()) << "2*x+1, below sin";

  // Here the sum itself carries the exponent 5, so the formula's own argument is returned.
  f = parseMore("(2*x+1)^5");
  ASSERT_TRUE(commonEnclosingExpression(var("x"), f, l, last));
  EXPECT_EQ(l[0], f.arg());
  EXPECT_EQ(Formula(l[0]).exponent(), 5);

  // Different enclosing functions, or a bare x with nothing around it, give no common expression.
  EXPECT_FALSE(commonEnclosingExpression(var("x"), parseMore("sin(x)*cos(x)"), l, last));
  EXPECT_FALSE(commonEnclosingExpression(var("x"), parseMore("x"), l, last));

  // Two identical copies of 3*x+1, one inside a square root.
  f = parseMore("(3*x+1)^0.5+(3*x+1)");
  ASSERT_TRUE(commonEnclosingExpression(var("x"), f, l, last));
  EXPECT_EQ(last, 1);
  bool differ = true;
  // The two copies found must be equal, and both are the sum 3*x+1.
  EXPECT_TRUE(equalUpToSign(true, true, Formula(l[0]), Formula(l[1]), differ));
  EXPECT_EQ(Formula(l[0]).op(), op::Plus);
  EXPECT_EQ(Formula(l[1]).op(), op::Plus);
}

TEST_F(PatternsTest, Linearity) {
  struct Case {
    const char* text;
    bool linear;
  };
  // By these cases a product with one factor containing x is linear, while products in which x
  // meets x, powers of x and functions of x are not.
  for (const Case& c : {Case{"3*x+y*x", true}, Case{"x*x", false}, Case{"x^2", false}, Case{"y+1", true},
                        Case{"-(2*x)+5", true}, Case{"sin(x)", false}, Case{"Dx(x)+x", true},
                        Case{"(x+1)*2", true}, Case{"(x+1)*x", false}})
    EXPECT_EQ(isLinearIn(var("x"), parseMore(c.text)), c.linear) << c.text;
}

TEST_F(PatternsTest, PolynomialsInOneVariable) {
  const std::uint8_t x = var("x");
  // Members are listed in the order they appear in the subject; last is the index of the final
  // member and highest the largest exponent.
  Polynomial p = polynomialIn(x, parseMore("3*x^2+2*x+1"));
  ASSERT_TRUE(p.ok);
  EXPECT_EQ(p.last, 2);
  EXPECT_EQ(p.highest, 2);
  EXPECT_EQ(p.exponent[0], 2);
  EXPECT_EQ(p.exponent[1], 1);
  EXPECT_EQ(p.exponent[2], 0);
  EXPECT_EQ(Formula(p.coefficient[0]).number(), 3);

  EXPECT_FALSE(polynomialIn(x, parseMore("2*a*x^2")).ok) << "three factors";
  EXPECT_FALSE(polynomialIn(x, parseMore("x^0.5")).ok);
  EXPECT_FALSE(polynomialIn(x, parseMore("(x+1)^2")).ok) << "a power of a sum is no sum of monomials";

  // In a monomial, factors without x may come after the power of x.
  Monomial m = monomialIn(x, parseMore("x^3*a"));
  EXPECT_TRUE(m.ok);
  EXPECT_EQ(m.exponent, 3);
  // For -x^2 the sign is set and coefficient stays 0, since no coefficient factor exists.
  m = monomialIn(x, parseMore("-x^2"));
  EXPECT_TRUE(m.sign);
  EXPECT_EQ(m.coefficient, 0);
  // A term without x counts as a monomial of exponent 0.
  m = monomialIn(x, parseMore("y^2"));
  EXPECT_TRUE(m.ok);
  EXPECT_EQ(m.exponent, 0);

  struct Case {
    const char* text;
    bool numeric;
  };
  // a*x^2+1 is refused because its coefficient a is not a number.
  for (const Case& c : {Case{"x^2+1", true}, Case{"x+1", false}, Case{"a*x^2+1", false},
                        Case{"x^3-2*x^2+x", true}, Case{"x^2", false}})
    EXPECT_EQ(isNumericPolynomial(x, parseMore(c.text)), c.numeric) << c.text;

  // The values of x^3-2*x^2-x/2+7: signs of differences included.
  const NumericPolynomial n = numericPolynomial(false, x, parseMore("x^3-2*x^2-x*0.5+7"));
  ASSERT_TRUE(n.ok);
  ASSERT_EQ(n.last, 3);
  const long double expected[] = {1, -2, -0.5L, 7};
  const int exponents[] = {3, 2, 1, 0};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(static_cast<long double>(n.coefficient[static_cast<std::size_t>(i)]), expected[i]) << i;
    EXPECT_EQ(n.exponent[static_cast<std::size_t>(i)], exponents[i]) << i;
  }
  // The outer minus of -(x^2-3) flips every coefficient, giving -1 for x^2 and +3 for the
  // constant.
  EXPECT_TRUE(numericPolynomial(true, x, parseMore("2*x")).ok);
  const NumericPolynomial neg = numericPolynomial(true, x, parseMore("-(x^2-3)"));
  ASSERT_TRUE(neg.ok);
  EXPECT_EQ(static_cast<long double>(neg.coefficient[0]), -1);
  EXPECT_EQ(static_cast<long double>(neg.coefficient[1]), 3);
}

TEST_F(PatternsTest, PolynomialsInTwoVariables) {
  const std::uint8_t x = var("x"), y = var("y");
  // Monomials keep subject order: 3*x^2*y, x*y^3, -5 and y. x*y^3 has no coefficient factor, so
  // its coefficient is 0, and -5 is a negated coefficient with an x exponent of 0.
  const Polynomial2 p = polynomialInTwo(parseMore("3*x^2*y+x*y^3-5+y"), x, y);
  ASSERT_TRUE(p.ok);
  EXPECT_EQ(p.last, 3);
  EXPECT_EQ(p.highestX, 2);
  EXPECT_EQ(p.highestY, 3);
  EXPECT_EQ(p.exponentX[0], 2);
  EXPECT_EQ(p.exponentY[0], 1);
  EXPECT_EQ(Formula(p.coefficient[0]).number(), 3);
  EXPECT_EQ(p.coefficient[1], 0);
  EXPECT_EQ(p.exponentX[2], 0);
  EXPECT_TRUE(Formula(p.coefficient[2]).negated());
  EXPECT_EQ(p.exponentY[3], 1);
  EXPECT_FALSE(polynomialInTwo(parseMore("x^2"), x, y).ok) << "not a sum";
  EXPECT_FALSE(polynomialInTwo(parseMore("x^2+2*a*y"), x, y).ok) << "two coefficient factors";
  EXPECT_FALSE(polynomialInTwo(parseMore("x^2+sin(y)"), x, y).ok);
}

TEST_F(PatternsTest, PowerFactorFirst) {
  // The power of x is moved in front of the other factor of the integrand; a second call finds it
  // already in place and still succeeds.
  Formula f = parseMore("Ix(sin(x)*x^2)");
  ASSERT_TRUE(powerFactorFirst(f.termNumber()));
  EXPECT_EQ(formulaText(f).utf8(), "I x( x^2*sin{ x})");
  EXPECT_TRUE(powerFactorFirst(f.termNumber())) << "already first";
  EXPECT_EQ(formulaText(f).utf8(), "I x( x^2*sin{ x})");
  EXPECT_FALSE(powerFactorFirst(parseMore("Ix(sin(x)*cos(x))").termNumber()));
  EXPECT_FALSE(powerFactorFirst(parseMore("Ix(3*x^2)").termNumber())) << "the other factor must contain x";
  EXPECT_FALSE(powerFactorFirst(parseMore("sin(x*x)").termNumber()));
}

}  // namespace
}  // namespace zw
