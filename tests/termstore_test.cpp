/*
 * Tests the formula engine's slot pools for terms, base terms, arguments and variables: the order
 * slots are handed out, full pools, release, reset, range checks, error texts and the operator
 * table. Every test starts from a fixture that closes the protocol, clears the abort flag,
 * restores default settings and analysis parameters, and reinitialises the store. The tests then
 * call the allocation and release routines and compare the lines MessageCapture records with the
 * expected box texts. The abort flag is shared state that changes which boxes later errors show,
 * so tests that check several pools in turn call reset() between them. Answers to the error
 * routine's question go into messages.answers before the call that asks.
 */
#include "engine/termstore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/abort.h"
#include "support/analypar.h"
#include "support/protocol.h"
#include "tests/messagecapture.h"
#include "tests/tempdir.h"

namespace zw {
namespace {

using Lines = std::vector<std::string>;

class TermStoreTest : public zw::testing::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    // The pools, counters and settings are globals, so they are reset here; otherwise one test's
    // slots would leak into the next.
    reset();
  }
  void TearDown() override {
    // Runs before the base TearDown, so the store is reset while the test's directory is still the
    // current one.
    reset();
    TempDirTest::TearDown();
  }
  static void reset() {
    // initTermStore comes last, so it runs with the settings and parameters already set back to
    // their defaults.
    closeProtocol();
    abortFlag() = false;
    termStoreSettings() = {};
    analysisParameters() = {};
    initTermStore();
  }
  static Lines protocolLines() {
    Lines out;
    PString line;
    // Reads lines by index until readProtocolLine returns false; an empty protocol gives an empty
    // list.
    for (int k = 0; readProtocolLine(k, line); ++k) out.push_back(line.utf8());
    return out;
  }
  // What the error routine shows for a message when the user answers no.
  static Lines errorLines(const std::string& m) {
    // The question line joins the message and the question with a carriage return; the information
    // line that follows repeats the message alone.
    return {"[Frage?] Fehler:" + m + "\rBerechnung abbrechen?", "[Information] Fehler:" + m};
  }
  // Two error reports, both answered no.
  static Lines errorLines(const std::string& first, const std::string& second) {
    Lines l = errorLines(first);
    // The first report's two lines come before the second's, matching the order of the calls.
    for (auto& s : errorLines(second)) l.push_back(s);
    return l;
  }
  // Fills a pool through its allocation routine up to its last usable slot.
  static void fillTerms() {
    // Slots come back in order 1, 2, … kMaxTerme; an ASSERT failing inside this helper returns
    // only from the helper, not from the calling test.
    for (int i = 1; i <= kMaxTerme; ++i) {
      std::uint16_t nr = 0;
      bool ok = false;
      neuterm(nr, ok);
      ASSERT_TRUE(ok);
      ASSERT_EQ(nr, i);
    }
  }

  // Records each box as "[kind] text" and supplies the queued yes/no answers to questions.
  zw::testing::MessageCapture messages;
};

// ---- allocation and pool limits ----

TEST_F(TermStoreTest, FirstSlotsAfterAReset) {
  // After a reset, slot 0 of the argument pool is free, while base terms and terms both start at
  // 1.
  EXPECT_EQ(neuarg(), 0) << "argument 0 is handed out unless reserved";
  EXPECT_EQ(neubasterm(), 1);
  std::uint16_t t = 0;
  bool ok = false;
  neuterm(t, ok);
  EXPECT_TRUE(ok);
  EXPECT_EQ(t, 1);

  clearTermStore();
  // Marks argument 0 used and pointing at term 1, so the next neuarg moves on to slot 1.
  reserveRootArg();
  EXPECT_TRUE(args[0].used);
  EXPECT_EQ(args[0].Term, 1);
  EXPECT_EQ(neuarg(), 1);
  EXPECT_TRUE(messages.lines.empty());
}

