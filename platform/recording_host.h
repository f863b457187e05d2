#pragma once
// The host without a window: it keeps the window state, prints every box,
// status text and dialog in the script driver's format, and answers dialogs,
// questions and file dialogs from queues.
#include <deque>
#include <ostream>
#include <stdexcept>

#include "platform/host.h"
#include "platform/recording_canvas.h"

namespace zw::platform {

// A dialog, question or file dialog came with no queued answer.
struct UnansweredError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct DialogAnswer {
  bool cancel = false;
  // One value per input control in order; an empty optional leaves it as shown.
  std::vector<std::optional<std::string>> values;
};

class RecordingHost : public Host {
 public:
  explicit RecordingHost(std::ostream& out) : out_(out) {}

  // Answer queues.
  void queueDialog(DialogAnswer a) { dialogs_.push_back(std::move(a)); }
  void queueQuestion(bool yes) { questions_.push_back(yes); }
  void queueFile(std::string name) { files_.push_back(std::move(name)); }
  // With `cancelUnanswered`, a missing answer cancels (No) instead of failing.
  void setCancelUnanswered(bool on) { cancelUnanswered_ = on; }
  void setClientSize(Size s) { client_ = s; }
  // Paints a window into a bitmap with real fonts (the driver plugs it in).
  std::function<Bitmap(Size, const std::function<void(Canvas&)>&)> rasterizer;
  // Pictures are read and written only with a window toolkit's image service.
  const ImageService* imageService = nullptr;

  // What the window shows now.
  const std::string& caption() const { return caption_; }
  const std::vector<MenuItem>& menuBar() const { return menu_; }
  const std::vector<std::string>& statusTexts() const { return status_; }
  bool verticalScrollVisible() const { return vscrollVisible_; }
  const ScrollRange& verticalScroll() const { return vscroll_; }
  MainWindowEvents* mainEvents() const { return main_; }
  AuxWindowEvents* auxEvents() const { return aux_; }
  bool mainClosed() const { return closed_; }
  std::vector<DrawOp> paintMain();
  std::vector<DrawOp> paintAux();

  void setMainEvents(MainWindowEvents* e) override { main_ = e; }
  void setAuxEvents(AuxWindowEvents* e) override { aux_ = e; }
  void setCaption(const std::string& c) override { caption_ = c; }
  void setMenuBar(const std::vector<MenuItem>& items) override { menu_ = items; }
  Size clientSize() const override { return client_; }
  void invalidate() override {}
  void showMainWindow() override {}
  void closeMainWindow() override;
  void createStatusBar(const std::vector<int>& widths) override;
  void setStatusText(int panel, const std::string& text) override;
  void setVerticalScroll(const ScrollRange& r, bool visible) override;
  int verticalScrollWidth() const override { return vscrollVisible_ ? 16 : 0; }

  void showAux(const std::string& caption) override { auxVisible_ = true; auxCaption_ = caption; }
  void hideAux() override { auxVisible_ = false; }
  bool auxVisible() const override { return auxVisible_; }
  void invalidateAux() override {}
  Size auxClientSize() const override { return auxSize_; }
  void setAdjuster(int tag, const ScrollRange& r, bool visible) override {}
  // The places are kept but change nothing here: the window's size is the
  // script's (`size`), so a page looks the same wherever it last stood.
  WindowPlace mainWindowPlace() const override { return {mainPlace_.x, mainPlace_.y, client_.width, client_.height}; }
  void placeMainWindow(const WindowPlace& p) override { mainPlace_ = p; }
  std::optional<WindowPlace> auxWindowPlace() const override { return auxPlace_; }
  void placeAuxWindow(const WindowPlace& p) override { auxPlace_ = p; }

  void informationBox(const std::string& caption, const std::string& text) override;
  void errorBox(const std::string& caption, const std::string& text) override;
  bool questionBox(const std::string& caption, const std::string& text) override;
  int runDialog(DialogForm& form, const DialogCheck& check) override;
  std::optional<std::string> fileDialog(const FileDialogRequest& request) override;
  // Shown as a dialog with the inputs "Schriftart", "Größe", "Fett", "Kursiv".
  bool fontDialog(const std::string& caption, Font& font) override;

  void setClipboardText(const std::string& t) override { clipText_ = t; }
  std::string clipboardText() override { return clipText_; }
  void setClipboardBitmap(const Bitmap& b) override { clipBitmap_ = b; }

  Bitmap grabMain() override;
  Bitmap grabAux() override;
  const ImageService& images() const override { return imageService ? *imageService : noImages_; }
  bool print(const PrintJob& job, const std::string& pdfFile) override;
  void processMessages() override {}
  bool abortRequested() override { return false; }

 private:
  void printBox(const std::string& caption, const std::string& text);
  static bool applyValue(DialogControl& c, const std::string& value);

  std::ostream& out_;
  std::deque<DialogAnswer> dialogs_;
  std::deque<bool> questions_;
  std::deque<std::string> files_;
  bool cancelUnanswered_ = false;

  NoImages noImages_;
  MainWindowEvents* main_ = nullptr;
  AuxWindowEvents* aux_ = nullptr;
  std::string caption_, auxCaption_;
  std::vector<MenuItem> menu_;
  std::vector<std::string> status_;
  ScrollRange vscroll_;
  bool vscrollVisible_ = false;
  Size client_{800, 600};
  Size auxSize_{800, 600};
  WindowPlace mainPlace_;
  std::optional<WindowPlace> auxPlace_;
  bool auxVisible_ = false;
  bool closed_ = false;
  std::string clipText_;
  Bitmap clipBitmap_;
};

// Prints "TEXT" with every further line indented by two spaces.
std::string indentContinuationLines(const std::string& text);

}  // namespace zw::platform
