/*
 * Turns a formula text into a tree in the term store by recursive descent. parseFormula allocates
 * the root slot, scans the text, and runs Parser::list over tokens 1..Tokenzahl, then copies the
 * built top record into the root slot. The binding levels call down in a fixed order: list (sums),
 * cross ("X"), product ("*", "/"), power ("^"), then operand, which hands off to brackets,
 * functions, vectors, matrices or a base term. Each level links its members through Next and hangs
 * the first under the term's anaarg. One ok_ flag per Parser is shared by all levels: the first
 * failure reports, and every later step returns early.
 */
#include "engine/parser.h"

#include <cmath>
#include <numbers>

#include "engine/evaluation.h"
#include "engine/formula.h"
#include "engine/scanner.h"
#include "engine/termstore.h"
#include "support/abort.h"
#include "support/messages.h"
#include "support/numtext.h"
#include "support/protocol.h"

namespace zw {

namespace {

// Messages used at several failure points.
constexpr const char* kNoFollowingArgument = "kein folgendes Argument gefunden";
constexpr const char* kOperatorExpected = "Arithm. Operator erwartet";
constexpr const char* kVariableExpected = "Variable erwartet";

// Chooses both the token test and the message inside expect().
enum Expect { OpeningBracket = 1, ClosingBracket = 2, Comma = 3, Equals = 4, Semicolon = 5 };

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A token of at most 18 digits: its value exactly, as the text-to-real
// conversion would read it, without that conversion's cost.
bool wholeDigits(const Name20& t, long double& v) {
  // At most 18 digits keeps n below 10^18, so n * 10 + digit cannot overflow a uint64. Empty or
  // longer tokens, and any with a non-digit such as "2.5", go to strToReal instead. For example,
  // "42" runs n = 4, then 42.
  if (t.empty() || t.size() > 18) return false;
  std::uint64_t n = 0;
  for (char c : t.view()) {
    if (!isDigit(c)) return false;
    n = n * 10 + static_cast<unsigned>(c - '0');
  }
  v = static_cast<long double>(n);
  return true;
}
bool isLetter(char c) {
  // The byte is cast to unsigned char so bytes above 0x7F compare as 128..255. From 0xC0 up they
  // count as letters, which takes in the accented letters of Windows-1252.
  const auto u = static_cast<unsigned char>(c);
  return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || c == '_' || u >= 0xC0;
}

// Frees the slots of a formula that the parser built and no longer needs.
void releaseBuilt(std::uint16_t a, int depth = 0) {
  // The walk stops at argument 0 (the list end and root), at numbers beyond the pool, at slots not
  // in use and beyond the depth limit. A damaged or cyclic link therefore ends the walk instead of
  // freeing records twice.
  if (depth > kMaxWalkDepth || a == 0 || a > kMaxArgs || !args[a].used) return;
  const Arg& arg = args[a];
  if (arg.isbas) {
    if (arg.Term <= kMaxBasterme && basterme[arg.Term].used) releasebasterm(arg.Term);
  } else if (arg.Term <= kMaxTerme && terme[arg.Term].used) {
    const Term& t = terme[arg.Term];
    // Next is read before the recursive call, because that call frees m's record. The cap of twice
    // kMaxListArgs ends a cyclic member chain.
    for (std::uint16_t m = t.anaarg, n = 0; m != 0 && n < 2 * kMaxListArgs; ++n) {
      const std::uint16_t next = argAt(m).Next;
      releaseBuilt(m, depth + 1);
      m = next;
    }
    releaseterm(arg.Term);
  }
  releasearg(a);
}

// Holds a token window pos_..end_ and advances pos_ over whatever each method consumes. Each
// building method returns an argument number, which may be meaningless once ok_ is false.
class Parser {
 public:
  Parser(std::uint16_t pos, std::uint16_t end) : pos_(pos), end_(end) {}

  bool ok() const { return ok_; }
  std::uint16_t pos() const { return pos_; }
  void fail(const char* proc, const PString& message) {
    // Only the first error is reported, so one bad text gives one message.
    if (!ok_) return;
    engineError(proc, message);
    ok_ = false;
  }

