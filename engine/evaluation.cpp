/*
 * Evaluates formulas numerically and supplies the numeric tests the symbolic passes share:
 * closeness within ε, wholeness as stored in real6, parity and half-odd exponents, and powers that
 * report a status instead of faulting. Variable values live in one static table that the Evaluator
 * copies on construction. evaluate() walks a formula depth first under an FpShelter; the first
 * failure found is kept in the EvalResult with the code of its operator, and later failures cannot
 * overwrite it. realhoch and getargbaswert are the older entry points, which report through engine
 * errors and the protocol.
 */
#include "engine/evaluation.h"

#include <cfenv>
#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>

#include "support/fpguard.h"
#include "support/numtext.h"
#include "support/protocol.h"

namespace zw {

namespace {

// ε is rounded to real6 once, so every tolerance test below uses the same stored value.
const long double kEpsilon = roundToReal6(1e-8L);
// A fraction this small that still survives rounding marks a value that is nearly but not quite
// whole; isWhole reports it as a remark.
constexpr long double kRoundingWarning = 0.001L;

void protocolRecord(const PString& text) {
  if (protocolActive()) protocolWriteRecord(text);
}

// e is a whole number with |e| ≤ 32767, read from its bits: the same answer
// as e == trunc(e), without the two control-word loads that truncating an
// x87 value costs (they dominated the power of every "^2" and quotient).
static_assert(std::numeric_limits<long double>::digits == 64 && sizeof(long double) >= 10,
              "the bit test reads the 80-bit extended format");
// Example: e = 2.0 has biased exponent 16384, so exponent = 1, and significand 0x8000000000000000;
// shifting it left by 2 leaves 0, so n = significand >> 62 = 2. For e = 2.5 (significand 0xA000…)
// the same shift leaves a bit set, so the result is false. Because exponent is at most 14, |n| is
// below 32768.
bool smallWholeExponent(long double e, int& n) {
  std::uint64_t significand = 0;
  std::uint16_t signAndExponent = 0;
  std::memcpy(&significand, &e, 8);
  std::memcpy(&signAndExponent, reinterpret_cast<const char*>(&e) + 8, 2);
  const int exponent = (signAndExponent & 0x7FFF) - 16383;  // e = 1.f · 2^exponent
  // Below 1 (0 and subnormals included), at least 2^15, infinite or NaN.
  if (exponent < 0 || exponent > 14 || (significand >> 63) == 0) return false;
  if ((significand << (exponent + 1)) != 0) return false;  // bits below the units
  const int magnitude = static_cast<int>(significand >> (63 - exponent));
  n = (signAndExponent & 0x8000) != 0 ? -magnitude : magnitude;
  return true;
}

// Whole as stored: the fractional part, rounded to real6, is 0.
bool wholeSilently(long double x) {
  // A fraction too small to survive rounding to real6 counts as 0, so a value such as 3 plus a
  // tiny residue is treated as whole.
  long double whole = 0;
  return roundToReal6(std::modf(x, &whole)) == 0;
}

}  // namespace

long double epsilon() { return kEpsilon; }

bool nearEqual(long double x, long double y) { return std::fabs(x - y) <= kEpsilon; }
bool isOne(long double x) { return std::fabs(x - 1) < kEpsilon; }
bool isZero(long double x) { return std::fabs(x) < kEpsilon; }

// Only the modf fraction decides the result. The second test measures the distance to the nearest
// integer and catches values just below a whole number: for 2.9995 the fraction 0.9995 gives no
// remark, but round(x) − x = 0.0005 gives the "Int" remark.
bool isWhole(long double x) {
  if (!std::isfinite(x)) return false;
  long double whole = 0;
  const long double f = roundToReal6(std::modf(x, &whole));
  if (f != 0 && std::fabs(f) < kRoundingWarning)
    narrationRemark("Frac:wert-Rundung erforderlich!" + realToExponent(12, x));
  const long double d = roundToReal6(std::round(x) - x);
  if (d != 0 && std::fabs(d) < kRoundingWarning)
    narrationRemark("Int:wert-Rundung erforderlich!" + realToExponent(12, x));
  return f == 0;
}

bool isWholeAbsAboveOne(long double x) { return isWhole(x) && std::fabs(x) > 1; }
bool isWholeNonNegative(long double x) { return isWhole(x) && x >= 0; }
bool isWholePositive(long double x) { return isWhole(x) && x > 0; }
bool isNotNegativeWhole(long double x) { return !isWhole(x) || x >= 0; }
// This tests x/2 for wholeness, so 4 gives true and 3 gives false.
bool isHalfWhole(long double x) { return isWhole(x / 2); }
bool isOdd(long double x) { return isWhole(x) && !isWhole(x / 2); }
// Example: 1.5 gives true, because 3 is whole and 1.5 is not; 2 gives false.
bool isHalfOdd(long double x) { return isWhole(2 * x) && !isWhole(x); }

// For negative n the base is inverted first, and a base of 0 stays 0. The result is |n| − 1
// further multiplications by that base; for x = 2 and n = −3, x becomes 0.5 and then 0.125.
void intPower(int n, long double& x) {
  if (n < 0) {
    if (x != 0) x = 1 / x;
    n = -n;
  }
  const long double base = x;
  for (int i = 1; i < n; ++i) x *= base;
}

// The cases are tried in order. An exponent of 0 gives 1, even for a base of 0. A base of 0 is
// kept for positive exponents, and a negative exponent sets division by zero. Whole exponents are
// multiplied out. Half-odd exponents of a positive base become sqrt(x^n); other exponents of a
// positive base go through exp(e·ln x). A negative base with any other exponent sets the status
// and leaves x unchanged.
void realPower(long double& x, long double e, std::uint8_t& status) {
  status = kPowerOk;
  if (e == 0) {
    x = 1;
    return;
  }
  if (x == 0) {
    if (e < 0) status = kPowerDivisionByZero;
    return;
  }
  if (e == 1) return;
  // An exactly whole exponent (the common x^2, x^-1) needs no rounding test.
  if (int n = 0; smallWholeExponent(e, n)) {
    intPower(n, x);
    return;
  }
  // These exponents are whole only after rounding, so lround supplies the integer.
  if (wholeSilently(e)) {
    // Exponents beyond the 16-bit range of the repeated multiplication.
    if (std::fabs(e) > 32767) x = std::pow(x, e);
    else intPower(static_cast<int>(std::lround(e)), x);
    return;
  }
  // Example: x = 4, e = 1.5 gives n = 3, p = 64, x = 8. For e = −0.5, n = −1 gives p = 1/x,
  // followed by the square root.
  if (x > 0 && isHalfOdd(e)) {
    const long n = std::lround(2 * e);
    if (n == 1) {
      x = std::sqrt(x);
    } else {
      long double p = x;
      if (std::labs(n) > 32767) p = std::pow(x, static_cast<long double>(n));
      else intPower(static_cast<int>(n), p);
      x = std::sqrt(p);
    }
    return;
  }
  if (x > 0) {
    x = std::exp(e * std::log(x));
    return;
  }
  status = kPowerNegativeBase;
}

// The power is computed on a copy, so x keeps its input when the status is an error, and the
// message shows that input.
std::uint8_t realhoch(long double& x, long double e) {
  std::uint8_t status = kPowerOk;
  long double y = x;
  realPower(y, e, status);
  if (status == kPowerDivisionByZero)
    engineError("realhoch", "Division durch Null");
  else if (status == kPowerNegativeBase)
    engineError("realhoch", "nichtganzzahlige Potenz negativer Zahl" + realToExponent(12, x));
  else
    x = y;
  return status;
}

// Slot kMaxVarnr is the one that out-of-range variable numbers are clamped to by the readers
// below.
std::array<real6, kVarSlots>& variableValues() {
  static std::array<real6, kVarSlots> values{};
  return values;
}

// error is exactly isvar; a variable yields 0 after the engine error.
long double getbastermwert(std::uint16_t b, bool& error) {
  const BasTerm& t = basAt(b);
  error = t.isvar;
  if (!t.isvar) return t.Wert;
  engineError("getbastermwert", "Wert erwartet - Variable gefunden ");
  return 0;
}

long double numericArgValue(Formula a, std::uint8_t& status) {
  status = kPowerOk;
  long double v = a.number();
  const long double e = a.exponent();
  if (e != 1) realPower(v, e, status);
  if (status == kPowerOk && a.negated()) v = -v;
  return v;
}

// The status starts at 3 and stays 3 for terms and variables. A variable still yields its table
// value, clamped to slot kMaxVarnr, and a protocol record is written. Only a number leaf gets its
// status from numericArgValue.
long double getargbaswert(Formula a, std::uint8_t& status) {
  status = 3;
  if (!a.isLeaf()) {
    protocolRecord("getargbaswert:Wert erwartet - Ausdruck gefunden:" + intToStr(a.arg()));
    return 0;
  }
  if (a.isVariable()) {
    protocolRecord("getargbaswert:Wert erwartet - Variable gefunden:" + intToStr(a.arg()) + " " +
                   intToStr(a.node().Term) + " " + intToStr(a.variable()));
    return variableValues()[std::min<unsigned>(a.variable(), kMaxVarnr)];
  }
  return numericArgValue(a, status);
}

// Anything but a number leaf gets status 1 here, before getargbaswert is reached.
long double numericValue(Formula a, std::uint8_t& status) {
  if (!refersToNumber(a)) {
    status = 1;
    return 0;
  }
  return getargbaswert(a, status);
}

long double argSign(Formula a) { return a.negated() ? -1.0L : 1.0L; }

// The sign of a is multiplied by the value of each number member (exponent and sign included), so
// −(2·x·3) gives −6. Non-number members are skipped, and the scan stops after 160 members.
long double numericCoefficient(Formula a) {
  long double c = argSign(a);
  int n = 0;
  for (Formula m = a.first(); !m.isEnd() && n < 2 * kMaxListArgs; m = m.next(), ++n) {
    if (!refersToNumber(m)) continue;
    std::uint8_t status = 0;
    c *= numericArgValue(m, status);
  }
  return c;
}

bool refersToNumber(Formula a) { return a.isNumber(); }
bool refersToVariable(Formula a) { return a.isVariable(); }
std::uint8_t variableNumber(Formula a) { return a.variable(); }
bool refersToVariable(Formula a, std::uint8_t v) { return a.isVariable() && a.leaf().Varnr == v; }
bool isPlainVariable(Formula a, std::uint8_t v) {
  return refersToVariable(a, v) && !a.negated() && isOne(a.exponent());
}
bool isTermArgument(Formula a) { return a.isTerm(); }
bool isNumberOne(Formula a) { return a.isNumber() && isOne(a.number()) && !a.negated(); }
bool isNegativeNumber(Formula a) {
  // Only the stored value is tested, not the VZ flag: a negated leaf holding 5 does not count as
  // negative.
  return a.isNumber() && isOne(a.exponent()) && a.number() < 0;
}
// A nonnegative exponent is required, so a zero number with a negative exponent (a division by
// zero) is not treated as zero.
bool isZeroNumber(Formula a) { return a.isNumber() && isZero(a.number()) && a.exponent() >= 0; }

namespace {

// A formula is constant when no leaf below it is a variable. A nest deeper than kMaxWalkDepth, or
// a list longer than 160 members, counts as not constant.
bool constantBelow(Formula a, int depth) {
  if (depth > kMaxWalkDepth) return false;
  if (a.isLeaf()) return !a.leaf().isvar;
  int n = 0;
  for (Formula m = a.first(); !m.isEnd(); m = m.next())
    if (++n > 2 * kMaxListArgs || !constantBelow(m, depth + 1)) return false;
  return true;
}

// The status stays kEvalOk until the first fail(); values computed after a failure are discarded
// by the callers' failed() checks.
struct Evaluator {
  EvalResult r;
  // The variable values, converted once per evaluation.
  std::array<long double, kVarSlots> values{};

