// Pictures of recorded pages for the script driver, with the real fonts.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <clocale>
#include <cstdlib>
#include <memory>

#include "platform/qt_app.h"
#include "platform/qt_canvas.h"

namespace zw::platform {

namespace {
void ensureGui() {
  if (QCoreApplication::instance()) return;
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 0);
  static int argc = 1;
  static char arg0[] = "zahlwerk-run";
  static char* argv[] = {arg0, nullptr};
  static auto app = std::make_unique<QGuiApplication>(argc, argv);
  std::setlocale(LC_NUMERIC, "C");  // Qt takes the user's locale; numbers keep the decimal point
}
}  // namespace

Bitmap rasterize(Size size, const std::function<void(Canvas&)>& paint) {
  ensureGui();
  QImage img(std::max(size.width, 1), std::max(size.height, 1), QImage::Format_RGB32);
  img.fill(Qt::white);
  {
    QPainter painter(&img);
    QtCanvas canvas(painter);
    paint(canvas);
  }
  return fromQImage(img);
}

}  // namespace zw::platform
