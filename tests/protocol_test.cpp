/*
 * Checks the narration protocol written to the file "TEMP.PRT" as fixed-size records. Each record
 * is a length byte, up to 140 characters, then zero padding. It also covers the step counter and
 * the abort checks run from steps and from written lines, the line limit with its closing line,
 * and refresh mode with its repaint hook. The protocol state, switches, abort flag and hooks are
 * all global, so the fixture resets them before and after every test. Activation, closing, direct
 * records and truncation are checked by reading the file back.
 */
#include "support/protocol.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/abort.h"
#include "tests/messagecapture.h"
#include "tests/tempdir.h"

namespace zw {
namespace {

namespace fs = std::filesystem;

// Temp-dir fixture whose reset runs both in SetUp and TearDown, so no protocol file, switch,
// counter or hook carries over from one test to the next.
class ProtocolTest : public zw::testing::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    reset();
  }
  void TearDown() override {
    reset();
    TempDirTest::TearDown();
  }
  // Closes the file before the switches, flag, counter and hooks are cleared, so nothing pending
  // is written under the next test's settings.
  static void reset() {
    closeProtocol();
    protocolSwitches() = {};
    abortFlag() = false;
    resetStepCounter();
    setAbortCheck({});
    setProtocolRepaintHook({});
  }

  // The protocol as its lines, read back from "TEMP.PRT".
  static std::vector<std::string> lines() {
    std::vector<std::string> out;
    PString line;
    // Reads records from index 0 until readProtocolLine reports there is none left, so it returns
    // an empty vector when the file has no records.
    for (int k = 0; readProtocolLine(k, line); ++k) out.push_back(line.utf8());
    return out;
  }
  // Counts abort checks and answers "stop" from the given call on (0: never).
  void installCheck(int stopAt = 0) {
    // The lambda captures this, so `checks` counts calls across the whole test. With stopAt 3,
    // calls 1 and 2 return false and every later call returns true.
    setAbortCheck([this, stopAt] {
      ++checks;
      return stopAt > 0 && checks >= stopAt;
    });
  }

  // Collects the information messages raised during the test as "[Information] ..." lines.
  zw::testing::MessageCapture messages;
  int checks = 0;
};

TEST_F(ProtocolTest, LongTextWrapsInto140CharacterRecords) {
  ASSERT_TRUE(setProtocolActive(true));
  protocolAppend(PString(std::string(100, 'a')), false);
  protocolAppend(PString(std::string(100, 'b')), false);
  protocolAppend(PString(std::string(100, 'c')), false);
  EXPECT_EQ(protocolPending().size(), 20u);  // the rest waits for the flush
  protocolFlush(false);
  EXPECT_TRUE(protocolPending().empty());

  // 300 characters split at 140 give records of 140, 140 and 20. The first two are written while
  // appending, and the last 20 are written by the flush.
  const std::string all = std::string(100, 'a') + std::string(100, 'b') + std::string(100, 'c');
  const std::vector<std::string> expected = {all.substr(0, 140), all.substr(140, 140), all.substr(280)};
  EXPECT_EQ(lines(), expected);

  // Fixed records: length byte, text, zero padding.
  const std::string file = slurp(kProtocolFileName);
  ASSERT_EQ(file.size(), 3u * kProtocolRecordSize);
  // The third record starts at 2 * kProtocolRecordSize, and its length byte holds the 20 remaining
  // characters. Its text fills the next 20 bytes, so zeros start at offset 21.
  EXPECT_EQ(static_cast<unsigned char>(file[2 * kProtocolRecordSize]), 20);
  EXPECT_EQ(file.substr(2 * kProtocolRecordSize + 21), std::string(kProtocolRecordSize - 21, '\0'));
  EXPECT_EQ(protocolState().lineCount, 3);
}