  Evaluator() {
    const auto& stored = variableValues();
    for (unsigned v = 1; v <= varnrmax && v < kVarSlots; ++v) values[v] = stored[v];
    values[kMaxVarnr] = stored[kMaxVarnr];
  }

  bool fail(std::uint8_t status, std::uint8_t op) {
    if (r.status == kEvalOk) {
      r.status = status;
      r.op = op;
    }
    return false;
  }

  // A variable number is clamped to kMaxVarnr first; numbers up to varnrmax read the converted
  // copy.
  long double leafValue(const BasTerm& b) {
    if (!b.isvar) return b.Wert;
    const unsigned v = std::min<unsigned>(b.Varnr, kMaxVarnr);
    // A variable number beyond varnrmax (as %n may give) reads the table.
    return v <= varnrmax ? values[v] : static_cast<long double>(variableValues()[v]);
  }

  // The value of a function of one argument; false outside its domain.
  bool function(std::uint8_t code, long double x, long double& y) {
    constexpr long double halfPi = std::numbers::pi_v<long double> / 2;
    switch (code) {
      case op::Sin: y = std::sin(x); return true;
      case op::Cos: y = std::cos(x); return true;
      case op::Tan:
        if (std::cos(x) == 0) return fail(kEvalDivisionByZero, code);
        y = std::tan(x);
        return true;
      case op::Cot: {
        const long double t = std::tan(x);
        if (t == 0) return fail(kEvalDivisionByZero, code);
        y = 1 / t;
        return true;
      }
      case op::Arcsin:
        if (std::fabs(x) > 1) return fail(kEvalOutsideDomain, code);
        y = std::asin(x);
        return true;
      case op::Arccos:
        if (std::fabs(x) > 1) return fail(kEvalOutsideDomain, code);
        y = std::acos(x);
        return true;
      case op::Arctan: y = std::atan(x); return true;
      case op::Arccot: y = halfPi - std::atan(x); return true;
      case op::Sinh: y = std::sinh(x); return true;
      case op::Cosh: y = std::cosh(x); return true;
      case op::Tanh: y = std::tanh(x); return true;
      case op::Coth:
        if (x == 0) return fail(kEvalDivisionByZero, code);
        y = 1 / std::tanh(x);
        return true;
      case op::Arcsinh: y = std::asinh(x); return true;
      case op::Arccosh:
        if (x < 1) return fail(kEvalOutsideDomain, code);
        y = std::acosh(x);
        return true;
      case op::Arctanh:
        if (std::fabs(x) >= 1) return fail(kEvalOutsideDomain, code);
        y = std::atanh(x);
        return true;
      case op::Arccoth:
        if (std::fabs(x) <= 1) return fail(kEvalOutsideDomain, code);
        y = 0.5L * std::log((x + 1) / (x - 1));
        return true;
      case op::Ln:
        if (x <= 0) return fail(kEvalOutsideDomain, code);
        y = std::log(x);
        return true;
      case op::Exp: y = std::exp(x); return true;
      default: return fail(kEvalNotNumeric, code);
    }
  }

