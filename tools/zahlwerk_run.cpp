// zahlwerk-run [SCRIPT]: Zahlwerk without a window, driven by a script.
#include <exception>
#include <fstream>
#include <iostream>

#include "platform/qt_app.h"
#include "platform/qt_images.h"
#include "tools/driver.h"

// Status 2 for a bad command line, an unreadable script or an exception keeps these apart from
// runScript's 0 and 1.
int main(int argc, char** argv) {
  if (argc > 2) {
    std::cerr << "usage: zahlwerk-run [SCRIPT]\n";
    return 2;
  }
  try {
    zw::tools::DriverOptions options;
    options.rasterizer = zw::platform::rasterize;
    options.images = &zw::platform::qtImages();
    if (argc == 2) {
      std::ifstream script(argv[1]);
      if (!script) {
        std::cerr << "cannot read " << argv[1] << "\n";
        return 2;
      }
      return zw::tools::runScript(script, std::cout, std::cerr, options);
    }
    // Without an argument the script comes from standard input.
    return zw::tools::runScript(std::cin, std::cout, std::cerr, options);
  } catch (const std::exception& e) {
    std::cerr << "zahlwerk-run: " << e.what() << "\n";
    return 2;
  }
}
