#pragma once
// The 16-colour palette that stored colour indices refer to (font records,
// graph parameters), and the way back from a toolkit colour to its index.
#include "platform/canvas.h"

namespace zw::shell {

inline constexpr int kPaletteTransparent = 16;

// Index 0..15 gives its colour; 16 ("transparent") gives white, the page
// colour; any other index gives black.
platform::Color paletteColor(int index);

// The index of a standard colour (black 0, navy 1, green 2, fuchsia 3,
// maroon 4, olive 5, gray 8, blue 9, lime 10, purple 11, red 12, teal 13,
// yellow 14, white 15); false for any other colour.
bool standardColorIndex(platform::Color color, int& index);

}  // namespace zw::shell
