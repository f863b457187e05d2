#include "shell/palette.h"

#include <array>

namespace zw::shell {
namespace {

struct PaletteEntry {
  platform::Color color;
  bool standard;  // a named standard colour of the toolkit, found by standardColorIndex
};

constexpr std::array<PaletteEntry, 16> kPalette{{
    {0x000000, true},   // 0 black
    {0x000080, true},   // 1 navy
    {0x008000, true},   // 2 green
    {0xFF00FF, true},   // 3 fuchsia
    {0x800000, true},   // 4 maroon
    {0x808000, true},   // 5 olive
    {0x804000, false},  // 6 brown
    {0xC0C0C0, false},  // 7 light gray
    {0x808080, true},   // 8 gray
    {0x0000FF, true},   // 9 blue
    {0x00FF00, true},   // 10 lime
    {0x800080, true},   // 11 purple
    {0xFF0000, true},   // 12 red
    {0x008080, true},   // 13 teal
    {0xFFFF00, true},   // 14 yellow
    {0xFFFFFF, true},   // 15 white
}};

}  // namespace

platform::Color paletteColor(int index) {
  if (index >= 0 && index < static_cast<int>(kPalette.size())) return kPalette[index].color;
  return index == kPaletteTransparent ? platform::kWhite : platform::kBlack;
}

bool standardColorIndex(platform::Color color, int& index) {
  for (int i = 0; i < static_cast<int>(kPalette.size()); ++i) {
    if (kPalette[i].standard && kPalette[i].color == color) {
      index = i;
      return true;
    }
  }
  return false;
}

}  // namespace zw::shell