  // A base of 0 skips the shortcut because realPower must report division by zero for 0^−1.
  // smallWholeExponent also rejects an exponent of 0, which realPower maps to 1.
  bool power(long double& x, long double e, std::uint8_t code) {
    // The common x^2 and quotient x^-1 of a base other than 0, exactly as
    // realPower computes them, without the call.
    if (int n = 0; x != 0 && smallWholeExponent(e, n)) {
      intPower(n, x);
      return true;
    }
    std::uint8_t status = kPowerOk;
    realPower(x, e, status);
    if (status == kPowerDivisionByZero) return fail(kEvalDivisionByZero, code);
    if (status == kPowerNegativeBase) return fail(kEvalNegativeBase, code);
    return true;
  }

  bool failed() const { return r.status != kEvalOk; }

  // Values are returned, not written through references, so that they stay
  // in registers; a failure is the status, checked after each call.
  long double term(const Term& t, int depth) {
    Formula m(t.anaarg);
    if (m.isEnd()) return fail(kEvalNotNumeric, t.VK);
    switch (t.VK) {
      case op::Plus: {
        long double v = 0;
        for (int n = 0; !m.isEnd(); m = m.next()) {
          if (++n > 2 * kMaxListArgs) return fail(kEvalNotNumeric, t.VK);
          v += value(m, depth + 1);
          if (failed()) return 0;
        }
        return v;
      }
      case op::Mal: {
        long double v = 1;
        for (int n = 0; !m.isEnd(); m = m.next()) {
          if (++n > 2 * kMaxListArgs) return fail(kEvalNotNumeric, t.VK);
          v *= value(m, depth + 1);
          if (failed()) return 0;
        }
        return v;
      }
      case op::Hoch: {
        long double v = value(m, depth + 1);
        if (failed()) return 0;
        if (m.next().isEnd()) return fail(kEvalNotNumeric, t.VK);
        const long double e = value(m.next(), depth + 1);
        if (failed() || !power(v, e, t.VK)) return 0;
        return v;
      }
      case op::Log: {
        const long double x = value(m, depth + 1);
        if (failed()) return 0;
        const long double b = t.VKBas == 1 && t.VKPtr != 0 ? leafValue(basAt(t.VKPtr)) : 10;
        if (x <= 0 || b <= 0 || b == 1) return fail(kEvalOutsideDomain, t.VK);
        return std::log(x) / std::log(b);
      }
      default: {
        if (!(t.VK >= op::Sin && t.VK <= op::Exp)) return fail(kEvalNotNumeric, t.VK);
        const long double x = value(m, depth + 1);
        if (failed()) return 0;
        long double y = 0;
        // A domain failure is already recorded by function(); the caller sees it through failed().
        function(t.VK, x, y);
        return y;
      }
    }
  }

