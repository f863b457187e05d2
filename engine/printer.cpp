/*
 * Turns a formula into text that reads back to the same structure. A Printer collects text in
 * out_: argument checks the pool and the guards, and body adds sign, brackets and exponent. term
 * dispatches to lists, powers, vectors, matrices and monadic operators, each of which calls
 * argument again per member. Bracket pairs rotate through "(", "{" and "[" over the whole formula,
 * and once out_ reaches kPrinterGuard no further parts are printed and a single trace line reports
 * it. Numbers print to significant digits or, while fractionDisplay is set, as fractions where one
 * is found.
 */
#include "engine/printer.h"

#include <cmath>

#include "engine/evaluation.h"
#include "support/analypar.h"
#include "support/numtext.h"

namespace zw {

namespace {

// Index 0 is empty; open() hands out 1 to 3 in rotation.
constexpr const char* kOpen[] = {"", "(", "{", "["};
constexpr const char* kClose[] = {"", ")", "}", "]"};

class Printer {
 public:
  explicit Printer(const PrintOptions& o) : o_(o) {}

  PString take() { return out_; }

  void argument(std::uint16_t a, std::uint8_t enclosing, int depth) {
    // An argument outside the pool, or one with term 0, prints an error marker instead.
    const bool inPool = a <= kMaxArgs;
    const bool unused = inPool && !args[a].used;
    if (out_.size() >= kPrinterGuard || depth > kMaxWalkDepth) {
      cut();
    } else {
      if (!inPool) {
        out_ += " ARGERR NR=" + intToStr(a) + ">" + intToStr(kMaxArgs) + " " + intToStr(argbelegt);
      } else if (args[a].Term == 0) {
        out_ += " ARGERR NR=" + intToStr(a) + " Termnr=0";
      } else {
        body(Formula(a), enclosing, unused, depth);
      }
    }
    if (unused) out_ += "&";  // a freed argument shows "&" on both sides
  }

 private:
  void body(Formula f, std::uint8_t enclosing, bool unused, int depth) {
    if (unused) out_ += "&";
    if (f.negated()) out_ += "-";
    const bool raised = !f.exponentIsOne();
    bool brackets = false;
    if (f.isTerm()) {
      const Term& t = f.term();
      // Every dyadic term except a product is bracketed, and so is any raised term.
      if (isDyadic(t.VK)) {
        const bool product = isProductOperator(t.VK);
        // A product inside a product (or power) keeps its brackets, so that
        // the text reads back as the same structure.
        brackets = !product || o_.bracketsOnOutput || singleMember(t) ||
                   enclosing == op::Mal || enclosing == op::Hoch || enclosing == op::Kreuz;
      }
      if (raised) brackets = true;
    } else {
      const BasTerm& b = f.leaf();
      // Negative numbers, negated variables and raised numbers are bracketed, so that an exponent
      // applies to the bracketed leaf.
      brackets = (!b.isvar && static_cast<long double>(b.Wert) < 0) || (b.isvar && b.VZ) ||
                 (raised && !b.isvar);
    }
    // The returned index closes with the matching bracket even after nested pairs have moved the
    // rotation on.
    const int pair = brackets ? open() : 0;
    if (f.isTerm()) term(f.node().Term, depth);
    else out_ += basTermText(f.node().Term, o_);
    if (brackets) close(pair);
    if (raised) out_ += "^" + numberText(f.exponent(), o_);
  }

  // Parts left out at the length guard: reported once per formula text.
  void cut() {
    if (cutReported_) return;
    cutReported_ = true;
    engineTraceLine("Formelstring zu lang");
  }

  static bool singleMember(const Term& t) { return t.anaarg != 0 && argAt(t.anaarg).Next == 0; }

  int open() {
    // The rotation runs 1, 2, 3, 1: an outer pair gets "(", the next "{", then "[" and "(" again.
    cycle_ = cycle_ >= 3 ? 1 : cycle_ + 1;
    out_ += kOpen[cycle_];
    return cycle_;
  }
  void close(int pair) { out_ += kClose[pair]; }

