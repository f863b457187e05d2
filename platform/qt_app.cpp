// The application on the screen: Qt's application object, the host and its
// main window, the message loop.
#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QMainWindow>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QTranslator>
#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "platform/qt_app.h"
#include "platform/qt_canvas.h"
#include "platform/qt_host.h"
#include "platform/qt_images.h"

namespace zw::platform {

namespace {

// Pictures of the running program for reviewing it (tools/screenshot).  With
// ZAHLWERK_SCREENSHOT=FILE the program saves a PNG of its windows as they
// show on the screen shortly after the first paint, and keeps running.
// ZAHLWERK_SCREENSHOT_CMD=N[,N...] runs these commands first (a dialog one of
// them opens is in the picture); ZAHLWERK_SCREENSHOT_MENU=CAPTION then opens
// that pull-down of the menu bar.
constexpr int kScreenshotDelayMs = 1500;

std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

void saveScreen(const QString& file) {
  QScreen* screen = QGuiApplication::primaryScreen();
  QRect area;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible()) area |= w->frameGeometry();
  area &= screen->geometry();
  if (area.isEmpty()) area = screen->geometry();
  const QPixmap shot = screen->grabWindow(0, area.x(), area.y(), area.width(), area.height());
  if (!qtImages().writeFile(fromQImage(shot.toImage()), file.toStdString()))
    std::fprintf(stderr, "zahlwerk: cannot write %s\n", qPrintable(file));
}

void armScreenshot(QtHost& host) {
  const std::string file = environment("ZAHLWERK_SCREENSHOT");
  if (file.empty()) return;
  host.firstPainted = [&host, file] {
    // Armed before the commands run: it fires while one of them waits in a dialog.
    QTimer::singleShot(kScreenshotDelayMs, [file] { saveScreen(QString::fromStdString(file)); });
    std::istringstream commands(environment("ZAHLWERK_SCREENSHOT_CMD"));
    for (std::string number; std::getline(commands, number, ',');)
      if (const int command = std::atoi(number.c_str()); command > 0)
        host.runCommand(static_cast<std::uint16_t>(command));
    if (const std::string menu = environment("ZAHLWERK_SCREENSHOT_MENU"); !menu.empty())
      if (!host.popUpMenu(menu)) std::fprintf(stderr, "zahlwerk: no menu \"%s\"\n", menu.c_str());
  };
}

// Qt's own texts (file and print dialogs, standard buttons) in German, when
// the translations are installed.
void loadGermanQtTexts(QApplication& app, QTranslator& translator) {
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  if (translator.load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    app.installTranslator(&translator);
}

}  // namespace

int runQtApplication(int argc, char** argv, const char* title,
                     const std::function<void(Host&)>& start) {
  QApplication app(argc, argv);
  // Qt takes the user's locale for the C library; number texts are the
  // program's own business and always use the decimal point.
  std::setlocale(LC_NUMERIC, "C");
  QApplication::setApplicationName(QString::fromUtf8(title));
  QTranslator qtTexts;
  loadGermanQtTexts(app, qtTexts);

  // What `start` keeps may still talk to the host when it is destroyed at the
  // program's end, so the host lives on; its windows go with the application.
  static QtHost host;
  struct ReleaseWindows {
    ~ReleaseWindows() { host.releaseWidgets(); }
  } releaseWindows;

  QMainWindow* window = host.mainWindow();
  window->setWindowTitle(QString::fromUtf8(title));
  // 800 x 600 logical pixels, as the page layouts expect, on a screen that
  // has room for them (at any scale factor); the shell then puts the window
  // where the user left it.
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  window->resize(std::min(800, screen.width()), std::min(600, screen.height() - 40));
  window->move(screen.center() - QPoint(window->width() / 2, window->height() / 2));
  armScreenshot(host);

  start(host);
  const int code = QApplication::exec();
  host.rethrowPending();
  return code;
}

}  // namespace zw::platform
