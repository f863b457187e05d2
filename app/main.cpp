// Zahlwerk: the main window on the screen.
#include "app/areas.h"
#include "platform/qt_app.h"
#include "shell/hostsink.h"
#include "shell/taw.h"

// Statics outlive this callback. The session comes first because the window is built from its
// registry, and the sink is installed before the window starts.
int main(int argc, char** argv) {
  return zw::platform::runQtApplication(argc, argv, "Zahlwerk", [](zw::platform::Host& host) {
    static zw::app::Session session;
    static zw::shell::HostMessageSink sink(host);
    zw::setMessageSink(&sink);
    static zw::shell::TAW window(host, session.registry());
    window.start();
  });
}
