// The command search ("Befehl suchen"): which leaves a typed text finds, the
// paths and their order, worked out by hand from the menu table; the links it
// walks held against the menus the program really opens; running a found
// leaf from wherever the window is.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/areas.h"
#include "platform/recording_host.h"
#include "shell/commandpalette.h"
#include "shell/commands.h"
#include "shell/commandsearch.h"
#include "shell/hostsink.h"
#include "shell/menutable.h"
#include "shell/notbuilt.h"
#include "shell/taw.h"
#include "tests/menuwalk.h"
#include "tests/tempdir.h"

namespace zw {
namespace {

using Hits = std::vector<std::pair<int, std::string>>;

Hits hits(const std::string& typed) {
  Hits out;
  for (const auto& f : shell::searchCommands(typed)) out.emplace_back(f.command, f.pathText());
  return out;
}

struct SearchCase {
  const char* name;
  std::string typed;
  Hits expected;
};

TEST(CommandSearch, FindsTheLeavesOfEveryMenuWithTheirPathsInOrder) {
  const Hits matrix = {
      // Captions starting with the text, by path ...
      {323, "Algebra › Reelle Matrizen › Matrix › Matrix Ändern"},
      {462, "Algebra › Reelle Matrizen › Matrix › Matrix Exportieren"},
      {463, "Algebra › Reelle Matrizen › Matrix › Matrix Importieren"},
      {330, "Algebra › Reelle Matrizen › Matrix › Matrix-Gl. Laden"},
      {332, "Algebra › Reelle Matrizen › Matrix › Matrix-Gl. Neu"},
      {331, "Algebra › Reelle Matrizen › Matrix › Matrix-Gl. Speichern"},
      // ... before those containing it ("Matrizen" does not).
      {545, "Algebra › Reelle Matrizen › Mat-Addition › 2. Matrix Laden"},
      {542, "Algebra › Reelle Matrizen › Mat-Multiplikation › 2. Matrix Laden"},
  };
  // Menu 95 hangs only below the function, derivative and vector-function
  // menus, which no start-menu path reaches: one path from each.
  const Hits size = {
      {415, "Menü 102 › Berechnung › Grafik › Grafik-Größe eingeben"},
      {178, "Menü 102 › Berechnung › Grafik › Grafik-Größe setzen"},
      {415, "Menü 129 › Grafik › Grafik-Größe eingeben"},
      {178, "Menü 129 › Grafik › Grafik-Größe setzen"},
      {415, "Menü 130 › Berechnung › Grafik › Grafik-Größe eingeben"},
      {178, "Menü 130 › Berechnung › Grafik › Grafik-Größe setzen"},
  };
  const Hits about = {{140, "Hilfe › Über Zahlwerk"}};
  const SearchCase cases[] = {
      {"both matrix menus", "Inv",
       {{322, "Algebra › komplexe Matrizen › Invertieren"}, {324, "Algebra › Reelle Matrizen › Invertieren"}}},
      {"lower case", "inv",
       {{322, "Algebra › komplexe Matrizen › Invertieren"}, {324, "Algebra › Reelle Matrizen › Invertieren"}}},
      {"ampersand typed", "In&v",
       {{322, "Algebra › komplexe Matrizen › Invertieren"}, {324, "Algebra › Reelle Matrizen › Invertieren"}}},
      {"blanks around", "  Inv ",
       {{322, "Algebra › komplexe Matrizen › Invertieren"}, {324, "Algebra › Reelle Matrizen › Invertieren"}}},
      {"no match", "xyz", {}},
      {"prefix before contained", "Matrix", matrix},
      {"umlaut", "größe", size},
      {"umlaut upper case", "GRÖSSE", size},
      {"umlaut written out", "groesse", size},
      {"Ü", "Über", about},
      {"ü", "über", about},
      {"ue", "ueber", about},
      {"pull-down of the start menu", "Bildschirm", {{148, "Einstellungen › Bildschirmfont"}}},
      // Start-menu paths first, then the network's settings pull-down.
      {"start menu first", "Druckfont",
       {{149, "Einstellungen › Druckfont"}, {149, "Menü 116 › Einstellungen › Druckfont"}}},
      // Menu 87 lists "primfaktliste" and "primfaktoren" twice: each once.
      {"no duplicates", "primfakt", {{432, "Menü 87 › primfaktliste"}, {433, "Menü 87 › primfaktoren"}}},
      {"leaf below a list", "Tabelle L",
       {{179, "Menü 117 › Tab Laden › Tabelle Laden"}, {434, "Menü 117 › Tab Laden › Tabelle Löschen"}}},
  };
  for (const auto& c : cases) EXPECT_EQ(hits(c.typed), c.expected) << c.name;
}

TEST(CommandSearch, OneCommandUnderTwoCaptionsIsFoundByEach) {
  // The measurement table offers command 177 as "Grafik speichern" and as "Screenshot".
  const Hits saved = hits("Grafik speichern"), shot = hits("Screenshot");
  const std::pair<int, std::string> asSave{177, "Menü 117 › Grafik speichern"};
  const std::pair<int, std::string> asShot{177, "Menü 117 › Screenshot"};
  EXPECT_NE(std::find(saved.begin(), saved.end(), asSave), saved.end());
  EXPECT_EQ(std::find(saved.begin(), saved.end(), asShot), saved.end());
  EXPECT_NE(std::find(shot.begin(), shot.end(), asShot), shot.end());
}

TEST(CommandSearch, EmptyTextListsEveryLeafOnceAndNoNavigation) {
  const auto all = shell::searchCommands("");
  std::set<std::pair<int, std::string>> seen;
  std::set<int> commands;
  bool startPathsDone = false;
  for (const auto& f : all) {
    EXPECT_NE(f.command, cmd::Zurueck);
    EXPECT_NE(f.command, 0);
    EXPECT_TRUE(seen.insert({f.command, f.pathText()}).second) << f.pathText();
    commands.insert(f.command);
    if (!f.fromStartMenu) startPathsDone = true;
    EXPECT_FALSE(startPathsDone && f.fromStartMenu) << "start-menu path after the others: " << f.pathText();
  }
  // Every leaf of every filled menu type is somewhere in the list.
  for (std::uint16_t t : shell::filledMenuTypes()) {
    const auto list = shell::menuTable(t);
    for (int p = 1; p <= list.count; ++p) {
      const auto n = list.commands[p];
      if (n == 0 || n == cmd::Zurueck || (list.flags[p] & shell::kMenuSubmenu)) continue;
      if (t == 88 && (n == cmd::ZSatz2 || n == cmd::Codepages)) continue;  // not built into the menu
      EXPECT_EQ(commands.count(n), 1u) << "command " << n << " of menu " << t;
    }
  }
}

TEST(CommandSearch, KnowsTheWayAndWhetherACommandIsBuilt) {
  const auto found = shell::searchCommands("Matrix-Gl. Neu");
  ASSERT_EQ(found.size(), 1u);
  const auto& f = found[0];
  EXPECT_EQ(f.command, 332);
  EXPECT_EQ(f.menuType, 79);  // the "Matrix" pull-down
  EXPECT_TRUE(f.fromStartMenu);
  EXPECT_EQ(f.root, 100);
  EXPECT_EQ(f.path, (std::vector<std::string>{"Algebra", "Reelle Matrizen", "Matrix", "Matrix-Gl. Neu"}));
  ASSERT_EQ(f.steps.size(), 2u);
  EXPECT_EQ(f.steps[0].command, cmd::Algebra);
  EXPECT_EQ(f.steps[0].enters, 152);
  EXPECT_EQ(f.steps[1].command, cmd::ReelleMatrizen);
  EXPECT_EQ(f.steps[1].enters, 110);

  for (const auto& c : shell::searchCommands("primfakt"))
    EXPECT_EQ(c.built, shell::commandsNotBuiltYet().count(c.command) == 0) << c.command;
  EXPECT_TRUE(shell::searchCommands("Invertieren")[0].built);
  EXPECT_FALSE(shell::searchCommands("primfaktoren")[0].built);  // listed as not built
}

TEST(CommandSearch, SearchKeyFoldsCaseUmlautsAndAmpersands) {
  const std::pair<std::string, std::string> cases[] = {
      {"Ändern", "aendern"}, {"ÖL", "oel"}, {"Über", "ueber"}, {"Größe", "groesse"},
      {"&Datei", "datei"},   {"ÉCOLE", "école"},
  };
  for (const auto& [text, key] : cases)
    EXPECT_EQ(shell::searchKey(utf8ToCp1252(text)), utf8ToCp1252(key)) << text;
}

// --- the links against the program ------------------------------------------------

bool hasLeaves(std::uint16_t type) {
  const auto list = shell::menuTable(type);
  for (int p = 1; p <= list.count; ++p)
    if (list.commands[p] != 0 && list.commands[p] != cmd::Zurueck) return true;
  return false;
}

class LinkWalk : public zw::testing::TempDirTest {
 protected:
  using Link = std::pair<std::uint16_t, std::uint16_t>;  // menu type, command

