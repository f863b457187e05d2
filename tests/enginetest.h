#pragma once
// A fixture for the formula engine's tests: a fresh store, settings and
// working directory per test, captured messages, and small helpers that
// parse and print formulas.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/evaluation.h"
#include "engine/formula.h"
#include "engine/parser.h"
#include "engine/printer.h"
#include "engine/termstore.h"
#include "support/abort.h"
#include "support/analypar.h"
#include "support/protocol.h"
#include "tests/messagecapture.h"
#include "tests/tempdir.h"

namespace zw::testing {

class EngineTest : public TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    reset();
  }
  void TearDown() override {
    reset();
    TempDirTest::TearDown();
  }
  static void reset() {
    closeProtocol();
    abortFlag() = false;
    termStoreSettings() = {};
    analysisParameters() = {};
    fractionDisplay() = false;
    variableValues().fill(0);
    initTermStore();
  }

  // The formula entry; the formula is argument 0.
  Formula parse(const std::string& text) {
    EXPECT_TRUE(formulaEntry(std::string_view(text))) << text << "\n" << joined();
    return Formula(0);
  }
  // A further formula beside those in the store.
  Formula parseMore(const std::string& text) {
    std::uint16_t root = 0;
    EXPECT_TRUE(parseFormula(text, root)) << text << "\n" << joined();
    return Formula(root);
  }
  std::string printed(const std::string& text) { return formulaText(parse(text)).utf8(); }

  // The message of the first engine error ("Fehler:" + message).
  std::string firstError() const {
    const std::string prefix = "[Information] Fehler:";
    for (const auto& l : messages.lines)
      if (l.rfind(prefix, 0) == 0) return l.substr(prefix.size());
    return "";
  }
  bool shown(const std::string& line) const {
    for (const auto& l : messages.lines)
      if (l == line) return true;
    return false;
  }
  std::string joined() const {
    std::string s;
    for (const auto& l : messages.lines) s += l + "\n";
    return s;
  }
  static std::vector<std::string> protocolLines() {
    std::vector<std::string> out;
    PString line;
    for (int k = 0; readProtocolLine(k, line); ++k) out.push_back(line.utf8());
    return out;
  }

  MessageCapture messages;
};

}  // namespace zw::testing
