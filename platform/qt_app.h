#pragma once
// Starts the Qt application: creates the host with its main window (centred,
// half the screen in each direction), lets `start` set the program up on it,
// and runs the message loop until the main window closes.  Returns the exit
// code.
#include <functional>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/recording_canvas.h"

namespace zw::platform {

int runQtApplication(int argc, char** argv, const char* title,
                     const std::function<void(Host&)>& start);

// Pictures without a screen (the script driver): starts an offscreen Qt
// application the first time, then lets `paint` draw with the real fonts.
Bitmap rasterize(Size size, const std::function<void(Canvas&)>& paint);
// Writes a bitmap as PNG or BMP, by the file name's suffix.

}  // namespace zw::platform
