// The statistics areas in a window: the value arrays the Bernoulli and Gauss
// pages leave for their charts, and refusals that leave everything as it was.
#include "discrete/statisticsarea.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "platform/recording_host.h"
#include "shell/commands.h"
#include "shell/hostsink.h"
#include "shell/shellcommands.h"
#include "shell/taw.h"
#include "support/messages.h"
#include "tempdir.h"

namespace zw {
namespace {

class StatisticsWindow : public testing::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    shell::registerShellCommands(registry);
    for (shell::Area* a : std::initializer_list<shell::Area*>{&charts, &distributions, &dataSets}) {
      shell::AreaRegistrar r(registry, *a);
      a->registerWith(r);
    }
    setMessageSink(&sink);
    host.setClientSize({1200, 1600});
    window = std::make_unique<shell::TAW>(host, registry);
    window->start();
    window->dispatch(cmd::Statistik);
  }
  void TearDown() override {
    window.reset();
    setMessageSink(nullptr);
    TempDirTest::TearDown();
  }
  void answer(std::initializer_list<const char*> values) {
    platform::DialogAnswer a;
    for (const char* v : values) a.values.emplace_back(v);
    host.queueDialog(a);
  }

  std::ostringstream out;
  platform::RecordingHost host{out};
  shell::HostMessageSink sink{host};
  shell::Registry registry;
  ChartView charts;
  StatisticsDistributions distributions{charts};
  StatisticsDataSets dataSets;
  std::unique_ptr<shell::TAW> window;
};

TEST_F(StatisticsWindow, BernoulliPagesLeaveTheirChartData) {
  answer({"200", "0.3"});
  window->dispatch(cmd::Bernoulli);
  ASSERT_EQ(window->mode(), 27);
  host.paintMain();
  const ValueArrayChart plain = distributions.distributionChartData();
  EXPECT_EQ(plain.title, "Bernoulli");
  ASSERT_EQ(plain.curves.size(), 1u);
  ASSERT_EQ(plain.curves[0].size(), 201u);
  // Stored as real6: about 12 significant digits of each probability (of the
  // stored p, itself a real6: 0.3 rounded, whose error grows with p^k).
  const long double p = roundToReal6(0.3L);
  for (int k = 0; k <= 200; ++k) {
    const long double b = binomialProbability(200, k, p);
    EXPECT_NEAR(plain.curves[0][static_cast<std::size_t>(k)], b, 1e-11L * b + 1e-38L) << k;
  }
  window->dispatch(cmd::Zurueck);
  answer({"10", "0.5"});
  window->dispatch(cmd::BernoulliAkkumuliert);
  host.paintMain();
  const ValueArrayChart accumulated = distributions.distributionChartData();
  EXPECT_EQ(accumulated.title, "Bernoulli akkumuliert");
  ASSERT_EQ(accumulated.curves[0].size(), 11u);
  EXPECT_NEAR(accumulated.curves[0][4], 386.0L / 1024, 1e-12L);
  EXPECT_EQ(accumulated.curves[0][10], 1.0L);
}

TEST_F(StatisticsWindow, GaussArrayAndARefusedSpread) {
  answer({"1", "2"});
  window->dispatch(cmd::Gauss);
  ASSERT_EQ(window->mode(), 55);
  const ValueArrayChart g = distributions.gaussChartData();
  ASSERT_EQ(g.curves[0].size(), 201u);
  EXPECT_NEAR(g.curves[0][110], 1 / (2 * kSqrtTwoPi), 1e-12L);  // x = 1 = µ
  // σ = 0 ends the command with the floating-point message; nothing changes.
  answer({"0", "0"});
  window->dispatch(cmd::GaussInput);
  EXPECT_NE(out.str().find("Gleitkommafehler"), std::string::npos);
  EXPECT_EQ(distributions.gaussChartData().curves[0], g.curves[0]);
  // A text that is no number: refused, nothing changes either.
  answer({"5", "x"});
  window->dispatch(cmd::GaussInput);
  EXPECT_EQ(distributions.gaussChartData().curves[0], g.curves[0]);
}

// "Grafik" puts the Gauss array into the chart workspace and shows the
// chart page; "Eingabe" there redraws it in place, and a refused spread
// leaves both the page and the chart as they were.
TEST_F(StatisticsWindow, GaussChartFollowsTheArray) {
  answer({"1", "2"});
  window->dispatch(cmd::Gauss);
  window->dispatch(cmd::GaussGraph);
  ASSERT_EQ(window->mode(), ChartView::kChartMode);
  const chart::ValueChart& c = charts.valueChart();
  EXPECT_EQ(c.title, "Gauss");
  EXPECT_EQ(c.first, 0);
  EXPECT_EQ(c.last, 200);
  EXPECT_EQ(c.xStart, -10.0L);
  EXPECT_EQ(c.xEnd, 10.0L);
  // The peak 1/(2 sqrt(2 pi)) = 0.1995 at x = µ = 1 (index 110): y runs 0 .. 0.2.
  EXPECT_NEAR(c.values[0][110], 0.19947114020071634L, 1e-12L);
  EXPECT_NEAR(c.yMax, 0.2L, 1e-15L);
  EXPECT_EQ(c.yMin, 0.0L);
  const int depth = window->depth();
  answer({"0", "0"});
  window->dispatch(cmd::GaussInput);
  EXPECT_EQ(window->mode(), ChartView::kChartMode);
  EXPECT_EQ(window->depth(), depth);
  EXPECT_NEAR(c.values[0][110], 0.19947114020071634L, 1e-12L);
  // µ = 0, σ = 1 redraws on the same page: phi(0) = 0.398942 at index 100.
  answer({"0", "1"});
  window->dispatch(cmd::GaussInput);
  EXPECT_EQ(window->depth(), depth);
  EXPECT_NEAR(c.values[0][100], 0.3989422804014327L, 1e-12L);
  EXPECT_NEAR(c.yMax, 0.4L, 1e-15L);
}

// A window too small for a chart under the list still shows the list.
TEST_F(StatisticsWindow, BernoulliInATinyWindow) {
  host.setClientSize({160, 90});
  answer({"200", "0.5"});
  window->dispatch(cmd::Bernoulli);
  ASSERT_EQ(window->mode(), 27);
  host.paintMain();
  EXPECT_EQ(distributions.distributionChartData().curves[0].size(), 201u);
}

TEST_F(StatisticsWindow, ImportWithLettersKeepsTheBuffer) {
  window->dispatch(cmd::VarianzEtc);
  answer({"3"});
  host.queueQuestion(false);  // no random values
  answer({"1", "2", "6"});
  answer({"drei"});
  host.queueQuestion(false);  // not saved
  window->dispatch(cmd::VarianceDatenNeu);
  ASSERT_EQ(dataSets.buffer().anzahl, 3);
  EXPECT_NEAR(dataSets.results().mean, 3.0L, 1e-18L);
  EXPECT_NEAR(dataSets.results().variance, 14.0L / 3, 1e-15L);
  testing::TempDirTest::spit("werte.txt", "4\n5\nfuenf\n");
  host.queueFile("werte.txt");
  window->dispatch(cmd::DatenImportieren);
  EXPECT_NE(out.str().find("Fehler in Zeile3:fuenf"), std::string::npos);
  EXPECT_EQ(dataSets.buffer().anzahl, 3);
  EXPECT_EQ(dataSets.buffer().name, "drei");
  EXPECT_FALSE(exists("DATEN/rmssdat.dat"));
}

}  // namespace
}  // namespace zw
