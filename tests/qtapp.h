#pragma once
// The Qt application the tests of the Qt host share: widgets, on the
// offscreen platform unless the caller chose one.
#include <QApplication>
#include <cstdlib>

namespace zw::testing {

inline QApplication& qtApplication() {
  static int argc = 1;
  static char name[] = "zahlwerk_qt_test";
  static char* argv[] = {name, nullptr};
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // Kept to the end of the process: widgets of the tests may outlive a test.
  static auto* app = new QApplication(argc, argv);
  return *app;
}

}  // namespace zw::testing
