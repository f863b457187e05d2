/*
 * Tests the argument-list helpers of the engine. These helpers build index lists of a term's
 * members, find predecessors, parents and ancestor paths, list and count variable occurrences,
 * read orders and operators, and classify operator kinds. Formulas come either from
 * parse/parseMore or are built by hand from the node pools with neuargterm, neubasterm and neuarg,
 * and the list functions are checked against the node indices those formulas expose. MakeArglist
 * returns the last index it filled rather than a count, so an n-member term gives n-1. The sumOf
 * helper is the only way to build the lists longer than the parser allows.
 */
#include "engine/arglists.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/numtext.h"
#include "tests/enginetest.h"

namespace zw {
namespace {

class ArgListsTest : public testing::EngineTest {
 protected:
  // Looks up a variable's number by name; an unknown name fails the test but still returns 0.
  static std::uint8_t var(const char* name) {
    std::uint8_t v = 0;
    EXPECT_TRUE(findvar(name, v)) << name;
    return v;
  }
  // A sum of n members built by hand (the parser stops at 80).
  static std::uint16_t sumOf(int n) {
    // a receives the new argument and t the Plus term behind it; the member chain is hung on t
    // below.
    std::uint16_t a = 0, t = 0;
    bool ok = false;
    neuargterm(op::Plus, a, t, ok);
    std::uint16_t last = 0;
    for (int i = 0; i < n; ++i) {
      // Each member is a numeric leaf whose value is its position, so members hold 0 to n-1 in
      // creation order.
      const std::uint16_t b = neubasterm();
      basterme[b].Wert = i;
      const std::uint16_t m = neuarg();
      args[m].isbas = true;
      args[m].Term = b;
      // The first member hangs from the term's anaarg and each later one from the previous
      // member's Next, so the list reads in creation order.
      if (last == 0) terme[t].anaarg = m;
      else args[last].Next = m;
      last = m;
    }
    // Returns the argument, not the term; callers wrap it in Formula to reach termNumber.
    return a;
  }
};

TEST_F(ArgListsTest, ListsOfMembers) {
  const Formula f = parse("a+b*c+d");
  ArgList l{};
  // The three members a, b*c and d fill l[0] to l[2], so the last index is 2 while
  // termArgumentzahl counts 3.
  EXPECT_EQ(MakeArglist(f.termNumber(), l), 2);
  EXPECT_EQ(termArgumentzahl(f.termNumber()), 3);
  EXPECT_EQ(l[1], f.first().next().arg());
  EXPECT_EQ(firstArgument(f), l[0]);
  EXPECT_EQ(firstArgument(f.first()), 0) << "a leaf has no members";
  EXPECT_EQ(lastArgument(f.termNumber()), l[2]);
  std::uint16_t prev = 99;
  // prev starts at 99 to show it is overwritten: the first member succeeds with predecessor 0, so
  // 0 means none rather than failure.
  EXPECT_TRUE(predecessor(f.termNumber(), l[0], prev));
  EXPECT_EQ(prev, 0);
  EXPECT_TRUE(predecessor(f.termNumber(), l[2], prev));
  EXPECT_EQ(prev, l[1]);
  // Argument 0 is never in the list, so the search fails.
  EXPECT_FALSE(predecessor(f.termNumber(), 0, prev));
  const std::uint16_t inner = l[1];  // b*c: its members are no members of the sum
  // The second factor c of the product is not found, since only the sum's direct members are
  // searched.
  EXPECT_FALSE(predecessor(f.termNumber(), Formula(inner).first().next().arg(), prev));
  EXPECT_GE(longestArgList(), 2);
}

TEST_F(ArgListsTest, EightyMembersFitAndTheEightyFirstStopsTheCalculation) {
  reserveRootArg();
  ArgList l{};
  const Formula s80(sumOf(80));
  // 80 members fill indices 0 to 79 and raise no message.
  EXPECT_EQ(MakeArglist(s80.termNumber(), l), 79);
  EXPECT_EQ(termArgumentzahl(s80.termNumber()), 80);
  EXPECT_TRUE(messages.lines.empty());
  const Formula s81(sumOf(81));
  messages.answers.assign(4, false);
  // An 81st member stops the list at index 80, reports the error with the term number formatted by
  // intToStr(…, 3), and sets the abort flag.
  EXPECT_EQ(MakeArglist(s81.termNumber(), l), 80);
  EXPECT_EQ(firstError(), "Argumentliste zu lang " + std::string(intToStr(s81.termNumber(), 3).utf8()));
  EXPECT_TRUE(abortFlag());
}

TEST_F(ArgListsTest, AnEmptyTermIsReported) {
  reserveRootArg();
  std::uint16_t a = 0, t = 0;
  bool ok = false;
  neuargterm(op::Plus, a, t, ok);
  ArgList l{};
  messages.answers.assign(2, false);
  // A Plus term without members gives last index 0 with l[0] left 0; here the term number follows
  // the message text with no space.
  EXPECT_EQ(MakeArglist(t, l), 0);
  EXPECT_EQ(l[0], 0);
  EXPECT_EQ(firstError(), "Term ohne Argumente" + std::string(intToStr(t, 3).utf8()));
}

TEST_F(ArgListsTest, ParentsAndAncestors) {
  const Formula f = parse("sin(2*(x+1)^0.5)+y");
  const Formula sinArg = f.first();
  const Formula product = sinArg.first();
  // (x+1)^0.5 is a single argument carrying exponent 0.5, and x is its first member, so x's parent
  // is that argument.
  const Formula root = product.first().next();  // (x+1)^0.5
  const Formula x = root.first();
  std::uint16_t parent = 0;
  EXPECT_TRUE(searchupperarg0(f, x.arg(), parent));
  EXPECT_EQ(parent, root.arg());
  EXPECT_TRUE(searchupperarg0(f, sinArg.arg(), parent));
  EXPECT_EQ(parent, f.arg()) << "a direct member's parent is the root";
  EXPECT_FALSE(searchupperarg0(f, f.arg(), parent)) << "the root has no parent below itself";

  ArgList path{};
  const int top = ancestorPath(f, x.arg(), path);
  // The path runs from x up to the root, so the returned top index 4 is the root's slot.
  ASSERT_EQ(top, 4);
  EXPECT_EQ(path[0], x.arg());
  EXPECT_EQ(path[1], root.arg());
  EXPECT_EQ(path[2], product.arg());
  EXPECT_EQ(path[3], sinArg.arg());
  EXPECT_EQ(path[4], f.arg());
  int index = -1;
  // Only path[1], with exponent 0.5, is half-odd, so the outermost such ancestor has index 1.
  EXPECT_TRUE(outermostHalfOddAncestor(path, top, index));
  EXPECT_EQ(index, 1);
}

TEST_F(ArgListsTest, VariablesAndTheirOccurrences) {
  const Formula f = parse("x*y*x+sin(z)-x^2");
  const std::uint8_t x = var("x"), y = var("y"), z = var("z");
  EXPECT_TRUE(containsVariable(z, f));
  EXPECT_FALSE(containsVariable(0, f));
  // x occurs twice in x*y*x and once in x^2.
  EXPECT_EQ(occurrenceCount(x, f), 3);
  ArgList l{};
  // The three occurrences of x fill indices 0 to 2, and the last one is the x^2 argument with
  // exponent 2.
  EXPECT_EQ(makevararglist0(x, f, l), 2);
  EXPECT_EQ(Formula(l[2]).exponent(), 2);
  EXPECT_EQ(makeargvarlist(f, l), 5);
  EXPECT_EQ(mostFrequentVariable(f), x);
  // y and x each occur once, so the first variable met, y, wins the tie.
  EXPECT_EQ(mostFrequentVariable(parseMore("y*x")), y) << "among equal counts the first met";
  const VariableCensus c = variableCensus(f);
  // last is the index of the last entry: x, y and z fill entries 0 to 2, with counts 3 for x and 1
  // for z.
  EXPECT_EQ(c.last, 2);
  EXPECT_EQ(c.variable[0], x);
  EXPECT_EQ(c.count[0], 3);
  EXPECT_EQ(c.count[2], 1);

  // Without the variable: last index 0 and entry 0 empty.
  EXPECT_EQ(makevararglist0(x, parseMore("a+b"), l), 0);
  EXPECT_EQ(l[0], 0);
  const Formula one = parseMore("a+x");
  // One occurrence also gives last index 0, but l[0] then holds the argument, which tells one
  // occurrence apart from none.
  EXPECT_EQ(makevararglist0(x, one, l), 0);
  EXPECT_EQ(l[0], one.first().next().arg());

  std::array<std::uint8_t, kVarSlots> used{};
  EXPECT_EQ(variablesUsed(f, used), 3);
  // The heading lists the used variables in number order.
  EXPECT_EQ(functionHeadingOf(f).utf8(), "f(x,y,z)=");
  EXPECT_EQ(functionText(parseMore("x*y")).utf8(), "f(x,y)= x* y");
  std::array<real6, kVarSlots> values{};
  values[1] = 1.5L;
  values[2] = -2;
  // The slots are printed from 1 to 5, so values[0] is not shown and unset slots print as 0.
  EXPECT_EQ(valuesText(values).utf8(), "f(1.5,-2,0,0,0)");
}

TEST_F(ArgListsTest, ParametersOrdersAndOperatorSearches) {
  const Formula f = parse("Ax(2)(y)+Ax(3)(y)*Dx(y)+Ay(1)(y)+Ix(x)");
  const std::uint8_t x = var("x"), y = var("y");
  // Inside Ax(2)(y), x appears only as a parameter, so the plain variable test fails while the
  // parameter-aware test succeeds.
  EXPECT_FALSE(containsVariable(x, f.first()));
  EXPECT_TRUE(containsVariableOrParameter(x, f.first()));
  int lo = 0, hi = 0;
  // The orders attached to x are 2 and 3, so they give the smallest and the largest.
  orderRange(x, f, lo, hi);
  EXPECT_EQ(lo, 2);
  EXPECT_EQ(hi, 3);
  orderRange(var("y") + 5, f, lo, hi);
  // With no order found, lo and hi keep their empty-range starting values of 255 and 0.
  EXPECT_EQ(lo, 255);
  EXPECT_EQ(hi, 0);
  EXPECT_TRUE(containsOperator(op::Ableitung, f));
  EXPECT_FALSE(containsOperator(op::Sin, f));
  EXPECT_TRUE(containsOperatorWithVariable(op::DglOperator, y, f));
  EXPECT_FALSE(containsOperatorWithVariable(op::Ableitung, y, f));
  // Three of the four members match the predicate.
  EXPECT_EQ(countMatchingMembers(&isSumProductDerivativeOrOperatorTerm, f), 3);
  std::uint8_t v = 77;
  // For the Ax term v is set to x; for another operator v keeps its previous value.
  integralVariable(f.first().term(), v);
  EXPECT_EQ(v, x);
  integralVariable(parseMore("sin(x)").term(), v);
  EXPECT_EQ(v, x) << "left unchanged for other operators";
}

TEST_F(ArgListsTest, OperatorClasses) {
  const Formula f = parse("(a+b)*c");
  EXPECT_TRUE(isPlainProductArgument(f));
  EXPECT_TRUE(isProductWithSumFactor(f));
  EXPECT_TRUE(isPlainSumArgument(f.first()));
  // Here the sum factor carries an exponent, so the product no longer counts as having a sum
  // factor.
  EXPECT_FALSE(isProductWithSumFactor(parseMore("(a+b)^2*c")));
  EXPECT_FALSE(isPlainTermArgument(parseMore("-(a+b)")));
  EXPECT_TRUE(isTrigFamilyArgument(parseMore("arcsinh(x)")));
  EXPECT_TRUE(isAreaTerm(parseMore("arcsinh(x)").term()));
  EXPECT_TRUE(isCircularTerm(parseMore("cot(x)").term()));
  EXPECT_TRUE(isHyperbolicTerm(parseMore("coth(x)").term()));
  EXPECT_TRUE(containsWithNegativeExponent(var("a"), parseMore("a^-1")));
  struct Inverse {
    std::uint8_t code, inverse;
  };
  // Each pair maps a function to its inverse in both directions; Log and Plus have no inverse and
  // give 0.
  for (const Inverse& i : {Inverse{op::Sin, op::Arcsin}, Inverse{op::Arccot, op::Cot},
                           Inverse{op::Cosh, op::Arccosh}, Inverse{op::Arctanh, op::Tanh},
                           Inverse{op::Ln, op::Exp}, Inverse{op::Exp, op::Ln}, Inverse{op::Log, 0},
                           Inverse{op::Plus, 0}})
    EXPECT_EQ(inverseFunctionCode(i.code), i.inverse) << int(i.code);
}

}  // namespace
}  // namespace zw
