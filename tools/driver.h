#pragma once
// The script driver: runs Zahlwerk without a window, driven by a script, and
// prints what a user would see.  Its output format is a contract.
#include <functional>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "platform/recording_host.h"
#include "tools/scriptreader.h"

namespace zw::tools {

struct DriverOptions {
  // Draws recorded pages with real fonts for `png` (absent: `png` fails).
  std::function<platform::Bitmap(platform::Size, const std::function<void(platform::Canvas&)>&)>
      rasterizer;
  // Reads and writes picture files (absent: pictures are neither read nor written).
  const platform::ImageService* images = nullptr;
};

// Returns the exit status: 0 every line carried out, 1 some line could not be.
int runScript(std::istream& script, std::ostream& out, std::ostream& err,
              const DriverOptions& options = {});

}  // namespace zw::tools
