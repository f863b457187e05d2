// Every command number, run as a click would run it, with every dialog and
// question answered the same way (cancelled, or accepted with the values as
// shown): whatever a command does with that, the program must go on, and
// "Zurück" must bring it back to the start screen.  Under the sanitizers this
// is also a memory-safety sweep over all commands.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "tempdir.h"
#include "tools/driver.h"

namespace zw {
namespace {

struct Answering {
  const char* name;
  const char* context;  // lines that lead to where each command runs
  // The lines queued after each command.  Answers a command leaves unused
  // stay queued for the next dialog, so sweeps with a context use none.
  const char* answers;
};

class CommandSweepTest : public zw::testing::TempDirTest,
                         public ::testing::WithParamInterface<Answering> {};

TEST_P(CommandSweepTest, EveryCommandLeavesTheProgramWorking) {
  std::ostringstream script;
  script << "unanswered cancel\n";
  for (int n = 0; n <= 551; ++n) {
    if (n == 1) continue;  // "Programm beenden" ends the run
    script << GetParam().context << "cmd " << n << "\n" << GetParam().answers;
    // Back to the start screen, however deep the command went.
    for (int k = 0; k < 10; ++k) script << "cmd 106\n";
    script << "state\n";
  }
  std::istringstream in(script.str());
  std::ostringstream out, err;
  const int status = tools::runScript(in, out, err);
  EXPECT_EQ(status, 0) << err.str();
  // Every "state" line shows the start screen again.
  std::istringstream lines(out.str());
  std::string line;
  int states = 0;
  while (std::getline(lines, line)) {
    if (line.rfind("mode=", 0) != 0) continue;
    ++states;
    EXPECT_EQ(line.substr(0, line.find(" title=")), "mode=1 menu=100 depth=1") << "state " << states;
  }
  EXPECT_EQ(states, 551);
}

INSTANTIATE_TEST_SUITE_P(Answers, CommandSweepTest,
                         ::testing::Values(
                             Answering{"Cancelled", "", ""},
                             Answering{"AcceptedAsShown", "", "dialog\ndialog\ndialog\nyes\nyes\n"},
                             Answering{"Declined", "", "no\nno\n"},
                             // Inside the polynomial areas, with a polynomial in place.
                             Answering{"InRealPolynomials",
                                       "cmd 490\ncmd 99\ncmd 465\ndialog 3\nno\ndialog 2 | -1 | 1 | 2\n",
                                       ""},
                             Answering{"InComplexPolynomials",
                                       "cmd 490\ncmd 475\ncmd 478\ndialog 2\nno\ndialog 1 | j | 1\nno\n",
                                       ""},
                             // In the KV diagrams, with a stored function (the first entry
                             // finds no file and its input is cancelled).
                             Answering{"InKvDiagrams", "cmd 484\ncmd 528\ndialog 1 | 1 | x\ndialog Sweep\n", ""},
                             // In the matrix areas, with a random matrix in place (square real,
                             // rectangular complex), not stored.
                             Answering{"InRealMatrices",
                                       "cmd 489\ncmd 96\ncmd 332\ndialog 3\ndialog 3\ndialog Sweep\nyes\nno\n"
                                       "dialog 1000\nno\n",
                                       ""},
                             Answering{"InComplexMatrices",
                                       "cmd 489\ncmd 97\ncmd 333\ndialog 2\ndialog 3\ndialog Sweep\nyes\n"
                                       "dialog 10\nno\n",
                                       ""}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zw