TEST_F(TermStoreTest, NewSlotsAreInitialised) {
  // Slot 1 and argument 0 hold non-default values first, so the checks below prove that allocation
  // itself reinitialises a slot.
  terme[1] = Term{7, false, 5, 1, 9, 9};
  basterme[1].Wert = 3.5L;
  basterme[1].isvar = true;
  args[0].Expo = 4.0L;
  args[0].VZ = true;

  bool ok = false;
  const std::uint16_t t = neuterm(ok);
  // This overload, which returns the number, reports it in an information line; the out-parameter
  // form leaves no line, as the exact message list after fillTerms in FullTermPool shows.
  EXPECT_EQ(messages.lines, Lines{"[Information] neuterm:1"});
  EXPECT_EQ(t, 1);
  EXPECT_TRUE(terme[t].used);
  EXPECT_EQ(terme[t].check, 0);
  EXPECT_EQ(terme[t].VK, 0);
  EXPECT_EQ(terme[t].VKPtr, 0);
  EXPECT_EQ(terme[t].anaarg, 0);

  const std::uint16_t b = neubasterm();
  EXPECT_TRUE(basterme[b].used);
  EXPECT_FALSE(basterme[b].isvar);
  EXPECT_TRUE(basterme[b].Wert.isZero());

  const std::uint16_t a = neuarg();
  EXPECT_TRUE(args[a].used);
  EXPECT_FALSE(args[a].VZ);
  EXPECT_EQ(static_cast<long double>(args[a].Expo), 1.0L);
  EXPECT_EQ(args[a].Term, 0);
  EXPECT_EQ(args[a].Next, 0);
}

TEST_F(TermStoreTest, NewArgumentWithNewTerm) {
  std::uint16_t a = 0, t = 0;
  bool ok = false;
  // One call allocates both slots, links the argument to the term, and stores the operator in the
  // term's VK.
  neuargterm(op::Sin, a, t, ok);
  ASSERT_TRUE(ok);
  EXPECT_EQ(args[a].Term, t);
  EXPECT_FALSE(args[a].isbas);
  EXPECT_EQ(terme[t].VK, op::Sin);
}

TEST_F(TermStoreTest, FullTermPool) {
  fillTerms();
  EXPECT_EQ(Termzahl, 600);
  std::uint16_t nr = 0;
  bool ok = true;
  neuterm(nr, ok);
  EXPECT_FALSE(ok);
  // On overflow the number returned is the spare slot, and ok is cleared.
  EXPECT_EQ(nr, kSpareSlot);
  EXPECT_EQ(messages.lines, (Lines{"[Information] neuterm : Zu viele Terme! ",
                                   "[Programmfehler] neuterm : Zu viele Terme! "}));
  EXPECT_TRUE(abortFlag());
  EXPECT_EQ(Termzahl, 600);
  // 600 slots plus the failed attempt give 601.
  EXPECT_EQ(termbelegt, 601) << "every attempt counts until the next reset";
  EXPECT_EQ(termmaximum, 600);

  // A caller that uses the number anyway writes into the spare record only.
  terme[nr].VK = op::Plus;
  // The spare slot is separate from the last real slot 600, which stays untouched.
  EXPECT_EQ(terme[600].VK, 0);

  // Once aborted, further overflows show nothing more.
  messages.lines.clear();
  neuterm(nr, ok);
  EXPECT_FALSE(ok);
  EXPECT_EQ(messages.lines, Lines{"[Information] neuterm : Zu viele Terme! "});

  // Zeroes the counts of slots in use and the high-water mark, but not the largest mark seen.
  clearFormulaPools();
  EXPECT_EQ(termbelegt, 0);
  EXPECT_EQ(Termzahl, 0);
  EXPECT_EQ(termmaximum, 600) << "kept for the whole run";
}