  // Most arguments of a formula are plain leaves (a number or variable
  // without exponent): they are read here, inlined into the member loops,
  // and only the rest pays for a call with a full frame.
  [[gnu::always_inline]] long double value(Formula a, int depth) {
    // Past the depth limit the walk fails instead of recursing further.
    if (depth > kMaxWalkDepth) return fail(kEvalNotNumeric, 0);
    const Arg& node = a.node();
    if (node.isbas && a.exponentIsOne()) {
      // A stored real6 is finite: no overflow test.
      const long double v = leafValue(basAt(node.Term));
      return node.VZ ? -v : v;
    }
    return compoundValue(a, node, depth);
  }

  // The order matters: power first, then sign, so a negated x with exponent 2 at x = 3 gives −9,
  // not 9. The finiteness test comes last and reports an overflow of a sum, product or power with
  // this argument's operator.
  [[gnu::noinline]] long double compoundValue(Formula a, const Arg& node, int depth) {
    long double v = 0;
    if (node.isbas) {
      v = leafValue(basAt(node.Term));
    } else {
      v = term(termAt(node.Term), depth);
      if (failed()) return 0;
    }
    if (!a.exponentIsOne() && !power(v, node.Expo, op::Hoch)) return 0;
    if (node.VZ) v = -v;
    if (!std::isfinite(v)) return fail(kEvalOverflow, a.op());
    return v;
  }
};

}  // namespace

bool isConstant(Formula a) { return constantBelow(a, 0); }

// r.value is set only on success; on failure the caller reads the status and the operator.
EvalResult evaluate(Formula a) {
  FpShelter shelter;  // a failure is the status, not a fault of the running command
  Evaluator e;
  const long double v = e.value(a, 0);
  if (!e.failed()) e.r.value = v;
  return e.r;
}

long double formulaValue(Formula a, std::uint8_t& status) {
  const EvalResult r = evaluate(a);
  status = r.status;
  return r.value;
}

// Any status not listed here, such as kEvalOverflow, is reported as an overflow.
PString evalStatusText(const EvalResult& r) {
  switch (r.status) {
    case kEvalOk: return {};
    case kEvalDivisionByZero: return "Division durch Null";
    case kEvalNegativeBase: return "nichtganzzahlige Potenz negativer Zahl";
    case kEvalOutsideDomain: return "Argument außerhalb des Definitionsbereichs von " + operatorName(r.op);
    case kEvalNotNumeric: return "Kein Zahlenwert für den Operator " + operatorName(r.op);
    default: return "Überlauf";
  }
}

}  // namespace zw
