#include "shell/exporting.h"

#include "platform/recording_canvas.h"
#include "shell/commands.h"
#include "shell/settings.h"
#include "shell/taw.h"
#include "support/files.h"
#include "support/messages.h"
#include "support/numtext.h"
#include "support/textfile.h"

namespace zw::shell {

namespace {

constexpr int kExportDigits = 8;
constexpr std::size_t kMaxShownLines = 100000;

// Collects the lines of a page painted in export mode.
class LineCollector : public PageExport {
 public:
  void exportLine(const PString& line) override { lines.push_back(line); }
  std::vector<PString> lines;
};

// Sets a number-format digit setting for a scope.
class DigitsScope {
 public:
  explicit DigitsScope(std::uint8_t digits) : saved_(numberFormat().digits) { numberFormat().digits = digits; }
  ~DigitsScope() { numberFormat().digits = saved_; }

 private:
  std::uint8_t saved_;
};

// The export folder is made when it is first needed: before the file choice
// that proposes a name in it, so the choice opens there.
void makeExportFolder(const TAW& w) { ensureFolder(w.exportFolder()); }

}  // namespace

std::string titleForFileName(const TAW& w) {
  std::string t = w.title().utf8();
  for (char& c : t)
    if (c == '/' || c == '\\') c = '_';
  return t;
}

std::string freeScreenshotName(const std::string& folder, const std::string& title) {
  const std::string base = folder + title;
  std::string name = base + ".bmp";
  for (int n = 1; fileExists(name); ++n) name = base + std::to_string(n) + ".bmp";
  return name;
}

const std::vector<PString>& auxTextLines(const TAW& w) { return w.auxText(); }

bool showTextFile(TAW& w, const std::string& path, const PString& caption) {
  std::vector<PString> lines;
  if (!readShownLines(path, kMaxShownLines, lines)) return false;
  w.auxText() = std::move(lines);
  w.showAux(kAuxTextMode, caption);
  return true;
}

std::string pageText(TAW& w) {
  LineCollector collector;
  {
    DigitsScope digits(kExportDigits);
    platform::RecordingCanvas canvas;  // nothing is drawn in export mode
    w.paintPage(canvas, w.host().clientSize(), &collector);
  }
  std::string text;
  for (const PString& line : collector.lines) text += line.utf8() + '\n';
  return text;
}

void copyPageText(TAW& w) { w.host().setClipboardText(pageText(w)); }

void exportCurrentPage(TAW& w) {
  platform::FileDialogRequest request;
  request.save = true;
  request.title = "Exportieren";
  request.filter = "text (*.txt)";
  request.initialName = w.exportFolder() + titleForFileName(w) + ".txt";
  makeExportFolder(w);
  const auto name = chooseFile(w.host(), request, {".txt"}, ".txt");
  if (!name) return;
  const PString shown = PString::fromUtf8(*name);
  message("Datei:" + shown);

  // Exports are for other programs: UTF-8 with LF line ends, as Linux
  // editors and tools expect.
  if (!writeFileAtomically(*name, pageText(w))) {
    message("expostart:" + shown + ":nicht geöffnet");
    return;
  }
  w.repaint();
  showTextFile(w, *name, "Datei " + shown);
}

void saveScreenshot(TAW& w) {
  platform::Host& host = w.host();
  const bool aux = host.auxVisible() && question("Zusatzfenster Screenshot erzeugen?");
  platform::FileDialogRequest request;
  request.save = true;
  request.title = "Screenshot";
  request.filter = "Bild (*.bmp *.png)";
  request.initialName = freeScreenshotName(w.exportFolder(), titleForFileName(w));
  makeExportFolder(w);
  const auto name = chooseFile(host, request, {".bmp", ".png"}, ".bmp");
  if (!name) return;
  const platform::Bitmap picture = aux ? host.grabAux() : host.grabMain();
  const PString shown = PString::fromUtf8(*name);
  if (!host.images().writeFile(picture, *name)) {
    fileError(shown, 4);
    return;
  }
  message("Bild gespeichert als:" + shown);
}

void printCurrentPage(TAW& w) {
  platform::PrintJob job;
  job.landscape = !question("Hochformat? ");
  job.title = w.title().utf8();
  job.pdfName = w.exportFolder() + titleForFileName(w) + ".pdf";
  makeExportFolder(w);
  job.paintPage = [&w](platform::Canvas& canvas, platform::Size size, int) {
    // The page routines draw with the screen font; on paper it is the print font.
    FontSet& fonts = w.fonts();
    struct Restore {
      FontSet& f;
      platform::Font screen;
      ~Restore() { f.screen = screen; }
    } restore{fonts, fonts.screen};
    fonts.screen = fonts.print;
    w.paintPage(canvas, size);
  };
  w.host().print(job);
  w.repaint();
}

void showTextFileChoice(TAW& w) {
  platform::FileDialogRequest request;
  request.title = "Textdatei laden";
  request.filter = "Textdateien (*.txt)";
  const auto name = chooseFile(w.host(), request, {".txt"});
  if (!name) return;
  showTextFile(w, *name, "Datei " + PString::fromUtf8(*name));
}

void registerExportCommands(Registry& r) {
  r.addCommand(cmd::Export, exportCurrentPage);
  r.addCommand(cmd::Screenshot, saveScreenshot);
  r.addCommand(cmd::Print, printCurrentPage);
  r.addCommand(cmd::TextdateiZeigen, showTextFileChoice);
  r.addAuxPainter(kAuxTextMode, [](TAW& w, PageWriter& page) {
    // A long file scrolls: only the lines in the part painted now are drawn.
    const platform::Rect exposed = page.canvas().exposedArea();
    const int height = page.geometry().lineHeight;
    for (const PString& line : w.auxText()) {
      if (!page.visible(page.line()) || page.y(page.line()) > exposed.bottom) break;
      if (page.y(page.line()) + height >= exposed.top) page.write(1, line);
      page.nextLine();
    }
  });
}

}  // namespace zw::shell