TEST_F(TermStoreTest, FullBaseTermAndArgumentPools) {
  struct Pool {
    const char* fatal;
    std::uint16_t (*alloc)();
    int firstSlot, lastSlot;
    // The counters are bound by reference, so these fields read the live globals after the
    // allocations below.
    const std::uint16_t& highWater;
    const std::uint16_t& inUse;
  } pools[] = {
      {"neubasterm: Zu viele Bas-Terme!", neubasterm, 1, kMaxBasterme, Bastermzahl, bastermbelegt},
      {"neuarg: Zu viele Argumente!", neuarg, 0, kMaxArgs, Argzahl, argbelegt},
  };
  for (const auto& p : pools) {
    SCOPED_TRACE(p.fatal);
    // Each pool starts fresh, because the abort flag left by the previous pool's overflow would
    // change the messages.
    reset();
    messages.lines.clear();
    for (int i = p.firstSlot; i <= p.lastSlot; ++i) ASSERT_EQ(p.alloc(), i);
    EXPECT_TRUE(messages.lines.empty());
    EXPECT_EQ(p.alloc(), kSpareSlot);
    // Unlike neuterm, these pools show only the program-error box, without an information line.
    EXPECT_EQ(messages.lines, Lines{std::string("[Programmfehler] ") + p.fatal});
    EXPECT_TRUE(abortFlag());
    EXPECT_EQ(p.highWater, p.lastSlot);
    // The failed attempt is counted too; for arguments, slots 0 … kMaxArgs are kMaxArgs + 1 slots,
    // plus one gives lastSlot - firstSlot + 2.
    EXPECT_EQ(p.inUse, p.lastSlot - p.firstSlot + 2);
  }
}

TEST_F(TermStoreTest, ReleasedSlotsAreReusedLowestFirst) {
  fillTerms();
  for (int i = 1; i <= 10; ++i) neubasterm();
  for (int i = 0; i <= 10; ++i) neuarg();
  releaseterm(5);
  releaseterm(3);
  releasebasterm(7);
  releasearg(4);
  EXPECT_TRUE(messages.lines.empty());
  // Two of the 600 terms are released, leaving 598.
  EXPECT_EQ(termbelegt, 598);

  std::uint16_t nr = 0;
  bool ok = false;
  neuterm(nr, ok);
  // The lowest free slot is found first: 3 before 5, even though 5 was released earlier.
  EXPECT_EQ(nr, 3);
  neuterm(nr, ok);
  EXPECT_EQ(nr, 5);
  neuterm(nr, ok);
  EXPECT_FALSE(ok) << "full again";
  // The third neuterm overflowed and set the flag; it is cleared so the allocations below run
  // normally.
  abortFlag() = false;
  EXPECT_EQ(neubasterm(), 7);
  // With slot 7 taken again, base terms continue after the ten handed out, at 11.
  EXPECT_EQ(neubasterm(), 11);
  EXPECT_EQ(neuarg(), 4);
  EXPECT_EQ(neuarg(), 11);
}

TEST_F(TermStoreTest, ASlotFreedByADirectWriteIsFoundWhenThePoolSeemsFull) {
  fillTerms();
  // Only the used flag is cleared; the counters still say the pool is full.
  terme[9].used = false;  // freed without releaseterm
  std::uint16_t nr = 0;
  bool ok = false;
  neuterm(nr, ok);
  EXPECT_TRUE(ok);
  // The search finds slot 9 by its used flag and reports no overflow.
  EXPECT_EQ(nr, 9);
  EXPECT_TRUE(messages.lines.empty());
}

TEST_F(TermStoreTest, AResetClearsEverySlotHandedOut) {
  for (int i = 0; i < 50; ++i) {
    const std::uint16_t a = neuarg();
    args[a].VZ = true;
    args[a].Expo = 3;
    args[a].Term = 7;
    const std::uint16_t b = neubasterm();
    basterme[b].Wert = 2;
    std::uint16_t t = 0;
    bool ok = false;
    neuterm(t, ok);
    terme[t].VK = 3;
  }
  clearFormulaPools();
  // Every slot up to and including the spare one is back at its defaults: unused, no sign,
  // exponent 1, no term, value 0.
  for (int i = 0; i <= kSpareSlot; ++i) {
    ASSERT_FALSE(args[i].used) << i;
    ASSERT_FALSE(args[i].VZ) << i;
    ASSERT_EQ(static_cast<long double>(args[i].Expo), 1) << i;
    ASSERT_EQ(args[i].Term, 0) << i;
    ASSERT_EQ(static_cast<long double>(basterme[i].Wert), 0) << i;
    ASSERT_EQ(terme[i].VK, 0) << i;
  }
  EXPECT_EQ(neuarg(), 0);
  EXPECT_EQ(neubasterm(), 1);
}

