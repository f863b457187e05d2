// Every area lives in the session of one window: two script runs in one
// process see exactly what two processes see, and a command or page
// registered twice stops the program at start-up, naming both places.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "app/areas.h"
#include "shell/area.h"
#include "shell/commands.h"
#include "shell/menutable.h"
#include "shell/notbuilt.h"
#include "shell/taw.h"
#include "platform/recording_host.h"
#include "tests/tempdir.h"
#include "tools/driver.h"

namespace zw {
namespace {

std::filesystem::path freshFolder() {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("zw-session-" + std::to_string(std::random_device{}()));
  fs::create_directories(dir);
  return dir;
}

// Runs a script in a folder and returns what it printed.
std::string runIn(const std::filesystem::path& dir, const std::string& script) {
  namespace fs = std::filesystem;
  const fs::path before = fs::current_path();
  fs::current_path(dir);
  std::istringstream in(script);
  std::ostringstream out, err;
  const int status = tools::runScript(in, out, err);
  fs::current_path(before);
  EXPECT_EQ(status, 0) << err.str();
  return out.str();
}

// Runs a script in a fresh empty folder and returns what it printed.
std::string runInFreshFolder(const std::string& script) {
  const std::filesystem::path dir = freshFolder();
  const std::string out = runIn(dir, script);
  std::filesystem::remove_all(dir);
  return out;
}

std::string fileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Changes what a leaking area or setting would carry over: polynomials
// entered and saved, the display form, the digits, a list shown.
const char* const kChangingScript =
    "unanswered cancel\ncmd 490\ncmd 99\ncmd 465\ndialog 2\nno\ndialog 3 | 1 | 2\ncmd 396\ndialog\n"
    "cmd 369\ndialog 5\ncmd 404\ncmd 106\ncmd 106\n"
    "cmd 359\ndialog #3\ndialog 12\n"
    "cmd 490\ncmd 475\ncmd 478\ndialog 1\ndialog 1 | 1+j1\nno\ncmd 459\ndialog 4\n";

// Shows what a fresh program shows in the same places.
const char* const kLookingScript =
    "page\ncmd 490\ncmd 99\npage\ncmd 404\npage\ncmd 106\ncmd 106\ncmd 475\npage\ncmd 106\ncmd 106\n"
    "cmd 459\ndialog\npage\ncmd 106\n"
    // numbers show with the digits and the complex form in force
    "cmd 490\ncmd 99\ncmd 494\ndialog 1\ndialog 0,333333333333 | 1\npage\ncmd 106\n"
    "cmd 475\ncmd 478\ndialog 1\ndialog 1 | 1+j1\nno\nno\npage\nstate\n";

TEST(Session, TwoScriptRunsInOneProcessSeeWhatTwoProcessesSee) {
  const std::string alone = runInFreshFolder(kLookingScript);
  runInFreshFolder(kChangingScript);
  const std::string after = runInFreshFolder(kLookingScript);
  EXPECT_EQ(after, alone);
}

TEST(Session, ARestartKeepsTheDigitsAndTheComplexFormButNotInTheAnalysisParameters) {
  const std::filesystem::path plain = freshFolder(), changed = freshFolder();
  runIn(plain, "close\nyes\n");
  // "Darstellung" asks the form, then the digits.
  runIn(changed, "cmd 359\ndialog #3\ndialog 9\nclose\nyes\n");
  const std::string restarted = runIn(changed, "cmd 359\ndialog-cancel\ncmd 369\ndialog-cancel\n");
  EXPECT_NE(restarted.find("  C-Darstellung: a*e^jphi°\n"), std::string::npos) << restarted;
  EXPECT_NE(restarted.find("  Stellenzahl: 9\n"), std::string::npos) << restarted;
  // The analysis parameters' file keeps its own digits.
  EXPECT_EQ(fileBytes(changed / "ANALYPAR.DAT"), fileBytes(plain / "ANALYPAR.DAT"));
  EXPECT_NE(fileBytes(changed / "zahlwerk.ini").find("Stellenzahl=9\n"), std::string::npos);
  // A run that does not end by closing keeps what the last one kept.
  std::filesystem::remove_all(plain);
  std::filesystem::remove_all(changed);
}

TEST(Session, ASecondRegistrationNamesBothPlaces) {
  shell::Registry r;
  r.addCommand(cmd::Funktionswert, 35, [](shell::TAW&) {});
  r.addCommand(cmd::Funktionswert, 77, [](shell::TAW&) {});  // another mode: fine
  r.addCommand(cmd::Funktionswert, [](shell::TAW&) {});      // mode-free: fine
  try {
    r.addCommand(cmd::Funktionswert, 35, [](shell::TAW&) {});
    FAIL() << "the second registration was taken";
  } catch (const shell::RegistrationError& e) {
    const std::string what = e.what();
    EXPECT_NE(what.find("command 535 for mode 35"), std::string::npos) << what;
    EXPECT_NE(what.find("session_test.cpp:" + std::to_string(__LINE__ - 9)), std::string::npos) << what;
    EXPECT_NE(what.find("session_test.cpp:" + std::to_string(__LINE__ - 6)), std::string::npos) << what;
  }
  r.addPainter(35, [](shell::TAW&, shell::PageWriter&) {});
  EXPECT_THROW(r.addPainter(35, [](shell::TAW&, shell::PageWriter&) {}), shell::RegistrationError);
}

TEST(Session, ACommandRunsTheHandlerOfItsModeElseTheModeFreeOne) {
  shell::Registry r;
  int ran = 0;
  r.addCommand(cmd::Funktionswert, 35, [&](shell::TAW&) { ran = 35; });
  r.addCommand(cmd::Funktionswert, [&](shell::TAW&) { ran = -1; });
  std::ostringstream sink;
  platform::RecordingHost host(sink);
  shell::TAW window(host, r);
  (*r.command(cmd::Funktionswert, 35))(window);
  EXPECT_EQ(ran, 35);
  (*r.command(cmd::Funktionswert, 77))(window);
  EXPECT_EQ(ran, -1);
  EXPECT_EQ(r.command(cmd::Stellenzahl, 35), nullptr);
  EXPECT_TRUE(r.hasCommand(cmd::Funktionswert));
  EXPECT_FALSE(r.hasCommand(cmd::Stellenzahl));
}

// Every leaf of every menu type has a handler, or stands on the list of
// commands not built yet; and nothing on that list has one.
TEST(Session, EveryMenuLeafHasAHandlerOrIsListedAsNotBuilt) {
  const app::Session session;
  const auto& notBuilt = shell::commandsNotBuiltYet();
  for (int type = 0; type <= 200; ++type) {
    const shell::MenuList list = shell::menuTable(static_cast<std::uint16_t>(type));
    for (int pos = 1; pos <= list.count; ++pos) {
      const std::uint16_t n = list.commands[pos];
      if ((list.flags[pos] & shell::kMenuSubmenu) || n == 0) continue;
      const bool listed = notBuilt.count(n) != 0;
      EXPECT_NE(session.registry().hasCommand(n), listed)
          << "menu " << type << " position " << pos << ": command " << n << " \""
          << list.captions[pos].utf8() << "\" " << (listed ? "has a handler but is listed as not built"
                                                          : "has no handler and is not listed as not built");
    }
  }
}

}  // namespace
}  // namespace zw
