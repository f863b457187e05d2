/*
 * Acts as the program's main window: the constructor registers this object for the events of both
 * the main and the auxiliary window, and start() must follow construction to run setupWindow and
 * then engineSetup. Menu commands, clicks, the Enter key and adjuster moves are looked up in
 * registry_ by the current mode (or auxMode_) and run through runGuarded, which turns
 * floating-point faults into an error message. Painting recomputes the page geometry from the
 * screen font and keeps linesFit_ and lineShift_, which enterListArea and lineAt use later to size
 * the scroll bar and to map clicks to list lines. User settings are loaded during setup and
 * written back in closeQuery.
 */
#include "shell/taw.h"

#include <algorithm>
#include <cmath>

#include "shell/commandpalette.h"
#include "shell/commands.h"
#include "shell/exporting.h"
#include "shell/fontfile.h"
#include "support/abort.h"
#include "support/fpguard.h"
#include "support/messages.h"
#include "support/numtext.h"
#include "support/protocol.h"
#include "support/trace.h"

namespace zw::shell {

const char* const kProgramDescription = "Programm für mathematische Berechnungen";
const char* const kVersionText = "Version 0.9 ";

namespace {
// computeGeometry subtracts this from the client height; paintAux and auxContentSize add it back,
// so the auxiliary window's whole height is used.
constexpr int kStatusBarHeight = 20;
constexpr int kMinLineHeight = 15;

// Pages and the start screen are drawn after clearing to white.
void clearArea(platform::Canvas& c, const platform::Rect& r) { c.fillRect(r, platform::kWhite); }
}  // namespace

// The destructor unregisters both event receivers, so the host is never left calling a destroyed
// window.
TAW::TAW(platform::Host& host, const Registry& registry) : TQxwindow(host), registry_(registry) {
  trace("vor qxwindow.createnew 0");
  host_.setMainEvents(this);
  host_.setAuxEvents(this);
  trace("nach qxwindow.createnew 0");
}

// The order matters: engineSetup reads the digit count from userSettings_, which setupWindow
// loads.
void TAW::start() {
  setupWindow();
  engineSetup();
}

// The abort check and the repaint hook capture this, so they are cleared before the object goes
// away.
TAW::~TAW() {
  setAbortCheck({});
  setProtocolRepaintHook({});
  host_.setMainEvents(nullptr);
  host_.setAuxEvents(nullptr);
}

void TAW::setupWindow() {
  TQxwindow::setupWindow();
  exportFolder_ = "export/";
  applyStartupFonts(fonts_);
  userSettings_.load(UserSettings::kFileName);
  // Start hooks run in three phases: before the windows are placed, once the window is complete,
  // and in engineSetup.
  registry_.runStart(StartPhase::BeforeWindow, *this);

  setCaptionPath("Zahlwerk");
  // The windows stand where the user left them; the host keeps them on a screen.
  if (const auto main = userSettings_.integers("Hauptfenster", 4))
    host_.placeMainWindow({(*main)[0], (*main)[1], (*main)[2], (*main)[3]});
  if (const auto aux = userSettings_.integers("Zusatzfenster", 4))
    host_.placeAuxWindow({(*aux)[0], (*aux)[1], (*aux)[2], (*aux)[3]});
  host_.showMainWindow();

  // The list scroll bar starts hidden, range 0..100.
  current_.vscroll = {0, 0, 100, 10, 1};
  current_.vscrollVisible = false;
  applyVerticalScroll();

  setMode(kStartMode);
  setMenuType(kStartMenu);
  rebuildMenu(kStartMenu);

  host_.createStatusBar({80, 80, 400, 200, -1});

  // Setup starts with no auxiliary window and with all adjusters hidden.
  closeAux();
  hideAdjusters();

  setTracing(false);
  messageSwitches().plainStyle = true;  // information texts use the caption "Mitteilung"

  registry_.runStart(StartPhase::WithWindow, *this);
  repaint();
}

void TAW::engineSetup() {
  // Long calculations stop when the user presses Escape; the protocol shows
  // its new lines as they are written.
  setAbortCheck([this] { return host_.abortRequested(); });
  setProtocolRepaintHook([this] { repaint(); });
  setTracing(false);
  registry_.runStart(StartPhase::Engine, *this);
  // The digits the user chose last time win over the analysis parameters'
  // (whose file keeps its own value).
  if (const auto digits = userSettings_.integer("Stellenzahl", 4, 14))
    numberFormat().digits = static_cast<std::uint8_t>(*digits);
}

// Called from closeQuery before the settings file is saved; the auxiliary place is written only
// when the host reports one, so otherwise the previously stored place stays.
void TAW::keepUserSettings() {
  userSettings_.set("Stellenzahl", numberFormat().digits);
  const platform::WindowPlace main = host_.mainWindowPlace();
  userSettings_.set("Hauptfenster", std::vector<int>{main.x, main.y, main.width, main.height});
  if (const auto aux = host_.auxWindowPlace())
    userSettings_.set("Zusatzfenster", std::vector<int>{aux->x, aux->y, aux->width, aux->height});
}

// --- navigation -------------------------------------------------------------

void TAW::enterArea(std::int16_t mode, std::int16_t menuType, const PString& title) {
  title_ = title;
  subMenu(mode, menuType, title);
}

void TAW::enterListArea(std::int16_t mode, std::int16_t menuType, int selected, int lineCount,
                        int firstLine, const PString& title) {
  // The selected position belongs to the new list, not to the state saved
  // for "Zurück", so it is set after entering.
  enterArea(mode, menuType, title);
  // The position field is 16 bits wide, so larger selections are clamped, e.g. 40000 becomes
  // 32767.
  current_.vscroll.position = static_cast<std::int16_t>(std::clamp(selected, -32768, 32767));
  // linesFit_ comes from the last paint. With 30 lines fitting, a 24-line list (24 + 5 = 29) hides
  // the bar; a 25-line list shows it.
  if (lineCount + 5 < linesFit_) {
    showVerticalScroll(false);
  } else {
    setVerticalScrollRange(firstLine, lineCount, selected, current_.vscroll.largeChange,
                           current_.vscroll.smallChange);
    showVerticalScroll(true);
  }
}

void TAW::back() {
  // The cleanup is looked up by the current mode before the menu level is left.
  if (const Hook* cleanup = registry_.backCleanup(mode())) (*cleanup)(*this);
  closeAux();
  subMenuEnde();
  hideAdjusters();
}

void TAW::hideAdjusters() {
  // Hiding does not touch adjusterValues_, so adjusterValue keeps returning the last value of a
  // hidden adjuster.
  for (int tag : {111, 112, 113}) setAdjuster(tag, {0, 0, 1000, 100, 10}, false);
}

void TAW::setAdjuster(int tag, const platform::ScrollRange& range, bool visible) {
  adjusterShown_[tag] = visible;
  adjusterRanges_[tag] = range;
  // Values are positions divided by 1000, e.g. position 250 gives 0.25.
  if (visible) adjusterValues_[tag] = range.position / 1000.0L;
  host_.setAdjuster(tag, range, visible);
}

bool TAW::adjusterVisible(int tag) const {
  auto it = adjusterShown_.find(tag);
  // A tag that was never set counts as hidden.
  return it != adjusterShown_.end() && it->second;
}

void TAW::rebuildMenu(std::int16_t menuType) {
  host_.setMenuBar(buildMenuBar(static_cast<std::uint16_t>(menuType)));
  repaint();
}

void TAW::repaint() { host_.invalidate(); }

void TAW::showAux(std::int16_t auxMode, const PString& caption) {
  auxMode_ = auxMode;
  host_.showAux(caption.utf8());
  host_.invalidateAux();
}

void TAW::closeAux() {
  auxMode_ = 0;
  host_.hideAux();
}

// --- commands ----------------------------------------------------------------

void TAW::dispatch(std::uint16_t command) {
  // Numbers above kLastCommand never reach the registry; they get the same message as commands
  // without a handler.
  const CommandHandler* handler = command <= kLastCommand ? registry_.command(command, mode()) : nullptr;
  if (!handler) {
    message("Feature not implemented " + PString(std::to_string(command)));
    return;
  }
  runGuarded([&] { (*handler)(*this); });
}

void TAW::commandSearch() { openCommandSearch(*this); }

// Only FloatingPointFault is caught here; any other exception passes to the caller. The pending
// flags are cleared so the next command starts without them.
void TAW::runGuarded(const std::function<void()>& work) {
  try {
    CommandScope scope;
    work();
    checkFpFaults();
  } catch (const FloatingPointFault& fault) {
    clearFpFaults();
    errorMessage("Rechenfehler", fpFaultText(fault.flags) + " - Befehl abgebrochen");
    repaint();
  }
}

// While the flag is set, closeQuery skips the question; the guard resets it on every way out,
// including a thrown exception.
void TAW::quitWithoutQuestion() {
  // Reset on every way out: a save question may keep the window open.
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{quitWithoutQuestion_};
  quitWithoutQuestion_ = true;
  host_.closeMainWindow();
}

// Settings are taken before the close hooks run and saved after them, and the protocol is closed
// last; the final answer comes from canClose.
bool TAW::closeQuery() {
  if (!quitWithoutQuestion_ && !question("Programm beenden?")) return false;
  keepUserSettings();
  registry_.runClose(*this);
  userSettings_.save(UserSettings::kFileName);
  closeProtocol();
  return canClose();
}

// --- painting -----------------------------------------------------------------

PageGeometry TAW::computeGeometry(platform::Canvas& canvas, platform::Size client,
                                  int scrollBarWidth) const {
  // Width and height never go negative; charWidth is at least 1 and can serve as a divisor. A font
  // 11 pixels high gives a line height of max(15, 13) = 15; one 18 pixels high gives 20.
  PageGeometry g;
  const int width = client.width - scrollBarWidth;
  const int height = client.height - kStatusBarHeight;
  g.area = {0, 0, std::max(width, 0), std::max(height, 0)};
  canvas.setFont(fonts_.screen);
  const platform::Size m = canvas.textExtent("0");
  g.charWidth = std::max(m.width, 1);
  // The grid is at least 15 pixels high and never shorter than the screen font.
  g.lineHeight = std::max(kMinLineHeight, m.height + 2);
  return g;
}

void TAW::paint(platform::Canvas& canvas) { paintPage(canvas, host_.clientSize()); }

// A non-null exporter means the page is being exported: nothing is cleared, and the start screen
// exports nothing.
void TAW::paintPage(platform::Canvas& canvas, platform::Size size, PageExport* exporter) {
  geometry_ = computeGeometry(canvas, size, host_.verticalScrollWidth());
  linesFit_ = geometry_.linesFit();
  if (mode() == kStartMode) {
    if (!exporter) paintStartScreen(canvas);
    return;
  }
  canvas.setFont(fonts_.screen);
  if (!exporter) clearArea(canvas, geometry_.area);
  lineShift_ = 2;  // lists start below two header lines
  if (const PageEntry* page = registry_.page(mode())) {
    PageWriter writer(canvas, geometry_, exporter);
    // Scrolled pages are wrapped so the painter writes from a shifted line and the scroll bar then
    // follows the page length.
    if (page->flow == PageFlow::Scrolled) {
      const int scrolled = beginScrolledPage(writer);
      page->painter(*this, writer);
      endScrolledPage(writer, scrolled);
    } else {
      page->painter(*this, writer);
    }
  }
  clearFpFaults();  // a page shows what it can; faults belong to commands
}

void TAW::paintStartScreen(platform::Canvas& canvas) {
  const auto& area = geometry_.area;
  clearArea(canvas, area);
  platform::Font font{"ARIAL", 40};
  const std::string name = "Zahlwerk";
  // The largest size from 40 points down to 10 at which the name fits.
  for (; font.pointSize > 10; --font.pointSize) {
    canvas.setFont(font);
    if (canvas.textExtent(name).width < area.width()) break;
  }
  // The smaller lines scale with the name: at 30 points the ratio is 0.75, giving lround(11.25) =
  // 11 for the description and 9 for the version.
  const double ratio = font.pointSize / 40.0;
  struct Line { std::string text; int size; bool bold; };
  const Line lines[] = {{name, font.pointSize, true},
                        {kProgramDescription, static_cast<int>(std::lround(15 * ratio)), false},
                        {PString(kVersionText).utf8(), static_cast<int>(std::lround(12 * ratio)), false}};
  int y = 50;
  for (const auto& l : lines) {
    canvas.setFont({"ARIAL", l.size, false, l.bold});
    const platform::Size ext = canvas.textExtent(l.text);
    canvas.text(area.left + (area.width() - ext.width) / 2, y, l.text);
    y += std::max(ext.height, geometry_.lineHeight);  // lines of the bigger sizes need their height
  }
}

bool TAW::lineAt(int y, int& line) const {
  if (geometry_.lineHeight <= 0) return false;
  // The page line under the pointer, on the same grid the page was written on
  // (the line height follows the screen font), less the header lines.
  const int rel = y - geometry_.area.top - geometry_.topMargin;
  if (rel < 0) return false;
  line = rel / geometry_.lineHeight + 1 - lineShift_;
  return true;
}

void TAW::leftClick(int x, int y) {
  int line = 0;
  if (!lineAt(y, line)) return;
  const ClickHandler* handler = registry_.click(mode());
  // The page is repainted only when the handler reports that it changed something.
  if (handler && (*handler)(*this, line, x, y)) repaint();
}

void TAW::doubleClick(int x, int y) {
  int line = 0;
  if (!lineAt(y, line)) return;
  if (const ClickHandler* handler = registry_.activate(mode()))
    runGuarded([&] { (*handler)(*this, line, x, y); });
}

void TAW::enterKey() {
  if (const ClickHandler* handler = registry_.activate(mode()))
    runGuarded([&] { (*handler)(*this, 0, 0, 0); });
}

int TAW::beginScrolledPage(PageWriter& page) const {
  const int scrolled = !page.exporting() && vscrollVisible() ? std::max(0, vscroll().position - 1) : 0;
  page.setLine(1 - scrolled);
  return scrolled;
}

void TAW::endScrolledPage(const PageWriter& page, int scrolled) {
  if (page.exporting()) return;
  // With scrolled 4 and the writer's next line at 30, the page holds 29 + 4 = 33 lines.
  const int total = page.line() - 1 + scrolled;
  const int fit = page.geometry().linesFit();
  if (total > fit) {
    // The range is reset only when it changes, so a repaint does not reset the bar's other
    // settings each time.
    if (!vscrollVisible() || vscroll().maximum != total) {
      setVerticalScrollRange(1, total, vscroll().position, std::max(fit - 1, 1), 1);
      showVerticalScroll(true);
    }
  } else if (vscrollVisible()) {
    // A page that fits returns to position 1 before the bar is hidden, so a later long page does
    // not start scrolled.
    setVerticalScrollPosition(1);
    showVerticalScroll(false);
  }
}

void TAW::resized() { repaint(); }

void TAW::verticalScroll(platform::ScrollCode code, int position) {
  // Drag events are ignored unless trackScroll_ is set, and an unchanged position causes no
  // repaint.
  if (code == platform::ScrollCode::Track && !trackScroll_) return;
  if (position == current_.vscroll.position) return;
  current_.vscroll.position = static_cast<std::int16_t>(position);
  repaint();
}

// --- auxiliary window -------------------------------------------------------------

void TAW::paintAux(platform::Canvas& canvas) {
  // auxMode_ 0 means no auxiliary page; closeAux and auxClosed set it.
  if (auxMode_ == 0) return;
  const platform::Size size = host_.auxClientSize();
  canvas.fillRect({0, 0, size.width, size.height}, platform::kWhite);
  // The scroll bar width is 0 here: the auxiliary page has no vertical scroll bar to make room
  // for.
  auxGeometry_ = computeGeometry(canvas, {size.width, size.height + kStatusBarHeight}, 0);
  if (const PagePainter* painter = registry_.auxPainter(auxMode_)) {
    PageWriter writer(canvas, auxGeometry_);
    (*painter)(*this, writer);
  }
  clearFpFaults();
}

long double TAW::adjusterValue(int tag) const {
  auto it = adjusterValues_.find(tag);
  // An adjuster never shown reads as 0.
  return it == adjusterValues_.end() ? 0.0L : it->second;
}

void TAW::auxClosed() {
  auxMode_ = 0;
  repaint();
}

void TAW::auxResized() { host_.invalidateAux(); }

platform::Size TAW::auxContentSize(platform::Canvas& measure, platform::Size window) {
  // The text display shows whole lines: wider or longer, the window scrolls.
  if (auxMode_ != kAuxTextMode) return window;
  // computeGeometry also selects the screen font, so the line widths below are measured in the
  // font the page is written in.
  const PageGeometry g = computeGeometry(measure, {window.width, window.height + kStatusBarHeight}, 0);
  int widest = 0;
  for (const PString& line : auxText_) widest = std::max(widest, measure.textExtent(line.utf8()).width);
  const long long lines = static_cast<long long>(auxText_.size());
  // 100 lines of 15 pixels give 1500 pixels plus the top offset and two top margins.
  const long long height = g.area.top + g.topMargin + lines * g.lineHeight + g.topMargin;
  constexpr long long kTallest = 1 << 24;  // the largest window the toolkit makes
  // The content is never smaller than the window and is never taller than 2^24 pixels.
  return {std::max(window.width, g.area.left + 2 * g.leftMargin + widest),
          static_cast<int>(std::clamp<long long>(height, window.height, kTallest))};
}

void TAW::pageAction(platform::PageAction action) {
  switch (action) {
    // Copying runs directly, while export and screenshot go through dispatch, so their handlers
    // are looked up for the current mode.
    case platform::PageAction::Copy: runGuarded([this] { copyPageText(*this); }); break;
    case platform::PageAction::Export: dispatch(cmd::Export); break;
    case platform::PageAction::Screenshot: dispatch(cmd::Screenshot); break;
  }
}

void TAW::adjusterScroll(int tag, platform::ScrollCode code, int position) {
  // Only final positions are taken, so the handler does not run for every step of a drag.
  if (code == platform::ScrollCode::Track) return;
  if (!host_.auxVisible() || !adjusterVisible(tag)) return;
  // A scroll bar reports positions within its range only.
  const platform::ScrollRange& range = adjusterRanges_[tag];
  // Positions are clamped into the range: in 0..1000, 1200 becomes 1000, i.e. value 1.0. The max
  // guards a range whose maximum is below its minimum.
  position = std::clamp(position, range.minimum, std::max(range.minimum, range.maximum));
  // The value is stored before the handler runs, so adjusterValue already returns the new value
  // inside it.
  adjusterValues_[tag] = position / 1000.0L;
  if (const AdjusterHandler* handler = registry_.adjusters(auxMode_))
    runGuarded([&] { (*handler)(*this, tag, position / 1000.0L); });
  host_.invalidateAux();
}

}  // namespace zw::shell