TEST_F(ProtocolTest, NarrationFormats) {
  ASSERT_TRUE(setProtocolActive(true));
  int printed = 0;
  const FormulaText formula = [&] {
    ++printed;
    return PString("x^2+1");
  };
  narrationStep("Nach Vereinfachung");
  formulaLine("f(x)=", formula);
  narrationRemark("Bemerkung");
  narrationRemarkBuffered("gepuffert");
  narrationRemarkBuffered(" weiter");
  protocolFlush(false);
  protocolSection("Abschnitt");
  for (int i = 0; i < 10; ++i) countStep();
  narrationStep("Schritt zwölf");
  EXPECT_EQ(titledStep("Titel", "Kommentar", formula).utf8(), "x^2+1");
  titledStep("Ohne Kommentar", "", formula);
  protocolWriteLine("");  // an empty line writes nothing

  // narrationStep prints its step number right-aligned in two columns ("# 1", "#12"). Each
  // buffered remark carries its own "#   " prefix and joins the same line until the flush.
  // titledStep writes only its title and comment, never the formula.
  const std::vector<std::string> expected = {
      "# 1 Nach Vereinfachung", "f(x)= x^2+1",        "#   Bemerkung", "#   gepuffert#    weiter",
      "   Abschnitt",           "#12 Schritt zwölf",  "#Titel",        "Kommentar",
      "#Ohne Kommentar",
  };
  EXPECT_EQ(lines(), expected);
  // The formula is evaluated once by formulaLine and once by each titledStep call.
  EXPECT_EQ(printed, 3);
  // The steps are the first narrationStep (1), ten countStep calls (2 to 11) and "Schritt zwölf"
  // (12). titledStep does not count.
  EXPECT_EQ(stepCounter(), 12);
}

TEST_F(ProtocolTest, InactiveProtocolWritesNothingButCountsSteps) {
  int printed = 0;
  const FormulaText formula = [&] {
    ++printed;
    return PString("y");
  };
  narrationStep("Schritt");
  narrationRemark("Bemerkung");
  formulaLine("f=", formula);
  protocolSection("Abschnitt");
  EXPECT_EQ(titledStep("Titel", "Kommentar", formula).utf8(), "y");  // still computed for the caller
  EXPECT_EQ(stepCounter(), 1);
  // While inactive, formulaLine skips evaluating the formula, but titledStep still evaluates it
  // because it returns the text.
  EXPECT_EQ(printed, 1);
  EXPECT_FALSE(exists(kProtocolFileName));

  // Switched off after a phase of narration: the file stays, nothing is added.
  ASSERT_TRUE(setProtocolActive(true));
  narrationStep("eins");
  EXPECT_FALSE(setProtocolActive(false));
  narrationStep("zwei");
  EXPECT_EQ(lines(), std::vector<std::string>{"# 2 eins"});
  // Counting does not depend on the active state: "eins" is step 2 and "zwei" is step 3.
  EXPECT_EQ(stepCounter(), 3);
}

TEST_F(ProtocolTest, EveryActivationAfterAnInactivePhaseStartsANewProtocol) {
  ASSERT_TRUE(setProtocolActive(true));
  protocolWriteLine("alt");
  ASSERT_TRUE(setProtocolActive(true));  // already active: continues
  protocolWriteLine("weiter");
  EXPECT_EQ(lines().size(), 2u);
  setProtocolActive(false);
  // Reactivating after an inactive phase empties the file. Calling it while already active, as
  // above, keeps appending.
  ASSERT_TRUE(setProtocolActive(true));
  protocolWriteLine("neu");
  EXPECT_EQ(lines(), std::vector<std::string>{"neu"});
  closeProtocol();
  EXPECT_FALSE(protocolActive());
  EXPECT_FALSE(protocolState().fileOpen);
  EXPECT_EQ(lines(), std::vector<std::string>{"neu"});  // still readable for the viewer
  ASSERT_TRUE(setProtocolActive(true));
  // Activating after closeProtocol also starts from an empty file.
  EXPECT_TRUE(lines().empty());
}

