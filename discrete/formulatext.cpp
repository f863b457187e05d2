/*
 * Splits a Windows-1252 formula text into alternating runs of normal and exponent text and draws
 * them on a page canvas. formulaRuns decides for each character whether it belongs to an exponent,
 * converts it to UTF-8 and joins neighbours of the same kind into one run. drawFormula then draws
 * the runs one after another, switching fonts and moving x along by each run's width.
 */
#include "discrete/formulatext.h"

#include <algorithm>
#include <cmath>

#include "support/cp1252.h"

namespace zw {

namespace {

constexpr std::string_view kContourIntegral = "\xE2\x88\xAE";  // U+222E

// first is true only for the character right after "^", so "x^-2" keeps "-2" raised, while "x^2-1"
// ends the exponent at "-".
bool endsExponent(char c, bool first) {
  switch (c) {
    case ' ': case '*': case '+': case ',': case '/': case ';': case '=': return true;
    case '-': return !first;
    default: return false;
  }
}

}  // namespace

std::vector<FormulaRun> formulaRuns(std::string_view text) {
  std::vector<FormulaRun> runs;
  bool exponent = false, first = false;
  int depth = 0;  // brackets opened within the exponent
  auto append = [&](const std::string& utf8) {
    if (runs.empty() || runs.back().exponent != exponent) runs.push_back({{}, exponent});
    runs.back().utf8 += utf8;
  };
  for (char c : text) {
    if (c == '^') {
      exponent = true;
      first = true;
      depth = 0;
      continue;
    }
    // The ending character is checked before the depth update and is then drawn as normal text. In
    // "e^(x+1)*2" the "+" is inside a bracket and stays raised, and "*2" is normal.
    if (exponent && depth == 0 && endsExponent(c, first)) exponent = false;
    if (exponent) {
      if (c == '(' || c == '[' || c == '{') ++depth;
      else if ((c == ')' || c == ']' || c == '}') && depth > 0) --depth;
    }
    first = false;
    append(c == 'V' ? std::string(kContourIntegral) : cp1252ToUtf8(std::string_view(&c, 1)));
  }
  return runs;
}

platform::Font exponentFont(const platform::Font& screen, const platform::Font& small) {
  platform::Font f = small;
  if (screen.pixelHeight == small.pixelHeight)
    f.pointSize = std::max(small.pointSize, static_cast<int>(std::lround(screen.pointSize * 0.6)));
  return f;
}

void drawFormula(shell::PageWriter& page, int col, const PString& text, const FormulaStyle& style) {
  if (page.exporting()) {
    page.write(col, text);
    return;
  }
  if (!page.visible(page.line())) return;
  platform::Canvas& canvas = page.canvas();
  const platform::Font base = canvas.font();
  platform::Font normal = base, small = style.exponentFont;
  if (style.red) normal.color = small.color = kFormulaRed;
  const int y = page.y(page.line());
  if (style.plain) {
    canvas.setFont(normal);
    canvas.text(page.x(col), y, text.utf8());
    canvas.setFont(base);
    return;
  }
  // A line height of 24 gives a raise of 2 pixels (2.4 rounded).
  const int raise = static_cast<int>(std::lround(page.geometry().lineHeight / 10.0));
  int x = page.x(col);
  for (const FormulaRun& run : formulaRuns(text.view())) {
    canvas.setFont(run.exponent ? small : normal);
    canvas.text(x, run.exponent ? y - raise : y, run.utf8);
    // The extent is measured after setFont, so it uses the run's own font.
    x += canvas.textExtent(run.utf8).width;
  }
  canvas.setFont(base);
}

}  // namespace zw
