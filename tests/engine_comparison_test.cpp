/*
 * Tests the structural comparison of formulas. argausdr treats two formulas as equal regardless of
 * the member order inside sums and products, and compares numbers and exponents within ε. Options
 * can make it ignore the sign or the exponent of the two top arguments. The equal helper parses
 * both texts into the pools and returns the flag; argausdr only ever clears its flag, so the
 * helper starts the flag at true. Further tests cover long member lists, nests built by hand
 * deeper than the parser allows, the sign-reporting equalUpToSign and the leaf comparison
 * basTermEqual.
 */
#include "engine/comparison.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/enginetest.h"

namespace zw {
namespace {

class ComparisonTest : public testing::EngineTest {
 protected:
  bool equal(const std::string& a, const std::string& b, bool ignoreSign = false, bool ignoreExpo = false) {
    const Formula fa = parseMore(a);
    const Formula fb = parseMore(b);
    bool result = true;
    // result must be true on entry, because argausdr can only turn it false.
    argausdr(ignoreSign, ignoreExpo, fa, fb, result);
    return result;
  }
  void SetUp() override {
    EngineTest::SetUp();
    reserveRootArg();
  }
};

TEST_F(ComparisonTest, StructuralEquality) {
  struct Case {
    const char* a;
    const char* b;
    bool equal;
  };
  // Numbers and exponents 1e-9 apart are expected to match, while 1e-4 apart they are not; a
  // different operator, variable or operator parameter makes formulas unequal.
  const Case cases[] = {
      {"a+b", "b+a", true},
      {"a+b+c", "c+a+b", true},
      {"-a*b", "a*-b", false},  // -(a*b) against a*(-b): the signs sit on different levels
      {"(-a)*b", "a*(-b)", true},
      {"(-a)*(-b)", "a*b", true},
      {"(-a)*b", "a*b", false},
      {"a+b", "a+b+c", false},
      {"a-b", "a+b", false},
      {"1", "1.000000001", true},
      {"1", "1.0001", false},
      {"x^2", "x^2.000000001", true},
      {"x^2", "x^3", false},
      {"x", "-x", false},
      {"x", "y", false},
      {"x", "2", false},
      {"x", "sin(x)", false},
      {"sin(x)", "cos(x)", false},
      {"sin(x+1)", "sin(1+x)", true},
      {"Dx(x*y)", "Dy(x*y)", false},
      {"Dx(x*y)", "Dx(y*x)", true},
      {"Ax(2)(f)", "Ax(3)(f)", false},
      {"Ax(2)(f)", "Ax(2)(f)", true},
      {"Bx(0,1)(x)", "Bx(0,2)(x)", false},
      {"Bx(0,1)(x)", "Bx(0,1)(x)", true},
      {"V(1,2)", "V(1,3)", false},
      {"V(1,2)", "V(1,2)", true},
      {"M(2;1,2;3,4)", "M(2;1,2;3,5)", false},
      {"V(1,0)XV(0,1)", "V(0,1)XV(1,0)", false},
      {"x^y", "x^z", false},
      {"log 2(x)", "log 10(x)", false},
      {"rot(x,y)(V(x,y))", "rot(y,x)(V(x,y))", false},
      {"a*b^-1", "a/b", true},
      {"(a+b)*(c+d)", "(d+c)*(b+a)", true},
  };
  for (const Case& c : cases) EXPECT_EQ(equal(c.a, c.b), c.equal) << c.a << " vs " << c.b;
}

// Long lists are paired through summaries of their members: members equal
// within ε must still pair, in any order, however large their numbers.
TEST_F(ComparisonTest, LongListsInAnyOrder) {
  struct Case {
    const char* a;
    const char* b;
    bool equal;
  };
  // Each pair has eight members in reversed or shuffled order, and one member differs in the cases
  // expected false.
  const Case cases[] = {
      {"1*x+2*y+3*z+4*x^2+5*sin(x)+6*(x+y)+7*x*y+8", "8+7*y*x+(y+x)*6+sin(x)*5+x^2*4+z*3+y*2+x*1", true},
      {"1*x+2*y+3*z+4*x^2+5*sin(x)+6*(x+y)+7*x*y+8", "8.000000005+7*y*x+(y+x)*6+sin(x)*5+x^2*4+z*3+y*2+x*1", true},
      {"1*x+2*y+3*z+4*x^2+5*sin(x)+6*(x+y)+7*x*y+8", "8.0001+7*y*x+(y+x)*6+sin(x)*5+x^2*4+z*3+y*2+x*1", false},
      {"1*x+2*y+3*z+4*x^2+5*sin(x)+6*(x+y)+7*x*y+8", "8+7*y*x+(y+x)*6+sin(x)*5+x^2.000000001*4+z*3+y*2+x*1", true},
      {"1*x+2*y+3*z+4*x^2+5*sin(x)+6*(x+y)+7*x*y+8", "8+7*y*x+(y+x)*6+sin(x)*5+x^3*4+z*3+y*2+x*1", false},
      {"1*x+2*y+3*z+4*x^2+5*sin(x)+6*(x+y)+7*x*y+8", "8+7*y*x+(y+x)*6+cos(x)*5+x^2*4+z*3+y*2+x*1", false},
      {"a*b*c*d*e*f*g*(-h)", "(-a)*h*g*f*e*d*c*b", true},
      {"a*b*c*d*e*f*g*(-h)", "a*h*g*f*e*d*c*b", false},
      {"1E30*x+1E30*y+1E30*z+2E30+a+b+c+d", "d+c+b+a+2E30+z*1E30+y*1E30+x*1E30", true},
      {"1E30*x+1E30*y+1E30*z+2E30+a+b+c+d", "d+c+b+a+2.00000001E30+z*1E30+y*1E30+x*1E30", false},
      {"0.000000001+a+b+c+d+e+f+g", "g+f+e+d+c+b+a+0.000000009", true},  // within ε of each other
  };
  for (const Case& c : cases) EXPECT_EQ(equal(c.a, c.b), c.equal) << c.a << " vs " << c.b;
}

// Transformations may build formulas far deeper than the parser allows:
// every walk copes with a nest as deep as the pools hold.
TEST_F(ComparisonTest, DeepFormulasAreWalkedWithoutOverflow) {
  // Each level adds a Mal term with a new leaf x first and the previous nest as its next member,
  // so 140 levels hold 141 leaves.
  auto nest = [](int levels) {
    // x*(x*(x*(…*x))): per level a product, its argument and a leaf x.
    const std::uint8_t x = varnrvonname("x");
    auto leaf = [x] {
      const std::uint16_t b = neubasterm();
      basterme[b].isvar = true;
      basterme[b].Varnr = x;
      const std::uint16_t a = neuarg();
      args[a].isbas = true;
      args[a].Term = b;
      return a;
    };
    std::uint16_t inner = leaf();
    for (int i = 0; i < levels; ++i) {
      std::uint16_t a = 0, t = 0;
      bool ok = false;
      // ok is an output of neuargterm and is not checked here.
      neuargterm(op::Mal, a, t, ok);
      const std::uint16_t l = leaf();
      terme[t].anaarg = l;
      args[l].Next = inner;
      inner = a;
    }
    return Formula(inner);
  };
  const Formula a = nest(140);
  const Formula b = nest(140);
  EXPECT_TRUE(sameFormula(a, b));
  // Variable 1 is taken to be x here, so the product of 141 factors is 1.001^141.
  variableValues()[1] = 1.001L;
  const EvalResult r = evaluate(a);
  EXPECT_EQ(r.status, kEvalOk);
  EXPECT_NEAR(static_cast<double>(r.value), std::pow(1.001, 141), 1e-9);
  // Nested brackets cycle through ( { [ as depth grows.
  EXPECT_EQ(formulaText(a).utf8().substr(0, 12), " x*( x*{ x*[");
  EXPECT_FALSE(abortFlag()) << "both nests fit the pools";
}

TEST_F(ComparisonTest, OptionsIgnoreSignOrExponentOfTheArgumentsThemselves) {
  // With ignoreSign set, the leading minus on -x is disregarded.
  EXPECT_TRUE(equal("x", "-x", true, false));
  EXPECT_FALSE(equal("x", "-x", false, false));
  EXPECT_TRUE(equal("x^2", "x^3", false, true));
  EXPECT_TRUE(equal("-(a+b)^2", "(b+a)", true, true));
  EXPECT_FALSE(equal("a+(-b)^2", "a+b", true, true)) << "options apply to the top arguments only";
}

TEST_F(ComparisonTest, EqualUpToSignReportsDifferentSigns) {
  bool differ = true;
  // differ is set whenever the signs differ, even when the call succeeds because ignoreSign is
  // set.
  EXPECT_TRUE(equalUpToSign(true, false, parseMore("x"), parseMore("-x"), differ));
  EXPECT_TRUE(differ);
  EXPECT_TRUE(equalUpToSign(true, false, parseMore("-x"), parseMore("-x"), differ));
  EXPECT_FALSE(differ);
  EXPECT_FALSE(equalUpToSign(false, false, parseMore("x"), parseMore("-x"), differ));
  EXPECT_FALSE(equalUpToSign(false, false, parseMore("x^2"), parseMore("x"), differ));
  // With ignoreExpo set, a product is still paired member by member in any order.
  EXPECT_TRUE(equalUpToSign(false, true, parseMore("a*b^2"), parseMore("b^2*a"), differ));
}

TEST_F(ComparisonTest, AFalseFlagStaysFalseAndBadNumbersAnswerFalse) {
  bool result = false;
  // The flag starts false, so even two equal formulas leave it false.
  argausdr(false, false, parseMore("x"), parseMore("x"), result);
  EXPECT_FALSE(result);
  messages.answers.assign(2, false);
  result = true;
  // 601 is an argument index outside the pool, so argausdr reports it and answers false.
  argausdr(false, false, Formula(601), parseMore("x"), result);
  EXPECT_FALSE(result);
  EXPECT_EQ(firstError(), "Argrangeerror   601");
}

TEST_F(ComparisonTest, LeafEquality) {
  const Formula a = parseMore("2+x+2.000000005+y");
  bool r = true;
  // The leaves 2 and 2.000000005 are equal within ε, while 2 and x are not.
  basTermEqual(a.first().node().Term, a.first().next().next().node().Term, r);
  EXPECT_TRUE(r);
  basTermEqual(a.first().node().Term, a.first().next().node().Term, r);
  EXPECT_FALSE(r);
}

}  // namespace
}  // namespace zw
