// The formula tables that ship with the program (discrete/data), checked by
// an evaluator of their own: each integral formula's solution, differentiated
// numerically, gives its integrand at sample points inside its conditions;
// each substitution's "x=" undoes its "t="; each identity of tables A-D holds
// at sample points.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "discrete/formulasource.h"
#include "discrete/formulatables.h"
#include "discrete/identities.h"
#include "support/files.h"

namespace zw {
namespace {

using Real = long double;
using Vars = std::map<char, Real>;

// --- a small evaluator of the formula syntax ---------------------------------------
// Sums, products and powers (a power binds only the operand before it, its
// exponent is a signed operand), unary minus, the elementary functions, and
// the integral Ix(f), evaluated as the integral of f from the point stored
// under the variable '@' to x (Simpson's rule).

struct Node {
  char op = 0;        // '#' number, 'v' variable, 'f' function, 'I' integral, or + - * / ^ and 'n' (negate)
  // Only '#' nodes read value, only 'v' nodes read var and only 'f' nodes read fn; a holds the
  // single operand of 'n', 'f' and 'I' nodes and the left operand of a binary node, b its right
  // operand.
  Real value = 0;
  char var = 0;
  std::string fn;
  std::unique_ptr<Node> a, b;
};
using NodePtr = std::unique_ptr<Node>;

// std::acos(0) is pi/2, so arccot runs over (0, pi) and arccot(1) equals atan(1), as the evaluator
// test expects; acoth through atanh(1/u) is defined only for |u| > 1.
Real arccot(Real u) { return std::acos(Real(0)) - std::atan(u); }
Real acoth(Real u) { return std::atanh(1 / u); }
Real cot(Real u) { return 1 / std::tan(u); }
Real coth(Real u) { return 1 / std::tanh(u); }

// Built once on first use and shared by the parser, which accepts only these names, and by eval,
// which calls through them; every name is lowercase, matching the letters the parser collects.
const std::map<std::string, Real (*)(Real)>& functions() {
  static const std::map<std::string, Real (*)(Real)> f = {
      {"sin", [](Real u) { return std::sin(u); }},      {"cos", [](Real u) { return std::cos(u); }},
      {"tan", [](Real u) { return std::tan(u); }},      {"cot", cot},
      {"arcsin", [](Real u) { return std::asin(u); }},  {"arccos", [](Real u) { return std::acos(u); }},
      {"arctan", [](Real u) { return std::atan(u); }},  {"arccot", arccot},
      {"sinh", [](Real u) { return std::sinh(u); }},    {"cosh", [](Real u) { return std::cosh(u); }},
      {"tanh", [](Real u) { return std::tanh(u); }},    {"coth", coth},
      {"arcsinh", [](Real u) { return std::asinh(u); }}, {"arccosh", [](Real u) { return std::acosh(u); }},
      {"arctanh", [](Real u) { return std::atanh(u); }}, {"arccoth", acoth},
      {"ln", [](Real u) { return std::log(u); }},       {"exp", [](Real u) { return std::exp(u); }},
  };
  return f;
}

// Recursive descent with one method per precedence level: sum calls product, product calls
// signedPower, signedPower calls power, power calls operand. Errors throw nothing: fail clears ok_
// and moves pos_ to the end so every loop stops, and the caller must check ok() before using the
// tree.
class Parser {
 public:
  explicit Parser(std::string text) : s_(std::move(text)) {}
  NodePtr parse() {
    NodePtr n = sum();
    // The whole text must be consumed; "x)" parses x and then fails here.
    if (pos_ != s_.size()) fail("trailing text");
    return n;
  }
  bool ok() const { return ok_; }