  // Expression list (genterm): a sum, or its one operand.
  std::uint16_t list() {
    // With no "+" or "-" after the first operand, that operand itself is the result and no Plus
    // term is built.
    std::uint16_t first = signedOperand(&Parser::cross);
    if (!ok_ || !atSumOperator()) return finishList(first);
    std::uint16_t sumArg = 0, sumTerm = 0;
    if (!newArgTerm(op::Plus, sumArg, sumTerm)) return first;
    terme[sumTerm].anaarg = first;
    std::uint16_t last = first;
    int count = 1;
    while (ok_ && atSumOperator()) {
      // The operator code is read before operatorFollowed skips the token.
      const bool minus = code() == op::Minus;
      if (!operatorFollowed()) break;
      std::uint16_t member = signedOperand(&Parser::cross);
      if (!ok_) break;
      // Subtraction is stored as a toggled sign on the member. "a-b" gives a Plus term with
      // members a and b, where b has VZ set. In "a--b", the inner minus from signedOperand and
      // this toggle cancel, so b is unsigned.
      if (minus) args[member].VZ = !args[member].VZ;
      // The count includes the first operand. The member that exceeds kMaxListArgs fails and is
      // not linked.
      if (++count > kMaxListArgs) {
        fail("genterm", "Argumentliste zu lang " + intToStr(sumTerm, 3));
        break;
      }
      args[last].Next = member;
      last = member;
    }
    return finishList(sumArg);
  }

  // Reads either a single signed number, optionally preceded by "@", or a bracket "(n op n op …)".
  // The bracket is computed strictly left to right without precedence, so "@(2+3*4)" is (2+3)*4 =
  // 20.
  void immediate() {
    if (isToken("@")) ++pos_;
    if (code() != op::RundAuf) {
      immediateResult_ = signedNumber("gentokenwert");
      return;
    }
    ++pos_;
    if (isToken("@")) ++pos_;
    long double v = signedNumber("genklammerimmediatew");
    // Each round reads an operator and then a signed number, with an optional "@" before that
    // number.
    while (ok_ && pos_ <= end_ && code() != op::RundZu) {
      const std::uint16_t operation = code();
      ++pos_;
      if (code() == op::RundZu) break;
      if (isToken("@")) ++pos_;
      const long double y = signedNumber("genklammerimmediatew");
      if (!ok_) break;
      switch (operation) {
        case op::Plus: v += y; break;
        case op::Minus: v -= y; break;
        case op::Mal: v *= y; break;
        case op::Durch:
          // The dividend alone would be a wrong value taken for a right one.
          if (y == 0) fail("calcwert", "Division durch 0");
          else v /= y;
          break;
        default: fail("calcwert", "Calc Operator erwartet");
      }
    }
    // A closing ")" is required; on success pos_ moves past it.
    if (code() != op::RundZu) fail("genklammerimmediatew", ") erwartet");
    else ++pos_;
    // The value is stored even after a failure, so callers must check ok().
    immediateResult_ = v;
  }
  long double immediateResult() const { return immediateResult_; }

 private:
  // Positions outside 1..end_ read as code 0 and an empty name. Looking past the end therefore
  // never leaves the token window.
  std::uint16_t code() const { return pos_ >= 1 && pos_ <= end_ ? Tokenliste[pos_] : 0; }
  const Name20& text() const {
    static const Name20 kNone;
    return pos_ >= 1 && pos_ <= end_ ? Tokennamliste[pos_] : kNone;
  }
  bool isToken(std::string_view t) const { return pos_ <= end_ && text().view() == t; }
  // The end token itself is left unconsumed for the level that opened the construct.
  bool atEnd() const { return pos_ > end_ || isExpressionEnd(code()); }
  bool atSumOperator() const { return pos_ <= end_ && isSumOperator(code()); }