  // Clicks every leaf reachable from the start menu and notes which leaf
  // entered which menu.
  void walk(bool accept) {
    zw::testing::MenuWalk walk;
    walk.shouldClick = [this](const auto& c) { return reachedMenus.insert(c.leaf.menuType), true; };
    walk.clicked = [this](const auto& c, shell::TAW& window, const std::string&) {
      const auto entered = static_cast<std::uint16_t>(window.menuType());
      if (window.depth() > c.depth && entered != c.bar && hasLeaves(entered))
        observed[{c.leaf.menuType, c.leaf.command}] = entered;
    };
    walk.walk(accept);
  }

  std::map<Link, std::uint16_t> observed;
  std::set<std::uint16_t> reachedMenus;
};

TEST_F(LinkWalk, TheLinksAreTheAreasTheMenusEnter) {
  walk(false);
  walk(true);
  ASSERT_GT(observed.size(), 20u);
  for (const auto& [link, entered] : observed)
    EXPECT_EQ(shell::menuEnteredBy(link.first, link.second), entered)
        << "command " << link.second << " in menu " << link.first;
  // Every link from a menu the walk saw, with the command built, was taken.
  // The data-set list opens only when data sets exist, which a fresh folder has none of.
  const std::set<Link> needData = {{155, cmd::DatenLaden}};
  for (const auto& l : shell::menuLinks()) {
    if (!reachedMenus.count(l.menuType) || shell::commandsNotBuiltYet().count(l.command)) continue;
    if (needData.count({l.menuType, l.command})) continue;
    EXPECT_EQ(observed.count({l.menuType, l.command}), 1u) << "command " << l.command << " in menu " << l.menuType;
  }
}

// --- running a found leaf ----------------------------------------------------------

// A host whose search window answers with a text and a row, and keeps the rows shown.
class ChoosingHost : public platform::RecordingHost {
 public:
  using RecordingHost::RecordingHost;
  std::optional<platform::ChooserChoice> choice;
  std::string title;
  std::vector<platform::ChooserRow> shown;
  std::optional<platform::ChooserChoice> chooseCommand(platform::CommandChooser& chooser) override {
    title = chooser.title();
    if (choice) shown = chooser.rows(choice->typed);
    return choice;
  }
};

class RunFound : public zw::testing::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    host_.setCancelUnanswered(true);
    setMessageSink(&sink_);
    window_.start();
  }
  void TearDown() override {
    setMessageSink(nullptr);
    TempDirTest::TearDown();
  }
  shell::FoundCommand only(const std::string& typed, const std::string& path) {
    for (const auto& f : shell::searchCommands(typed))
      if (f.pathText() == path) return f;
    ADD_FAILURE() << "no " << path;
    return {};
  }
  std::vector<std::int16_t> bars() const { return window_.menuTypePath(); }

