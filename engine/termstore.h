#pragma once
// The term store: the fixed global pools that hold every formula while it is
// worked on.  A formula is a set of slot numbers: terms (operator nodes), base
// terms (numbers and variables) and arguments (the links from a term to its
// operands, each with a sign and an exponent).  Nothing of a formula lives on
// the heap.  The scanner's token and name lists live here too.
//
// A full pool is reported (message, fatal error, abort flag) and the
// allocation returns the number one past the last usable slot.  The caller
// must not use it; should it do so anyway, the pools have one spare record
// at that number (kSpareSlot), so nothing is ever written past an array.
#include <array>
#include <cstdint>

#include "support/pstring.h"
#include "support/real6.h"

namespace zw {

// Operator codes; their names are in operatorName().  0 and 9 are no
// operators.  "-" and "/" exist only as tokens: a difference is stored as a
// sum with a negated argument, a quotient as a product with exponent -1.
namespace op {
enum : std::uint8_t {
  Plus = 1, Minus = 2, Mal = 3, Durch = 4, Hoch = 5, Vektor = 6, Matrix = 7, Kreuz = 8,
  Sin = 10, Cos = 11, Tan = 12, Cot = 13,
  Arcsin = 14, Arccos = 15, Arctan = 16, Arccot = 17,
  Sinh = 18, Cosh = 19, Tanh = 20, Coth = 21,
  Arcsinh = 22, Arccosh = 23, Arctanh = 24, Arccoth = 25,
  Ln = 26, Log = 27, Exp = 28,
  Integral = 29,       // "I": indefinite integral, variable in the parameter
  Ableitung = 30,      // "D": derivative, variable in the parameter
  BestIntegral = 31,   // "B": definite integral, variable and bounds in the parameter list
  DglOperator = 32,    // "A": differential operator, variable and order in the parameter list
  Differential = 33,   // "#", printed as "d"
  Rot = 34, Div = 35, Grad = 36,
  Ki = 37, Oi = 38, Vi = 39,
  Det = 40,
  RundAuf = 41, RundZu = 42, GeschweiftAuf = 43, GeschweiftZu = 44, EckigAuf = 45, EckigZu = 46,
  Gleich = 47, Semikolon = 48, Komma = 49,
};
}  // namespace op

inline constexpr int kOperatorCount = 50;      // codes 0..49
inline constexpr int kMaxTerme = 600;          // usable term numbers 1..600
inline constexpr int kMaxBasterme = 600;       // usable base term numbers 1..600
inline constexpr int kMaxArgs = 600;           // usable argument numbers 0..600
inline constexpr int kVarSlots = 21;           // variable numbers 1..19 handed out
inline constexpr int kMaxVarnr = 20;           // passes the range check, never handed out
inline constexpr int kMaxListArgs = 80;        // members of one argument list
inline constexpr int kMaxTokens = 400;         // token positions 1..400
inline constexpr int kMaxNames = 100;          // Unamen entries 0..100
inline constexpr int kOperatorNameCount = 49;  // name count after a reset
inline constexpr int kSpareSlot = 601;         // returned by a full pool; never a formula

using Name10 = PStr<10>;
using Name20 = PStr<20>;

// An operator node.
struct Term {
  std::uint8_t check = 0;    // cleared on allocation; not used by the engine
  bool used = false;
  std::uint8_t VK = 0;       // operator code
  std::uint8_t VKBas = 0;    // 1: VKPtr is a base term, 0: VKPtr heads an argument list;
                             // "V": component count, "M": column count
  std::uint16_t VKPtr = 0;   // the operator's parameter, 0 = none
  std::uint16_t anaarg = 0;  // first argument of the operand list, 0 = none
};

// A leaf: a number or a variable.
struct BasTerm {
  bool used = false;
  std::uint8_t check = 0;
  bool isvar = false;
  std::uint8_t Varnr = 0;  // 1..20 when isvar
  bool VZ = false;         // a variable leaf is negated
  real6 Wert;              // the number when !isvar
};

// One operand of a term, or a free-standing formula root.  Its value is
// (-1)^VZ * operand^Expo.
struct Arg {
  std::uint8_t check = 0;
  bool used = false;
  bool VZ = false;
  std::uint8_t reserved = 0;  // never set
  bool isbas = false;         // Term is a base term number, else a term number
  real6 Expo = 1.0L;
  std::uint16_t Term = 0;
  std::uint16_t Next = 0;     // next argument of the same list, 0 ends it
};

// The pools.  Slot 0 of terme and basterme is never handed out; argument 0 is
// the root slot of the current formula.  Index kSpareSlot is no slot.
extern std::array<Term, kMaxTerme + 2> terme;
extern std::array<BasTerm, kMaxBasterme + 2> basterme;
extern std::array<Arg, kMaxArgs + 2> args;
extern std::array<Name10, kVarSlots> varnamen;
extern std::array<bool, kVarSlots> varused;

// Filled by the scanner: code and text of token i = 1..400, and the names met.
extern std::array<std::uint16_t, kMaxTokens + 1> Tokenliste;
extern std::array<Name20, kMaxTokens + 1> Tokennamliste;
extern std::array<Name20, kMaxNames + 1> Unamen;  // 0..49: the operator names
extern std::uint16_t Tokenzahl;                    // last token position
extern std::uint16_t Namenzahl;                    // used entries of Unamen

// High-water marks since the last reset.
extern std::uint16_t Termzahl, Bastermzahl, Argzahl, varnrmax;
// Slots in use: counted up on every allocation attempt, down on release.
extern std::uint16_t termbelegt, bastermbelegt, argbelegt, varbelegt;
// Largest numbers ever handed out during the run (never reset).
extern std::uint16_t termmaximum, bastermmaximum;

// Settings read by the error routines.
struct TermStoreSettings {
  bool procedureNamesInMessages = false;  // prefix error texts with the procedure name
  bool abortOnVarRangeError = false;      // varrange also raises the fatal error
  // The engine's debug switch: stage messages of the parser, and the trace
  // lines ("Formel erzeugt", "Formelstring zu lang" …) shown as notices.
  bool debug = false;
};
TermStoreSettings& termStoreSettings();

// ---- operator code table ----
const Name20& operatorName(int code);  // "?" for 0, 9 and codes outside 0..49
inline bool isDyadic(int code) { return code >= 1 && code <= 8; }
inline bool isMonadic(int code) { return code >= 9 && code <= 40; }
inline bool isTrigOrHyperbolic(int code) { return code >= 9 && code <= 25; }
inline bool isVectorAnalysis(int code) { return code >= op::Rot && code <= op::Grad; }
inline bool isSumOperator(int code) { return code == op::Plus || code == op::Minus; }
inline bool isProductOperator(int code) { return code == op::Mal || code == op::Durch; }
inline bool isOpeningBracket(int code) {
  return code == op::RundAuf || code == op::GeschweiftAuf || code == op::EckigAuf;
}
inline bool isClosingBracket(int code) {
  return code == op::RundZu || code == op::GeschweiftZu || code == op::EckigZu;
}
inline bool isExpressionEnd(int code) {
  return isClosingBracket(code) || code == op::Gleich || code == op::Semikolon ||
         code == op::Komma;
}
// Formula texts that belong to vector analysis ("rot", "div", "grad", "ki",
// "oi", "vi" or "A" anywhere in them) and to matrix analysis ("V", "M", "X").
bool isVectorAnalysisText(const PString& text);
bool isMatrixText(const PString& text);

// ---- allocation ----
// neuterm with the message "neuterm:" + number; the second form is silent.
// ok is false when the pool is full (the number must then not be used).
std::uint16_t neuterm(bool& ok);
void neuterm(std::uint16_t& nr, bool& ok);
std::uint16_t neubasterm();  // a number 0
std::uint16_t neuarg();      // Expo 1, all else 0
std::uint8_t neuvarnr(const PString& name);  // name cut to 10 characters
// A new argument pointing at a new term of operator code vk.
void neuargterm(std::uint8_t vk, std::uint16_t& argnr, std::uint16_t& termnr, bool& ok);
// The variable of that exact name; allocated when there is none yet.
std::uint8_t varnrvonname(const PString& name);
// Looks up a variable by exact name among the used slots; allocates nothing.
bool findvar(const PString& name, std::uint8_t& nr);

// ---- release: one slot each; the other fields stay readable ----
void releaseterm(unsigned n);
void releasebasterm(unsigned n);
void releasearg(unsigned n);
void releasevar(unsigned v);

// ---- range checks: true when valid, else reported ----
bool varrange(const PString& proc, unsigned n);      // valid below 21
bool argrange(const PString& proc, unsigned n);      // valid below 601
bool Termrange(const PString& proc, unsigned n);     // valid below 601
bool BasTermrange(const PString& proc, unsigned n);  // valid below 601

// ---- reset ----
// Empties terms, base terms and arguments; keeps the variable table.
void clearFormulaPools();
// clearFormulaPools and the variable table too.
void clearTermStore();
// Start-up: operator names into Unamen 0..49, then clearTermStore.
void initTermStore();

// ---- root slot ----
// Before a formula is built from text: argument 0 is marked used with Term 1
// so that the parser's own allocations start at 1.
void reserveRootArg();
// After parsing: the record of root r becomes argument 0 and r is released;
// the protocol gets "Anfangsarg ersetzt;" + r + "-> 0".  Nothing for r = 0.
void moveRootToArg0(std::uint16_t r);

// ---- error routines shared by the whole engine ----
// "Programmfehler" box with the text (the default text when empty), then the
// abort flag; nothing at all when the flag is already set.
void engineFatal(const PString& text);
// Asks "Fehler:" + message + "Berechnung abbrechen?" (yes sets the abort
// flag) unless already aborted, then records the message in the protocol
// when it is active, else shows it.
void engineError(const PString& proc, const PString& message);
// A trace line of the engine ("Formel erzeugt", "Formelstring zu lang", the
// matchers' narration): a protocol record while the protocol is active.  Only
// with the debug switch is it also shown as a notice, since a box for every
// parsed or printed formula would bury the user.
void engineTraceLine(const PString& text);

}  // namespace zw
