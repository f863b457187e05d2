// The charts through the script driver: the graph of a real polynomial and
// the magnitude surface of a complex polynomial, every point checked against
// the polynomial evaluated here; the adjusters; "Grafparam" save and load;
// damaged parameter files.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/tempdir.h"
#include "tools/driver.h"

namespace zw {
namespace {

struct Curve {
  int number = 0;
  std::vector<std::pair<double, double>> points;
};
struct Chart {
  std::string title;
  double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
  std::vector<Curve> curves;
};

// Reads the `chart` block that starts at the line "chart …".
Chart parseChart(const std::string& out) {
  Chart c;
  std::istringstream in(out.substr(out.find("chart ")));
  std::string line;
  std::getline(in, line);
  c.title = line.substr(6);
  std::string tag;
  in >> tag >> c.x0 >> c.x1;
  EXPECT_EQ(tag, "x");
  in >> tag >> c.y0 >> c.y1;
  EXPECT_EQ(tag, "y");
  while (in >> tag && tag == "curve") {
    Curve k;
    std::size_t n = 0;
    in >> k.number >> n;
    for (std::size_t i = 0; i < n; ++i) {
      double x = 0, y = 0;
      in >> x >> y;
      k.points.emplace_back(x, y);
    }
    c.curves.push_back(std::move(k));
  }
  return c;
}

class ChartViewTest : public testing::TempDirTest {
 protected:
  std::string run(const std::string& script, int status = 0) {
    std::istringstream in(script);
    std::ostringstream out, err;
    EXPECT_EQ(tools::runScript(in, out, err), status) << err.str() << out.str();
    return out.str();
  }
};

constexpr const char* kParabola = "cmd 490\npick Polynome\ncmd 494\ndialog 2\ndialog -1 | 0 | 1\n";

TEST_F(ChartViewTest, RealPolynomialGraphHasEveryPointOnTheCurve) {
  const std::string out = run(std::string(kParabola) + "pick Grafik\nstate\nchart\n");
  const Chart c = parseChart(out);
  EXPECT_EQ(c.title, "f(x)=+x^2-1");
  // Zeros ±1: centre 0, d = 2, x from -2 to 2; values -1 .. 3 → y ±3.
  EXPECT_EQ(c.x0, -2);
  EXPECT_EQ(c.x1, 2);
  EXPECT_EQ(c.y0, -3);
  EXPECT_EQ(c.y1, 3);
  ASSERT_EQ(c.curves.size(), 1u);
  ASSERT_EQ(c.curves[0].points.size(), 200u);  // 199 intervals
  for (std::size_t k = 0; k < 200; ++k) {
    const double x = -2 + 4.0 * k / 199, y = x * x - 1;
    EXPECT_NEAR(c.curves[0].points[k].first, x, 1e-9) << k;
    EXPECT_NEAR(c.curves[0].points[k].second, y, 1e-8) << k;  // x and y printed to 10 digits
  }
}

TEST_F(ChartViewTest, AdjustersMoveAndZoomTheGraph) {
  // Range adjuster (112) to 0.5: x from -0.5 to 0.5; then the position (111) to 1.
  const std::string out = run(std::string(kParabola) + "pick Grafik\nadjust 112 500\nchart\nadjust 111 1000\nchart\n");
  const Chart zoomed = parseChart(out);
  EXPECT_EQ(zoomed.x0, -0.5);
  EXPECT_EQ(zoomed.x1, 0.5);
  // Values -1 .. -0.75: all negative, so the range is symmetric: ±1.
  EXPECT_EQ(zoomed.y0, -1);
  EXPECT_EQ(zoomed.y1, 1);
  const Chart moved = parseChart(out.substr(out.rfind("chart ")));
  EXPECT_EQ(moved.x0, 0.5);
  EXPECT_EQ(moved.x1, 1.5);
  for (const auto& [x, y] : moved.curves[0].points) EXPECT_NEAR(y, x * x - 1, 1e-8);
  // Values 0 .. 1.25 beyond the scale of 0 .. 2? No: -0.75 .. 1.25 → ±2.
  EXPECT_EQ(moved.y1, 2);
}

TEST_F(ChartViewTest, MagnitudeSurfaceOfAComplexPolynomial) {
  // (z - 1)(z - j) = z² - (1 + j) z + j; the dialog keeps the preset region
  // of the zeros (RE 1 .. 0, IM 0 .. 1 → centre 0.5 + 0.5j, half-width 0.5).
  const std::string out = run(
      "cmd 490\npick komplexe Polynome\npick Neu\ndialog 2\nno\ndialog j1 | -1-j1 | 1\nno\n"
      "pick Grafik\ndialog\nchart\n");
  EXPECT_NE(out.find("Re-Pos:: 0.5"), std::string::npos) << out;
  EXPECT_NE(out.find("Bereich:: 0.5"), std::string::npos) << out;
  const Chart c = parseChart(out);
  EXPECT_EQ(c.title, "Grafik");
  EXPECT_EQ(c.x0, 0);
  EXPECT_EQ(c.x1, 1);
  // Length 1 → 10 → 20 → 40 intervals: 41 lines each way of 41 points.
  ASSERT_EQ(c.curves.size(), 82u);
  auto p = [](std::complex<double> z) { return std::abs((z - 1.0) * (z - std::complex<double>(0, 1))); };
  double hi = 0;
  for (std::size_t line = 0; line < 82; ++line) {
    ASSERT_EQ(c.curves[line].points.size(), 41u);
    const double fixed = (line % 41) / 40.0;  // IM of the first 41 lines, RE of the others
    for (const auto& [x, y] : c.curves[line].points) {
      const std::complex<double> z = line < 41 ? std::complex<double>(x, fixed) : std::complex<double>(fixed, x);
      EXPECT_NEAR(y, p(z), 1e-8) << "line " << line << " x " << x;
      hi = std::max(hi, y);
    }
  }
  // The zeros lie on grid points; the largest value 1 at 0 and at 1 + j.
  EXPECT_EQ(c.y0, 0);
  EXPECT_EQ(c.y1, 1);
  EXPECT_NEAR(hi, 1.0, 1e-12);

  // The IM position adjuster moves the square up by 0.5.
  const Chart moved = parseChart(
      run("cmd 490\npick komplexe Polynome\npick Neu\ndialog 2\nno\ndialog j1 | -1-j1 | 1\nno\n"
          "pick Grafik\ndialog\nadjust 113 1000\nchart\n"));
  EXPECT_EQ(moved.x0, 0);
  EXPECT_EQ(moved.x1, 1);
  const auto& first = moved.curves[0].points;  // IM = 0.5
  EXPECT_NEAR(first[0].second, p({0, 0.5}), 1e-9);
  // A cancelled dialog draws nothing.
  const std::string cancelled = run(
      "cmd 490\npick komplexe Polynome\npick Neu\ndialog 1\nno\ndialog 1 | 1\nno\npick Grafik\ndialog-cancel\nchart\n", 1);
  EXPECT_EQ(cancelled.find("chart "), std::string::npos);
}

TEST_F(ChartViewTest, GrafparamSaveAndLoad) {
  // Save the settings with "Mintickzahl" 8 and "Raster" 1 as record 1.
  std::string fields = "dialog | | | 8 | | | | | | 1\n";
  run("cmd 188\nstate\npick Speichern\n" + fields + "dialog\npage\n");
  const std::string bytes = slurp("grafpar.dat");
  ASSERT_EQ(bytes.size(), 265u);
  EXPECT_EQ(static_cast<unsigned char>(bytes[209]), 8);
  EXPECT_EQ(static_cast<unsigned char>(bytes[264]), 1);
  EXPECT_EQ(static_cast<unsigned char>(bytes[7]), 100);  // 199 was beyond the editor's 2 .. 100

  // A new run reads record 0 at start-up; "Laden" asks first.
  std::string other = bytes;
  other[209] = 4;
  spit("grafpar.dat", bytes + other);
  // Record 2 is on page line 3.
  const std::string out = run("cmd 188\npage\nclick 3\npick Laden\nno\npage\nclick 3\npick Laden\nyes\npage\n");
  EXPECT_NE(out.find("grafpar.dat: 2 Parametersätze"), std::string::npos) << out;
  EXPECT_NE(out.find("Grafikparameter aktualisieren? -> Nein"), std::string::npos);
  const auto last = out.rfind("--- page");
  const auto before = out.rfind("--- page", last - 1);
  EXPECT_NE(out.substr(before, last - before).find("X-Nr=1 Kurven=1 Endwert=100 Mintickzahl=8"),
            std::string::npos)
      << out;
  EXPECT_NE(out.substr(last).find("Mintickzahl=4"), std::string::npos) << out;
}

TEST_F(ChartViewTest, DamagedParameterFilesGiveDefaults) {
  spit("grafpar.dat", std::string(100, '\x07'));  // shorter than a record
  spit("grafpar3d.dat", std::string(288, '\xFF'));  // colour 255, grid 255
  const std::string out = run(std::string(kParabola) + "pick Grafik\nchart\n");
  EXPECT_NE(out.find("[Dateifehler] Datei grafpar.dat : Falscher Index!"), std::string::npos) << out;
  EXPECT_EQ(parseChart(out).curves[0].points.size(), 200u);
  // The damaged 3-D record: a grid request of 255 counts as 40.
  const Chart s = parseChart(run("cmd 490\npick komplexe Polynome\npick Neu\ndialog 1\nno\ndialog 1 | 1\nno\n"
                                 "pick Grafik\ndialog 0 | 0 | 1\nchart\n"));
  EXPECT_EQ(s.curves.size(), 82u);
  EXPECT_EQ(slurp("grafpar.dat").size(), 100u);  // nothing lost
}

}  // namespace
}  // namespace zw
