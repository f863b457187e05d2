// The polynomial areas through the script driver: what "Neu" with random
// data makes, and that a saved record's two halves belong together (the
// zero list or factor form is that of the coefficients beside it).
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "numeric/polyarea.h"
#include "numeric/polyfile.h"
#include "tests/tempdir.h"
#include "tools/driver.h"

namespace zw {
namespace {

class PolyAreaTest : public testing::TempDirTest {
 protected:
  std::string run(const std::string& script) {
    std::istringstream in(script);
    std::ostringstream out, err;
    EXPECT_EQ(tools::runScript(in, out, err), 0) << err.str() << out.str();
    return out.str();
  }
};

TEST_F(PolyAreaTest, RandomRealPolynomialIsSavedWithItsZeros) {
  run("cmd 490\ncmd 99\ncmd 465\ndialog 7\nyes\ndialog 50\ncmd 396\ndialog\n");
  RPolDatei file(kRPolFile);
  ASSERT_EQ(file.count(), 1);
  RPolSatz s;
  ASSERT_TRUE(file.read(0, s));
  ASSERT_EQ(s.koeff.grad, 7);
  EXPECT_FALSE(s.koeff.a[7].isZero());
  for (int i = 0; i <= 7; ++i) EXPECT_LE(std::fabs(static_cast<long double>(s.koeff.a[i])), 50);
  // The zero list: the leading coefficient, then values a_k descending whose
  // negatives are zeros of the coefficients.
  EXPECT_EQ(s.nullstellen.a[0].bytes(), s.koeff.a[7].bytes());
  EXPECT_GE(s.nullstellen.grad, 1);  // an odd degree has a real zero
  long double scale = 0;
  for (int i = 0; i <= 7; ++i) scale = std::max(scale, std::fabs(static_cast<long double>(s.koeff.a[i])));
  for (int k = 1; k <= s.nullstellen.grad; ++k) {
    if (k > 1) {
      EXPECT_GE(static_cast<long double>(s.nullstellen.a[k - 1]), s.nullstellen.a[k]);
    }
    const long double x = -static_cast<long double>(s.nullstellen.a[k]);
    const long double slope = std::fabs(rpwert(x, rpabl(s.koeff)));
    // |P(x)| <= tolerance * |leading| on the monic polynomial, or the
    // real6 rounding of x times the slope.
    EXPECT_LE(std::fabs(rpwert(x, s.koeff)),
              1e-6L * std::fabs(static_cast<long double>(s.koeff.a[7])) + 1e-11L * (std::fabs(x) + 1) * slope +
                  1e-12L * scale)
        << "x=" << static_cast<double>(x);
  }
}

TEST_F(PolyAreaTest, ComplexRecordHoldsTheFactorFormOfItsCoefficients) {
  run("cmd 490\ncmd 475\ncmd 478\ndialog 5\nyes\nyes\ndialog\n");
  CPolDatei file(kCPolFile);
  ASSERT_EQ(file.count(), 1);
  CPolSatz s;
  ASSERT_TRUE(file.read(0, s));
  ASSERT_EQ(s.koeff.grad, 5);
  ASSERT_EQ(s.faktor.grad, 5);
  const CPol expanded = faktpolToCPol(s.faktor);
  for (int i = 0; i <= 5; ++i)
    EXPECT_LT(CBETRAG(CSUB(expanded.a[i], s.koeff.a[i])), 1e-4L * (1 + CBETRAG(s.koeff.a[i]))) << i;
}

TEST_F(PolyAreaTest, LoadingRecomputesTheZeros) {
  // A record whose stored zero list is wrong: loading shows the zeros of
  // the coefficients, not the stored ones.
  RPolSatz s;
  s.koeff.grad = 2;
  s.koeff.a[0] = -4;
  s.koeff.a[2] = 1;
  s.nullstellen.grad = 1;
  s.nullstellen.a[1] = 99;
  ASSERT_TRUE(RPolDatei(kRPolFile).write(0, s));
  const std::string out = run("size 900 1000\ncmd 490\ncmd 99\ncmd 404\nclick 2\ncmd 397\npage\n");
  EXPECT_NE(out.find("x1=-2"), std::string::npos) << out;
  EXPECT_NE(out.find("x2=2"), std::string::npos) << out;
  EXPECT_EQ(out.find("-99"), std::string::npos) << out;
}

// A full file (255 records): "Speichern" says so and offers no number (an
// existing record is never preselected); OK on what is shown is refused,
// and a number typed on purpose overwrites that record.
TEST_F(PolyAreaTest, AFullFileOffersNoRecordNumber) {
  RPolDatei real(kRPolFile);
  CPolDatei complex(kCPolFile);
  for (int k = 0; k < kMaxPolyRecords; ++k) {
    RPolSatz r;
    r.koeff.a[0] = k + 1;
    ASSERT_TRUE(real.write(k, r));
    CPolSatz c;
    c.koeff.a[0] = Komplex{static_cast<long double>(k + 1), 0};
    ASSERT_TRUE(complex.write(k, c));
  }
  const std::string out = run(
      "cmd 490\ncmd 99\ncmd 396\ndialog\ncmd 396\ndialog 7\n"
      "cmd 106\ncmd 475\ncmd 477\ndialog\n");
  for (const char* file : {"DATEN\\RPOL2.DAT", "DATEN\\CPOL.DAT"})
    EXPECT_NE(out.find(std::string("Datei ") + file +
                       " ist voll (255 Polynome): nur eine vorhandene Nummer kann überschrieben werden"),
              std::string::npos)
        << out;
  EXPECT_EQ(out.find("Nr: 255"), std::string::npos) << out;
  EXPECT_NE(out.find("Nr: 0"), std::string::npos) << out;
  ASSERT_EQ(real.count(), kMaxPolyRecords);
  ASSERT_EQ(complex.count(), kMaxPolyRecords);
  // Record 7 now holds the current polynomial, the first record that the
  // area showed on entry; the last records are untouched.
  RPolSatz r;
  ASSERT_TRUE(real.read(6, r));
  EXPECT_EQ(static_cast<long double>(r.koeff.a[0]), 1);
  ASSERT_TRUE(real.read(kMaxPolyRecords - 1, r));
  EXPECT_EQ(static_cast<long double>(r.koeff.a[0]), kMaxPolyRecords);
  CPolSatz c;
  ASSERT_TRUE(complex.read(kMaxPolyRecords - 1, c));
  EXPECT_EQ(static_cast<long double>(c.koeff.a[0].re), kMaxPolyRecords);
}

}  // namespace
}  // namespace zw