  // After an operand: the list ends at an end token or the end of the text;
  // anything but an operator is an error.
  std::uint16_t finishList(std::uint16_t result) {
    if (ok_ && !atEnd()) fail("genterm", kOperatorExpected);
    return result;
  }
  // Skips the operator token; an operator as the last token has no operand.
  bool operatorFollowed() {
    // pos_ at end_ means the operator is the last token, so no operand can follow it.
    if (pos_ >= end_) {
      fail("genterm", kNoFollowingArgument);
      return false;
    }
    ++pos_;
    return true;
  }

  std::uint16_t newArg() {
    const std::uint16_t a = neuarg();
    // A number above kMaxArgs means the pool is exhausted. This clears ok_ without a message of
    // its own.
    if (a > kMaxArgs) ok_ = false;
    return a;
  }
  bool newArgTerm(std::uint8_t vk, std::uint16_t& a, std::uint16_t& t) {
    bool ok = false;
    neuargterm(vk, a, t, ok);
    if (!ok) ok_ = false;
    // Returns ok_ rather than the local flag, so an allocation after an earlier failure also
    // reports false.
    return ok_;
  }
  std::uint16_t newLeafArg(std::uint16_t bas) {
    const std::uint16_t a = newArg();
    if (!ok_) return a;
    args[a].isbas = true;
    args[a].Term = bas;
    return a;
  }
  std::uint16_t numberArg(long double v) {
    const std::uint16_t b = neubasterm();
    // When the base-term pool is full, the result is 0 and ok_ is cleared.
    if (b > kMaxBasterme) {
      ok_ = false;
      return 0;
    }
    basterme[b].Wert = v;
    return newLeafArg(b);
  }

  // Leading "-" tokens toggle the sign of the operand after them.
  std::uint16_t signedOperand(std::uint16_t (Parser::*level)()) {
    // Any run of leading "-" tokens toggles the sign, so "--x" leaves x unsigned. The sign goes on
    // the whole parsed operand: at the list level, "-a*b" signs the product term, not a.
    bool minus = false;
    while (pos_ <= end_ && code() == op::Minus) {
      minus = !minus;
      ++pos_;
    }
    const std::uint16_t a = (this->*level)();
    if (ok_ && minus) args[a].VZ = !args[a].VZ;
    return a;
  }

  // A run joined by one operator code becomes one term of that code.
  template <class Continue, class Member>
  std::uint16_t run(std::uint8_t vk, std::uint16_t first, Continue more, Member member) {
    // Nothing is built unless an operator follows the first operand, so a lone operand passes
    // through unchanged.
    if (!ok_ || !more()) return first;
    std::uint16_t runArg = 0, runTerm = 0;
    if (!newArgTerm(vk, runArg, runTerm)) return first;
    terme[runTerm].anaarg = first;
    std::uint16_t last = first;
    int count = 1;
    while (ok_ && more()) {
      const std::uint16_t operation = code();
      if (!operatorFollowed()) break;
      // The member receives the operator code, so product can mark a division.
      const std::uint16_t m = member(operation);
      if (!ok_) break;
      if (++count > kMaxListArgs) {
        fail("genterm", "Argumentliste zu lang " + intToStr(runTerm, 3));
        break;
      }
      args[last].Next = m;
      last = m;
    }
    return runArg;
  }

  std::uint16_t cross() {
    const std::uint16_t first = product();
    // "X" binds looser than "*". "a*b X c" gives a Kreuz term whose members are the product a*b
    // and c.
    return run(op::Kreuz, first, [this] { return pos_ <= end_ && code() == op::Kreuz; },
               [this](std::uint16_t) { return signedOperand(&Parser::product); });
  }

  std::uint16_t product() {
    const std::uint16_t first = power();
    return run(op::Mal, first, [this] { return pos_ <= end_ && isProductOperator(code()); },
               [this](std::uint16_t operation) {
                 const std::uint16_t m = signedOperand(&Parser::power);
                 // Division is a member with its exponent negated. "a/b^2" becomes a Mal term with
                 // members a and b, where b carries Expo -2.
                 if (ok_ && operation == op::Durch) args[m].Expo = -static_cast<long double>(args[m].Expo);
                 return m;
               });
  }

