#include "engine/comparison.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/arglists.h"
#include "engine/evaluation.h"

namespace zw {

namespace {

void compareArgs(bool ignoreSign, bool ignoreExponent, Formula a, Formula b, bool& result, int depth);
void compareTerms(std::uint16_t t1, std::uint16_t t2, bool& result, int depth);

// d of the comparison: the exponents' difference, rounded as stored, is
// zero.  Equal stored bytes need no arithmetic.
bool exponentsAgree(Formula a, Formula b) {
  const real6& x = a.node().Expo;
  const real6& y = b.node().Expo;
  if (x.bytes() == y.bytes()) return true;
  const long double d = static_cast<long double>(x) - static_cast<long double>(y);
  // Far from ε the rounding cannot change the answer.
  return std::fabs(d) < 1e-6L && isZero(roundToReal6(d));
}

// s, k and d of the comparison: signs, kinds and exponents agree.
bool headsAgree(bool ignoreSign, bool ignoreExponent, Formula a, Formula b) {
  const int s = ignoreSign ? 0 : a.negated() + b.negated();
  const int k = a.isLeaf() + b.isLeaf();
  if (s == 1 || k == 1) return false;
  return ignoreExponent || exponentsAgree(a, b);
}

void compareBodies(Formula a, Formula b, bool& result, int depth) {
  if (!result) return;
  if (a.isLeaf()) basTermEqual(a.node().Term, b.node().Term, result);
  else compareTerms(a.node().Term, b.node().Term, result, depth);
}

void compareArgs(bool ignoreSign, bool ignoreExponent, Formula a, Formula b, bool& result, int depth) {
  // The range check (and its message) only for numbers beyond the pool.
  const bool inRange = (a.arg() <= kMaxArgs || argrange("argausdr", a.arg())) &&
                       (b.arg() <= kMaxArgs || argrange("argausdr", b.arg()));
  if (!inRange || depth > kMaxWalkDepth) {
    result = false;
    return;
  }
  result = result && headsAgree(ignoreSign, ignoreExponent, a, b);
  compareBodies(a, b, result, depth);
}

// The members of t; MakeArglist (with its messages) for an empty, overlong
// or damaged list.
std::uint16_t members(std::uint16_t t, ArgList& list) {
  std::size_t n = 0;
  for (std::uint16_t m = termAt(t).anaarg; m != 0; m = argAt(m).Next) {
    if (n == kMaxListArgs || m > Argzahl) return MakeArglist(t, list);
    list[n++] = m;
  }
  if (n == 0) return MakeArglist(t, list);
  if (n - 1 > longestArgList()) longestArgList() = static_cast<std::uint16_t>(n - 1);
  return static_cast<std::uint16_t>(n - 1);
}

// A summary of a sub-formula that equal sub-formulas share: its shape
// (kinds, operators, variables, member counts; order-free), the sums of its
// numbers and of its exponents, and how many arguments it has.  Equal
// formulas pair their numbers and exponents one to one within ε, so their
// sums differ by at most 2ε per argument plus the rounding of the sums;
// members whose summaries differ by more need no comparison.  Signs and
// operator parameters are left out (the comparison may ignore signs).
struct Summary {
  std::uint64_t shape = 0;
  long double numbers = 0, exponents = 0, magnitude = 0;
  int count = 0;
};

std::uint64_t mix(std::uint64_t h) {
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdULL;
  h ^= h >> 33;
  return h;
}

void summarise(Formula a, Summary& s, std::uint64_t& shape, int depth) {
  ++s.count;
  const long double e = a.exponent();
  s.exponents += e;
  s.magnitude += std::fabs(e);
  if (depth > kMaxWalkDepth) return;
  if (a.isLeaf()) {
    const BasTerm& b = a.leaf();
    if (b.isvar) {
      shape = mix(0x100 + b.Varnr);
    } else {
      shape = mix(0x200);
      const long double v = b.Wert;
      s.numbers += v;
      s.magnitude += std::fabs(v);
    }
    return;
  }
  const Term& t = a.term();
  std::uint64_t members = 0;
  int n = 0;
  for (Formula m = a.first(); !m.isEnd() && n < 2 * kMaxListArgs; m = m.next(), ++n) {
    std::uint64_t h = 0;
    summarise(m, s, h, depth + 1);
    members += h;  // a sum: the order of the members does not matter
  }
  shape = mix(mix((std::uint64_t{t.VK} << 16) + (std::uint64_t{t.VKBas} << 8) + static_cast<unsigned>(n)) + members);
}

Summary summary(Formula a) {
  Summary s;
  summarise(a, s, s.shape, 0);
  return s;
}

bool mayBeEqual(const Summary& x, const Summary& y) {
  if (x.shape != y.shape || x.count != y.count) return false;
  const long double tolerance = 2 * epsilon() * x.count + 1e-15L * (x.magnitude + y.magnitude);
  return std::fabs(x.numbers - y.numbers) <= tolerance && std::fabs(x.exponents - y.exponents) <= tolerance;
}

// Lists this long are summarised before their members are paired.
constexpr std::uint16_t kSummariseFrom = 7;

// Every member of the first list pairs with the first equal member of the
// second that is not yet paired; with summaries, only members whose
// summaries agree are compared.
void pair(const ArgList& l1, const ArgList& l2, std::size_t n, bool product, const Summary* second,
          bool& result, int depth) {
  std::array<bool, kMaxListArgs + 1> paired;
  std::fill_n(paired.begin(), n + 1, false);
  for (std::size_t i = 0; i <= n && result; ++i) {
    bool found = false;
    const Summary first = second ? summary(Formula(l1[i])) : Summary{};
    for (std::size_t j = 0; j <= n && !found; ++j) {
      if (paired[j] || (second && !mayBeEqual(first, second[j]))) continue;
      bool equal = true;
      compareArgs(product, false, Formula(l1[i]), Formula(l2[j]), equal, depth + 1);
      if (equal) paired[j] = found = true;
    }
    result = found;
  }
}

// Kept out of pair() so that only long lists pay for the summaries' room on
// the stack (a deep nest of short lists would otherwise need it per level).
[[gnu::noinline]] void pairSummarised(const ArgList& l1, const ArgList& l2, std::size_t n, bool product, bool& result,
                    int depth) {
  std::array<Summary, kMaxListArgs + 1> second;
  for (std::size_t j = 0; j <= n; ++j) second[j] = summary(Formula(l2[j]));
  pair(l1, l2, n, product, second.data(), result, depth);
}

// Sums and products: members paired in any order.
void matchMembers(std::uint16_t t1, std::uint16_t t2, bool product, bool& result, int depth) {
  ArgList l1, l2;  // filled as far as they are read
  const std::uint16_t n1 = members(t1, l1);
  const std::uint16_t n2 = members(t2, l2);
  result = n1 == n2 && l1[0] != 0 && l2[0] != 0;
  if (!result) return;
  if (product) {
    // The products have the same sign: an even number of negated members.
    int negated = 0;
    for (std::size_t i = 0; i <= n1; ++i) negated += argAt(l1[i]).VZ + argAt(l2[i]).VZ;
    result = negated % 2 == 0;
  }
  if (result) {
    if (n1 >= kSummariseFrom) pairSummarised(l1, l2, n1, product, result, depth);
    else pair(l1, l2, n1, product, nullptr, result, depth);
  }
}

// Parameter argument lists (rot, div, grad, ki, oi, vi; the bounds of B):
// member by member in order.
void compareParameterLists(Formula p, Formula q, bool& result, int depth) {
  int n = 0;
  for (; result && !p.isEnd() && !q.isEnd() && n < 2 * kMaxListArgs; p = p.next(), q = q.next(), ++n)
    compareArgs(false, false, p, q, result, depth + 1);
  if (result && (!p.isEnd() || !q.isEnd())) result = false;
}

void compareTerms(std::uint16_t t1, std::uint16_t t2, bool& result, int depth) {
  if (!result) return;
  const Term& a = termAt(t1);
  const Term& b = termAt(t2);
  result = a.VK == b.VK && a.VKBas == b.VKBas;
  if (!result) return;
  switch (a.VK) {
    case op::Integral:
    case op::Ableitung:
      result = basAt(a.VKPtr).Varnr == basAt(b.VKPtr).Varnr;
      break;
    case op::Log:
      // Logarithms to different bases are different functions.
      if (a.VKBas == 1) basTermEqual(a.VKPtr, b.VKPtr, result);
      break;
    case op::BestIntegral:
    case op::DglOperator: {
      const Formula p(a.VKPtr), q(b.VKPtr);
      result = p.leaf().Varnr == q.leaf().Varnr;
      if (!result) break;
      if (a.VK == op::DglOperator) basTermEqual(p.next().node().Term, q.next().node().Term, result);
      else if (!p.next().isEnd() || !q.next().isEnd()) compareParameterLists(p.next(), q.next(), result, depth);
      break;
    }
    case op::Rot:
    case op::Div:
    case op::Grad:
    case op::Ki:
    case op::Oi:
    case op::Vi:
      compareParameterLists(Formula(a.VKPtr), Formula(b.VKPtr), result, depth);
      break;
    default:
      break;
  }
  if (!result) return;
  if (a.VK == op::Plus || a.VK == op::Mal) {
    matchMembers(t1, t2, a.VK == op::Mal, result, depth);
  } else {
    // Every operand in order: vectors, matrices, vector products and powers
    // differ when any later member differs, not only the first.
    compareParameterLists(Formula(a.anaarg), Formula(b.anaarg), result, depth);
  }
}

}  // namespace

void basTermEqual(std::uint16_t b1, std::uint16_t b2, bool& result) {
  if (!result) return;
  const BasTerm& x = basAt(b1);
  const BasTerm& y = basAt(b2);
  if (x.isvar != y.isvar) result = false;
  else if (x.isvar) result = x.Varnr == y.Varnr;
  else result = x.Wert.bytes() == y.Wert.bytes() || nearEqual(x.Wert, y.Wert);
}

void termEqual(std::uint16_t t1, std::uint16_t t2, bool& result) { compareTerms(t1, t2, result, 0); }

void argausdr(bool ignoreSign, bool ignoreExponent, Formula a, Formula b, bool& result) {
  compareArgs(ignoreSign, ignoreExponent, a, b, result, 0);
}

bool equalUpToSign(bool ignoreSign, bool ignoreExponent, Formula a, Formula b, bool& signsDiffer) {
  signsDiffer = false;
  bool equal = true;
  const int s = ignoreSign ? 0 : a.negated() + b.negated();
  const int k = a.isLeaf() + b.isLeaf();
  if (k == 1 || s == 1) return false;
  if (!ignoreExponent && !exponentsAgree(a, b)) return false;
  signsDiffer = (a.negated() + b.negated()) % 2 == 1;
  compareBodies(a, b, equal, 0);
  return equal;
}

}  // namespace zw
