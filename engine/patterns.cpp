/*
 * Compares a pattern formula with a subject formula and recognises polynomial shapes in formulas.
 * The abstract Matcher walks terms in one of two ways. termStep checks the operator, then sumStep
 * pairs sum and product members in any order and inOrder pairs other operands by position. Both
 * hand each pair to the subclass's argumentStep, which may call termStep again. Both subclasses
 * share the caller's PatternBindings; each step saves its count on entry and restores it on
 * failure. monomialIn feeds polynomialIn, which feeds numericPolynomial.
 */
#include "engine/patterns.h"

#include <cmath>

#include "engine/comparison.h"
#include "engine/evaluation.h"
#include "support/numtext.h"

namespace zw {

namespace {

// The range check (and its message) only for numbers beyond the pool.
bool inRange(Formula a) { return a.arg() <= kMaxArgs || argrange("", a.arg()); }

void trace(bool on, const PString& text) {
  if (on) engineTraceLine(text);
}

// Once kCapacity entries are held, nothing is stored and false is returned, which the callers turn
// into a failed match.
bool addBinding(PatternBindings& b, std::uint16_t variable, std::uint16_t argument) {
  if (b.count >= PatternBindings::kCapacity) return false;
  b.variable[b.count] = variable;
  b.argument[b.count] = argument;
  ++b.count;
  return true;
}

// The two matchers share the term, sum and product steps; they differ in
// the argument step.
class Matcher {
 public:
  virtual ~Matcher() = default;
  // Compares pattern argument p with subject argument s. A result that is false on entry skips the
  // comparison and stays false.
  virtual void argumentStep(bool firstIgnoreExponent, bool firstIgnoreSign, bool& result, Formula p,
                            Formula s) = 0;

  Matcher(bool traceOn, PatternBindings& b) : trace_(traceOn), b_(b) {}

  void termStep(std::uint16_t subject, std::uint16_t pattern, bool& result) {
    // A term number beyond kMaxTerme that Termrange rejects, or a result already false, ends the
    // step with result unchanged.
    if ((subject > kMaxTerme && !Termrange("", subject)) || (pattern > kMaxTerme && !Termrange("", pattern)) ||
        !result)
      return;
    // Nesting deeper than kMaxWalkDepth counts as a mismatch; depth_ is undone on every exit.
    if (++depth_ > kMaxWalkDepth) {
      result = false;
      --depth_;
      return;
    }
    // Bindings made inside terms that turn out unequal are dropped again below.
    const std::uint8_t saved = b_.count;
    trace(trace_, " Terme werden auf gleiche Struktur geprüft");
    const Term& T = terme[subject];
    const Term& P = terme[pattern];
    result = T.VK == P.VK;
    if (!result)
      trace(trace_, "Verknüpfungen ungleich " + operatorName(T.VK) + " " + operatorName(P.VK));
    if (result) {
      // Sums and products match regardless of member order, and products also get the sign check;
      // every other operator matches member by member.
      if (T.VK == op::Plus) sumStep(subject, pattern, false, result);
      else if (T.VK == op::Mal) sumStep(subject, pattern, true, result);
      else inOrder(Formula(T.anaarg), Formula(P.anaarg), result);
    }
    if (!result) {
      b_.count = saved;
      trace(trace_, "Terme sind ungleich");
    }
    --depth_;
  }

 protected:
  bool trace_;
  PatternBindings& b_;

 private:
  // Operands of any other operator, member by member: a vector, matrix or
  // power differs when a later member differs, not only the first.
  void inOrder(Formula s, Formula p, bool& result) {
    int n = 0;
    for (; result && !s.isEnd() && !p.isEnd() && n < 2 * kMaxListArgs; s = s.next(), p = p.next(), ++n)
      argumentStep(false, false, result, p, s);
    // Both lists must end together: three members never match two, even when the first two agree.
    if (result && (!s.isEnd() || !p.isEnd())) result = false;
  }

