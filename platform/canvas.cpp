/*
 * Places the auxiliary window's three adjusters along the bottom edge: at fixed x positions in a
 * wide client area, else centred in three equal slots.
 */
#include "platform/canvas.h"

#include <algorithm>

namespace zw::platform {

Rect adjusterRect(int tag, Size client) {
  constexpr int kWidth = 300;
  // Tag 111 takes slot 0, 112 slot 1, and any other tag slot 2.
  const int slot = tag == 111 ? 0 : tag == 112 ? 1 : 2;
  constexpr int kX[] = {100, 550, 1000};
  const int top = client.height - kAdjusterHeight;
  // From a client width of 1310 the fixed places fit with a 10-pixel margin.
  if (client.width >= kX[2] + kWidth + 10) return {kX[slot], top, kX[slot] + kWidth, client.height};
  // Three equal slots, each adjuster centred in its slot.
  const int slotWidth = std::max(client.width / 3, 30);
  // Width 600 gives slots of 200 and adjusters 180 wide, so slot 1 runs from 210 to 390.
  const int width = std::min(kWidth, slotWidth - 20);
  const int left = slot * slotWidth + (slotWidth - width) / 2;
  return {left, top, left + width, client.height};
}

}  // namespace zw::platform