TEST_F(TermStoreTest, ReleaseKeepsTheFieldsReadable) {
  const std::uint16_t a = neuarg();
  args[a].VZ = true;
  args[a].Expo = -1.0L;
  args[a].Term = 12;
  args[a].Next = 3;
  // Release clears only the used flag; the other fields keep what the caller wrote.
  releasearg(a);
  EXPECT_FALSE(args[a].used);
  EXPECT_TRUE(args[a].VZ);
  EXPECT_EQ(static_cast<long double>(args[a].Expo), -1.0L);
  EXPECT_EQ(args[a].Term, 12);
  EXPECT_EQ(args[a].Next, 3);
  // The only argument handed out was slot 0, so the high-water mark is 0.
  EXPECT_EQ(Argzahl, 0) << "the high-water mark is never lowered";
}

// ---- release errors ----

TEST_F(TermStoreTest, DoubleReleaseAsksAndKeepsTheState) {
  for (int i = 0; i < 5; ++i) {
    std::uint16_t nr;
    bool ok;
    neuterm(nr, ok);
  }
  releaseterm(5);
  messages.answers = {false};
  // Answering no to the question lets the calculation go on without setting the abort flag.
  releaseterm(5);
  EXPECT_EQ(messages.lines, errorLines("Term bereits frei:  5"));
  EXPECT_FALSE(abortFlag());
  // Five terms were allocated and releaseterm was called twice, leaving a count of 3.
  EXPECT_EQ(termbelegt, 3);

  // Answering yes stops the calculation; later errors no longer ask.
  messages.lines.clear();
  releaseterm(5);
  EXPECT_TRUE(abortFlag());
  messages.lines.clear();
  releaseterm(5);
  // Once aborted, the error shows only its information line, without asking.
  EXPECT_EQ(messages.lines, Lines{"[Information] Fehler:Term bereits frei:  5"});
}

TEST_F(TermStoreTest, ReleaseMessagesOfEveryPool) {
  struct Case {
    void (*release)(unsigned);
    unsigned n;
    Lines expected;
  } cases[] = {
      {releaseterm, 9, errorLines("Term bereits frei:  9", "termnr>Termzahl  9")},
      {releasearg, 12, errorLines("Arg bereits frei: 12", "Argnr>Argzahl 12")},
      {releasevar, 4, errorLines("Variale bereits frei:  4", "Falsche Variablennummer!")},
      {releasevar, 0, errorLines("Variale bereits frei:  0", "Variablennummer=0!")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected.front());
    reset();
    messages.lines.clear();
    messages.answers.assign(2, false);
    c.release(c.n);
    EXPECT_EQ(messages.lines, c.expected);
  }
}

TEST_F(TermStoreTest, BaseTermReleaseDescribesTheLeaf) {
  const std::uint16_t number = neubasterm(), variable = neubasterm();
  basterme[number].Wert = 2.5L;
  basterme[variable].isvar = true;
  basterme[variable].Varnr = varnrvonname("x");
  // A negated variable: its description below reads "-x".
  basterme[variable].VZ = true;
  releasebasterm(number);
  releasebasterm(variable);
  EXPECT_TRUE(messages.lines.empty());

  // Four errors, each asking once, so four "no" answers are queued.
  messages.answers.assign(4, false);
  releasebasterm(number);
  releasebasterm(variable);
  releasebasterm(40);
  // The text names the slot and the leaf: a number prints as its value, a variable as its name
  // with the sign.
  Lines expected = errorLines("releasebasterm: BasTerm bereits frei:1: ?2.5?",
                              "releasebasterm: BasTerm bereits frei:2: ?-x?");
  // Slot 40 was never handed out and is empty, so its value prints as 0, followed by the
  // out-of-range report.
  for (auto& s : errorLines("releasebasterm: BasTerm bereits frei:40: ?0?",
                            "releasebasterm: termnr>Bastermzahl:40: ?0?"))
    expected.push_back(s);
  EXPECT_EQ(messages.lines, expected);
}

