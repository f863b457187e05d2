/*
 * Tests loading and saving of the global analysis parameters against files in a temporary
 * directory. Each test resets the shared analysisParameters() before and after, so values do not
 * leak between tests. counting(n) builds bytes where byte i holds i + 1, which makes each field's
 * source byte visible. The cases cover defaults, the byte mapping and its round trip, refused
 * files that keep the current values, the automatic level's dialog value, and a save into a
 * missing folder.
 */
#include "support/analypar.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/tempdir.h"

namespace zw {
namespace {

class AnalysisParametersTest : public zw::testing::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    analysisParameters() = {};
  }
  void TearDown() override {
    analysisParameters() = {};
    TempDirTest::TearDown();
  }
  // Bytes 0..n-1 set to 1, 2, 3, ...
  static std::string counting(std::size_t n) {
    std::string s;
    for (std::size_t i = 0; i < n; ++i) s += static_cast<char>(i + 1);
    return s;
  }
};

TEST_F(AnalysisParametersTest, Defaults) {
  const AnalysisParameters p;
  EXPECT_EQ(p.steerIntegration, 1);
  EXPECT_EQ(p.automaticLevel, 17);
  EXPECT_EQ(p.automaticDialogValue(), 2);
  EXPECT_EQ(p.digits, 6);
  EXPECT_EQ(p.stepDetail, 0);
}

TEST_F(AnalysisParametersTest, EveryByteGoesToItsParameterAndBack) {
  spit("ANALYPAR.DAT", counting(30));
  ASSERT_TRUE(loadAnalysisParameters());
  const AnalysisParameters& p = analysisParameters();
  const int fields[] = {p.unused0,         p.termCountTest,  p.bracketsOnOutput, p.unequalExponents,
                        p.steerIntegration, p.automaticLevel, p.bracketsOnInput,  p.showStatistics,
                        p.stepDetail,      p.normaliseSums,  p.yOffset,          p.digits};
  // Byte i lands in field i and bytes 12 on in the switches, so a shifted offset names its byte in
  // the failure.
  for (int i = 0; i < 12; ++i) EXPECT_EQ(fields[i], i + 1) << "byte " << i;
  for (int i = 0; i < kCommandSwitchCount; ++i) EXPECT_EQ(p.commandSwitches[i], i + 13);
  EXPECT_EQ(p.digits, 12);  // outside 2..8, used as stored

  ASSERT_TRUE(saveAnalysisParameters());
  // What loading read from bytes 23..29 is not written back; the save fills them with zero.
  EXPECT_EQ(slurp("ANALYPAR.DAT"), counting(23) + std::string(7, '\0'));  // bytes 23..29 zero
  // A successful save leaves no temporary file behind.
  EXPECT_FALSE(exists("ANALYPAR.DAT.tmp"));
}

TEST_F(AnalysisParametersTest, SavedValuesLoadBackUnchanged) {
  AnalysisParameters& p = analysisParameters();
  p.bracketsOnOutput = 1;
  p.unequalExponents = 2;
  p.steerIntegration = 0;
  p.setAutomaticDialogValue(12);
  p.stepDetail = 2;
  p.yOffset = 100;
  p.digits = 8;
  p.commandSwitches[10] = 1;
  const AnalysisParameters saved = p;
  ASSERT_TRUE(saveAnalysisParameters("P.DAT"));
  // Byte 5 is automaticLevel: dialog value 12 is stored as 15 + 12 = 27.
  EXPECT_EQ(static_cast<unsigned char>(slurp("P.DAT")[5]), 27);
  p = {};
  ASSERT_TRUE(loadAnalysisParameters("P.DAT"));
  EXPECT_EQ(analysisParameters(), saved);
}

TEST_F(AnalysisParametersTest, UnusableFilesKeepTheCurrentValues) {
  const struct {
    const char* what;
    std::optional<std::string> bytes;  // none: no file at all
    bool loads;
  } cases[] = {
      {"missing", std::nullopt, false},
      {"one byte short", counting(29), false},
      {"empty file", std::string(), false},
      {"oversized: the first 30 bytes count", counting(40), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts without a file, so the previous case's file cannot be loaded.
    std::filesystem::remove("ANALYPAR.DAT");
    if (c.bytes) spit("ANALYPAR.DAT", *c.bytes);
    AnalysisParameters marker;
    // yOffset 77 marks the values a refused load must leave in place.
    marker.yOffset = 77;
    analysisParameters() = marker;
    EXPECT_EQ(loadAnalysisParameters(), c.loads);
    if (c.loads) {
      EXPECT_EQ(analysisParameters().unused0, 1);
      EXPECT_EQ(analysisParameters().commandSwitches.back(), 23);
    } else {
      EXPECT_EQ(analysisParameters(), marker);
    }
  }
  std::filesystem::remove("ANALYPAR.DAT");
  // A folder under the file's name is refused as well.
  std::filesystem::create_directory("ANALYPAR.DAT");
  EXPECT_FALSE(loadAnalysisParameters());
}

TEST_F(AnalysisParametersTest, DialogValueOfTheAutomaticLevel) {
  AnalysisParameters p;
  p.automaticLevel = 3;  // hand-edited below the base
  EXPECT_EQ(p.automaticDialogValue(), 0);
  // The level is 15 plus the dialog value within its range: 20 gives 27, -1 gives 15, and level 3
  // reads as 0.
  p.setAutomaticDialogValue(20);
  EXPECT_EQ(p.automaticLevel, 27);
  p.setAutomaticDialogValue(-1);
  EXPECT_EQ(p.automaticLevel, 15);
}

TEST_F(AnalysisParametersTest, FailedSaveLeavesNoFile) {
  EXPECT_FALSE(saveAnalysisParameters("NOFOLDER/ANALYPAR.DAT"));
  // The failed save must not create the missing folder.
  EXPECT_FALSE(exists("NOFOLDER"));
}

}  // namespace
}  // namespace zw