TEST_F(ProtocolTest, StepLimitRunsTheAbortCheckFromTheThousandthStepOn) {
  installCheck(3);
  // Steps 1 to 999 stay below kStepLimit and run no check.
  for (int i = 1; i < kStepLimit; ++i) countStep();
  EXPECT_EQ(checks, 0);
  countStep();  // step 1000
  EXPECT_EQ(checks, 1);
  narrationStep("1001");  // narrated steps count the same way
  EXPECT_EQ(checks, 2);
  EXPECT_FALSE(abortFlag());
  countStep();  // the third check asks to stop
  EXPECT_EQ(checks, 3);
  EXPECT_TRUE(abortFlag());
  // Once the abort flag is set, steps stop asking the check.
  countStep();  // already stopping: not asked again
  EXPECT_EQ(checks, 3);
  EXPECT_EQ(stepCounter(), 1003);

  resetStepCounter();
  abortFlag() = false;
  // After the counter reset this is step 1 again, below the limit, so no check runs.
  countStep();
  EXPECT_EQ(checks, 3);
}

TEST_F(ProtocolTest, FullProtocolGetsOneClosingLineAndThenDropsLines) {
  ASSERT_TRUE(setProtocolActive(true));
  installCheck();
  // Writing the line that reaches kProtocolLineLimit runs the check once. Because the check does
  // not ask to stop, one closing line follows as an extra record.
  for (int i = 1; i <= kProtocolLineLimit; ++i) protocolWriteLine(PString(std::to_string(i)));
  EXPECT_EQ(checks, 1);  // once, at the limit
  narrationStep("danach");
  protocolWriteLine("noch eine");
  protocolSection("Abschnitt");
  // After the closing line, lines of any kind are dropped without running the check again.
  EXPECT_EQ(checks, 1);
  EXPECT_FALSE(abortFlag());

  const auto all = lines();
  ASSERT_EQ(all.size(), static_cast<std::size_t>(kProtocolLineLimit + 1));
  EXPECT_EQ(all[kProtocolLineLimit - 1], "2000");
  EXPECT_EQ(all.back(), "   Protokoll geschlossen!");
  EXPECT_EQ(protocolState().lineCount, kProtocolLineLimit + 1);
  EXPECT_TRUE(messages.lines.empty());
}

TEST_F(ProtocolTest, StopAskedAtTheLimitWritesNoClosingLine) {
  ASSERT_TRUE(setProtocolActive(true));
  installCheck(1);
  for (int i = 1; i <= kProtocolLineLimit + 5; ++i) protocolWriteLine("Zeile");
  EXPECT_TRUE(abortFlag());
  EXPECT_EQ(checks, 1);
  // When the check at the limit asks to stop, no closing line is written and the five extra lines
  // are dropped.
  EXPECT_EQ(lines().size(), static_cast<std::size_t>(kProtocolLineLimit));
}

TEST_F(ProtocolTest, RefreshUpdatesTheWindowAndRunsTheLineChecks) {
  ASSERT_TRUE(setProtocolActive(true));
  int repaints = 0;
  setProtocolRepaintHook([&] { ++repaints; });
  installCheck();

  protocolWriteLine("ohne refresh");
  EXPECT_EQ(repaints, 0);
  // Without the refresh switch, a written line neither repaints nor marks the protocol changed.
  EXPECT_FALSE(protocolState().changed);

  protocolSwitches().refresh = true;
  protocolWriteLine("mit refresh");
  EXPECT_EQ(repaints, 1);
  EXPECT_TRUE(protocolState().changed);
  EXPECT_EQ(protocolState().shownLines, 2);
  acknowledgeProtocolChange();
  EXPECT_FALSE(protocolState().changed);
  EXPECT_EQ(checks, 0);  // no check switch on

  protocolSwitches().checkEvery20Lines = true;
  for (int i = 0; i < 20; ++i) protocolWriteLine("z");  // lines 3..22
  EXPECT_EQ(checks, 1);  // at line 21, the first with more than 20 since the last check
  EXPECT_EQ(protocolState().lastCheckLine, 21);
  for (int i = 0; i < 21; ++i) protocolWriteLine("z");  // lines 23..43
  EXPECT_EQ(checks, 2);

  protocolSwitches().checkEveryLine = true;
  protocolWriteLine("z");
  protocolWriteLine("z");
  EXPECT_EQ(checks, 4);
  EXPECT_EQ(repaints, 1 + 20 + 21 + 2);
}