 private:
  // The message is dropped; with pos_ at the end, peek returns '\0', which matches no operator, so
  // all pending loops end.
  void fail(const char*) { ok_ = false; pos_ = s_.size(); }
  char peek() const { return pos_ < s_.size() ? s_[pos_] : '\0'; }
  static NodePtr make(char op, NodePtr a, NodePtr b = nullptr) {
    auto n = std::make_unique<Node>();
    n->op = op;
    n->a = std::move(a);
    n->b = std::move(b);
    return n;
  }
  // Left-associative: "2*x/4*y" in product becomes ((2*x)/4)*y, which is 3 at x=2, y=3.
  NodePtr sum() {
    NodePtr n = product();
    while (peek() == '+' || peek() == '-') {
      const char op = s_[pos_++];
      n = make(op, std::move(n), product());
    }
    return n;
  }
  NodePtr product() {
    NodePtr n = signedPower();
    while (peek() == '*' || peek() == '/') {
      const char op = s_[pos_++];
      n = make(op, std::move(n), signedPower());
    }
    return n;
  }
  // Unary minus binds looser than a power, so "-x^2" is -(x^2), which is -9 at x=3; repeated minus
  // signs nest.
  NodePtr signedPower() {
    if (peek() == '-') {
      ++pos_;
      return make('n', signedPower());
    }
    return power();
  }
  // The loop makes a^b^c into (a^b)^c. operand accepts no sign, so a negative exponent such as
  // "^-0.5" is handled here and wraps only the single operand after the minus.
  NodePtr power() {
    NodePtr n = operand();
    while (peek() == '^') {
      ++pos_;
      NodePtr e = peek() == '-' ? (++pos_, make('n', operand())) : operand();
      n = make('^', std::move(n), std::move(e));
    }
    return n;
  }
  NodePtr operand() {
    const char c = peek();
    if (c == '(') {
      ++pos_;
      NodePtr n = sum();
      if (peek() != ')') fail("missing )");
      ++pos_;
      return n;
    }
    // std::stold reads the longest number starting at pos_ and reports how many characters it
    // used, so pos_ moves past exactly that number.
    if (std::isdigit(static_cast<unsigned char>(c)) || c == '.') {
      std::size_t used = 0;
      auto n = std::make_unique<Node>();
      n->op = '#';
      n->value = std::stold(s_.substr(pos_), &used);
      pos_ += used;
      return n;
    }
    if (c == 'I') {  // Ix(f)
      // Skips the 'I' and the character after it without looking at it; integral() always
      // integrates over 'x'.
      pos_ += 2;
      if (peek() != '(') fail("Ix needs (");
      ++pos_;
      NodePtr f = sum();
      if (peek() != ')') fail("missing )");
      ++pos_;
      return make('I', std::move(f));
    }
    std::string name;
    while (std::islower(static_cast<unsigned char>(peek()))) name += s_[pos_++];
    // A lone lowercase letter not followed by '(' is a variable, so x, y, z, w, t and a to d all
    // take this path.
    if (name.size() == 1 && peek() != '(') {
      auto n = std::make_unique<Node>();
      n->op = 'v';
      n->var = name[0];
      return n;
    }
    // Unknown names, a function name without '(', and any character that starts no operand (the
    // name stays empty) fail here; the placeholder node only keeps the return non-null, since ok()
    // is already false.
    if (!functions().count(name) || peek() != '(') {
      fail("unknown name");
      return make('#', nullptr);
    }
    ++pos_;
    NodePtr arg = sum();
    if (peek() != ')') fail("missing )");
    ++pos_;
    NodePtr n = make('f', std::move(arg));
    n->fn = name;
    return n;
  }