  // A power binds the operand directly before it.
  std::uint16_t power() {
    std::uint16_t base = operand();
    // Chained powers apply left to right. In "a^2^3", a first takes Expo 2. Because its exponent
    // is then no longer 1, the second power becomes a Hoch term of (a^2, 3).
    while (ok_ && pos_ <= end_ && code() == op::Hoch) {
      if (!operatorFollowed()) break;
      bool minus = false;
      while (pos_ <= end_ && code() == op::Minus) {
        minus = !minus;
        ++pos_;
      }
      long double e = 0;
      std::uint16_t exponent = 0;
      const char first = text()[0];
      // A digit, "." or "@" starts a numeric exponent read directly, not as an operand. So "x^2*y"
      // takes only 2 as the exponent.
      if (isDigit(first) || first == '.' || isToken("@")) {
        e = isToken("@") ? (immediate(), immediateResult_) : unsignedNumber("gentokenwert");
        if (!ok_) break;
      } else {
        exponent = operand();
        if (!ok_) break;
        // A constant exponent such as (1/2) is a number like 0.5.
        std::uint8_t status = 0;
        // A constant exponent is evaluated and replaced by its number: "x^(1/2)" frees the built
        // (1/2) and uses Expo 0.5. If evaluation fails, for instance with (1/0), the term is kept
        // as the exponent.
        const long double v = isConstant(Formula(exponent)) ? formulaValue(Formula(exponent), status) : 0;
        if (isConstant(Formula(exponent)) && status == 0) {
          releaseBuilt(exponent);
          exponent = 0;
          e = v;
        }
      }
      if (exponent == 0) {
        if (minus) e = -e;
        Arg& b = args[base];
        // Folding into Expo is only done for an unsigned base with exponent 1. "(-x)^2" keeps its
        // sign inside the base, so it becomes a Hoch term. "-x^2" is different: power sees x
        // unsigned, and the sign is added later as -(x^2).
        if (!b.VZ && static_cast<long double>(b.Expo) == 1) {
          b.Expo = e;
          continue;
        }
        exponent = numberArg(e);
      } else if (minus) {
        // A non-numeric exponent takes the leading minus as a toggle of its own sign.
        args[exponent].VZ = !args[exponent].VZ;
      }
      if (!ok_) break;
      std::uint16_t powArg = 0, powTerm = 0;
      if (!newArgTerm(op::Hoch, powArg, powTerm)) break;
      // The base is the first member and the exponent the second. The new power term becomes the
      // base for any further "^".
      terme[powTerm].anaarg = base;
      args[base].Next = exponent;
      base = powArg;
    }
    return base;
  }

  // Operand (genterm0).
  std::uint16_t operand() {
    if (pos_ > end_) {
      fail("genterm0", kNoFollowingArgument);
      return 0;
    }
    const std::uint16_t c = code();
    // Opening brackets, the operator codes from Sin through Det, and the vector and matrix codes
    // open a nested construct. Any other token is read as a base term.
    const bool nests = isOpeningBracket(c) || (c >= op::Sin && c <= op::Det) || c == op::Vektor ||
                       c == op::Matrix;
    if (!nests) return newLeafArg(basTerm());
    // Only nesting constructs count toward kMaxNesting, not plain operands.
    if (depth_ >= kMaxNesting) {
      fail("genterm0", "Formel zu tief verschachtelt");
      return 0;
    }
    ++depth_;
    std::uint16_t a = 0;
    if (isOpeningBracket(c)) {
      ++pos_;
      a = list();
      // Any closing bracket is accepted after any opening one, so "(a]" parses.
      expect(ClosingBracket, "genterm0");
    } else if (c == op::Vektor) {
      a = vector();
    } else if (c == op::Matrix) {
      a = matrix();
    } else {
      a = monadic(static_cast<std::uint8_t>(c));
    }
    --depth_;
    return a;
  }

