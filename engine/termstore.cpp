/*
 * Keeps the engine's fixed pools of terms, base terms, arguments and variables, hands their slots
 * out and takes them back, and holds the error routines every engine part reports through. An
 * allocation takes the lowest free slot, searching from a per-pool hint, raises the pool's
 * high-water mark (Termzahl, Bastermzahl, Argzahl) and resets the record; a release clears the
 * used flag and lowers the hint. The high-water marks bound the free-slot scans and the resets,
 * which clear only up to them. A parse is framed by reserveRootArg and moveRootToArg0. Failed
 * allocations and range errors end in engineError or engineFatal, which share the abort flag.
 */
#include "engine/termstore.h"

#include <algorithm>
#include <string_view>

#include "support/abort.h"
#include "support/analypar.h"
#include "support/messages.h"
#include "support/numtext.h"
#include "support/protocol.h"

namespace zw {

// Size kMax + 2 gives indices 0..601: slot 0, the usable numbers 1..600 and the spare record
// kSpareSlot.
std::array<Term, kMaxTerme + 2> terme;
std::array<BasTerm, kMaxBasterme + 2> basterme;
std::array<Arg, kMaxArgs + 2> args;
std::array<Name10, kVarSlots> varnamen;
std::array<bool, kVarSlots> varused;

std::array<std::uint16_t, kMaxTokens + 1> Tokenliste;
std::array<Name20, kMaxTokens + 1> Tokennamliste;
std::array<Name20, kMaxNames + 1> Unamen;
std::uint16_t Tokenzahl = 0;
std::uint16_t Namenzahl = kOperatorNameCount;

std::uint16_t Termzahl = 0, Bastermzahl = 0, Argzahl = 0, varnrmax = 0;
std::uint16_t termbelegt = 0, bastermbelegt = 0, argbelegt = 0, varbelegt = 0;
std::uint16_t termmaximum = 0, bastermmaximum = 0;

namespace {

// Indexed by operator code, so the order must match the op enum; entries 0 and 9 hold the "?" that
// operatorName also returns for codes out of range.
const std::array<Name20, kOperatorCount> kOperatorNames = {
    "?",      "+",       "-",       "*",       "/",       "^",      "V",    "M",    "X",
    "?",      "sin",     "cos",     "tan",     "cot",     "arcsin", "arccos",
    "arctan", "arccot",  "sinh",    "cosh",    "tanh",    "coth",   "arcsinh",
    "arccosh", "arctanh", "arccoth", "ln",     "log",     "exp",    "I",    "D",    "B",
    "A",      "#",       "rot",     "div",     "grad",    "ki",     "oi",   "vi",   "det",
    "(",      ")",       "{",       "}",       "[",       "]",      "=",    ";",    ",",
};

bool contains(const PString& text, std::string_view part) {
  return text.view().find(part) != std::string_view::npos;
}

// The number of a slot, right-aligned as the messages show it.
PString num(unsigned n, int width) { return intToStr(n, width); }

// Stops at 0, so a release with no counted allocation does not wrap the unsigned counter.
void countDown(std::uint16_t& counter) {
  if (counter > 0) --counter;
}

// Base term as the messages describe it: its number, ":" and the printed leaf
// (a blank first; "?" around a slot that is not in use).
PString basTermDescription(unsigned n) {
  PString s = num(n, 0) + ":";
  const BasTerm& b = basterme[n];
  s += " ";
  if (!b.used) s += "?";
  if (b.isvar) {
    // A variable number past 20, or one without a name, is shown by number, as "var[7]", and
    // without its sign.
    if (b.Varnr > kMaxVarnr || varnamen[b.Varnr].empty()) {
      s += "var[";
      s += num(b.Varnr, 0);
      s += "]";
    } else {
      if (b.VZ) s += "-";
      s += varnamen[b.Varnr];
    }
  } else {
    s += realToSigDigits(analysisParameters().digits, b.Wert);
  }
  if (!b.used) s += "?";
  return s;
}

// Common end of every allocation: a number past `limit` means the pool is full.
bool acceptSlot(unsigned nr, unsigned limit, std::uint16_t& highWater, const char* fullText) {
  if (nr > limit) {
    engineFatal(fullText);
    return false;
  }
  // The mark only rises; releasing the top slot leaves it, so later scans and resets still cover
  // that slot.
  if (highWater < nr) highWater = static_cast<std::uint16_t>(nr);
  return true;
}

}  // namespace

TermStoreSettings& termStoreSettings() {
  static TermStoreSettings settings;
  return settings;
}

const Name20& operatorName(int code) {
  if (code < 0 || code >= kOperatorCount) return kOperatorNames[0];
  return kOperatorNames[code];
}

bool isVectorAnalysisText(const PString& text) {
  for (std::string_view name : {"rot", "div", "grad", "ki", "oi", "vi", "A"})
    if (contains(text, name)) return true;
  return false;
}

bool isMatrixText(const PString& text) {
  return contains(text, "V") || contains(text, "M") || contains(text, "X");
}

// ---- allocation ----

namespace {
constexpr const char* kTooManyTerms = "neuterm : Zu viele Terme! ";

// Every slot below a pool's hint is in use, so the search for the lowest
// free slot may start there: the same slot as a scan from the bottom, without
// rescanning a whole formula on every allocation.  Releases lower the hint;
// a scan that finds the pool full starts again from the bottom, in case a
// slot was freed by a direct write.
struct FreeSlotHints {
  // The argument hint starts at 0 because argument 0 is an ordinary slot to the allocator;
  // reserveRootArg takes it by marking it used.
  unsigned term = 1, basterm = 1, arg = 0;
};
FreeSlotHints gHints;

// A fresh argument: exponent 1, all else 0 (packed once).
const Arg kFreshArg{};

// Slots above Termzahl are free since the last reset, so the scan stops at Termzahl + 1: with
// slots 1..5 used and Termzahl = 5 it returns 6. With all 600 taken it returns 601, which the
// caller treats as full.
unsigned findTerm(unsigned from) {
  unsigned nr = std::max(from, 1u);
  while (nr <= Termzahl && terme[nr].used) ++nr;
  return nr;
}
unsigned findBasterm(unsigned from) {
  // max keeps slot 0 out after a release of slot 0 has lowered the hint to 0.
  unsigned nr = std::max(from, 1u);
  while (nr < Bastermzahl && basterme[nr].used) ++nr;
  if (basterme[nr].used) ++nr;
  return nr;
}
unsigned findArg(unsigned from) {
  // After slot 600 is handed out the hint is 601; min brings it back into the array, and a used
  // slot 600 then gives 601. This scan is bounded by the pool size, not by Argzahl.
  unsigned nr = std::min<unsigned>(from, kMaxArgs);
  while (nr < kMaxArgs && args[nr].used) ++nr;
  if (args[nr].used) ++nr;
  return nr;
}

std::uint16_t allocTerm(bool& ok) {
  // Counted before the outcome is known, so a failed attempt raises termbelegt too.
  ++termbelegt;
  unsigned nr = findTerm(gHints.term);
  // A hint can pass over a free slot below it, for example one freed by writing used = false
  // directly; a single rescan from 1 finds such a slot before the pool counts as full.
  if (nr > kMaxTerme) nr = findTerm(1);
  ok = nr <= kMaxTerme;
  // A full pool is reported twice: by this message, then by the fatal error inside acceptSlot.
  if (!ok) message(kTooManyTerms);
  if (!acceptSlot(nr, kMaxTerme, Termzahl, kTooManyTerms)) return kSpareSlot;
  if (termmaximum < nr) termmaximum = static_cast<std::uint16_t>(nr);
  // Every slot from the hint up to nr − 1 was found in use, so the next search may begin at nr +
  // 1.
  gHints.term = nr + 1;
  // The whole record is reset, so VK, VKPtr and anaarg of the slot's previous term do not carry
  // over.
  terme[nr] = Term{};
  terme[nr].used = true;
  return static_cast<std::uint16_t>(nr);
}
}  // namespace

std::uint16_t neuterm(bool& ok) {
  const std::uint16_t nr = allocTerm(ok);
  if (ok) message("neuterm:" + num(nr, 0));
  return nr;
}

void neuterm(std::uint16_t& nr, bool& ok) { nr = allocTerm(ok); }

std::uint16_t neubasterm() {
  ++bastermbelegt;
  unsigned nr = findBasterm(gHints.basterm);
  if (nr > kMaxBasterme) nr = findBasterm(1);
  if (!acceptSlot(nr, kMaxBasterme, Bastermzahl, "neubasterm: Zu viele Bas-Terme!"))
    return kSpareSlot;
  if (bastermmaximum < nr) bastermmaximum = static_cast<std::uint16_t>(nr);
  gHints.basterm = nr + 1;
  basterme[nr] = BasTerm{};
  basterme[nr].used = true;
  return static_cast<std::uint16_t>(nr);
}

std::uint16_t neuarg() {
  ++argbelegt;
  unsigned nr = findArg(gHints.arg);
  if (nr > kMaxArgs) nr = findArg(0);
  if (!acceptSlot(nr, kMaxArgs, Argzahl, "neuarg: Zu viele Argumente!")) return kSpareSlot;
  gHints.arg = nr + 1;
  // kFreshArg rather than a zeroed record, so Expo starts at 1 and the argument stands for its
  // operand unchanged.
  args[nr] = kFreshArg;
  args[nr].used = true;
  return static_cast<std::uint16_t>(nr);
}

std::uint8_t neuvarnr(const PString& name) {
  ++varbelegt;
  unsigned nr = 1;
  while (nr < kMaxVarnr && varused[nr]) ++nr;
  // After the loop nr is the first free number; it is 20 when 1..19 are taken, and 21 when 20 is
  // taken as well.
  if (varused[nr]) ++nr;
  // So a name is only ever given to 1..19; when those are full, 20 is returned without varused[20]
  // being set.
  if (nr >= kMaxVarnr) {
    engineFatal("neuvarnr: Zu viele Variable!");
    return static_cast<std::uint8_t>(kMaxVarnr);
  }
  if (varnrmax < nr) varnrmax = static_cast<std::uint16_t>(nr);
  varnamen[nr] = Name10(name);
  varused[nr] = true;
  return static_cast<std::uint8_t>(nr);
}

void neuargterm(std::uint8_t vk, std::uint16_t& argnr, std::uint16_t& termnr, bool& ok) {
  // Both allocations are made before either result is checked; the link is written only when both
  // succeed. isbas stays false, so Term is read as a term number.
  argnr = neuarg();
  neuterm(termnr, ok);
  if (argnr == kSpareSlot) ok = false;
  if (!ok) return;
  args[argnr].Term = termnr;
  terme[termnr].VK = vk;
}

std::uint8_t varnrvonname(const PString& name) {
  for (unsigned v = 1; v <= varnrmax && v < kVarSlots; ++v)
    if (varnamen[v] == name) return static_cast<std::uint8_t>(v);
  return neuvarnr(name);
}

// Unlike varnrvonname, also tests the used flag, so a released slot is skipped even if its name
// would match.
bool findvar(const PString& name, std::uint8_t& nr) {
  for (unsigned v = 1; v <= varnrmax && v < kVarSlots; ++v)
    if (varused[v] && varnamen[v] == name) {
      nr = static_cast<std::uint8_t>(v);
      return true;
    }
  return false;
}

// ---- release ----

namespace {
// Frees one slot.  A slot that is already free, or that lies beyond the pool's
// high-water mark, is reported with the slot's description appended.
template <class Describe>
void releaseSlot(bool& used, std::uint16_t& inUse, bool beyondHighWater, const PString& proc,
                 const char* alreadyFree, const char* beyond, Describe describe) {
  countDown(inUse);
  if (used)
    used = false;
  else
    engineError(proc, alreadyFree + describe());
  // A slot above the high-water mark has not been handed out since the reset; this report comes in
  // addition to the already-free one.
  if (beyondHighWater) engineError(proc, beyond + describe());
}
}  // namespace

void releaseterm(unsigned n) {
  if (!Termrange("releaseterm", n)) return;
  // Lowering the hint keeps allocation on the lowest free slot: releasing 3 while the hint is 8
  // makes the next neuterm return 3.
  gHints.term = std::min(gHints.term, n);
  releaseSlot(terme[n].used, termbelegt, n > Termzahl, "releaseterm", "Term bereits frei:",
              "termnr>Termzahl", [n] { return num(n, 3); });
}

void releasearg(unsigned n) {
  if (!argrange("releasearg", n)) return;
  gHints.arg = std::min(gHints.arg, n);
  releaseSlot(args[n].used, argbelegt, n > Argzahl, "releasearg", "Arg bereits frei:",
              "Argnr>Argzahl", [n] { return num(n, 3); });
}

void releasebasterm(unsigned n) {
  if (!BasTermrange("", n)) return;
  gHints.basterm = std::min(gHints.basterm, n);
  releaseSlot(basterme[n].used, bastermbelegt, n > Bastermzahl, "",
              "releasebasterm: BasTerm bereits frei:", "releasebasterm: termnr>Bastermzahl:",
              [n] { return basTermDescription(n); });
}

void releasevar(unsigned v) {
  if (!varrange("releasevar", v)) return;
  countDown(varbelegt);
  // Overwritten before the checks, so varnrvonname, which also compares the names of freed slots,
  // does not find the released variable again.
  varnamen[v] = "??";
  if (varused[v])
    varused[v] = false;
  else
    engineError("releasevar", "Variale bereits frei:" + num(v, 3));
  // v = 0 is never above varnrmax, so it always reaches the second report.
  if (v > varnrmax)
    engineError("releasevar", "Falsche Variablennummer!");
  else if (v == 0)
    engineError("releasevar", "Variablennummer=0!");
}

// ---- range checks ----

bool varrange(const PString& proc, unsigned n) {
  // Only here does the fatal error depend on a setting; the other three checks always raise it.
  if (n < kVarSlots) return true;
  engineError(proc, "Varrangeerror" + num(n, 3));
  if (termStoreSettings().abortOnVarRangeError) engineFatal("varrange");
  return false;
}

bool argrange(const PString& proc, unsigned n) {
  if (n <= kMaxArgs) return true;
  engineError(proc, "Argrangeerror" + num(n, 6));
  engineFatal("argrange");
  return false;
}

bool Termrange(const PString& proc, unsigned n) {
  if (n <= kMaxTerme) return true;
  engineError(proc, "Termrangeerror" + num(n, 6));
  engineFatal("Termrange");
  return false;
}

bool BasTermrange(const PString& proc, unsigned n) {
  if (n <= kMaxBasterme) return true;
  engineError(proc, "BasTermrange" + num(n, 6));
  engineFatal("");
  return false;
}

// ---- reset ----

void clearFormulaPools() {
  // Slots above a high-water mark were cleared by the last reset and never
  // handed out since; only the spare record may have been written.
  auto clearUpTo = [](auto& pool, unsigned highWater, const auto& fresh) {
    // Clears 0..highWater + 1, for Termzahl = 10 the slots 0..11, plus the spare record; the bound
    // keeps a mark of 600 within the 602 records.
    const unsigned end = std::min<unsigned>(highWater + 2, static_cast<unsigned>(pool.size()));
    std::fill(pool.begin(), pool.begin() + end, fresh);
    pool[kSpareSlot] = fresh;
  };
  clearUpTo(terme, Termzahl, Term{});
  clearUpTo(basterme, Bastermzahl, BasTerm{});
  clearUpTo(args, Argzahl, kFreshArg);
  // Namenzahl back at 49 drops the scanner's names; termmaximum and bastermmaximum are not reset.
  Termzahl = Bastermzahl = Argzahl = 0;
  termbelegt = bastermbelegt = argbelegt = 0;
  Namenzahl = kOperatorNameCount;
  gHints = {};
}

void clearTermStore() {
  clearFormulaPools();
  varnamen.fill(Name10{});
  varused.fill(false);
  varbelegt = 0;
  varnrmax = 0;
}

void initTermStore() {
  for (int code = 0; code < kOperatorCount; ++code) Unamen[code] = kOperatorNames[code];
  for (int i = kOperatorCount; i <= kMaxNames; ++i) Unamen[i] = "?";
  clearTermStore();
}

// ---- root slot ----

void reserveRootArg() {
  // Marked used so that findArg, starting at hint 0 after a reset, passes over it and the parser's
  // first argument is 1; Arg{} gives Expo 1.
  args[0] = Arg{};
  args[0].used = true;
  args[0].Term = 1;
}

void moveRootToArg0(std::uint16_t r) {
  if (r == 0 || !argrange("moveRootToArg0", r)) return;
  // The copy must come first: releasearg clears used on r, while the copy keeps used = true for
  // argument 0.
  args[0] = args[r];
  releasearg(r);
  if (protocolActive()) protocolWriteLine("Anfangsarg ersetzt;" + num(r, 0) + "-> 0");
}

// ---- error routines ----

void engineFatal(const PString& text) {
  // While the abort flag is set, further fatal errors are silent, so a chain of failures shows
  // only the first box.
  if (abortFlag()) return;
  PStr<80> shown(text);
  if (shown.empty()) shown = "Das Programm muß wegen eines Fehlers abgebrochen werden - Taste drücken";
  errorMessage("Programmfehler", shown);
  abortFlag() = true;
}

void engineError(const PString& proc, const PString& message) {
  PString m = message;
  if (termStoreSettings().procedureNamesInMessages) m = PStr<20>(proc) + " " + message;
  if (!abortFlag()) {
    PString q = "Fehler:" + m;
    q += '\r';
    q += "Berechnung abbrechen?";
    // A yes sets the flag, which silences this question and engineFatal while it stays set.
    if (question(q)) abortFlag() = true;
  }
  if (protocolActive()) {
    // Pending protocol output is flushed before the error line is written.
    protocolFlush(protocolSwitches().refresh);
    protocolWriteLine(m);
  } else {
    zw::message("Fehler:" + m);
  }
}

void engineTraceLine(const PString& text) {
  if (termStoreSettings().debug)
    protocolTraceLine(text);
  else if (protocolActive())
    protocolWriteRecord(text);
}

}  // namespace zw
