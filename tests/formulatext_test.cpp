// The formula text renderer: which characters are raised, the contour
// integral sign, and how the runs land on the canvas.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "discrete/formulatext.h"
#include "platform/recording_canvas.h"
#include "shell/page.h"

namespace zw {
namespace {

// A run list written as text: exponent runs in [brackets].
std::string shape(std::string_view cp1252) {
  std::string s;
  for (const FormulaRun& r : formulaRuns(cp1252)) s += r.exponent ? "[" + r.utf8 + "]" : r.utf8;
  return s;
}

TEST(FormulaRuns, WhatIsRaised) {
  struct Case { const char* text; const char* runs; };
  const Case cases[] = {
      {"x^2+1", "x[2]+1"},
      {"x^2*y", "x[2]*y"},
      {"x^2 dx", "x[2] dx"},
      {"x^2/y", "x[2]/y"},
      {"x^2,y", "x[2],y"},
      {"x^2;y", "x[2];y"},
      {"x^2=y", "x[2]=y"},
      {"x^-1-y", "x[-1]-y"},              // a leading minus belongs to the exponent
      {"x^2-1", "x[2]-1"},                // a later one ends it
      {"x^(y+1)*z", "x[(y+1)]*z"},        // inside its own brackets nothing ends it
      {"x^{a,b}+c", "x[{a,b}]+c"},
      {"x^[a*b]/c", "x[[a*b]]/c"},
      {"(1+x^2)^-0.5", "(1+x[2)-0.5]"},   // raised from 2 to ")" and again from -0.5 on
      {"sin(x)^2", "sin(x)[2]"},
      {"a^b^c", "a[bc]"},
      {"no power", "no power"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(shape(c.text), c.runs) << c.text;
}

TEST(FormulaRuns, CapitalVIsTheContourIntegralInEitherMode) {
  EXPECT_EQ(shape("V(x)"), "\xE2\x88\xAE(x)");
  EXPECT_EQ(shape("e^V+1"), "e[\xE2\x88\xAE]+1");
  EXPECT_EQ(shape("\x83(x) dx"), "\xC6\x92(x) dx");  // 0x83 is the integral sign f-hook
}

TEST(FormulaRuns, TheExponentFontIsTheSmallFontAtAReadableSize) {
  struct Case { platform::Font screen, small; int size; };
  const Case cases[] = {
      {{"Arial", 20}, {"Courier", 8}, 12},   // the start-up fonts: raised to 3/5 of 20
      {{"Arial", 10}, {"Courier", 8}, 8},    // already large enough
      {{"Arial", 12}, {"Courier", 14}, 14},  // a larger small font stays
  };
  for (const Case& c : cases) {
    const platform::Font f = exponentFont(c.screen, c.small);
    EXPECT_EQ(f.name, c.small.name);
    EXPECT_EQ(f.pointSize, c.size);
  }
}

class DrawFormula : public ::testing::Test {
 protected:
  shell::PageGeometry geometry() const {
    shell::PageGeometry g;
    g.area = {0, 0, 800, 600};
    g.charWidth = 10;
    g.lineHeight = 24;
    return g;
  }
  std::vector<platform::TextOp> texts() const {
    std::vector<platform::TextOp> t;
    for (const auto& op : canvas.ops())
      if (const auto* text = std::get_if<platform::TextOp>(&op)) t.push_back(*text);
    return t;
  }
  platform::RecordingCanvas canvas;
  platform::Font screen{"Arial", 20};
  FormulaStyle style{platform::Font{"Courier", 8}};
};

TEST_F(DrawFormula, ExponentsAreRaisedByATenthOfTheLineInTheSmallFont) {
  canvas.setFont(screen);
  shell::PageWriter page(canvas, geometry());
  page.setLine(3);
  drawFormula(page, 6, "x^2+1", style);
  const auto t = texts();
  ASSERT_EQ(t.size(), 3u);
  const int y = page.y(3);
  const int raise = static_cast<int>(std::lround(24 / 10.0));  // 2
  EXPECT_EQ(t[0].text, "x");
  EXPECT_EQ(t[0].x, page.x(6));
  EXPECT_EQ(t[0].y, y);
  EXPECT_EQ(t[0].font, screen);
  EXPECT_EQ(t[1].text, "2");
  EXPECT_EQ(t[1].y, y - raise);
  EXPECT_EQ(t[1].font, style.exponentFont);
  EXPECT_GT(t[1].x, t[0].x);  // the pen moves on by the width of what was drawn
  EXPECT_EQ(t[2].text, "+1");
  EXPECT_EQ(t[2].y, y);
  EXPECT_GT(t[2].x, t[1].x);
  EXPECT_EQ(canvas.font(), screen);  // the page's font is current again
}

TEST_F(DrawFormula, RedPlainExportAndInvisibleLines) {
  canvas.setFont(screen);
  shell::PageWriter page(canvas, geometry());
  FormulaStyle red = style;
  red.red = true;
  drawFormula(page, 1, "x^2", red);
  auto t = texts();
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(t[0].font.color, kFormulaRed);
  EXPECT_EQ(t[1].font.color, kFormulaRed);

  canvas.clear();
  FormulaStyle plain = style;
  plain.plain = true;
  drawFormula(page, 1, "x^2", plain);
  t = texts();
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(t[0].text, "x^2");  // unchanged, in the normal font
  EXPECT_EQ(t[0].font, screen);

  canvas.clear();
  page.setLine(100);  // below the window
  drawFormula(page, 1, "x^2", style);
  EXPECT_TRUE(texts().empty());

  struct Lines : shell::PageExport {
    void exportLine(const PString& l) override { got.push_back(l.utf8()); }
    std::vector<std::string> got;
  } lines;
  {
    shell::PageWriter exporting(canvas, geometry(), &lines);
    drawFormula(exporting, 3, "(1+x^2)^-0.5", style);
  }
  EXPECT_EQ(lines.got, std::vector<std::string>{"  (1+x^2)^-0.5"});
}

}  // namespace
}  // namespace zw