  void term(std::uint16_t t, int depth) {
    if (out_.size() > kPrinterGuard) {
      cut();
      return;
    }
    const Term& T = termAt(t);
    if (!T.used) out_ += "??";
    if (t <= kMaxTerme) {
      const std::uint8_t vk = T.VK;
      if (isDyadic(vk)) {
        const bool extra = o_.bracketsOnOutput && !isProductOperator(vk);
        const int pair = extra ? open() : 0;
        // Vectors and matrices have their own forms; a power with fewer than two members prints as
        // a plain list.
        if (vk == op::Vektor) vector(T, depth);
        else if (vk == op::Matrix) matrix(T, depth);
        else if (vk == op::Hoch && T.anaarg != 0 && argAt(T.anaarg).Next != 0) power(T, depth);
        else list(T.anaarg, vk, depth);
        if (extra) close(pair);
      } else if (isMonadic(vk) && vk != 9) {
        monadic(T, depth);
      } else {
        engineTraceLine(" Falscher Operator ");
      }
    }
    if (!T.used) out_ += "??";
  }

  void list(std::uint16_t first, std::uint8_t k, int depth) {
    const bool single = argAt(first).Next == 0;
    // A one-member list is framed by "!" on both sides.
    if (single) out_ += "!";
    // "- x* y" reads back as the negated product: a negated first factor
    // keeps its own brackets.
    const bool wrapFirst = (k == op::Mal || k == op::Kreuz) && argAt(first).VZ && !single;
    const int pair = wrapFirst ? open() : 0;
    argument(first, k, depth + 1);
    if (wrapFirst) close(pair);
    int printed = 1;
    std::uint16_t a = argAt(first).Next;
    for (; a != 0 && printed < kMaxListArgs && out_.size() < kPrinterGuard; a = argAt(a).Next) {
      // In a sum a negated member prints its own "-", so "+" is left out unless bracketsOnOutput
      // is set.
      if (!(k == op::Plus && !o_.bracketsOnOutput && argAt(a).VZ)) out_ += operatorName(k);
      argument(a, k, depth + 1);
      ++printed;
    }
    if (single) out_ += "!";
    // Members left over at the guard go to cut; more than kMaxListArgs members are reported by a
    // trace line.
    if (a != 0 && out_.size() >= kPrinterGuard) cut();
    if (printed >= kMaxListArgs && a != 0) engineTraceLine("Zu viele Argumente");
  }

  // The operator "^" with base and exponent: a signed base or a product in
  // either place is bracketed, so that the text reads back the same way.
  void power(const Term& t, int depth) {
    const Formula b(t.anaarg), e = b.next();
    auto part = [&](Formula f, bool wrap) {
      const int pair = wrap ? open() : 0;
      argument(f.arg(), 0, depth + 1);
      if (wrap) close(pair);
    };
    part(b, b.negated() || b.op() == op::Mal);
    out_ += "^";
    // The exponent is bracketed when it is a product or a raised leaf.
    part(e, e.op() == op::Mal || (e.isLeaf() && e.exponent() != 1));
  }

  void vector(const Term& t, int depth) {
    out_ += "V(";
    int n = 0;
    for (std::uint16_t a = t.anaarg; a != 0 && n < kMaxListArgs; a = argAt(a).Next, ++n) {
      if (n > 0) out_ += ",";
      argument(a, op::Vektor, depth + 1);
    }
    out_ += ")";
  }

  void matrix(const Term& t, int depth) {
    // VKBas gives the number of columns: ";" follows every c-th element and "," the others. So c =
    // 2 prints four elements as a,b;c,d, and with c = 0 only commas appear.
    const int c = t.VKBas;
    out_ += "M(" + intToStr(c, 2) + ";";
    int n = 0;
    for (std::uint16_t a = t.anaarg; a != 0 && n < kMaxListArgs; a = argAt(a).Next) {
      argument(a, op::Matrix, depth + 1);
      ++n;
      if (argAt(a).Next != 0) out_ += (c > 0 && n % c == 0) ? ";" : ",";
    }
    out_ += ")";
  }

