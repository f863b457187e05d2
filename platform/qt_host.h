#pragma once
// The host on the screen: a QMainWindow with the page the shell paints on,
// a menu bar, a status bar and the list scroll bar; the auxiliary window with
// its three adjuster scroll bars; message boxes, dialogs built from a
// DialogForm, file dialogs, clipboard and printing.
//
// Floating-point flags: while a command runs, the shell counts zero-divide,
// overflow and invalid-operation flags.  Qt's own code may raise them too, so
// every call into Qt keeps the flags as they were (QtCall), and every event
// handler that calls the shell starts it with the flags the shell had when it
// last called into Qt (none at the top of the event loop).  Exceptions from
// the shell never run through Qt: they are kept and thrown again where the
// shell called into Qt, or from the application's message loop.
#include <QPointer>
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <vector>

#include "platform/host.h"
#include "support/fpguard.h"

class QLabel;
class QMainWindow;
class QMenu;
class QMenuBar;
class QPagedPaintDevice;
class QScrollArea;
class QScrollBar;
class QWidget;

namespace zw::platform {

class QtHost : public Host {
 public:
  QtHost();
  ~QtHost() override;
  QtHost(const QtHost&) = delete;
  QtHost& operator=(const QtHost&) = delete;

  // The widgets, for the application start and the tests.
  QMainWindow* mainWindow() const;
  QWidget* page() const;                 // what the shell paints on
  QWidget* auxWindow() const;
  QLabel* statusPanel(int panel) const;  // panel from 1; nullptr when there is none
  QScrollBar* verticalScrollBar() const;
  QScrollBar* adjuster(int tag) const;   // 111..113; nullptr for other tags

  // Runs a command as a click on a menu leaf with that number does.
  void runCommand(std::uint16_t command);
  // Opens the pull-down of the menu bar entry with this caption (without "&"
  // and "»"); false when the bar has none.
  bool popUpMenu(const std::string& caption);
  // Called once, after the page has been painted for the first time.
  std::function<void()> firstPainted;

  // An exception the shell threw inside an event handler, thrown again here.
  void rethrowPending();
  // Deletes the windows; the application must still exist.  The host itself
  // may outlive the application (the shell clears its event pointers late).
  void releaseWidgets();

  void setMainEvents(MainWindowEvents* events) override { main_ = events; }
  void setAuxEvents(AuxWindowEvents* events) override { aux_ = events; }

  void setCaption(const std::string& caption) override;
  void setMenuBar(const std::vector<MenuItem>& items) override;
  Size clientSize() const override;
  void invalidate() override;
  void showMainWindow() override;
  void closeMainWindow() override;
  void createStatusBar(const std::vector<int>& panelWidths) override;
  void setStatusText(int panel, const std::string& text) override;
  void setVerticalScroll(const ScrollRange& range, bool visible) override;
  int verticalScrollWidth() const override;

  void showAux(const std::string& caption) override;
  void hideAux() override;
  bool auxVisible() const override;
  void invalidateAux() override;
  Size auxClientSize() const override;
  void setAdjuster(int tag, const ScrollRange& range, bool visible) override;
  WindowPlace mainWindowPlace() const override;
  void placeMainWindow(const WindowPlace& place) override;
  std::optional<WindowPlace> auxWindowPlace() const override;
  void placeAuxWindow(const WindowPlace& place) override;

  void informationBox(const std::string& caption, const std::string& text) override;
  void errorBox(const std::string& caption, const std::string& text) override;
  bool questionBox(const std::string& caption, const std::string& text) override;
  int runDialog(DialogForm& form, const DialogCheck& check) override;  // qt_dialog.cpp
  std::optional<std::string> fileDialog(const FileDialogRequest& request) override;
  bool fontDialog(const std::string& caption, Font& font) override;
  std::optional<ChooserChoice> chooseCommand(CommandChooser& chooser) override;  // qt_commandsearch.cpp

  void setClipboardText(const std::string& text) override;
  std::string clipboardText() override;
  void setClipboardBitmap(const Bitmap& bmp) override;

  Bitmap grabMain() override;
  Bitmap grabAux() override;
  const ImageService& images() const override;
  bool print(const PrintJob& job, const std::string& pdfFile) override;
  // Paints every page of the job; false when a page could not be begun.
  bool paintPages(QPagedPaintDevice& device, const PrintJob& job);

  void processMessages() override;
  bool abortRequested() override;

  // The status bar's height, which the shell takes off the client height.
  static constexpr int kStatusBarHeight = 20;

 private:
  class MainWindow;
  class Page;
  class AuxWindow;
  class AuxPage;
  class FormDialog;
  class QtCall;
  friend class FormDialog;

  // Runs a shell callback from a Qt event handler (see the header comment).
  void fromQt(const std::function<void()>& callback);
  void buildMenu(QWidget* menu, const std::vector<MenuItem>& items);
  void installCommandSearchKeys();  // Ctrl+K and F3; qt_commandsearch.cpp
  void showBox(int icon, const std::string& caption, const std::string& text);
  void placeScrollBars();
  void placeAdjusters();
  void placeAuxBesideMain();
  void fitAuxPage();       // the page as large as its content, at least the window
  void fitMenuBar();
  void pageAction(PageAction action);
  void connectScroll(QScrollBar* bar, const std::function<void(ScrollCode, int)>& report);

  MainWindowEvents* main_ = nullptr;
  AuxWindowEvents* aux_ = nullptr;

  QPointer<QMainWindow> window_;
  QPointer<QWidget> page_;
  QPointer<QWidget> statusBar_;
  QPointer<QScrollBar> vscroll_;
  QPointer<QWidget> auxWindow_;
  QPointer<QScrollArea> auxScroll_;
  QPointer<QWidget> auxPage_;
  bool auxPlaced_ = false;
  std::map<int, QPointer<QScrollBar>> adjusters_;
  std::vector<QPointer<QLabel>> panels_;
  bool vscrollShown_ = false;
  bool painted_ = false;

  std::vector<int> shellFlags_;  // the shell's fault flags at each active call into Qt
  std::exception_ptr pending_;
};

// Every call into Qt: the flags Qt raises do not count, and event handlers
// reached from inside start the shell with the flags it had here.
class QtHost::QtCall {
 public:
  explicit QtCall(QtHost& host) : host_(host) { host_.shellFlags_.push_back(faultFlags()); }
  ~QtCall() { host_.shellFlags_.pop_back(); }
  QtCall(const QtCall&) = delete;
  QtCall& operator=(const QtCall&) = delete;

 private:
  FpShelter shelter_;
  QtHost& host_;
};

}  // namespace zw::platform