  // Expectation messages; a fitting token is skipped.
  bool expect(Expect kind, const char* proc) {
    const std::uint16_t c = pos_ <= end_ ? code() : 0;
    bool fits = false;
    const char* message = "";
    switch (kind) {
      case OpeningBracket: fits = isOpeningBracket(c); message = "Klammer auf erwartet"; break;
      case ClosingBracket: fits = isClosingBracket(c); message = "Klammer zu erwartet"; break;
      case Comma: fits = c == op::Komma; message = "Komma erwartet"; break;
      case Equals: fits = c == op::Gleich; message = "= erwartet"; break;
      case Semicolon: fits = c == op::Semikolon; message = "; erwartet"; break;
    }
    // After an earlier failure, expect neither reports nor skips; it only returns false.
    if (!ok_) return false;
    if (!fits) {
      fail(proc, message);
      return false;
    }
    ++pos_;
    return true;
  }

  // The function or operand in brackets after an operator.
  std::uint16_t bracketedList(const char* proc) {
    if (!expect(OpeningBracket, proc)) return 0;
    const std::uint16_t a = list();
    expect(ClosingBracket, proc);
    return a;
  }

  // A base-term argument that must hold a variable.
  std::uint16_t variableArg(const char* proc) {
    const std::uint16_t b = basTerm();
    if (!ok_) return 0;
    // A base term that is not a variable fails. Its slot stays allocated.
    if (!basterme[b].isvar) {
      fail(proc, kVariableExpected);
      return 0;
    }
    return newLeafArg(b);
  }

  std::uint16_t monadic(std::uint8_t vk) {
    // Skips the operator token. The operator's own parameters go into VKPtr, either as a base-term
    // number or as the head of an argument chain. The operand in brackets becomes anaarg at the
    // end.
    ++pos_;
    std::uint16_t a = 0, t = 0;
    if (!newArgTerm(vk, a, t)) return a;
    Term& term = terme[t];
    switch (vk) {
      case op::Log:
        term.VKBas = 1;
        term.VKPtr = basTerm();
        break;
      case op::Integral:
      case op::Ableitung: {
        term.VKBas = 1;
        // "%n" makes a nameless variable base term with number n, where n lies in 1..kMaxVarnr.
        if (isToken("%")) {
          ++pos_;
          const long double n = wholeNumber("genmonadterm", 1, kMaxVarnr);
          if (!ok_) return a;
          const std::uint16_t b = neubasterm();
          if (b > kMaxBasterme) {
            ok_ = false;
            return a;
          }
          basterme[b].isvar = true;
          basterme[b].Varnr = static_cast<std::uint8_t>(n);
          term.VKPtr = b;
        } else {
          term.VKPtr = basTerm();
          // A name is required otherwise: "D3(f)" fails with "Variable erwartet".
          if (ok_ && !basterme[term.VKPtr].isvar) fail("genmonadterm", kVariableExpected);
        }
        break;
      }
      case op::BestIntegral: {
        const std::uint16_t v = variableArg("bintterm");
        term.VKPtr = v;
        if (!expect(OpeningBracket, "bintterm")) return a;
        const std::uint16_t lower = list();
        expect(Comma, "bintterm");
        const std::uint16_t upper = ok_ ? list() : 0;
        expect(ClosingBracket, "bintterm");
        if (!ok_) return a;
        // For "Bx(0,1)(f)" the chain runs variable → lower → upper through Next. It is linked only
        // once every part has parsed.
        args[v].Next = lower;
        args[lower].Next = upper;
        break;
      }
      case op::DglOperator: {
        const std::uint16_t v = variableArg("gendglopterm");
        term.VKPtr = v;
        if (!expect(OpeningBracket, "gendglopterm")) return a;
        const std::uint16_t b = basTerm();
        // For "Ax(2)(f)" the order must be a number, not a variable. The chain is variable →
        // order.
        if (ok_ && basterme[b].isvar) fail("gendglopterm", "Ableitzahl erwartet");
        const std::uint16_t order = ok_ ? newLeafArg(b) : 0;
        expect(ClosingBracket, "gendglopterm");
        if (!ok_) return a;
        args[v].Next = order;
        break;
      }
      case op::Rot:
      case op::Div:
      case op::Grad: {
        if (!expect(OpeningBracket, "vektanalterm")) return a;
        std::uint16_t last = 0;
        int count = 0;
        do {
          const std::uint16_t v = variableArg("vektanalterm");
          if (!ok_) return a;
          // Passing the limit clears ok_, which ends the loop after this variable has been linked.
          if (++count > kMaxListArgs) fail("vektanalterm", "Argumentliste zu lang " + intToStr(t, 3));
          if (last == 0) term.VKPtr = v;
          else args[last].Next = v;
          last = v;
        } while (ok_ && code() == op::Komma && (++pos_, true));
        expect(ClosingBracket, "vektanalterm");
        break;
      }
      case op::Ki:
      case op::Oi:
      case op::Vi: {
        // One group "variable(lower,upper)" per dimension.
        const int groups = vk - op::Ki + 1;
        if (!expect(OpeningBracket, "kurvintterm")) return a;
        std::uint16_t last = 0;
        for (int g = 0; g < groups && ok_; ++g) {
          if (g > 0) expect(Comma, "kurvintterm");
          const std::uint16_t v = ok_ ? variableArg("kurvintterm") : 0;
          if (!expect(OpeningBracket, "kurvintterm")) return a;
          const std::uint16_t lower = list();
          expect(Comma, "kurvintterm");
          const std::uint16_t upper = ok_ ? list() : 0;
          expect(ClosingBracket, "kurvintterm");
          if (!ok_) return a;
          if (last == 0) term.VKPtr = v;
          else args[last].Next = v;
          args[v].Next = lower;
          args[lower].Next = upper;
          // Groups chain as variable → lower → upper → next group's variable, and last tracks the
          // upper bound.
          last = upper;
        }
        expect(ClosingBracket, "kurvintterm");
        break;
      }
      default:
        break;
    }
    if (!ok_) return a;
    // Reached only with ok_ still true. The bracketed operand follows every operator's parameters.
    term.anaarg = bracketedList("genmonadterm");
    return a;
  }

