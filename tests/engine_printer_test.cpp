/*
 * Tests the formula printer with the EngineTest fixture. Formulas are parsed or built by hand in
 * the term store, printed with formulaText, and the printed text is parsed again so sameFormula
 * can compare the two structures. The fixture helpers write base terms and arguments straight into
 * the store through neubasterm, neuarg and neuargterm. This lets the tests print shapes the parser
 * would not produce. Other tests cover the marks for damaged entries, the length guard
 * kPrinterGuard, numbers printed by digits and as fractions, and the texts for equations, titles,
 * headings and result lists.
 */
#include "engine/printer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <random>
#include <string>

#include "engine/comparison.h"
#include "tests/enginetest.h"

namespace zw {
namespace {

// Helpers that build arguments directly in the store arrays. Each returns the new argument index,
// which print wraps in a Formula so it can be printed as a root.
class PrinterTest : public testing::EngineTest {
 protected:
  // A base-term argument of the number x (or of a variable).
  static std::uint16_t numberArg(long double x) {
    // Allocates a base term and stores x as its value. It then makes a new argument flagged isbas
    // whose Term field points at that base term.
    const std::uint16_t b = neubasterm();
    basterme[b].Wert = x;
    const std::uint16_t a = neuarg();
    args[a].isbas = true;
    args[a].Term = b;
    return a;
  }
  static std::uint16_t variableArg(const char* name) {
    const std::uint16_t b = neubasterm();
    // The base term is marked as a variable, and its number comes from the name lookup
    // varnrvonname, so the printer shows the name.
    basterme[b].isvar = true;
    basterme[b].Varnr = varnrvonname(name);
    const std::uint16_t a = neuarg();
    args[a].isbas = true;
    args[a].Term = b;
    return a;
  }
  static std::uint16_t termArg(std::uint8_t vk, std::uint16_t first) {
    std::uint16_t a = 0, t = 0;
    bool ok = false;
    // neuargterm returns a new argument a and its term t with operator vk through the reference
    // parameters. The ok result is not checked.
    neuargterm(vk, a, t, ok);
    // anaarg links the new term to its first operand argument, so a term with one member can be
    // built from a single call.
    terme[t].anaarg = first;
    return a;
  }
  // Returns the printer text of argument a as UTF-8 for direct comparison with expected strings.
  std::string print(std::uint16_t a) { return formulaText(Formula(a)).utf8(); }
};

// Parse, print, parse the print again: the text is the printer's form and
// the second formula has the structure of the first.
TEST_F(PrinterTest, RoundTripsGiveTheSameStructure) {
  struct Case {
    const char* text;
    const char* printed;
  };
  // Each case pairs an input with the exact printer text. Each operand gets a leading blank, sums
  // are bracketed, a-b stays a difference, and a/b is printed as a product with b^-1.
  const Case cases[] = {
      {"a-b", "( a- b)"},
      {"a+b", "( a+ b)"},
      {"a*b", " a* b"},
      {"a/b", " a* b^-1"},
      {"-a", "- a"},
      {"-3", "- 3"},
      {"x^2", " x^2"},
      {"x^-1", " x^-1"},
      {"sin(x)^2", "(sin{ x})^2"},
      {"2^x", "( 2^ x)"},
      {"(-2)^2", "({- 2}^ 2)"},
      {"x^y^2", "( x^ y)^2"},
      {"x^(a*b)", "( x^{ a* b})"},
      {"(a*b)^c", "({ a* b}^ c)"},
      {"a*(b+c)", " a*( b+ c)"},
      {"a*(b*c)", " a*( b* c)"},
      {"a+(b+c)", "( a+{ b+ c})"},
      {"-(a+b)", "-( a+ b)"},
      {"a*-b", " a*- b"},
      {"-a*b", "- a* b"},
      {"(-a)*b", "(- a)* b"},
      {"c+(-a)*b", "( c+{- a}* b)"},
      {"a-b*c", "( a- b* c)"},
      {"3*x^2+2*x+1", "( 3* x^2+ 2* x+ 1)"},
      {"1-y^2", "( 1- y^2)"},
      {"(1-y^2)^0.5", "( 1- y^2)^0.5"},
      {"arctan(x/2)", "arctan( x*{ 2}^-1)"},
      {"exp(-x^2)", "exp(- x^2)"},
      {"log 10(x)", "log 10( x)"},
      {"log(2)(x+1)", "log 2({ x+ 1})"},
      {"Dx(sin(x))", "D x(sin{ x})"},
      {"D%3(x)", "D %3( x)"},
      {"Ix(x^2)", "I x( x^2)"},
      {"Bx(0,1)(x^2)", "B x( 0, 1){ x^2}"},
      {"Ax(2)(y)", "A x( 2){ y}"},
      {"rot(x,y,z)(V(a,b,c))", "rot(x,y,z){[V( a, b, c)]}"},
      {"div(x,y)(V(x,y))", "div(x,y){[V( x, y)]}"},
      {"M(2;1,2;3,4)", "(M( 2; 1, 2; 3, 4))"},
      {"V(1,0,0)XV(0,1,0)", "({V( 1, 0, 0)}X[V( 0, 1, 0)])"},
      {"ki(t(0,1))(t^2)", "ki( t{ 0, 1})[ t^2]"},
      {"det(M(2;a,b;c,d))", "det({M( 2; a, b; c, d)})"},
      {"sinh(x)*cosh(x)-tanh(x)", "(sinh{ x}*cosh[ x]-tanh( x))"},
      {"0.25*x+1.5", "( 0.25* x+ 1.5)"},
  };
  for (const Case& c : cases) {
    const Formula f = parse(c.text);
    const PString text = formulaText(f);
    EXPECT_EQ(text.utf8(), c.printed) << c.text;
    // parseMore stores the reprinted formula beside argument 0 instead of replacing it, so both
    // formulas exist at once for the comparison.
    const Formula again = parseMore(text.utf8());
    // sameFormula compares structure. Differing brackets or blanks in the text do not matter as
    // long as the parsed trees agree.
    EXPECT_TRUE(sameFormula(f, again)) << c.text << " -> " << text.utf8();
  }
}

// Random texts from the formula language: whatever parses prints as a text
// that parses again to the same structure and the same value.
TEST_F(PrinterTest, RandomFormulasRoundTrip) {
  // Pieces are joined at random. Most joins are not valid formulas and are skipped, and every one
  // that parses must survive printing and reparsing.
  const char* pieces[] = {"x", "y", "2", "3", "0.5", "+", "-", "*", "/", "^", "(", ")", "sin(", "ln(",
                          "exp(", "V(", ",", "Dx(", "{", "}", "log 2(", "x^-1", "(-x)"};
  // The fixed seed makes every run produce the same texts, so a failure can be reproduced from the
  // logged input.
  std::mt19937 random(2026);
  int parsed = 0;
  for (int round = 0; round < 4000; ++round) {
    std::string text;
    // Each text has between 1 and 24 pieces.
    const int n = 1 + static_cast<int>(random() % 24);
    for (int i = 0; i < n; ++i) text += pieces[random() % std::size(pieces)];
    // The prepared answers and the abort flag are reset each round, so questions or failures from
    // one round do not carry into the next.
    messages.answers.assign(16, false);
    abortFlag() = false;
    if (!formulaEntry(std::string_view(text))) continue;
    ++parsed;
    // A successful formulaEntry leaves the formula at argument 0, which is printed and then
    // reparsed as a further formula.
    const PString printedText = formulaText(Formula(0));
    std::uint16_t again = 0;
    ASSERT_TRUE(parseFormula(printedText.view(), again)) << text << " -> " << printedText.utf8();
    EXPECT_TRUE(sameFormula(Formula(0), Formula(again))) << text << " -> " << printedText.utf8();
    // Variable numbers 1 and 2 get nonzero values, so both formulas are evaluated with the same
    // inputs.
    variableValues()[1] = 0.7L;
    variableValues()[2] = 1.3L;
    const EvalResult a = evaluate(Formula(0)), b = evaluate(Formula(again));
    // Both evaluations must fail or succeed alike. On success the values agree to a relative 1e-9
    // with an absolute floor of 1e-9: a value of 500 allows a difference of 5e-7.
    EXPECT_EQ(a.status, b.status) << text;
    if (a.status == kEvalOk && b.status == kEvalOk) {
      EXPECT_NEAR(static_cast<double>(a.value), static_cast<double>(b.value),
                  1e-9 * std::max(1.0, std::fabs(static_cast<double>(a.value))))
          << text << " -> " << printedText.utf8();
    }
  }
  // Guards against a piece list that never forms valid formulas, which would leave the round-trip
  // checks with nothing to test.
  EXPECT_GT(parsed, 50) << "the soup should reach some valid formulas";

  // Formulas from a small grammar: every one is valid.
  struct Grammar {
    // A reference to the test's generator, so the grammar continues the same seeded sequence.
    std::mt19937& random;
    std::string atom() {
      const char* atoms[] = {"x", "y", "2", "3", "0.5", "x^2", "y^-1", "(-x)"};
      return atoms[random() % std::size(atoms)];
    }
    std::string term(int depth) {
      // Past depth 3 only atoms are chosen, which ends the recursion. Otherwise six choices are
      // drawn, two of which give an atom.
      switch (depth > 3 ? 0 : random() % 6) {
        case 0: case 1: return atom();
        case 2: return "(" + expression(depth + 1) + ")";
        case 3: return std::string(random() % 2 ? "sin(" : "exp(") + expression(depth + 1) + ")";
        case 4: return "-" + term(depth + 1);
        default: return "(" + expression(depth + 1) + ")^" + (random() % 2 ? "2" : "y");
      }
    }
    std::string expression(int depth) {
      const char* ops[] = {"+", "-", "*", "/"};
      std::string e = term(depth);
      // Zero to three further terms follow, each joined by one of the four binary operators.
      const int n = static_cast<int>(random() % 4);
      for (int i = 0; i < n; ++i) e += std::string(ops[random() % 4]) + term(depth);
      return e;
    }
  } grammar{random};
  for (int round = 0; round < 1500; ++round) {
    const std::string text = grammar.expression(0);
    // Texts longer than 255 characters are skipped before parsing.
    if (text.size() > 255) continue;
    const Formula f = parse(text);
    const PString printedText = formulaText(f);
    if (printedText.size() >= kPrinterGuard) continue;  // cut texts are not the whole formula
    std::uint16_t again = 0;
    ASSERT_TRUE(parseFormula(printedText.view(), again)) << text << " -> " << printedText.utf8();
    EXPECT_TRUE(sameFormula(f, Formula(again))) << text << " -> " << printedText.utf8();
  }
}

TEST_F(PrinterTest, ExtraBracketsOnOutput) {
  // With bracketsOnOutput set to 1, every operation is bracketed and a-b prints as a sum with a
  // negated b. The texts must still parse back to the same structure.
  analysisParameters().bracketsOnOutput = 1;
  struct Case {
    const char* text;
    const char* printed;
  };
  for (const Case& c : {Case{"a-b", "({ a+- b})"}, Case{"a*b", "( a* b)"}, Case{"a+b*c", "({ a+[ b* c]})"}}) {
    const Formula f = parse(c.text);
    EXPECT_EQ(formulaText(f).utf8(), c.printed) << c.text;
    EXPECT_TRUE(sameFormula(f, parseMore(formulaText(f).utf8()))) << c.text;
  }
}

TEST_F(PrinterTest, HandBuiltShapes) {
  reserveRootArg();
  // A product with the single member x.
  EXPECT_EQ(print(termArg(op::Mal, variableArg("x"))), "(! x!)");
  // A negative number as an operand: the blank inside, the minus from the number.
  EXPECT_EQ(print(numberArg(-3)), "( -3)");
  // A negated variable leaf.
  const std::uint16_t v = variableArg("y");
  // Setting VZ on the base term prints the variable with a minus after the blank, in the same
  // shape as a negative number.
  basterme[args[v].Term].VZ = true;
  EXPECT_EQ(print(v), "( -y)");
  // An unnamed variable number.
  const std::uint16_t u = numberArg(0);
  // Variable number 7 has no name, so the printer shows it as var[7].
  basterme[args[u].Term].isvar = true;
  basterme[args[u].Term].Varnr = 7;
  EXPECT_EQ(print(u), " var[7]");
}

TEST_F(PrinterTest, DamagedFormulasAreMarked) {
  reserveRootArg();
  // Index 601 lies above the limit of 600, so the printer writes an ARGERR mark with the index and
  // the limit instead of reading the store.
  EXPECT_EQ(print(601), " ARGERR NR=601>600 0");
  const std::uint16_t a = neuarg();
  // A fresh argument without a term is printed as ARGERR with Termnr=0.
  EXPECT_EQ(print(a), " ARGERR NR=" + std::to_string(a) + " Termnr=0");
  const std::uint16_t x = variableArg("x");
  args[x].used = false;
  EXPECT_EQ(print(x), "& x&");
  const std::uint16_t s = termArg(op::Sin, variableArg("z"));
  terme[args[s].Term].used = false;
  EXPECT_EQ(print(s), "??sin( z)??");
}

TEST_F(PrinterTest, LongFormulasStopAtTheGuard) {
  // The protocol must be active for the "Formelstring zu lang" report that is checked at the end.
  ASSERT_TRUE(setProtocolActive(true));
  std::string text = "x1";
  // x1 plus 74 summands gives 75 terms at three characters each, far more than the guard allows.
  for (int i = 0; i < 74; ++i) text += "+x1";
  const PString p = formulaText(parse(text));
  // Each summand adds three characters; appending stops once 220 are reached.
  EXPECT_GE(p.size(), kPrinterGuard);
  // The bound allows the text to run slightly past the guard, but never by six characters or more.
  EXPECT_LT(p.size(), kPrinterGuard + 6);
  EXPECT_EQ(p.utf8().substr(0, 10), "( x1+ x1+ ");

  std::string nested;
  // Forty nested functions open more levels than fit before the guard. Past the guard only their
  // closing brackets are written.
  for (int i = 0; i < 40; ++i) nested += "arccosh(";
  nested += "x";
  for (int i = 0; i < 40; ++i) nested += ")";
  const PString q = formulaText(parse(nested));
  // Past the guard only the closing brackets of the open levels follow.
  EXPECT_EQ(q.utf8().substr(q.size() - 5), "})]})") << "levels 5..1 close }, ), ], }, )";
  bool reported = false;
  // Looks for the exact German report among the protocol lines.
  for (const auto& l : protocolLines()) reported |= l == "Formelstring zu lang";
  EXPECT_TRUE(reported);
}

TEST_F(PrinterTest, NumbersByDigitsAndAsFractions) {
  PrintOptions o;
  o.digits = 3;
  // digits counts significant digits: 3.14159265 with 3 gives 3.14, and 1234.5678 with 6 gives
  // 1234.57. A value as small as 1e-7 prints as 0.
  EXPECT_EQ(numberText(3.14159265L, o).utf8(), "3.14");
  o.digits = 6;
  EXPECT_EQ(numberText(1234.5678L, o).utf8(), "1234.57");
  EXPECT_EQ(numberText(1e-7L, o).utf8(), "0");
  // With fractions on, values that equal a small fraction print as p/q with the sign in front, and
  // integers stay plain.
  o.fractions = true;
  struct Case {
    long double x;
    const char* text;
  };
  for (const Case& c : {Case{0.5L, "1/2"}, Case{0.4L, "2/5"}, Case{-0.25L, "-1/4"}, Case{3, "3"},
                        Case{2 / 3.0L, "2/3"}, Case{-7 / 4.0L, "-7/4"}, Case{1.25L, "5/4"}})
    EXPECT_EQ(numberText(c.x, o).utf8(), c.text) << static_cast<double>(c.x);
  // Pi matches no small fraction, so it falls back to six significant digits.
  EXPECT_EQ(numberText(std::numbers::pi_v<long double>, o).utf8(), "3.14159") << "no small fraction";

  // The global fractionDisplay switch makes the formula printer write constants in the same
  // fraction form.
  fractionDisplay() = true;
  EXPECT_EQ(printed("x*0.5"), " x* 1/2");
}

TEST_F(PrinterTest, EquationsTitlesAndHeadings) {
  // l is argument 0 and r a further formula, so both stay in the store together.
  const Formula l = parse("x^2");
  const Formula r = parseMore("2*y");
  // A width of 250 fits both sides. With 8 only the left side and the equals sign fit, and the
  // right side is dropped.
  EXPECT_EQ(equationText(250, l, r).utf8(), " x^2 =  2* y");
  EXPECT_EQ(equationText(8, l, r).utf8(), " x^2 =  ") << "the right side is cut to the width";
  EXPECT_EQ(titledFormulaText("Ableitung", "fertig", l).utf8(), "Ableitung   x^2  fertig");
  // The heading lists the variables in use. After releasevar(2) the second slot is empty, but its
  // comma remains.
  EXPECT_EQ(functionHeading("f").utf8(), "f(x,y)");
  releasevar(2);
  EXPECT_EQ(functionHeading("g").utf8(), "g(x,)") << "a released last variable leaves its comma";

  ResultList results;
  // add stores the formula text with "= " in front.
  results.add("Ableitung", "f'", l);
  ASSERT_EQ(results.count(), 1);
  EXPECT_EQ(results[0].formula.utf8(), "= x^2");
  // One add plus 30 more would make 31 entries, but the list stops at kCapacity.
  for (int i = 0; i < 30; ++i) results.add("x", "y", l);
  EXPECT_EQ(results.count(), ResultList::kCapacity);
}

}  // namespace
}  // namespace zw
