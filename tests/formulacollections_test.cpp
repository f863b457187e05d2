// The integral formula list in the main window: the scroll position names
// the first match shown, a click selects the match under it, "Details"
// shows that formula on the auxiliary window; the source parser's faults.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/areas.h"
#include "discrete/formulasource.h"
#include "discrete/formulatables.h"
#include "platform/recording_host.h"
#include "shell/commands.h"
#include "shell/hostsink.h"
#include "shell/taw.h"
#include "support/files.h"
#include "tempdir.h"

namespace zw {
namespace {

class IntegralList : public testing::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    // Formula k (from 0) integrates x^(k+2); 40 formulas make the list scroll.
    std::vector<IntegralFormula> table(40);
    for (std::size_t k = 0; k < table.size(); ++k) {
      table[k].pattern = PString("Ix(x^" + std::to_string(k + 2) + ")");
      table[k].solution = PString("x^" + std::to_string(k + 3) + "/" + std::to_string(k + 3));
    }
    ensureFolder("DATEN");
    ASSERT_TRUE(writeIntegralFormulas(kIntegralFormulaFile, table));
    setMessageSink(&sink);
    host.setClientSize({900, 400});
    window = std::make_unique<shell::TAW>(host, session.registry());
    window->start();
  }
  void TearDown() override {
    window.reset();
    setMessageSink(nullptr);
    TempDirTest::TearDown();
  }
  // The texts of page line `line` (from 1), left to right.
  std::string pageLine(int line) {
    const auto ops = host.paintMain();
    const auto& g = window->geometry();
    std::string text;
    for (const auto& op : ops)
      if (const auto* t = std::get_if<platform::TextOp>(&op))
        if ((t->y - g.area.top - g.topMargin + g.lineHeight / 2) / g.lineHeight + 1 == line) text += t->text + "|";
    return text;
  }
  void clickLine(int line) {
    host.paintMain();
    const auto& g = window->geometry();
    window->leftClick(20, g.area.top + g.topMargin + (line - 1) * g.lineHeight + g.lineHeight / 2);
  }

  std::ostringstream out;
  platform::RecordingHost host{out};
  shell::HostMessageSink sink{host};
  app::Session session;
  std::unique_ptr<shell::TAW> window;
};

TEST_F(IntegralList, ScrollingClickingAndDetails) {
  window->dispatch(cmd::IntegralFormeln);
  EXPECT_EQ(window->mode(), 16);
  EXPECT_TRUE(window->vscrollVisible());  // 40 formulas do not fit into 400 pixels
  // The ")" after the exponent is still raised: only a blank, an operator or
  // a later "-" ends an exponent.
  EXPECT_EQ(pageLine(2), "  1:|\xC6\x92(x|2)| dx|=|x|3|/3|");

  // Scrolled to position 11: the first list line shows the eleventh match.
  window->verticalScroll(platform::ScrollCode::Position, 11);
  EXPECT_EQ(pageLine(1), "40/40 Integral-Formeln |");  // the header stays
  EXPECT_EQ(pageLine(2), " 11:|\xC6\x92(x|12)| dx|=|x|13|/13|");

  // The second list line is match 12, formula index 11.
  clickLine(3);
  EXPECT_EQ(window->selectedLine(), 12);
  window->dispatch(cmd::CollectionDetails);
  EXPECT_EQ(window->auxMode(), 11);
  std::string aux;
  for (const auto& op : host.paintAux())
    if (const auto* t = std::get_if<platform::TextOp>(&op)) aux += t->text + "|";
  EXPECT_EQ(aux.substr(0, aux.find("Ix")), "Formel 12|");

  // A click below the last match selects nothing.
  window->verticalScroll(platform::ScrollCode::Position, 38);
  clickLine(5);  // would be match 41
  EXPECT_EQ(window->selectedLine(), 12);
  clickLine(4);
  EXPECT_EQ(window->selectedLine(), 40);
}

TEST(FormulaSource, FaultsNameTheirLine) {
  struct Case { std::string source; int line; };
  const Case cases[] = {
      {"Ix(x) | x^2/2\nIx(1/x)\n", 2},                               // no solution
      {"# comment\n\nIx(x) | x^2/2 | y>=\n", 3},                      // a bound without number
      {"Ix(x) | x^2/2 | q>=1\n", 1},                                  // no such variable
      {"Ix(x) | x^2/2 | ydef=300\n", 1},                              // a default above 255
      {"Ix(x) | x^2/2 | y\n", 1},                                     // neither relation nor value
      {"Ix(" + std::string(80, 'x') + ") | x\n", 1},        // a pattern beyond 80 characters
      {" | x\n", 1},                                                  // no pattern
  };
  for (const Case& c : cases) {
    std::vector<IntegralFormula> table;
    SourceError error;
    EXPECT_FALSE(parseIntegralSource(c.source, table, error)) << c.source;
    EXPECT_EQ(error.line, c.line) << c.source;
    EXPECT_FALSE(error.text.empty());
  }
  std::string many;
  for (int k = 0; k < 122; ++k) many += "Ix(x) | x^2/2\n";
  std::vector<IntegralFormula> table;
  SourceError error;
  EXPECT_FALSE(parseIntegralSource(many, table, error));
  EXPECT_EQ(error.line, 122);
}

TEST(FormulaSource, ItemsFillTheirFields) {
  std::vector<IntegralFormula> table;
  SourceError error;
  ASSERT_TRUE(parseIntegralSource(
      "Ix(x^y) | x^(y+1)/(y+1) | y<>-1; z>=0.5; R<=2; S>=-3; w<>0; ydef=2; zdef=1; bed=y*z; art=5\n", table,
      error))
      << error.text;
  ASSERT_EQ(table.size(), 1u);
  const IntegralFormula& f = table[0];
  EXPECT_EQ(f.yRelation, 3);
  EXPECT_EQ(static_cast<long double>(f.yBound), -1.0L);
  EXPECT_EQ(f.zRelation, 1);
  EXPECT_EQ(static_cast<long double>(f.zBound), 0.5L);
  EXPECT_EQ(f.rRelation, 2);
  EXPECT_EQ(static_cast<long double>(f.rBound), 2.0L);
  EXPECT_EQ(f.sRelation, 1);
  EXPECT_EQ(static_cast<long double>(f.sBound), -3.0L);
  EXPECT_EQ(f.wRelation, 3);
  EXPECT_EQ(f.yDefault, 2);
  EXPECT_EQ(f.zDefault, 1);
  EXPECT_EQ(f.condition.utf8(), "y*z");
  EXPECT_EQ(f.integrandKind, 5);

  std::vector<SubstitutionFormula> subs;
  ASSERT_TRUE(parseSubstitutionSource("x^a | x^a | t^(1/a) | a<>0; d<=4; cdef=3; expo>=2\n", subs, error))
      << error.text;
  ASSERT_EQ(subs.size(), 1u);
  EXPECT_EQ(subs[0].relations, (std::array<std::uint8_t, 4>{3, 0, 0, 2}));
  EXPECT_EQ(static_cast<long double>(subs[0].bounds[3]), 4.0L);
  EXPECT_EQ(subs[0].defaults, (std::array<std::uint8_t, 4>{0, 0, 3, 0}));
  EXPECT_EQ(subs[0].exponentRelation, 1);
  EXPECT_EQ(static_cast<long double>(subs[0].exponentBound), 2.0L);
  EXPECT_FALSE(parseSubstitutionSource("x | t\n", subs, error));  // no resubstitution
}

}  // namespace
}  // namespace zw
