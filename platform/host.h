#pragma once
// The window toolkit as the shell sees it: the main window with menu bar,
// status bar and scroll bar, the auxiliary window, message boxes, modal
// dialogs, file dialogs, clipboard, printing.  QtHost puts these on the
// screen; RecordingHost (the script driver, the tests) records them and
// answers dialogs from a queue.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/commandchooser.h"
#include "platform/images.h"
#include "platform/dialog.h"

namespace zw::platform {

struct MenuItem {
  std::uint16_t command = 0;   // tag; the dispatcher's command number
  std::string caption;         // UTF-8, "»" already appended for pull-downs
  std::string hint;
  bool enabled = true;
  bool checked = false;
  bool radio = false;
  bool submenu = false;
  std::string shortcut;        // a leaf's key in Qt's portable form ("Ctrl+P"), or empty
  std::vector<MenuItem> children;
};

// Where a window stands on the screen: its frame's top-left corner and its
// client size, in logical pixels.
struct WindowPlace {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const WindowPlace&) const = default;
};

// What the page's own keys and context menu ask for.
enum class PageAction { Copy, Export, Screenshot };

struct ScrollRange {
  int position = 0, minimum = 0, maximum = 100, largeChange = 10, smallChange = 1;
  bool operator==(const ScrollRange&) const = default;
};

// Scroll codes as the window toolkit reports them.
enum class ScrollCode { LineUp, LineDown, PageUp, PageDown, Position, Track, Top, Bottom, EndScroll };

// Callbacks of the main window into the shell.
class MainWindowEvents {
 public:
  virtual ~MainWindowEvents() = default;
  virtual void paint(Canvas& canvas) = 0;
  virtual void leftClick(int x, int y) = 0;
  virtual void doubleClick(int x, int y) = 0;  // left button
  virtual void enterKey() = 0;                 // Enter or Return on the page
  virtual void resized() = 0;
  virtual bool closeQuery() = 0;               // false keeps the window open
  virtual void menuCommand(std::uint16_t command) = 0;
  virtual void verticalScroll(ScrollCode code, int position) = 0;
  // Ctrl+C and the page's context menu.
  virtual void pageAction(PageAction) {}
  virtual void commandSearch() {}              // Ctrl+K or F3
};

class AuxWindowEvents {
 public:
  virtual ~AuxWindowEvents() = default;
  virtual void paintAux(Canvas& canvas) = 0;
  virtual void auxClosed() = 0;
  virtual void auxResized() = 0;
  virtual void adjusterScroll(int tag, ScrollCode code, int position) = 0;
  // The size the page needs at this window size; larger than the window, it
  // scrolls.
  virtual Size auxContentSize(Canvas& measure, Size window) {
    (void)measure;
    return window;
  }
};

struct FileDialogRequest {
  bool save = false;
  std::string title;
  std::string filter;      // e.g. "Textdateien (*.txt)"
  std::string initialName;
};

// How printing is done: pages are painted one after another on a canvas of the
// page's size; `pageCount` asks for that many pages.
struct PrintJob {
  std::string title;
  int pageCount = 1;
  bool landscape = false;  // "Hochformat? " answered No
  std::string pdfName;     // proposed when printing to a file
  std::function<void(Canvas&, Size pageSize, int page)> paintPage;
};

// The sizes a font dialog accepts (points, or pixels for a pixel-height font).
inline constexpr int kMinFontSize = 1, kMaxFontSize = 1000;

class Host {
 public:
  virtual ~Host() = default;

  virtual void setMainEvents(MainWindowEvents* events) = 0;
  virtual void setAuxEvents(AuxWindowEvents* events) = 0;

  // Main window.
  virtual void setCaption(const std::string& caption) = 0;
  virtual void setMenuBar(const std::vector<MenuItem>& items) = 0;
  virtual Size clientSize() const = 0;           // including the status bar
  virtual void invalidate() = 0;                 // repaint soon
  virtual void showMainWindow() = 0;
  virtual void closeMainWindow() = 0;            // runs the close query
  virtual void createStatusBar(const std::vector<int>& panelWidths) = 0;
  virtual void setStatusText(int panel, const std::string& text) = 0;  // panel from 1
  virtual void setVerticalScroll(const ScrollRange& range, bool visible) = 0;
  virtual int verticalScrollWidth() const = 0;   // 0 while hidden

  // Auxiliary window.
  virtual void showAux(const std::string& caption) = 0;
  virtual void hideAux() = 0;
  virtual bool auxVisible() const = 0;
  virtual void invalidateAux() = 0;
  virtual Size auxClientSize() const = 0;           // the page's size, scrolled or not
  virtual void setAdjuster(int tag, const ScrollRange& range, bool visible) = 0;

  // The windows' places, kept between runs.  A place that lies off every
  // screen, or a size the screen cannot show, is brought onto it.
  virtual WindowPlace mainWindowPlace() const = 0;
  virtual void placeMainWindow(const WindowPlace& place) = 0;
  virtual std::optional<WindowPlace> auxWindowPlace() const = 0;  // none before it was first shown
  virtual void placeAuxWindow(const WindowPlace& place) = 0;

  // Boxes.  Captions and texts are UTF-8.
  virtual void informationBox(const std::string& caption, const std::string& text) = 0;
  virtual void errorBox(const std::string& caption, const std::string& text) = 0;
  virtual bool questionBox(const std::string& caption, const std::string& text) = 0;

  // Runs a dialog modally; returns the id of the button that ended it (0 when
  // the window was closed).  `check` runs for buttons that need the close
  // test (OK, yes, no, OK-and-continue); the dialog stays open when it fails.
  virtual int runDialog(DialogForm& form, const DialogCheck& check) = 0;
  virtual std::optional<std::string> fileDialog(const FileDialogRequest& request) = 0;
  // The toolkit's font choice; true and `font` changed on OK.  The size is
  // kept within kMinFontSize..kMaxFontSize.
  virtual bool fontDialog(const std::string& caption, Font& font) = 0;
  // The command search window; nothing when it was cancelled.  Hosts without
  // a screen have none.
  virtual std::optional<ChooserChoice> chooseCommand(CommandChooser&) { return std::nullopt; }

  virtual void setClipboardText(const std::string& text) = 0;
  virtual std::string clipboardText() = 0;
  virtual void setClipboardBitmap(const Bitmap& bmp) = 0;

  // Paints the main or auxiliary window's page into a bitmap of its size.
  virtual Bitmap grabMain() = 0;
  virtual Bitmap grabAux() = 0;
  // Reading, writing and scaling pictures.
  virtual const ImageService& images() const = 0;

  // To a printer, or to a PDF file when pdfFile is given.
  virtual bool print(const PrintJob& job, const std::string& pdfFile = {}) = 0;

  virtual void processMessages() = 0;
  // Whether the user asked to stop the running calculation (the Escape key);
  // keeps the windows painted meanwhile but takes no other input.
  virtual bool abortRequested() = 0;
};

}  // namespace zw::platform