  // A variable of an operator's parameter; "%" and the number when the
  // variable has no name.
  void parameterVariable(std::uint16_t b) {
    const BasTerm& v = basAt(b);
    if (v.isvar && v.Varnr <= kMaxVarnr && (varnamen[v.Varnr].empty() || varnamen[v.Varnr] == "??"))
      out_ += " %" + intToStr(v.Varnr);
    else
      out_ += basTermText(b, o_);
  }

  // The parameter in the parser's syntax, so that the text says with
  // respect to what an operator works and reads back to the same formula.
  void parameters(const Term& t, int depth) {
    const Formula p(t.VKPtr);
    switch (t.VK) {
      case op::Log:
      case op::Integral:
      case op::Ableitung:
        // The parameter is shown only when VKBas is 1 and VKPtr is set. Log prints it as a plain
        // leaf; the others go through parameterVariable.
        if (t.VKBas == 1 && t.VKPtr != 0) {
          if (t.VK == op::Log) out_ += basTermText(t.VKPtr, o_);
          else parameterVariable(t.VKPtr);
        }
        break;
      case op::BestIntegral:
      case op::DglOperator: {
        // The variable, then the following members in one bracket pair; DglOperator shows only the
        // first.
        if (t.VKPtr == 0) break;
        parameterVariable(p.node().Term);
        const int pair = open();
        for (Formula m = p.next(); !m.isEnd(); m = m.next()) {
          if (m != p.next()) out_ += ",";
          argument(m.arg(), 0, depth + 1);
          if (t.VK == op::DglOperator) break;
        }
        close(pair);
        break;
      }
      case op::Rot:
      case op::Div:
      case op::Grad: {
        const int pair = open();
        int n = 0;
        // A member that is not a variable leaves an empty place between commas.
        for (Formula m = p; !m.isEnd() && n < kMaxListArgs; m = m.next(), ++n) {
          if (n > 0) out_ += ",";
          if (m.isVariable()) out_ += varnamen[std::min<unsigned>(m.variable(), kMaxVarnr)];
        }
        close(pair);
        break;
      }
      case op::Ki:
      case op::Oi:
      case op::Vi: {
        const int pair = open();
        int n = 0;
        // Parameters come as triples of variable, lower and upper bound, each pair of bounds in
        // its own brackets; the walk stops when a triple ends the list.
        for (Formula m = p; !m.isEnd() && n < kMaxListArgs; ++n) {
          if (n > 0) out_ += ",";
          parameterVariable(m.node().Term);
          const Formula lower = m.next(), upper = lower.next();
          const int inner = open();
          argument(lower.arg(), 0, depth + 1);
          out_ += ",";
          argument(upper.arg(), 0, depth + 1);
          close(inner);
          m = upper.isEnd() ? upper : upper.next();
        }
        close(pair);
        break;
      }
      default:
        break;
    }
  }

  void monadic(const Term& t, int depth) {
    out_ += t.VK == op::Differential ? PString("d") : PString(operatorName(t.VK));
    parameters(t, depth);
    const int pair = open();
    argument(t.anaarg, t.VK, depth + 1);
    close(pair);
  }

