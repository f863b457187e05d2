#pragma once
// The formula text renderer of the reference collections: a formula text is
// drawn with its exponents raised.  A "^" is not drawn but starts an
// exponent, which is drawn in the small font, raised by a tenth of the line
// height, up to the first blank, "*", "+", ",", "/", ";", "=" or "-" (a
// leading "-" belongs to the exponent) outside the brackets opened within it.
// A capital V stands for the contour integral sign U+222E.
#include <string>
#include <string_view>
#include <vector>

#include "platform/canvas.h"
#include "shell/page.h"
#include "support/pstring.h"

namespace zw {

struct FormulaRun {
  std::string utf8;
  bool exponent = false;
};

// The runs of normal and exponent text of a Windows-1252 formula text, in
// order, with the "^" left out and V replaced.
std::vector<FormulaRun> formulaRuns(std::string_view cp1252);

struct FormulaStyle {
  platform::Font exponentFont;  // the small font
  bool red = false;
  bool plain = false;  // written unchanged in the normal font
};

inline constexpr platform::Color kFormulaRed = 0xFF0000;

// The small font as the exponent font, but at least three fifths of the
// screen font's size: with the start-up fonts (screen 20, small 8 points) an
// exponent in the bare small font is too small to read next to its base.
platform::Font exponentFont(const platform::Font& screen, const platform::Font& small);

// Draws the text at column `col` of the page's running line in the canvas's
// current font (the screen font); the font is current again afterwards.  An
// export takes the text unchanged.
void drawFormula(shell::PageWriter& page, int col, const PString& text, const FormulaStyle& style);

}  // namespace zw