TEST_F(ProtocolTest, StopFromALineCheckIsRecordedInTheProtocol) {
  ASSERT_TRUE(setProtocolActive(true));
  installCheck(2);
  protocolSwitches().refresh = true;
  protocolSwitches().checkEveryLine = true;
  protocolWriteLine("eins");
  protocolWriteLine("zwei");
  EXPECT_TRUE(abortFlag());
  protocolWriteLine("drei");
  EXPECT_EQ(checks, 2);
  // The check at "zwei" asks to stop, and the abort line is written right after it. Later lines
  // are still written, but the check is no longer asked.
  const std::vector<std::string> expected = {"eins", "zwei", "   Berechnung abgebrochen!", "drei"};
  EXPECT_EQ(lines(), expected);
}

TEST_F(ProtocolTest, TitledStepWritesNothingInEquationMode) {
  ASSERT_TRUE(setProtocolActive(true));
  protocolSwitches().refresh = true;
  // With refresh on, titledStep still returns the formula text but writes no record.
  EXPECT_EQ(titledStep("Titel", "Kommentar", [] { return PString("a=b"); }).utf8(), "a=b");
  EXPECT_TRUE(lines().empty());
}

TEST_F(ProtocolTest, DirectRecordsAndTraceLines) {
  spit(kProtocolFileName, "");
  // Direct records work while the protocol is inactive. They append to the file already on disk.
  ASSERT_TRUE(protocolWriteRecord("erste"));  // opens the existing file and continues it
  protocolTraceLine("Formel erzeugt");
  EXPECT_EQ(lines(), (std::vector<std::string>{"erste", "Formel erzeugt"}));
  // A trace line is also reported as a message carrying its record number, which is 2 here.
  EXPECT_EQ(messages.lines, std::vector<std::string>{"[Information] 2  Formel erzeugt"});
  closeProtocol();
  ASSERT_TRUE(protocolWriteRecord("dritte"));  // continued after closing too
  EXPECT_EQ(lines().size(), 3u);
  EXPECT_FALSE(protocolActive());
}

TEST_F(ProtocolTest, ProtocolFileThatCannotBeCreated) {
  // A directory at the file's name makes creating the file fail.
  fs::create_directory(kProtocolFileName);
  EXPECT_FALSE(setProtocolActive(true));
  EXPECT_FALSE(protocolActive());
  narrationStep("Schritt");  // silently skipped
  protocolWriteRecordOrNotice("Zeile");
  const std::vector<std::string> expected = {"[Information] Protofile konnte nicht angelegt werden",
                                             "[Information] Protofile not open:Zeile"};
  EXPECT_EQ(messages.lines, expected);
  // The step skipped for lack of a file is still counted.
  EXPECT_EQ(stepCounter(), 1);
}

TEST_F(ProtocolTest, TruncationUndoesAFailedAttempt) {
  ASSERT_TRUE(setProtocolActive(true));
  protocolWriteLine("vorher");
  const std::string before = slurp(kProtocolFileName);
  const int mark = protocolFileLines();
  EXPECT_EQ(mark, 1);
  narrationStep("Versuch");
  protocolWriteLine("misslungen");
  // truncateProtocol cuts the file back to `mark` records, and the result is byte for byte the
  // earlier content. It also resets lineCount, so "weiter" becomes record 2.
  ASSERT_TRUE(truncateProtocol(mark));
  EXPECT_EQ(slurp(kProtocolFileName), before);
  protocolWriteLine("weiter");
  EXPECT_EQ(lines(), (std::vector<std::string>{"vorher", "weiter"}));
  EXPECT_EQ(protocolState().lineCount, 2);
}

}  // namespace
}  // namespace zw