  std::uint16_t vector() {
    ++pos_;
    std::uint16_t a = 0, t = 0;
    if (!newArgTerm(op::Vektor, a, t)) return a;
    if (!expect(OpeningBracket, "genvektorterm")) return a;
    std::uint16_t last = 0;
    int count = 0;
    while (ok_) {
      const std::uint16_t c = list();
      if (!ok_) break;
      if (++count > kMaxListArgs) {
        fail("genvektorterm", "Argumentliste zu lang " + intToStr(t, 3));
        break;
      }
      if (last == 0) terme[t].anaarg = c;
      else args[last].Next = c;
      last = c;
      // Any token but a comma ends the elements, and expect then demands the closing bracket.
      // "V(a,b,c)" stores VKBas 3.
      if (code() != op::Komma || pos_ > end_) break;
      ++pos_;
    }
    terme[t].VKBas = static_cast<std::uint8_t>(count);
    expect(ClosingBracket, "genvektorterm");
    return a;
  }

  std::uint16_t matrix() {
    ++pos_;
    std::uint16_t a = 0, t = 0;
    if (!newArgTerm(op::Matrix, a, t)) return a;
    if (!expect(OpeningBracket, "genmatrixterm")) return a;
    // The column count must be a whole number from 2 through 10. It is stored in VKBas.
    const int columns = static_cast<int>(wholeNumber("genmatrixterm", 2, 10));
    if (!ok_) return a;
    terme[t].VKBas = static_cast<std::uint8_t>(columns);
    if (!expect(Semicolon, "genmatrixterm")) return a;
    std::uint16_t last = 0;
    int count = 0;
    while (ok_) {
      const std::uint16_t e = list();
      if (!ok_) break;
      if (++count > kMaxListArgs) {
        fail("genmatrixterm", "Argumentliste zu lang " + intToStr(t, 3));
        break;
      }
      if (last == 0) terme[t].anaarg = e;
      else args[last].Next = e;
      last = e;
      // A full row may be followed by ";" to start another row, and anything else ends the matrix.
      // Inside a row each element needs a comma, so a row cut short, as in "M(2;a)", fails at that
      // comma.
      if (count % columns == 0) {
        if (pos_ > end_ || code() != op::Semikolon) break;
        ++pos_;
      } else if (!expect(Comma, "genmatrixterm")) {
        break;
      }
    }
    expect(ClosingBracket, "genmatrixterm");
    return a;
  }