  std::ostringstream out_;
  ChoosingHost host_{out_};
  shell::HostMessageSink sink_{host_};
  app::Session session_;
  shell::TAW window_{host_, session_.registry()};
};

TEST_F(RunFound, EntersTheAreasOnThePathFromTheStart) {
  EXPECT_TRUE(shell::runFoundCommand(window_, only("Stellenzahl", "Analysis › Polynome › Stellenzahl")));
  EXPECT_EQ(bars(), (std::vector<std::int16_t>{100, 153, 113}));
  EXPECT_NE(out_.str().find("[Dialog"), std::string::npos);  // the digits were asked for
}

TEST_F(RunFound, LeavesOnlyTheAreasOffThePath) {
  window_.dispatch(cmd::Algebra);
  window_.dispatch(cmd::ReelleMatrizen);
  ASSERT_EQ(bars(), (std::vector<std::int16_t>{100, 152, 110}));
  EXPECT_TRUE(shell::runFoundCommand(window_, only("Polynome", "Analysis › Polynome")));
  EXPECT_EQ(bars(), (std::vector<std::int16_t>{100, 153, 113}));
  // Already in the polynomials: nothing is left or entered again.
  EXPECT_TRUE(shell::runFoundCommand(window_, only("Laden", "Analysis › Polynome › Laden")));
  EXPECT_EQ(bars(), (std::vector<std::int16_t>{100, 153, 113, 148}));
  // A sibling area: back to "Analysis", into the complex polynomials.
  EXPECT_TRUE(shell::runFoundCommand(window_, only("Neu", "Analysis › komplexe Polynome › Neu")));
  EXPECT_EQ(bars(), (std::vector<std::int16_t>{100, 153, 140}));
  // A pull-down of the start menu: back to the start.
  EXPECT_TRUE(shell::runFoundCommand(window_, only("Bildschirmfont", "Einstellungen › Bildschirmfont")));
  EXPECT_EQ(bars(), (std::vector<std::int16_t>{100}));
}