  std::string s_;
  std::size_t pos_ = 0;
  bool ok_ = true;
};

// Declared ahead because eval and integral call each other.
Real eval(const Node& n, Vars& v);

// The integral of f over x from the point '@' to the current x.
Real integral(const Node& f, Vars& v) {
  // at() throws if '@' or 'x' is unset, so callers must set both before evaluating an Ix node.
  const Real from = v.at('@'), to = v.at('x');
  // Simpson's rule needs an even number of intervals; when from equals to, h is 0 and the result
  // is 0, and when from exceeds to the result is negative.
  const int steps = 64;
  const Real h = (to - from) / steps;
  Real sum = 0;
  for (int k = 0; k <= steps; ++k) {
    v['x'] = from + k * h;
    // The weights run 1, 4, 2, 4, ..., 4, 1. For Ix(2*x) from 1 to 3 the rule is exact for
    // polynomials, giving 9 - 1 = 8.
    const Real w = (k == 0 || k == steps) ? 1 : (k % 2 ? 4 : 2);
    sum += w * eval(f, v);
  }
  // x was overwritten at each sample and is restored so that the enclosing expression sees its own
  // x again.
  v['x'] = to;
  return sum * h / 3;
}

Real eval(const Node& n, Vars& v) {
  switch (n.op) {
    case '#': return n.value;
    // An unset variable gives NaN instead of throwing, and usable() later discards that value.
    case 'v': return v.count(n.var) ? v.at(n.var) : NAN;
    case 'n': return -eval(*n.a, v);
    case '+': return eval(*n.a, v) + eval(*n.b, v);
    case '-': return eval(*n.a, v) - eval(*n.b, v);
    case '*': return eval(*n.a, v) * eval(*n.b, v);
    case '/': return eval(*n.a, v) / eval(*n.b, v);
    case '^': return std::pow(eval(*n.a, v), eval(*n.b, v));
    case 'f': return functions().at(n.fn)(eval(*n.a, v));
    case 'I': return integral(*n.a, v);
  }
  return NAN;
}

NodePtr parsed(const std::string& text) {
  Parser p(text);
  NodePtr n = p.parse();
  // A tree from a failed parse is dropped, so callers only test for null.
  return p.ok() ? std::move(n) : nullptr;
}

// Values of 1e8 or more are treated like poles and skipped, which also keeps difference quotients
// within the precision of long double.
bool usable(Real r) { return std::isfinite(r) && std::fabs(r) < 1e8L; }

std::string dataFile(const char* name) {
  // Found from this source file's compile-time path: the parent of tests/ followed by
  // discrete/data.
  return (std::filesystem::path(__FILE__).parent_path().parent_path() / "discrete" / "data" / name).string();
}

bool relationHolds(std::uint8_t code, Real value, Real bound) {
  switch (relationOf(code)) {
    case Relation::AtLeast: return value >= bound;
    case Relation::AtMost: return value <= bound;
    case Relation::Different: return value != bound;
    case Relation::None: break;
  }
  // Relation::None places no restriction on the value.
  return true;
}

TEST(ShippedData, TheEvaluatorKnowsItsFormulas) {
  struct Case { const char* text; Real x, y, expected; };
  const Case cases[] = {
      {"1-y^2", 0, 3, -8},            {"-x^2", 3, 0, -9},          {"(1+x^2)^-0.5", 0, 0, 1},
      {"2*x/4*y", 2, 3, 3},           {"exp(ln(x))", 2.5L, 0, 2.5L}, {"arccot(1)", 0, 0, std::atan(Real(1))},
      {"Ix(2*x)", 3, 0, 9 - 1},       // from the base point 1: x^2 - 1
  };
  for (const Case& c : cases) {
    const NodePtr n = parsed(c.text);
    ASSERT_TRUE(n) << c.text;
    // '@' is the base point of Ix and only the integral case reads it.
    Vars v{{'x', c.x}, {'y', c.y}, {'@', 1}};
    EXPECT_NEAR(static_cast<double>(eval(*n, v)), static_cast<double>(c.expected), 1e-12) << c.text;
  }
  // An unclosed parenthesis and an unknown function must both give null.
  EXPECT_FALSE(parsed("sin(x"));
  EXPECT_FALSE(parsed("foo(x)"));
}

std::vector<IntegralFormula> shippedIntegrals() {
  std::string text;
  // EXPECT instead of ASSERT, since gtest's ASSERT works only in functions returning void; after a
  // failure the table may be short and the count checks fail instead.
  EXPECT_TRUE(readWholeFile(dataFile("integralformeln.txt"), text));
  std::vector<IntegralFormula> table;
  SourceError error;
  EXPECT_TRUE(parseIntegralSource(text, table, error)) << error.line << ": " << error.text;
  return table;
}

TEST(ShippedData, AtLeastAHundredIntegralFormulasThatFitTheTable) {
  const auto table = shippedIntegrals();
  EXPECT_GE(table.size(), 100u);
  EXPECT_LE(table.size(), static_cast<std::size_t>(kMaxIntegralFormulas));
  for (const IntegralFormula& f : table) {
    const std::string p = f.pattern.utf8();
    // rfind with position 0 tests whether p starts with "Ix(".
    EXPECT_TRUE(p.rfind("Ix(", 0) == 0 && p.back() == ')') << p;
  }
}

// Each solution's central difference quotient equals the integrand wherever
// both are defined, for pattern values that pass the formula's conditions.
TEST(ShippedData, EverySolutionDifferentiatesToItsIntegrand) {
  // The grids include negative values so that bounds and conditions reject some combinations.
  const Real ys[] = {0.7L, 1.3L, 2.5L, -0.6L, 3};
  const Real zs[] = {0.4L, 1.7L, -0.8L, 2.2L};
  const Real ws[] = {0.5L, 2, -0.5L};
  const Real xs[] = {0.35L, 0.8L, 1.25L, 1.9L, 2.7L, -0.45L, -1.3L};
  int checkedFormulas = 0, notSolvable = 0;
  for (const IntegralFormula& f : shippedIntegrals()) {
    const std::string pattern = f.pattern.utf8();
    if (f.notSolvable()) {
      ++notSolvable;
      continue;
    }
    // Strips "Ix(" and the final ")": "Ix(x^2)" has 7 characters, and substr(3, 3) gives "x^2".
    const NodePtr integrand = parsed(pattern.substr(3, pattern.size() - 4));
    const NodePtr solution = parsed(f.solution.utf8());
    const NodePtr condition = f.condition.empty() ? nullptr : parsed(f.condition.utf8());
    ASSERT_TRUE(integrand && solution && (f.condition.empty() || condition)) << pattern;
    int samples = 0;
    for (Real y : ys)
      for (Real z : zs)
        for (Real w : ws) {
          if (!relationHolds(f.yRelation, y, f.yBound) || !relationHolds(f.zRelation, z, f.zBound) ||
              !relationHolds(f.wRelation, w, f.wBound))
            continue;
          Vars v{{'y', y}, {'z', z}, {'w', w}};
          // A NaN condition fails the >= test and so also rejects the combination.
          if (condition && !(eval(*condition, v) >= 0)) continue;
          for (Real x : xs) {
            // With '@' at x, any Ix inside the solution starts from x, so up - down is the
            // integral over [x-step, x+step] and the base point drops out of the quotient.
            v['@'] = x;
            v['x'] = x;
            const Real want = eval(*integrand, v);
            // The central difference quotient with steps h and 2h; where the two
            // disagree the point lies too close to a pole to be resolved.
            const Real h = 1e-5L * std::max<Real>(1, std::fabs(x));
            Real quotient[2] = {};
            bool defined = usable(want);
            for (int k = 0; k < 2 && defined; ++k) {
              const Real step = h * (k + 1);
              v['x'] = x + step;
              const Real up = eval(*solution, v);
              v['x'] = x - step;
              const Real down = eval(*solution, v);
              defined = usable(up) && usable(down);
              quotient[k] = (up - down) / (2 * step);
            }
            const double scale = std::max<double>(1, std::fabs(static_cast<double>(want)));
            // The tolerance is relative to |want| and never below 1e-6; undefined points and
            // points where the two quotients disagree are skipped and not counted.
            if (!defined || std::fabs(static_cast<double>(quotient[0] - quotient[1])) > 1e-6 * scale) continue;
            EXPECT_NEAR(static_cast<double>(quotient[0]), static_cast<double>(want), 1e-6 * scale)
                << pattern << " = " << f.solution.utf8() << " at x=" << static_cast<double>(x)
                << " y=" << static_cast<double>(y) << " z=" << static_cast<double>(z);
            ++samples;
          }
        }
    // Each solvable formula needs at least three accepted points, or its conditions exclude too
    // much of the grid.
    EXPECT_GE(samples, 3) << pattern << ": too few sample points inside its conditions";
    ++checkedFormulas;
  }
  EXPECT_GE(checkedFormulas, 95);
  EXPECT_GE(notSolvable, 1);
}

TEST(ShippedData, EverySubstitutionIsUndoneByItsResubstitution) {
  std::string text;
  ASSERT_TRUE(readWholeFile(dataFile("substitutionen.txt"), text));
  std::vector<SubstitutionFormula> table;
  SourceError error;
  ASSERT_TRUE(parseSubstitutionSource(text, table, error)) << error.line << ": " << error.text;
  EXPECT_GE(table.size(), 15u);
  // Rows of values for a, b, c, d; a row is used only if all four values pass the formula's
  // relations.
  const Real consts[][4] = {{1, 0.5L, 3, 1}, {2, 1, 2, 3}, {0.5L, 2, 5, 4}, {-1.5L, 3, 3, 2}};
  // On the principal branches: arctan(t) gives back an x below pi/2, a square
  // root a positive one.
  const Real xs[] = {0.3L, 0.55L, 0.7L, 0.95L, 1.2L};
  for (const SubstitutionFormula& s : table) {
    // Every substitution's condition must contain x.
    EXPECT_NE(s.condition.view().find('x'), std::string_view::npos) << s.condition.utf8();
    const NodePtr t = parsed(s.substitution.utf8()), back = parsed(s.resubstitution.utf8()),
                  cond = parsed(s.condition.utf8());
    ASSERT_TRUE(t && back && cond) << s.condition.utf8();
    int samples = 0;
    for (const auto& c : consts) {
      bool passes = true;
      for (std::size_t k = 0; k < 4; ++k) passes = passes && relationHolds(s.relations[k], c[k], s.bounds[k]);
      if (!passes) continue;
      for (Real x : xs) {
        Vars v{{'a', c[0]}, {'b', c[1]}, {'c', c[2]}, {'d', c[3]}, {'x', x}};
        // Unlike the integral conditions, only a finite value of the condition is required here,
        // not a sign.
        if (!usable(eval(*cond, v))) continue;
        const Real tv = eval(*t, v);
        if (!usable(tv)) continue;
        // The resubstitution reads t, so it gets the value the substitution produced.
        v['t'] = tv;
        const Real xv = eval(*back, v);
        if (!usable(xv)) continue;
        EXPECT_NEAR(static_cast<double>(xv), static_cast<double>(x), 1e-9) << s.substitution.utf8();
        ++samples;
      }
    }
    EXPECT_GE(samples, 3) << s.condition.utf8();
  }
}

TEST(ShippedData, EveryIdentityHolds) {
  // x below y: arccos(x) - arccos(y) is then positive, as its right side is.
  const Real small[][2] = {{0.2L, 0.3L}, {0.35L, 0.45L}, {0.1L, 0.6L}};
  // These points have both values above 1.
  const Real large[][2] = {{1.7L, 1.2L}, {2.4L, 1.5L}};
  for (IdentityTable t : {IdentityTable::A, IdentityTable::B, IdentityTable::C, IdentityTable::D}) {
    for (const Identity& e : identityListEntries(t)) {
      const NodePtr left = parsed(std::string(e.left)), right = parsed(std::string(e.right));
      ASSERT_TRUE(left && right) << e.left;
      int samples = 0;
      auto check = [&](const Real (*points)[2], std::size_t n) {
        for (std::size_t k = 0; k < n; ++k) {
          Vars v{{'x', points[k][0]}, {'y', points[k][1]}};
          const Real l = eval(*left, v), r = eval(*right, v);
          if (!usable(l) || !usable(r)) continue;
          EXPECT_NEAR(static_cast<double>(l), static_cast<double>(r), 1e-12) << e.left << " = " << e.right;
          ++samples;
        }
      };
      check(small, 3);
      // large is tried only when no point of small gave usable values on both sides.
      if (samples == 0) check(large, 2);  // arccoth lives beyond 1
      EXPECT_GE(samples, 2) << e.left << " = " << e.right;
    }
  }
}

}  // namespace
}  // namespace zw