  // Base term (genbasterm): a number, a constant or a variable.
  std::uint16_t basTerm() {
    // The slot is taken before any check and is returned even on failure.
    const std::uint16_t b = neubasterm();
    if (b > kMaxBasterme) {
      ok_ = false;
      return 0;
    }
    if (!ok_) return b;
    if (pos_ > end_) {
      fail("genbasterm", kNoFollowingArgument);
      return b;
    }
    const Name20 t = text();
    const std::uint16_t c = code();
    // "(" can reach this point only from callers that read a base term directly, such as the base
    // of log. Operand catches brackets first.
    if (t.view() == "@" || c == op::RundAuf) {
      immediate();
      basterme[b].Wert = immediateResult_;
    } else if (isDigit(t[0]) || t[0] == '.') {
      basterme[b].Wert = unsignedNumber("gentokenwert");
    } else if (t.view() == "pi") {
      basterme[b].Wert = std::numbers::pi_v<long double>;
      ++pos_;
    } else if (t.view() == "eu") {
      basterme[b].Wert = std::numbers::e_v<long double>;
      ++pos_;
    } else if (c >= 1 && c < kOperatorCount) {
      // An operator, bracket or separator is no name: taking it as one would
      // accept texts such as "x+)" as formulas.
      if (protocolActive()) protocolWriteLine("Fehler genbasterm:Variablenname erwartet");
      fail("genbasterm", "Variablenname erwartet");
    } else if (t.size() > Name10::kCapacity) {
      // Cut to ten characters, two different long names would become one.
      fail("genbasterm", "Variablenname zu lang: " + t);
    } else {
      // A name that does not start with a letter is still accepted as a variable. Only a protocol
      // line notes it.
      if (!isLetter(t[0]) && protocolActive())
        protocolWriteLine("Fehler genbasterm:Variablenname erwartet");
      const std::uint8_t v = varnrvonname(t);
      // A variable number at or above kMaxVarnr clears ok_ without a message.
      if (v >= kMaxVarnr) ok_ = false;
      basterme[b].isvar = true;
      basterme[b].Varnr = v;
      ++pos_;
    }
    return b;
  }

  // gentokenwert: a number token (an optional "-" before it negates it).
  long double signedNumber(const char* proc) {
    bool minus = false;
    // Only one "-" is allowed before the number here.
    if (pos_ <= end_ && code() == op::Minus) {
      minus = true;
      ++pos_;
    }
    const long double v = unsignedNumber(proc);
    return minus ? -v : v;
  }
  long double unsignedNumber(const char*) {
    if (!ok_) return 0;
    const Name20 t = text();
    long double v = 0;
    // Whole digit tokens take the fast path. Everything else needs strToReal to succeed.
    if (pos_ <= end_ && wholeDigits(t, v)) {
      ++pos_;
      return v;
    }
    if (pos_ > end_ || t.empty() || !strToReal(t, v)) {
      fail("gentokenwert", "Wert erwartet;" + t);
      message("gentokenwert: Wert erwartet;" + t);
      return 0;
    }
    ++pos_;
    return v;
  }
  // ganzzahltoken: a whole number in min..max.
  long double wholeNumber(const char* proc, int min, int max) {
    const Name20 t = text();
    long double v = 0;
    if (pos_ > end_ || t.empty() || !strToReal(t, v)) {
      fail(proc, t + ":Wert erwartet");
      return 0;
    }
    ++pos_;
    // A value outside min..max or not whole fails: "2.5" fails, and so does "11" as a column
    // count. The returned value is rounded so that it is exactly whole.
    if (v < min || v > max || v != std::floor(v)) {
      fail(proc, t + ":falscher Wert");
      return 0;
    }
    return std::round(v);
  }