// ---- range checks ----

TEST_F(TermStoreTest, RangeChecks) {
  struct Case {
    bool (*check)(const PString&, unsigned);
    unsigned lastValid;
    std::string message;  // for lastValid + 1
    const char* fatal;    // nullptr: no fatal box
  } cases[] = {
      {varrange, 20, "Varrangeerror 21", nullptr},
      {argrange, 600, "Argrangeerror   601", "argrange"},
      {Termrange, 600, "Termrangeerror   601", "Termrange"},
      {BasTermrange, 600, "BasTermrange   601",
       "Das Programm muß wegen eines Fehlers abgebrochen werden - Taste drücken"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    reset();
    messages.lines.clear();
    // Both ends of the valid range, 0 and lastValid, pass without any message.
    EXPECT_TRUE(c.check("test", 0));
    EXPECT_TRUE(c.check("test", c.lastValid));
    EXPECT_TRUE(messages.lines.empty());
    messages.answers = {false};
    EXPECT_FALSE(c.check("test", c.lastValid + 1));
    Lines expected = errorLines(c.message);
    // Argument, term and base-term checks add a fatal box and abort; the variable check only asks.
    if (c.fatal) expected.push_back(std::string("[Programmfehler] ") + c.fatal);
    EXPECT_EQ(messages.lines, expected);
    EXPECT_EQ(abortFlag(), c.fatal != nullptr);
  }
  reset();
  // With this setting, a variable out of range also ends in a fatal box.
  termStoreSettings().abortOnVarRangeError = true;
  messages.lines.clear();
  messages.answers = {false};
  EXPECT_FALSE(varrange("test", 300));
  EXPECT_EQ(messages.lines.back(), "[Programmfehler] varrange");
}

TEST_F(TermStoreTest, ReleaseBeyondTheBoundFreesNothing) {
  std::uint16_t nr;
  bool ok;
  neuterm(nr, ok);
  messages.answers = {false};
  releaseterm(601);
  // The three lines are the question, the information and the fatal Termrange box.
  EXPECT_EQ(messages.lines.size(), 3u);
  EXPECT_EQ(messages.lines[2], "[Programmfehler] Termrange");
  EXPECT_EQ(termbelegt, 1);
  EXPECT_TRUE(terme[1].used);
  // An out-of-range number is not redirected to the spare slot either.
  EXPECT_FALSE(terme[kSpareSlot].used);
  releasearg(65535);
  releasebasterm(1000);
  releasevar(21);
  // These releases come after the abort and free nothing; the count stays at 1.
  EXPECT_EQ(termbelegt, 1);
}

// ---- variables ----

TEST_F(TermStoreTest, VariableTable) {
  for (int i = 0; i < 19; ++i) {
    const PString name(std::string(1, static_cast<char>('a' + i)));
    ASSERT_EQ(varnrvonname(name), i + 1);
  }
  // Asking again for an existing name returns its number without adding an entry.
  EXPECT_EQ(varnrvonname("c"), 3) << "an existing name keeps its number";
  std::uint8_t nr = 0;
  EXPECT_TRUE(findvar("s", nr));
  EXPECT_EQ(nr, 19);
  EXPECT_FALSE(findvar("t", nr));
  EXPECT_EQ(varnrmax, 19);
  EXPECT_TRUE(messages.lines.empty());

  // The twentieth name gets kMaxVarnr and a fatal box, and varnrmax stays at 19.
  EXPECT_EQ(varnrvonname("t"), kMaxVarnr);
  EXPECT_EQ(messages.lines, Lines{"[Programmfehler] neuvarnr: Zu viele Variable!"});
  EXPECT_EQ(varnrmax, 19);

  releasevar(3);
  EXPECT_EQ(varnamen[3].utf8(), "??");
  EXPECT_FALSE(findvar("c", nr));
  EXPECT_EQ(neuvarnr("zeit"), 3);
  EXPECT_TRUE(findvar("zeit", nr));
  EXPECT_EQ(nr, 3);
}

TEST_F(TermStoreTest, VariableNamesAreCutToTenCharacters) {
  const std::uint8_t v = neuvarnr("geschwindigkeit");
  // Names keep their first ten characters.
  EXPECT_EQ(varnamen[v].utf8(), "geschwindi");
  std::uint8_t nr = 0;
  EXPECT_TRUE(findvar("geschwindi", nr));
  EXPECT_FALSE(findvar("geschwindigkeit", nr)) << "look-ups compare exactly";
}

TEST_F(TermStoreTest, ClearingKeepsOrDropsTheVariables) {
  varnrvonname("x");
  std::uint16_t t = 0;
  bool ok = false;
  neuterm(t, ok);
  neubasterm();
  neuarg();
  args[0].Expo = 3.0L;
  Namenzahl = 60;

  clearFormulaPools();
  EXPECT_EQ(Termzahl + Bastermzahl + Argzahl, 0);
  EXPECT_EQ(termbelegt + bastermbelegt + argbelegt, 0);
  // The name count goes back to the operator names alone, dropping the 60 set above.
  EXPECT_EQ(Namenzahl, kOperatorNameCount);
  EXPECT_FALSE(terme[1].used);
  EXPECT_FALSE(args[0].used);
  EXPECT_EQ(static_cast<long double>(args[0].Expo), 1.0L);
  // clearFormulaPools keeps the variable table; only clearTermStore empties it.
  EXPECT_EQ(varnrmax, 1);
  std::uint8_t nr;
  EXPECT_TRUE(findvar("x", nr));

  clearTermStore();
  EXPECT_EQ(varnrmax, 0);
  EXPECT_EQ(varbelegt, 0);
  EXPECT_FALSE(findvar("x", nr));
  EXPECT_TRUE(varnamen[1].empty());
}

// ---- root slot and the protocol ----

TEST_F(TermStoreTest, RootMovesIntoArgumentZero) {
  ASSERT_TRUE(setProtocolActive(true));
  reserveRootArg();
  const std::uint16_t r = neuarg();
  args[r].Term = 7;
  args[r].VZ = true;
  args[r].Next = 0;
  // The root's fields are copied into argument 0, its own slot is freed, and the move is written
  // to the protocol.
  moveRootToArg0(r);
  EXPECT_TRUE(args[0].used);
  EXPECT_EQ(args[0].Term, 7);
  EXPECT_TRUE(args[0].VZ);
  EXPECT_FALSE(args[r].used);
  EXPECT_EQ(protocolLines(), Lines{"Anfangsarg ersetzt;1-> 0"});
  EXPECT_TRUE(messages.lines.empty());
}

TEST_F(TermStoreTest, ErrorsGoToTheActiveProtocol) {
  ASSERT_TRUE(setProtocolActive(true));
  protocolAppend("Schritt 1", false);
  messages.answers = {false};
  engineError("genterm", "Arithm. Operator erwartet");
  EXPECT_EQ(messages.lines,
            Lines{"[Frage?] Fehler:Arithm. Operator erwartet\rBerechnung abbrechen?"});
  // With the protocol active, the message is also appended after the lines already written.
  EXPECT_EQ(protocolLines(), (Lines{"Schritt 1", "Arithm. Operator erwartet"}));

  termStoreSettings().procedureNamesInMessages = true;
  messages.lines.clear();
  engineError("eine_sehr_lange_prozedur", "Klammer zu erwartet");
  // The procedure name is cut to 20 characters and put in front of the message.
  EXPECT_EQ(messages.lines,
            Lines{"[Frage?] Fehler:eine_sehr_lange_proz Klammer zu erwartet\r"
                  "Berechnung abbrechen?"});
  EXPECT_TRUE(abortFlag());
}

TEST_F(TermStoreTest, FatalErrorTexts) {
  engineFatal(PString(std::string(100, 'x')));
  // The text of a fatal box is cut to 80 characters.
  EXPECT_EQ(messages.lines, Lines{"[Programmfehler] " + std::string(80, 'x')});
  EXPECT_TRUE(abortFlag());
  engineFatal("noch einer");
  // The first fatal error sets the abort flag, so the second shows no box.
  EXPECT_EQ(messages.lines.size(), 1u) << "no second box once aborted";
}

// ---- operator table ----

TEST_F(TermStoreTest, OperatorTable) {
  // Gaps and codes outside the table, such as 0, 9, 50 and -1, all read as "?".
  const std::pair<int, const char*> names[] = {
      {0, "?"},        {1, "+"},       {2, "-"},      {3, "*"},      {4, "/"},     {5, "^"},
      {6, "V"},        {7, "M"},       {8, "X"},      {9, "?"},      {10, "sin"},  {13, "cot"},
      {14, "arcsin"},  {17, "arccot"}, {18, "sinh"},  {21, "coth"},  {22, "arcsinh"},
      {25, "arccoth"}, {26, "ln"},     {27, "log"},   {28, "exp"},   {29, "I"},    {30, "D"},
      {31, "B"},       {32, "A"},      {33, "#"},     {34, "rot"},   {35, "div"},  {36, "grad"},
      {37, "ki"},      {38, "oi"},     {39, "vi"},    {40, "det"},   {41, "("},    {42, ")"},
      {43, "{"},       {44, "}"},      {45, "["},     {46, "]"},     {47, "="},    {48, ";"},
      {49, ","},       {50, "?"},      {-1, "?"},
  };
  for (const auto& [code, name] : names) {
    EXPECT_EQ(operatorName(code).utf8(), name) << code;
    // Unamen is indexed only within kOperatorCount; code 50 is checked on its own below.
    if (code >= 0 && code < kOperatorCount) {
      EXPECT_EQ(Unamen[code].utf8(), name) << code;
    }
  }
  EXPECT_EQ(Unamen[50].utf8(), "?");
  // After initialisation, the name count stands at 49.
  EXPECT_EQ(Namenzahl, 49);

  // Code 9 counts as monadic but not dyadic; bracket codes belong to neither group.
  EXPECT_TRUE(isDyadic(op::Kreuz) && !isDyadic(9) && !isDyadic(0));
  EXPECT_TRUE(isMonadic(9) && isMonadic(op::Det) && !isMonadic(41));
  EXPECT_TRUE(isTrigOrHyperbolic(op::Arccoth) && !isTrigOrHyperbolic(op::Ln));
  EXPECT_TRUE(isVectorAnalysis(op::Div) && !isVectorAnalysis(op::Ki));
  EXPECT_TRUE(isSumOperator(op::Minus) && !isSumOperator(op::Mal));
  EXPECT_TRUE(isProductOperator(op::Durch) && !isProductOperator(op::Hoch));
  EXPECT_TRUE(isOpeningBracket(43) && !isOpeningBracket(44));
  EXPECT_TRUE(isClosingBracket(46) && !isClosingBracket(45));
  for (int code : {42, 44, 46, 47, 48, 49}) EXPECT_TRUE(isExpressionEnd(code)) << code;
  EXPECT_FALSE(isExpressionEnd(41));

  // Vector-analysis and matrix texts are recognised from the expression text itself, without
  // parsing it into the pools.
  EXPECT_TRUE(isVectorAnalysisText("grad(x,y)(x^2+y^2)"));
  EXPECT_TRUE(isVectorAnalysisText("A x(2)(f)"));
  EXPECT_FALSE(isVectorAnalysisText("sin(x)+cos(y)"));
  EXPECT_TRUE(isMatrixText("det(M(2;1,2;3,4))"));
  EXPECT_FALSE(isMatrixText("x*v"));
}

}  // namespace
}  // namespace zw
