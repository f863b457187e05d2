#pragma once
// The four fonts the program draws with: screen, print, dialog and small.
#include "platform/canvas.h"

namespace zw::shell {

struct FontSet {
  platform::Font screen{"Arial", 20};
  platform::Font print{"Arial", 14};   // the screen font at 0.7 of its size
  platform::Font dialog{"Arial", 12};
  platform::Font small{"Courier", 8};
};

}  // namespace zw::shell
