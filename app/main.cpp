// Zahlwerk: the main window on the screen.
#include "app/areas.h"
#include "platform/qt_app.h"
#include "shell/hostsink.h"
#include "shell/taw.h"

int main(int argc, char** argv) {
  return zw::platform::runQtApplication(argc, argv, "Zahlwerk", [](zw::platform::Host& host) {
    static zw::shell::Registry registry;
    zw::app::registerAreas(registry);
    static zw::shell::HostMessageSink sink(host);
    zw::setMessageSink(&sink);
    static zw::shell::TAW window(host, registry);
    window.start();
  });
}