  // The current token, counted from 1.
  std::uint16_t pos_;
  // The last token of the window.
  std::uint16_t end_;
  bool ok_ = true;
  // The current nesting depth of brackets and operators, checked against kMaxNesting.
  int depth_ = 0;
  long double immediateResult_ = 0;
};

bool parseTokens(std::uint16_t& root) {
  Parser p(1, Tokenzahl);
  root = p.list();
  if (p.ok() && p.pos() <= Tokenzahl) {
    // A separator or closing bracket at the top level ends nothing: "3,5"
    // must not silently be the formula 3.
    p.fail("genterm", kOperatorExpected);
  }
  // The message gives the stop position and all token texts.
  if (!p.ok()) message(intToStr(p.pos(), 0) + " Formel fehlerhaft Token:" + tokenTextBuffer());
  return p.ok();
}

}  // namespace

PString tokenTextBuffer() {
  PString s;
  // Tokens are counted from 1 to Tokenzahl.
  for (unsigned t = 1; t <= Tokenzahl; ++t) {
    if (t > 1) s += " ";
    s += Tokennamliste[t];
  }
  return s;
}

bool parseFormula(std::string_view text, std::uint16_t& root) {
  Namenzahl = kOperatorNameCount;
  if (termStoreSettings().debug) message("makeformel0");
  // The root is allocated first, so that after a reset without a reserved
  // root slot argument 0 (which ends every list) never becomes a member.
  root = neuarg();
  // The text is scanned only when a root slot was obtained, and an abort request also fails the
  // parse.
  bool ok = root <= kMaxArgs && scanFormula(text) && !abortFlag();
  std::uint16_t built = 0;
  if (ok) ok = parseTokens(built);
  // The built top record is copied into the root slot, which carries its subtree along with it.
  // The built slot is then freed.
  if (ok && built != root) {
    args[root] = args[built];
    releasearg(built);
  }
  engineTraceLine(ok ? "Formel erzeugt" : "Formel fehlerhaft");
  engineTraceLine(intToStr(root, 3) + "Term 1: " + intToStr(argAt(root).Term, 3));
  if (termStoreSettings().debug) message("nach makeformel0");
  Namenzahl = kOperatorNameCount;
  return ok;
}

void makeformel0(bool print, const PString& text, std::uint16_t& tokenCount, bool& ok,
                 std::uint16_t& root) {
  ok = parseFormula(text.view(), root);
  // Reports the token count even when the parse failed.
  tokenCount = Tokenzahl;
  if (print) {
    if (termStoreSettings().debug) message("anrausdruckstrlf");
    protocolFlush(protocolSwitches().refresh);
  }
}

bool formulaEntry(std::string_view text) {
  clearTermStore();
  // The root slot is reserved after the store is cleared. On success the root is moved to argument
  // 0.
  reserveRootArg();
  std::uint16_t root = 0;
  const bool ok = parseFormula(text, root);
  if (ok) {
    moveRootToArg0(root);
  } else {
    PString m = "Der Ausdruck";
    // Each '\r' starts a new line of the error message.
    m += '\r';
    m.appendCp1252(text);
    m += '\r';
    m += " ist ungültig";
    errorMessage("Fehler", m);
    if (protocolActive()) protocolWriteRecord(m);
  }
  return ok;
}

bool formulaEntry(const PString& text) { return formulaEntry(text.view()); }

bool equationEntry(const PString& left, const PString& right, const PString& variable,
                   const PString& secondVariable, ParsedEquation& out) {
  // The left side goes to argument 0, so out.left stays 0. The right side is parsed without
  // clearing, so both sides coexist in the store.
  out = {};
  bool ok = formulaEntry(left);
  if (ok) ok = parseFormula(right.view(), out.right);
  if (ok) ok = findvar(variable, out.variable);
  // A second variable is looked up only when a name was given.
  if (ok && !secondVariable.empty()) ok = findvar(secondVariable, out.secondVariable);
  if (!ok && protocolActive()) protocolWriteLine("Die Gleichung ist fehlerhaft");
  return ok;
}

long double immediateValue(std::uint16_t& pos, bool& ok) {
  // Reads from the given position of the current token list up to its end, with no scan and no
  // store changes.
  Parser p(pos, Tokenzahl);
  p.immediate();
  pos = p.pos();
  ok = p.ok();
  return p.immediateResult();
}

}  // namespace zw
