// The file of the user's kept choices: what it reads, what it refuses, and
// that it keeps entries it does not know.
#include <gtest/gtest.h>

#include "shell/usersettings.h"
#include "tests/tempdir.h"

namespace zw::shell {
namespace {

TEST(UserSettings, ReadsNumbersAndListsAndRefusesWhatIsNotOne) {
  const UserSettings s = UserSettings::parse(
      "# comment\r\n[Abschnitt]\nStellenzahl = 9\r\nHauptfenster=10,-20,800,600\nZu=1,2,3\nLeer=\n"
      "Groß=99999999999\nText=abc\nohne Gleichheitszeichen\n=5\n");
  EXPECT_EQ(s.integer("Stellenzahl", 4, 14), 9);
  EXPECT_EQ(s.integer("Stellenzahl", 10, 14), std::nullopt);  // out of range
  EXPECT_EQ(s.integers("Hauptfenster", 4), std::vector<int>({10, -20, 800, 600}));
  EXPECT_EQ(s.integers("Zu", 4), std::nullopt);       // too few
  EXPECT_EQ(s.integers("Hauptfenster", 3), std::nullopt);  // too many
  EXPECT_EQ(s.integer("Leer", 0, 10), std::nullopt);
  EXPECT_EQ(s.integer("Groß", 0, 2147483647), std::nullopt);  // beyond int
  EXPECT_EQ(s.integer("Text", 0, 10), std::nullopt);
  EXPECT_EQ(s.integer("fehlt", 0, 10), std::nullopt);
}

class UserSettingsFile : public zw::testing::TempDirTest {};

TEST_F(UserSettingsFile, KeepsUnknownEntries) {
  spit("zahlwerk.ini", "Neuer Eintrag=abc\nStellenzahl=5\n");
  UserSettings s;
  s.load("zahlwerk.ini");
  s.set("Stellenzahl", 12);
  s.set("Hauptfenster", std::vector<int>{1, 2, 3, 4});
  ASSERT_TRUE(s.save("zahlwerk.ini"));
  UserSettings again;
  again.load("zahlwerk.ini");
  EXPECT_EQ(again.integer("Stellenzahl", 4, 14), 12);
  EXPECT_EQ(again.integers("Hauptfenster", 4), std::vector<int>({1, 2, 3, 4}));
  EXPECT_EQ(again.text(), s.text());
  EXPECT_NE(again.text().find("Neuer Eintrag=abc\n"), std::string::npos);
  // A missing file gives no entries.
  UserSettings none = again;
  none.load("gibt-es-nicht.ini");
  EXPECT_EQ(none.integer("Stellenzahl", 4, 14), std::nullopt);
}

TEST(UserSettings, AHugeOrEndlessFileIsReadOnlyAtItsStart) {
  std::string text;
  for (int i = 0; i < 5000; ++i) text += "Eintrag" + std::to_string(i) + "=" + std::to_string(i) + "\n";
  text += "Stellenzahl=7\n";
  const UserSettings s = UserSettings::parse(text);
  EXPECT_EQ(s.integer("Eintrag0", 0, 10), 0);
  EXPECT_EQ(s.integer("Stellenzahl", 4, 14), std::nullopt);  // beyond what is read
  EXPECT_LE(s.text().size(), UserSettings::kMaxBytes + 200);
}

}  // namespace
}  // namespace zw::shell