  void sumStep(std::uint16_t subject, std::uint16_t pattern, bool product, bool& result) {
    trace(trace_, product ? "Mul-Terme werden auf gleiche Struktur geprüft"
                          : "Add-Terme werden auf gleiche Struktur geprüft");
    ArgList ls{}, lp{};
    const std::uint16_t ns = MakeArglist(subject, ls);
    const std::uint16_t np = MakeArglist(pattern, lp);
    // MakeArglist returns the last index, so the loops run to ns inclusive.
    result = ns == np;
    // Only the parity of negated factors counts. For (-a)*b against a*(-b) the sum is 1+1 = 2,
    // which is even, so it passes, and the factors are then compared with ignoreSign set.
    if (result && product) {
      int negated = 0;
      for (std::size_t i = 0; i <= ns; ++i) negated += argAt(ls[i]).VZ + argAt(lp[i]).VZ;
      result = negated % 2 == 0;
    }
    std::array<bool, kMaxListArgs + 1> paired{};
    for (std::size_t i = 0; i <= ns && result; ++i) {
      bool found = false;
      for (std::size_t j = 0; j <= np && !found; ++j) {
        if (paired[j]) continue;
        // Each subject member takes the first free pattern member that matches, and fresh starts
        // true so the comparison runs. The choice is never revised, so an early pairing can leave
        // a later member without a partner, which fails the whole list.
        bool fresh = true;
        argumentStep(false, product, fresh, Formula(lp[j]), Formula(ls[i]));
        if (fresh) paired[j] = found = true;
      }
      result = found;
    }
  }

  int depth_ = 0;
};

class MainVariableMatcher final : public Matcher {
 public:
  // c02 and c01 are the caller's variables, written when a pattern exponent of ±0.2 or ±0.1 is
  // met.
  MainVariableMatcher(bool traceOn, PatternBindings& b, long double& c02, long double& c01, std::uint8_t v)
      : Matcher(traceOn, b), c02_(c02), c01_(c01), v_(v) {}

  void argumentStep(bool ignoreExponent, bool ignoreSign, bool& result, Formula p, Formula s) override {
    if (!inRange(s) || !inRange(p)) return;
    if (trace_) {
      engineTraceLine(" Argumente werden auf gleiche Struktur geprüft");
      engineTraceLine(argumentDescription(s));
      engineTraceLine("   ");
      engineTraceLine(argumentDescription(p));
    }
    const std::uint8_t saved = b_.count;
    const bool pWithV = containsVariable(v_, p);
    // Either both arguments contain v or neither does; with v, both must also be leaves or both
    // terms.
    if (result) {
      result = pWithV == containsVariable(v_, s);
      if (!result) trace(trace_, "Vararg + Nichtvararg");
    }
    if (result && !pWithV) constantStep(result, p, s);
    if (result && pWithV) {
      result = p.isLeaf() == s.isLeaf();
      if (!result) trace(trace_, " VARTERM + varbasterm -> ungleich");
      if (result) {
        long double e = p.exponent();
        const long double sign = p.exponent() < 0 ? -1 : 1;
        // A pattern exponent of ±0.1 or ±0.2 accepts any exponent. The subject's exponent, times
        // the pattern's sign, is captured and copied into e so the test below passes; pattern
        // x^-0.2 against x^3 stores -3 in c02_.
        if (isZero(std::fabs(e) - 0.1L)) {
          c01_ = sign * s.exponent();
          e = s.exponent();
        } else if (isZero(std::fabs(e) - 0.2L)) {
          c02_ = sign * s.exponent();
          e = s.exponent();
        }
        // Otherwise the exponents must agree within isZero's tolerance. Nested calls pass
        // ignoreExponent false and set ignoreSign only for product factors, whose signs sumStep
        // checked by parity.
        if (!ignoreExponent) result = result && isZero(s.exponent() - e);
        if (!ignoreSign) result = result && s.negated() == p.negated();
        if (!result) trace(trace_, "Expo oder Vz ungleich");
        if (result && s.isTerm()) termStep(s.node().Term, p.node().Term, result);
      }
    }
    if (!result) {
      b_.count = saved;
      trace(trace_, "Argumente sind ungleich");
    }
  }

