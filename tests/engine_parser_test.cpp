/*
 * Checks the formula parser through the shape of the formulas it builds and the messages it shows
 * when it refuses a text. Tests parse text with parse or parseMore from the shared engine fixture.
 * They walk the result with first and next and read op, sign, exponent and number, comparing
 * variables by the numbers findvar gives. Error tests clear the message lines and the abort flag
 * and queue refusing answers before each entry, so each case starts from a clean state. The last
 * tests push the term store, the variable count, the nesting depth and the token count to their
 * limits.
 */
#include "engine/parser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <string>

#include "engine/arglists.h"
#include "engine/comparison.h"
#include "engine/scanner.h"
#include "tests/enginetest.h"

namespace zw {
namespace {

class ParserTest : public testing::EngineTest {
 protected:
  // Parses a text that must fail and returns the first error message.
  std::string errorOf(const std::string& text) {
    // Each case starts with no earlier messages, so firstError reports this text's fault and not
    // one left from a previous case.
    messages.lines.clear();
    abortFlag() = false;
    messages.answers.assign(8, false);  // keep going after each question
    // The entry must be refused; the text is streamed so that a failing case inside a loop names
    // itself.
    EXPECT_FALSE(formulaEntry(std::string_view(text))) << text;
    return firstError();
  }
  // findvar leaves v at 0 when the name is unknown, so an unknown name fails the expectation and
  // returns 0.
  static std::uint8_t var(const char* name) {
    std::uint8_t v = 0;
    EXPECT_TRUE(findvar(name, v)) << name;
    return v;
  }
  // Collects only the direct children of a term, in order, by following first and then next until
  // the end marker; grandchildren are not visited.
  static std::vector<Formula> members(Formula f) {
    std::vector<Formula> m;
    for (Formula a = f.first(); !a.isEnd(); a = a.next()) m.push_back(a);
    return m;
  }
};

// ---- structure ----

TEST_F(ParserTest, DifferenceAndQuotientAreSumAndProduct) {
  // Subtraction has no operator of its own: a-b becomes a Plus term whose second member carries
  // the negated flag.
  Formula f = parse("a-b");
  ASSERT_EQ(f.op(), op::Plus);
  auto m = members(f);
  ASSERT_EQ(m.size(), 2u);
  EXPECT_FALSE(m[0].negated());
  EXPECT_TRUE(m[1].negated());
  EXPECT_TRUE(refersToVariable(m[1], var("b")));

  // Division likewise becomes a Mal term, with the divisor's exponent set to -1.
  f = parse("a/b");
  ASSERT_EQ(f.op(), op::Mal);
  m = members(f);
  ASSERT_EQ(m.size(), 2u);
  EXPECT_EQ(m[0].exponent(), 1);
  EXPECT_EQ(m[1].exponent(), -1);
}

TEST_F(ParserTest, LeadingMinusSignsToggle) {
  struct Case {
    const char* text;
    bool negated;
  };
  // Each leading minus flips the sign flag, and the result stays a plain variable rather than a
  // term; -(-a) shows that brackets do not keep two signs from cancelling.
  for (const Case& c : {Case{"a", false}, Case{"-a", true}, Case{"--a", false}, Case{"---a", true},
                        Case{"-(-a)", false}}) {
    Formula f = parse(c.text);
    EXPECT_TRUE(f.isVariable()) << c.text;
    EXPECT_EQ(f.negated(), c.negated) << c.text;
  }
}

TEST_F(ParserTest, OperatorsBindInThreeLevels) {
  // 1-y^2: the power binds tighter than the minus.
  Formula f = parse("1-y^2");
  ASSERT_EQ(f.op(), op::Plus);
  auto m = members(f);
  ASSERT_EQ(m.size(), 2u);
  EXPECT_TRUE(m[1].isVariable());
  EXPECT_TRUE(m[1].negated());
  EXPECT_EQ(m[1].exponent(), 2);

  // a+b*c^3-d: a sum of a, the product b*c^3 and -d.
  f = parse("a+b*c^3-d");
  m = members(f);
  ASSERT_EQ(m.size(), 3u);
  ASSERT_EQ(m[1].op(), op::Mal);
  auto p = members(m[1]);
  ASSERT_EQ(p.size(), 2u);
  EXPECT_EQ(p[1].exponent(), 3);
  EXPECT_TRUE(m[2].negated());

  // a-b*c: the sign belongs to the product.
  f = parse("a-b*c");
  m = members(f);
  ASSERT_EQ(m[1].op(), op::Mal);
  EXPECT_TRUE(m[1].negated());
  EXPECT_FALSE(members(m[1])[0].negated());

  // a/b^2 divides by the square.
  f = parse("a/b^2");
  EXPECT_EQ(members(f)[1].exponent(), -2);
}

TEST_F(ParserTest, ImmediateValuesAreComputedLeftToRight) {
  // After @ the bracket is evaluated strictly left to right: 2+3 gives 5, then 5*4 gives 20.
  Formula f = parse("@(2+3*4)");
  ASSERT_TRUE(f.isNumber());
  EXPECT_EQ(f.number(), 20) << "no precedence: (2+3)*4";

  // Without @ the same text stays symbolic and keeps the usual precedence, with 3*4 as a product
  // inside the sum.
  f = parse("(2+3*4)");
  ASSERT_EQ(f.op(), op::Plus);
  EXPECT_EQ(members(f)[1].op(), op::Mal);

  struct Case {
    const char* text;
    long double value;
  };
  // @(10-4-3) gives 3 because 4 and then 3 are subtracted in turn; @(@2*@-3) shows that @ may also
  // prefix single numbers inside an immediate bracket.
  for (const Case& c : {Case{"@5", 5}, Case{"@(-2*3)", -6}, Case{"@(1/4)", 0.25L}, Case{"@(10-4-3)", 3},
                        Case{"@(@2*@-3)", -6}}) {
    f = parse(c.text);
    ASSERT_TRUE(f.isNumber()) << c.text;
    EXPECT_NEAR(f.number(), c.value, 1e-10) << c.text;
  }
}

TEST_F(ParserTest, NumbersAsTheTextConversionReadsThem) {
  struct Case {
    const char* text;
    long double value;
  };
  for (const Case& c : {Case{"7", 7}, Case{"007", 7}, Case{"123456789012", 123456789012.0L},
                        Case{"999999999999999999", 999999999999999999.0L}, Case{"3.75", 3.75L},
                        Case{"1.5e3", 1500}, Case{".25", 0.25L}, Case{"0", 0}}) {
    const Formula f = parse(c.text);
    ASSERT_TRUE(f.isNumber()) << c.text;
    // The expected value is passed through real6 before comparing, so the parsed number must equal
    // that conversion exactly rather than the decimal literal.
    EXPECT_EQ(f.number(), static_cast<long double>(real6(c.value))) << c.text;
  }
}

TEST_F(ParserTest, ConstantsPiAndEu) {
  Formula f = parse("pi");
  EXPECT_NEAR(f.number(), std::numbers::pi, 1e-11);
  f = parse("eu");
  EXPECT_NEAR(f.number(), std::numbers::e, 1e-11);
}

TEST_F(ParserTest, PowersOfSignedOrRaisedOperandsAndSymbolicPowersAreTerms) {
  // (-2)^2 is 4, not -(2^2).
  Formula f = parse("(-2)^2");
  ASSERT_EQ(f.op(), op::Hoch);
  auto m = members(f);
  ASSERT_EQ(m.size(), 2u);
  EXPECT_TRUE(m[0].negated());
  EXPECT_EQ(m[1].number(), 2);

  // A power of a raised variable is also a Hoch term; the base keeps its exponent 2 instead of
  // being folded together with 3.
  f = parse("(x^2)^3");
  ASSERT_EQ(f.op(), op::Hoch);
  EXPECT_EQ(members(f)[0].exponent(), 2);

  f = parse("x^y");
  ASSERT_EQ(f.op(), op::Hoch);
  EXPECT_TRUE(refersToVariable(members(f)[1], var("y")));

  // A constant exponent is a number.
  f = parse("x^(1/2)");
  ASSERT_TRUE(f.isVariable());
  EXPECT_NEAR(f.exponent(), 0.5L, 1e-12);
  f = parse("x^-2");
  EXPECT_EQ(f.exponent(), -2);
  f = parse("x^@(1/3)");
  EXPECT_NEAR(f.exponent(), 1 / 3.0L, 1e-11);
  // Here the sign stays outside the power: a negated variable with exponent 2.
  f = parse("-x^2");
  EXPECT_TRUE(f.negated());
  EXPECT_EQ(f.exponent(), 2);
}

TEST_F(ParserTest, FunctionsAndOperatorsWithParameters) {
  // log takes its base either in a first bracket or as a bare number; the base is stored as one
  // parameter argument (VKBas 1) reached through VKPtr.
  Formula f = parse("log(2)(x)");
  ASSERT_EQ(f.op(), op::Log);
  EXPECT_EQ(f.term().VKBas, 1);
  EXPECT_EQ(basAt(f.term().VKPtr).Wert, 2);
  f = parse("log 10(x)");
  EXPECT_EQ(basAt(f.term().VKPtr).Wert, 10);

  // Dt and Ix take their variable from the letter after the operator name, and the operand becomes
  // the term's first member.
  f = parse("Dt(sin(t))");
  ASSERT_EQ(f.op(), op::Ableitung);
  EXPECT_EQ(parameterVariable(f.term()), var("t"));
  EXPECT_EQ(f.first().op(), op::Sin);

  f = parse("Ix(x^2)");
  EXPECT_EQ(parameterVariable(f.term()), var("x"));

  // %3 is variable number 3, whatever its name.
  f = parse("D%3(x)");
  EXPECT_EQ(basAt(f.term().VKPtr).Varnr, 3);
  EXPECT_TRUE(basAt(f.term().VKPtr).isvar);

  // For Bx the variable and then the lower and upper limits form a chain of three parameter
  // arguments, while VKBas stays 0.
  f = parse("Bx(0,1)(x^2)");
  ASSERT_EQ(f.op(), op::BestIntegral);
  EXPECT_EQ(f.term().VKBas, 0);
  Formula p(f.term().VKPtr);
  EXPECT_TRUE(refersToVariable(p, var("x")));
  EXPECT_EQ(p.next().number(), 0);
  EXPECT_EQ(p.next().next().number(), 1);
  EXPECT_EQ(f.first().exponent(), 2);

  f = parse("Ax(2)(y)");
  EXPECT_EQ(operatorOrder(f.term()), 2);
  EXPECT_EQ(parameterVariable(f.term()), var("x"));

  // rot takes three variables as parameters; its operand V(a,b,c) is a Vektor term whose VKBas
  // holds the component count 3.
  f = parse("rot(x,y,z)(V(a,b,c))");
  ASSERT_EQ(f.op(), op::Rot);
  p = Formula(f.term().VKPtr);
  EXPECT_TRUE(refersToVariable(p, var("x")));
  EXPECT_TRUE(refersToVariable(p.next().next(), var("z")));
  EXPECT_EQ(f.first().op(), op::Vektor);
  EXPECT_EQ(f.first().term().VKBas, 3);

  // oi takes two variables with two limits each, so v lies three links after u, past u's limits.
  f = parse("oi(u(0,1),v(0,pi))(u*v)");
  ASSERT_EQ(f.op(), op::Oi);
  p = Formula(f.term().VKPtr);
  EXPECT_TRUE(refersToVariable(p, var("u")));
  EXPECT_TRUE(refersToVariable(p.next().next().next(), var("v")));

  f = parse("#(x)");
  EXPECT_EQ(f.op(), op::Differential);
  f = parse("det(M(2;1,2;3,4))");
  EXPECT_EQ(f.op(), op::Det);
}

TEST_F(ParserTest, VectorsMatricesAndVectorProducts) {
  // The number before the semicolon goes into VKBas, and the four entries become the term's
  // arguments.
  Formula f = parse("M(2;1,2;3,4)");
  ASSERT_EQ(f.op(), op::Matrix);
  EXPECT_EQ(f.term().VKBas, 2);
  EXPECT_EQ(termArgumentzahl(f.termNumber()), 4);

  f = parse("V(1,x,y+1)");
  ASSERT_EQ(f.op(), op::Vektor);
  EXPECT_EQ(f.term().VKBas, 3);
  EXPECT_EQ(members(f)[2].op(), op::Plus);

  // X between two vectors makes a Kreuz term with just the two vectors as members.
  f = parse("V(1,0,0)XV(0,1,0)");
  ASSERT_EQ(f.op(), op::Kreuz);
  EXPECT_EQ(members(f).size(), 2u);
}

TEST_F(ParserTest, AllBracketKindsPairFreely) {
  // Square, curly and round brackets are interchangeable, so both texts must give the same
  // formula.
  const Formula a = parse("[a+{b*(c)}]");
  const Formula b = parseMore("(a+(b*(c)))");
  EXPECT_TRUE(sameFormula(a, b));
}

TEST_F(ParserTest, EquationEntry) {
  ParsedEquation e;
  // On success the test expects left to be 0, right to hold a Mal term, and variable to be the
  // named one.
  ASSERT_TRUE(equationEntry("x^2+a", "2*b", "x", "", e));
  EXPECT_EQ(e.left, 0);
  EXPECT_NE(e.right, 0);
  EXPECT_EQ(e.variable, var("x"));
  EXPECT_EQ(Formula(e.right).op(), op::Mal);
  // Entry fails when the named variable does not occur and when a side does not parse.
  EXPECT_FALSE(equationEntry("x^2", "2", "z", "", e)) << "z does not occur";
  EXPECT_FALSE(equationEntry("x^2", "2+", "x", "", e));
}

// ---- errors ----

TEST_F(ParserTest, EveryMalformedTextNamesItsFault) {
  struct Case {
    const char* text;
    const char* error;
  };
  // Each expected string is the first error shown; some place the offending token before a colon,
  // as 25 does in 25:falscher Wert for D%25.
  const Case cases[] = {
      {"x+", "kein folgendes Argument gefunden"},
      {"x*", "kein folgendes Argument gefunden"},
      {"x^", "kein folgendes Argument gefunden"},
      {"", "kein folgendes Argument gefunden"},
      {"x y", "Arithm. Operator erwartet"},
      {"Sin(X)", "Variablenname erwartet"},
      {"3,5", "Arithm. Operator erwartet"},
      {"x)", "Arithm. Operator erwartet"},
      {"x=y", "Arithm. Operator erwartet"},
      {"sin x", "Klammer auf erwartet"},
      {"sin(x", "Klammer zu erwartet"},
      {"(x+1", "Klammer zu erwartet"},
      {"x+)", "Variablenname erwartet"},
      {"2x", "Wert erwartet;2x"},
      {"@(2+3", ") erwartet"},
      {"@(1/0)", "Division durch 0"},
      {"@(2%3)", "Calc Operator erwartet"},
      {"D%25(x)", "25:falscher Wert"},
      {"D%0(x)", "0:falscher Wert"},
      {"D%q(x)", "q:Wert erwartet"},
      {"D2(x)", "Variable erwartet"},
      {"M(1;5)", "1:falscher Wert"},
      {"M(2.5;1,2)", "2.5:falscher Wert"},
      {"M(2,1,2)", "; erwartet"},
      {"M(2;1 2)", "Arithm. Operator erwartet"},
      {"M(2;1,2;3)", "Komma erwartet"},
      {"V(1,2", "Klammer zu erwartet"},
      {"V1", "Klammer auf erwartet"},
      {"Bx(0 1)(x)", "Arithm. Operator erwartet"},
      {"Bx(0)(x)", "Komma erwartet"},
      {"B2(0,1)(x)", "Variable erwartet"},
      {"Ax(y)(f)", "Ableitzahl erwartet"},
      {"A2(1)(f)", "Variable erwartet"},
      {"rot(x,2)(f)", "Variable erwartet"},
      {"ki(2(0,1))(f)", "Variable erwartet"},
      {"oi(u(0,1))(f)", "Komma erwartet"},
      {"abcdefghijk+1", "Variablenname zu lang: abcdefghijk"},
  };
  for (const Case& c : cases) EXPECT_EQ(errorOf(c.text), c.error) << c.text << "\n" << joined();
}

// Any text at all: the parse succeeds with a printable formula, or fails
// and names its fault.
TEST_F(ParserTest, RandomTextsParseOrNameTheirFault) {
  // A fixed seed makes the 3000 texts the same on every run; lengths range from 0 to 39 characters
  // of operators, brackets, operator letters and one non-ASCII byte.
  std::mt19937 random(7);
  const std::string alphabet = "xyzab0123456789.+-*/^()[]{},;=@%#ABDIMVX sincoexpl\xe4";
  for (int round = 0; round < 3000; ++round) {
    std::string text;
    const int n = static_cast<int>(random() % 40);
    for (int i = 0; i < n; ++i) text += alphabet[random() % alphabet.size()];
    messages.lines.clear();
    messages.answers.assign(16, false);
    abortFlag() = false;
    // A successful entry leaves its root at argument 0, so Formula(0) is the parsed formula.
    if (formulaEntry(std::string_view(text)))
      EXPECT_FALSE(formulaText(Formula(0)).empty()) << text;
    else
      EXPECT_FALSE(firstError().empty()) << text << "\n" << joined();
  }
}

TEST_F(ParserTest, FailedEntryShowsTheTextAndTheTokens) {
  // One refusing answer is queued for the question that the failed entry asks.
  messages.answers.push_back(false);
  EXPECT_FALSE(formulaEntry(std::string_view("x+")));
  EXPECT_TRUE(shown("[Information] 2 Formel fehlerhaft Token:x +")) << joined();
  EXPECT_TRUE(shown("[Fehler] Der Ausdruck\rx+\r ist ungültig")) << joined();
}

TEST_F(ParserTest, DeepNestingIsRefusedNotOverflowed) {
  // Builds depth copies of open, then x, then depth copies of close.
  auto nested = [](int depth, const char* open, const char* close) {
    std::string t;
    for (int i = 0; i < depth; ++i) t += open;
    t += "x";
    for (int i = 0; i < depth; ++i) t += close;
    return t;
  };
  // Exactly kMaxNesting levels are accepted, both for plain brackets and for function calls.
  Formula f = parse(nested(kMaxNesting, "(", ")"));
  EXPECT_TRUE(f.isVariable());
  f = parse(nested(kMaxNesting, "sin(", ")"));
  EXPECT_EQ(f.op(), op::Sin);

  // One level more is refused with a message instead of deeper recursion; V( counts as a level as
  // well.
  EXPECT_EQ(errorOf(nested(kMaxNesting + 1, "(", ")")), "Formel zu tief verschachtelt");
  EXPECT_EQ(errorOf(nested(kMaxNesting + 1, "V(", ")")), "Formel zu tief verschachtelt");
  // Hundreds of brackets: far more than one text holds.
  EXPECT_EQ(errorOf(nested(190, "(", ")")), "Formel zu tief verschachtelt");
  EXPECT_EQ(errorOf(nested(130, "sin(", ")")), "Formel zu tief verschachtelt");
}

TEST_F(ParserTest, AFullStoreStopsTheParseWithoutDamage) {
  // The store is emptied and then filled with kMaxTerme terms, so the parser's first request for a
  // new term finds no room.
  clearTermStore();
  for (int i = 1; i <= kMaxTerme; ++i) {
    std::uint16_t t = 0;
    bool ok = false;
    neuterm(t, ok);
    ASSERT_TRUE(ok);
  }
  messages.answers.push_back(false);
  std::uint16_t root = 0;
  // The full store aborts the parse with an information message and a program-error message and
  // sets the abort flag, and Termzahl staying at the limit shows that nothing more was allocated.
  EXPECT_FALSE(parseFormula("sin(x)+1", root));
  EXPECT_TRUE(shown("[Information] neuterm : Zu viele Terme! ")) << joined();
  EXPECT_TRUE(shown("[Programmfehler] neuterm : Zu viele Terme! ")) << joined();
  EXPECT_TRUE(abortFlag());
  EXPECT_EQ(Termzahl, kMaxTerme);
}

TEST_F(ParserTest, TheTwentiethVariableStopsTheParse) {
  // v1+...+v19 uses 19 variables, which still parses; adding v20 is refused.
  std::string text = "v1";
  for (int i = 2; i <= 19; ++i) text += "+v" + std::to_string(i);
  parse(text);
  EXPECT_EQ(varnrmax, 19);
  messages.answers.push_back(false);
  EXPECT_FALSE(formulaEntry(std::string_view(text + "+v20")));
  EXPECT_TRUE(shown("[Programmfehler] neuvarnr: Zu viele Variable!")) << joined();
}

TEST_F(ParserTest, FourHundredAndOneTokensAbort) {
  std::string text = "x";
  for (int i = 0; i < 200; ++i) text += "+x";  // 401 tokens
  messages.answers.push_back(false);
  std::uint16_t root = 0;
  // Too many tokens is not just a failed parse: the abort flag is set as well.
  EXPECT_FALSE(parseFormula(text, root));
  EXPECT_EQ(firstError(), "Zu viele Token!");
  EXPECT_TRUE(abortFlag());
}

TEST_F(ParserTest, RootSlotIsArgumentZeroAndNamesAreReset) {
  parse("a+b");
  EXPECT_TRUE(args[0].used);
  // After a parse the name table is back to the operator names alone.
  EXPECT_EQ(Namenzahl, kOperatorNameCount);
  std::uint16_t pos = 1;
  bool ok = false;
  // The tokens of @(1+2) x sit at positions 1 to 7: @, (, 1, +, 2, ) and x. immediateValue reads
  // from 1 to the closing bracket and leaves pos at 7, on x.
  ASSERT_TRUE(scanFormula(std::string_view("@(1+2) x")));
  EXPECT_EQ(immediateValue(pos, ok), 3);
  EXPECT_TRUE(ok);
  EXPECT_EQ(pos, 7);
}

}  // namespace
}  // namespace zw