TEST_F(RunFound, StopsWhereAnAreaIsNotEntered) {
  // The Gauss page opens only once its dialog is answered; cancelled, its
  // "Eingabe" must not run in the statistics menu.
  out_.str("");
  EXPECT_FALSE(shell::runFoundCommand(window_, only("Eingabe", "Statistik › Gauss › Eingabe")));
  EXPECT_EQ(bars(), (std::vector<std::int16_t>{100, 127}));
  EXPECT_EQ(out_.str().find("Feature not implemented"), std::string::npos);
}

TEST_F(RunFound, ALeafNoStartPathReachesRunsWhereTheWindowIs) {
  window_.dispatch(cmd::Analysis);
  EXPECT_TRUE(shell::runFoundCommand(window_, only("primfaktliste", "Menü 87 › primfaktliste")));
  EXPECT_EQ(bars(), (std::vector<std::int16_t>{100, 153, 101}));
  EXPECT_EQ(window_.title().utf8(), "Primfaktoren");
}

TEST_F(RunFound, TheSearchWindowShowsTheRowsAndRunsTheChoice) {
  host_.choice = platform::ChooserChoice{"Inv", 1};
  window_.commandSearch();  // Ctrl+K
  EXPECT_EQ(host_.title, "Befehl suchen");
  ASSERT_EQ(host_.shown.size(), 2u);
  EXPECT_EQ(host_.shown[1].caption, "Invertieren");
  EXPECT_EQ(host_.shown[1].path, "Algebra › Reelle Matrizen › Invertieren");
  EXPECT_EQ(host_.shown[1].note, "");
  EXPECT_FALSE(host_.shown[1].dimmed);
  EXPECT_EQ(bars(), (std::vector<std::int16_t>{100, 152, 110}));

  host_.choice = platform::ChooserChoice{"primfaktoren", 0};
  window_.commandSearch();
  ASSERT_EQ(host_.shown.size(), 1u);
  EXPECT_EQ(host_.shown[0].note, "(noch nicht gebaut)");
  EXPECT_TRUE(host_.shown[0].dimmed);

  // Cancelled, or a row that is not there: nothing runs.
  window_.dispatch(cmd::Zurueck);
  window_.dispatch(cmd::Zurueck);
  ASSERT_EQ(window_.depth(), 1);
  host_.choice.reset();
  window_.commandSearch();
  host_.choice = platform::ChooserChoice{"Inv", 7};
  window_.commandSearch();
  EXPECT_EQ(window_.depth(), 1);
}

TEST_F(RunFound, TheLeavesOfTheAreaTheWindowIsInComeFirst) {
  const std::string here = "Analysis › komplexe Polynome › Neu";
  ASSERT_TRUE(shell::runFoundCommand(window_, only("komplexe Polynome", "Analysis › komplexe Polynome")));
  const auto path = bars();
  host_.choice = platform::ChooserChoice{"Neu", 0};
  window_.commandSearch();
  ASSERT_FALSE(host_.shown.empty());
  EXPECT_EQ(host_.shown[0].path, here);
  // The others as the plain search orders them.
  std::vector<std::string> rest, plain;
  for (std::size_t i = 1; i < host_.shown.size(); ++i) rest.push_back(host_.shown[i].path);
  for (const auto& f : shell::searchCommands("Neu"))
    if (f.pathText() != here) plain.push_back(f.pathText());
  EXPECT_EQ(rest, plain);
  // The first row ran where the window is: no area left or entered, and
  // the new polynomial's degree was asked for.
  EXPECT_EQ(bars(), path);
  EXPECT_NE(out_.str().find("Polynomgrad"), std::string::npos);
}

}  // namespace
}  // namespace zw