 private:
  void constantStep(bool& result, Formula p, Formula s) {
    // A pattern number needs a subject number equal under basTermEqual.
    if (p.isNumber()) {
      result = result && s.isNumber();
      if (result) basTermEqual(s.node().Term, p.node().Term, result);
      if (!result) trace(trace_, "Konstanten ungleich");
    } else if (p.isVariable()) {
      // A pattern variable is checked with argausdr against each earlier binding of the same
      // variable and then bound again, so each occurrence takes one more entry.
      const std::uint8_t u = p.variable();
      for (int i = 0; i < b_.count && result; ++i)
        if (b_.variable[static_cast<std::size_t>(i)] == u)
          argausdr(false, false, Formula(b_.argument[static_cast<std::size_t>(i)]), s, result);
      if (!result) trace(trace_, "Verschiedene Konstanten-> ungleich");
      if (result) result = addBinding(b_, u, s.arg());
    }
    // A term free of v matches any part of the subject free of v.
  }

  long double& c02_;
  long double& c01_;
  std::uint8_t v_;
};

class FreeVariableMatcher final : public Matcher {
 public:
  FreeVariableMatcher(bool sameVariable, bool traceOn, PatternBindings& b)
      : Matcher(traceOn, b), sameVariable_(sameVariable) {}

  void argumentStep(bool, bool ignoreSign, bool& result, Formula p, Formula s) override {
    if (!inRange(s) || !inRange(p)) return;
    if (trace_) {
      engineTraceLine(" Argumente werden auf gleiche Struktur geprüft");
      engineTraceLine(argumentDescription(s));
      engineTraceLine("   ");
      engineTraceLine(argumentDescription(p));
    }
    const std::uint8_t saved = b_.count;
    const long double e = p.exponent();
    if (result) {
      if (p.isNumber()) {
        std::uint8_t st1 = 1, st2 = 1;
        // Both statuses start at 1 and must come back 0, and the two values must be exactly equal.
        result = s.isNumber() && numericArgValue(s, st1) == numericArgValue(p, st2) && st1 == 0 && st2 == 0;
        if (!result) trace(trace_, "Konstanten ungleich");
      } else if (p.isVariable()) {
        if (sameVariable_) {
          result = s.variable() == p.variable();
        } else {
          // With no earlier binding there is nothing to check against.
          const bool before = b_.count > 0;
          result = addBinding(b_, p.variable(), s.arg());
          if (result && before) consistency(result);
        }
      } else {
        // A pattern term needs a subject term with an equal exponent within tolerance and, unless
        // ignoreSign is set, an equal sign.
        result = s.isTerm() && isZero(s.exponent() - e) && (ignoreSign || s.negated() == p.negated());
        if (!result) trace(trace_, "Basarg + Term");
        if (result) termStep(s.node().Term, p.node().Term, result);
      }
    }
    if (!result) {
      b_.count = saved;
      trace(trace_, "Argumente sind ungleich");
    }
  }

 private:
  // Two bindings of one pattern variable must hold equal sub-formulas.
  void consistency(bool& result) {
    // Compares each pair of bindings of one variable: for x→a1, y→a2, x→a3 only a3 and a1 are
    // compared. The check runs in same-variable mode on its own empty bindings with trace off, so
    // b_ stays untouched and both copies must use identical variables.
    const int n = b_.count - 1;
    for (int j = 1; j <= n && result; ++j)
      for (int i = 0; i < j && result; ++i) {
        if (b_.variable[static_cast<std::size_t>(i)] != b_.variable[static_cast<std::size_t>(j)]) continue;
        PatternBindings none;
        FreeVariableMatcher check(true, false, none);
        check.argumentStep(false, false, result, Formula(b_.argument[static_cast<std::size_t>(j)]),
                           Formula(b_.argument[static_cast<std::size_t>(i)]));
      }
  }