  PrintOptions o_;
  PString out_;
  int cycle_ = 0;
  bool cutReported_ = false;
};

// The fraction p/q nearest to x by continued fractions, q < 1000000.
bool fraction(long double x, long double& p, long double& q) {
  long double r = std::fabs(x), Q = 1;
  bool found = false;
  // Each step keeps the distance of r to its nearest integer and multiplies Q by its inverse,
  // until that distance is below 0.0001. For 0.75 the rest 0.25 gives Q = 4, then the rest is 0,
  // so q = 4 and p = 3. Eleven steps without that, or a Q of 1000000 or more, give no fraction.
  for (int i = 0; i < 11; ++i) {
    long double whole = 0;
    r = std::modf(r, &whole);
    if (r > 0.5L) r = 1 - r;
    if (r < 0.0001L) {
      found = true;
      break;
    }
    r = 1 / r;
    Q *= r;
  }
  if (!found || Q >= 1000000) return false;
  q = std::round(Q);
  p = std::round(x * q);
  return true;
}

}  // namespace

bool& fractionDisplay() {
  // A single flag kept across calls, switched through the returned reference and read by
  // currentPrintOptions.
  static bool on = false;
  return on;
}

PrintOptions currentPrintOptions() {
  const AnalysisParameters& p = analysisParameters();
  return {p.bracketsOnOutput != 0, p.digits, fractionDisplay()};
}

PString formulaText(Formula a, const PrintOptions& options) {
  // A new Printer per call, so the bracket rotation and the cut report start afresh.
  Printer p(options);
  p.argument(a.arg(), 0, 0);
  return p.take();
}

PString formulaText(Formula a) { return formulaText(a, currentPrintOptions()); }

PString equationText(int width, Formula l, Formula r) {
  PString s = formulaText(l);
  // " = " is added only when the left text is shorter than width − 3, and the right text is cut to
  // the room left. Width 20 and a 10-character left side leave 7 characters for the right.
  if (static_cast<int>(s.size()) < width - 3) s += " = ";
  const PString right = formulaText(r);
  const int room = width - static_cast<int>(s.size());
  if (room > 0) s.appendCp1252(right.view().substr(0, static_cast<std::size_t>(room)));
  return s;
}

PString titledFormulaText(const PString& title, const PString& comment, Formula a) {
  PString s{PStr<80>(title)};
  s += "  ";
  s += formulaText(a);
  s += "  ";
  s += PStr<80>(comment);
  return s;
}

PString basTermText(std::uint16_t n, const PrintOptions& options) {
  const BasTerm& b = basAt(n);
  // The text starts with a space. An unused leaf is framed by "?", and a variable without a name
  // or beyond kMaxVarnr prints as var[n].
  PString s = " ";
  if (!b.used) s += "?";
  if (b.isvar) {
    if (b.Varnr > kMaxVarnr || varnamen[b.Varnr].empty()) {
      s += "var[" + intToStr(b.Varnr) + "]";
    } else {
      if (b.VZ) s += "-";
      s += varnamen[b.Varnr];
    }
  } else {
    s += numberText(b.Wert, options);
  }
  if (!b.used) s += "?";
  return s;
}

PString basTermText(std::uint16_t b) { return basTermText(b, currentPrintOptions()); }

PString numberText(long double x, const PrintOptions& options) {
  // With fractions on, p/q appears only for denominators of 2 or more; whole numbers and values
  // without such a fraction print to 6 significant digits.
  if (!options.fractions) return realToSigDigits(options.digits, x);
  long double p = 0, q = 0;
  if (fraction(x, p, q) && q >= 2) return intToStr(std::llround(p)) + "/" + intToStr(std::llround(q));
  return realToSignificant(6, x);
}

PString functionHeading(const PString& name) {
  PString s{PStr<10>(name)};
  s += "(";
  for (unsigned v = 1; v <= varnrmax && v < kVarSlots; ++v) {
    if (varnamen[v] == "??") continue;
    s += varnamen[v];
    if (v != varnrmax) s += ",";
  }
  s += ")";
  return s;
}

void ResultList::add(const PString& title, const PString& description, Formula a) {
  // A full list drops the entry silently; each stored text starts with "=".
  if (count_ >= kCapacity) return;
  entries_[count_] = {title, description, "=" + formulaText(a)};
  ++count_;
}

}  // namespace zw