  bool sameVariable_;
};

// A leaf that is v with a whole exponent ≥ 0.
bool isPowerOf(std::uint8_t v, Formula a) {
  return refersToVariable(a, v) && isWholeNonNegative(a.exponent());
}

}  // namespace

void mainVariableMatch(bool traceOn, bool ignoreExponent, bool ignoreSign, long double& capture02,
                       long double& capture01, PatternBindings& bindings, bool& result, Formula pattern,
                       Formula subject, std::uint8_t v) {
  // A new matcher per call starts at depth 0; result must be true on entry for any comparison to
  // run.
  MainVariableMatcher m(traceOn, bindings, capture02, capture01, v);
  m.argumentStep(ignoreExponent, ignoreSign, result, pattern, subject);
}

void freeVariableMatch(bool sameVariable, bool traceOn, bool ignoreSign, PatternBindings& bindings,
                       bool& result, Formula pattern, Formula subject) {
  FreeVariableMatcher m(sameVariable, traceOn, bindings);
  m.argumentStep(false, ignoreSign, result, pattern, subject);
}

PString argumentDescription(Formula a) {
  // The number and colon, " - " when negated, then one of three: a variable name with its number
  // clamped to kMaxVarnr, a number to 12 significant digits, or the term number and operator. The
  // exponent follows only when it is not 1.
  PString s = intToStr(a.arg()) + ":";
  if (a.negated()) s += " - ";
  if (a.isVariable()) {
    s += varnamen[std::min<unsigned>(a.variable(), kMaxVarnr)];
  } else if (a.isLeaf()) {
    s += realToSigDigits(12, a.number());
  } else {
    s += " (" + intToStr(a.node().Term) + ":) " + operatorName(a.term().VK);
  }
  s += " ";
  if (a.exponent() != 1) s += " ^" + realToSigDigits(12, a.exponent()) + " ";
  return s;
}

bool commonEnclosingExpression(std::uint8_t v, Formula r, ArgList& list, int& last) {
  // A zero first entry means v does not occur.
  last = makevararglist0(v, r, list);
  bool found = false;
  if (list[0] == 0) return false;
  // The first occurrence needs exponent 1 and every other must equal it up to sign; an occurrence
  // that is r itself has no enclosing level.
  bool ok = isOne(argAt(list[0]).Expo);
  bool differ = false;
  for (int k = 1; k <= last && ok; ++k)
    ok = equalUpToSign(true, false, Formula(list[0]), Formula(list[static_cast<std::size_t>(k)]), differ);
  if (!ok || list[0] == r.arg()) return false;
  // Each round replaces all entries by their parents and counts only when the first parent is a
  // sum or product and all parents equal it up to sign. A failed round leaves list at the last
  // good level, and rounds continue only while all entries have exponent 1.
  while (ok) {
    ArgList parents{};
    for (int k = 0; k <= last && ok; ++k)
      ok = searchupperarg0(r, list[static_cast<std::size_t>(k)], parents[static_cast<std::size_t>(k)]);
    ok = ok && Formula(parents[0]).isTerm() && isSumOrProductTerm(Formula(parents[0]).term());
    for (int k = 1; k <= last && ok; ++k)
      ok = equalUpToSign(true, true, Formula(parents[0]), Formula(parents[static_cast<std::size_t>(k)]), differ);
    if (!ok) break;
    list = parents;
    found = true;
    for (int k = 0; k <= last && ok; ++k) ok = isOne(argAt(list[static_cast<std::size_t>(k)]).Expo);
  }
  return found;
}

bool isLinearIn(std::uint8_t v, Formula a) {
  // A part free of v is linear, a part with v needs exponent 1, and a leaf with v is v itself.
  if (!containsVariable(v, a)) return true;
  if (!isOne(a.exponent())) return false;
  if (a.isLeaf()) return true;
  const Term& t = a.term();
  if (!isSumProductDerivativeOrOperatorTerm(t)) return false;
  int withV = 0, n = 0;
  for (Formula m = a.first(); !m.isEnd() && n < 2 * kMaxListArgs; m = m.next(), ++n) {
    if (!containsVariable(v, m)) continue;
    // 3*x is linear and x*x is not: a product may hold one factor with v, and each member with v
    // must itself be linear.
    if (t.VK == op::Mal && ++withV > 1) return false;
    if (!isLinearIn(v, m)) return false;
  }
  return true;
}

Monomial monomialIn(std::uint8_t v, Formula a) {
  Monomial r;
  // A part free of v has exponent 0, with the whole argument as its coefficient.
  if (!containsVariable(v, a)) {
    r.ok = true;
    r.coefficient = a.arg();
    return r;
  }
  if (a.isLeaf()) {
    // A leaf with v is v^n with no coefficient; n must be whole and at least 0.
    r.ok = isWholeNonNegative(a.exponent());
    if (r.ok) {
      r.exponent = static_cast<int>(std::lround(a.exponent()));
      r.sign = a.negated();
    }
    return r;
  }
  if (!isPlainProductArgument(a)) return r;
  Formula c = a.first();
  if (c.isEnd() || c.next().isEnd() || !c.next().next().isEnd()) return r;
  Formula x = c.next();
  // The factor referring to v moves into x from either position.
  if (!refersToVariable(x, v)) std::swap(c, x);
  if (containsVariable(v, c) || !isPowerOf(v, x)) return r;
  r.ok = true;
  r.exponent = static_cast<int>(std::lround(x.exponent()));
  // A difference such as x^2-3*x negates the product itself: that sign
  // belongs to the monomial as much as the sign of the power.
  r.sign = x.negated() != a.negated();
  r.coefficient = c.arg();
  return r;
}

Polynomial polynomialIn(std::uint8_t v, Formula a) {
  Polynomial p;
  // Unused entries keep exponent 1; store flips each sign when negate is set.
  p.exponent.fill(1);
  auto store = [&p](int i, const Monomial& m, bool negate) {
    p.coefficient[static_cast<std::size_t>(i)] = m.coefficient;
    p.sign[static_cast<std::size_t>(i)] = m.sign != negate;
    p.exponent[static_cast<std::size_t>(i)] = m.exponent;
  };
  const Monomial whole = monomialIn(v, a);
  if (whole.ok) {
    store(0, whole, false);
    p.ok = true;
  } else if (isSumArgument(a) && isOne(a.exponent())) {
    // A power of a sum is no sum of monomials; a negated sum negates each.
    int i = 0;
    p.ok = true;
    for (Formula m = a.first(); !m.isEnd() && p.ok && i < Polynomial::kEntries; m = m.next(), ++i) {
      const Monomial mono = monomialIn(v, m);
      p.ok = mono.ok;
      if (p.ok) store(i, mono, a.negated());
    }
    // For x^2-3*x the entries are (2, sign false) and (1, coefficient 3, sign true), so last is 1
    // and highest becomes 2.
    p.last = p.ok ? i - 1 : 0;
  }
  if (!p.ok) return p;
  for (int i = 0; i <= p.last; ++i) p.highest = std::max(p.highest, p.exponent[static_cast<std::size_t>(i)]);
  return p;
}

NumericPolynomial numericPolynomial(bool allowSmall, std::uint8_t v, Formula a) {
  NumericPolynomial n;
  const Polynomial p = polynomialIn(v, a);
  // Without allowSmall, 3*x or x^2 alone is refused, since two entries and degree 2 are needed.
  n.ok = p.ok && (allowSmall || (p.last > 0 && p.highest >= 2));
  if (!n.ok) return n;
  n.last = p.last;
  n.highest = p.highest;
  for (std::size_t i = 0; i <= static_cast<std::size_t>(p.last) && n.ok; ++i) {
    long double c = 1;
    // Coefficient 0 means none and counts as 1. Any other must be a number read with status 0, so
    // x^2-3*x gives 1 and -3.
    if (p.coefficient[i] != 0) {
      const Formula cf(p.coefficient[i]);
      std::uint8_t status = 1;
      if (cf.isNumber()) c = numericArgValue(cf, status);
      n.ok = cf.isNumber() && status == 0;
    }
    n.coefficient[i] = p.sign[i] ? -c : c;
    n.exponent[i] = p.exponent[i];
  }
  return n;
}

bool isNumericPolynomial(std::uint8_t v, Formula a) { return numericPolynomial(false, v, a).ok; }

Polynomial2 polynomialInTwo(Formula a, std::uint8_t x, std::uint8_t y) {
  Polynomial2 p;
  p.exponentX.fill(1);
  p.exponentY.fill(1);
  if (!isSumArgument(a) || !isOne(a.exponent())) return p;
  p.ok = true;
  int i = 0;
  // A variable leaf of x or y with a whole exponent: its exponent and sign.
  auto power = [&](Formula f, std::size_t k) {
    // A non-whole or negative exponent fails. A leaf not referring to x counts as y, and each sign
    // toggles signX or signY.
    if (!isWholeNonNegative(f.exponent())) return false;
    const int e = static_cast<int>(std::lround(f.exponent()));
    if (refersToVariable(f, x)) {
      p.exponentX[k] = e;
      p.signX[k] = p.signX[k] != f.negated();
    } else {
      p.exponentY[k] = e;
      p.signY[k] = p.signY[k] != f.negated();
    }
    return true;
  };
  for (Formula m = a.first(); !m.isEnd() && p.ok && i < Polynomial::kEntries; m = m.next(), ++i) {
    const auto k = static_cast<std::size_t>(i);
    // Each member starts at exponents 0, with signX set from the sum's own sign.
    p.exponentX[k] = p.exponentY[k] = 0;
    p.signX[k] = a.negated();
    const bool withX = containsVariable(x, m), withY = containsVariable(y, m);
    if (!withX && !withY) {
      p.coefficient[k] = m.arg();
    } else if (m.isLeaf()) {
      p.ok = power(m, k);
    } else if (isPlainProductArgument(m)) {
      // A negated product toggles signX. Its factors must be powers of x or y, plus at most one
      // factor free of both: 2*x^2*y gives exponents 2 and 1 with the argument of 2 as
      // coefficient.
      p.signX[k] = p.signX[k] != m.negated();
      int coefficients = 0, n = 0;
      for (Formula f = m.first(); !f.isEnd() && p.ok && n < 2 * kMaxListArgs; f = f.next(), ++n) {
        if (refersToVariable(f, x) || refersToVariable(f, y)) {
          p.ok = power(f, k);
        } else if (!containsVariable(x, f) && !containsVariable(y, f) && ++coefficients == 1) {
          p.coefficient[k] = f.arg();
        } else {
          p.ok = false;
        }
      }
    } else {
      p.ok = false;
    }
  }
  if (!p.ok) return p;
  p.last = i - 1;
  for (std::size_t k = 0; k <= static_cast<std::size_t>(p.last); ++k) {
    p.highestX = std::max(p.highestX, p.exponentX[k]);
    p.highestY = std::max(p.highestY, p.exponentY[k]);
  }
  return p;
}

bool powerFactorFirst(std::uint16_t t) {
  const Term& T = termAt(t);
  // Only Integral and Ableitung terms over a two-factor product qualify.
  if (T.VK != op::Integral && T.VK != op::Ableitung) return false;
  const std::uint8_t v = parameterVariable(T);
  const Formula product(T.anaarg);
  if (!isPlainProductArgument(product)) return false;
  const Formula first = product.first();
  if (first.isEnd() || first.next().isEnd() || !first.next().next().isEnd()) return false;
  const Formula second = first.next();
  // The power is already first: true, with nothing changed.
  if (isPowerOf(v, first) && containsVariable(v, second)) return true;
  if (!(isPowerOf(v, second) && containsVariable(v, first))) return false;
  // Relinks the list in place so it starts at the power, whose Next is the old first factor, which
  // now ends the list; f*x^2 becomes x^2*f.
  Term& inner = product.term();
  inner.anaarg = second.arg();
  second.node().Next = first.arg();
  first.node().Next = 0;
  return true;
}

}  // namespace zw
