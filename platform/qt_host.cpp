#include "platform/qt_host.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QFontInfo>
#include <QLineEdit>
#include <QListView>
#include <QStyledItemDelegate>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QImageWriter>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QBuffer>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QStyle>
#include <QScreen>
#include <QContextMenuEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <qdrawutil.h>
#include <algorithm>
#include <cfenv>
#include <filesystem>
#include <optional>
#include <utility>

#include "platform/qt_canvas.h"
#include "platform/qt_images.h"
#include "support/files.h"
#include "support/fpguard.h"

namespace zw::platform {

namespace {
QString qs(const std::string& s) { return QString::fromStdString(s); }

// The plots' adjusters along the auxiliary window's bottom edge (adjusterRect).
const std::map<int, int> kAdjusterX = {{111, 100}, {112, 550}, {113, 1000}};
constexpr int kShellFailed = 2;  // exit code when the shell threw out of an event
// Menu hints share the wide panel with the status texts: the last panel is
// often only a few pixels wide.
constexpr int kHintPanel = 3;

// A white background that the widget fills before each paint.
void makeWhite(QWidget* w) {
  QPalette pal = w->palette();
  pal.setColor(QPalette::Window, Qt::white);
  w->setPalette(pal);
  w->setAutoFillBackground(true);
}

// A status bar panel: a text in a lowered bevel (drawn here, since styles
// differ in how much of a sunken frame they show), its given width when the
// window has room and less when it has not, so the panels never keep the
// window from getting narrow.
class StatusPanel : public QLabel {
 public:
  void setPanelWidth(int width) {
    width_ = width;
    setMinimumWidth(0);
    setMaximumWidth(width);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    updateGeometry();
  }
  QSize sizeHint() const override { return {width_, QLabel::sizeHint().height()}; }
  QSize minimumSizeHint() const override { return {0, QLabel::minimumSizeHint().height()}; }

 protected:
  void paintEvent(QPaintEvent* e) override {
    QLabel::paintEvent(e);
    QPainter painter(this);
    qDrawShadePanel(&painter, rect(), palette(), true, 1);
  }

 private:
  int width_ = 0;
};

// A menu caption as the user reads it: without "&" and the pull-down mark.
QString plainCaption(QString text) {
  text.remove(QLatin1Char('&'));
  if (text.endsWith(QChar(0x00BB))) text.chop(1);
  return text;
}

// Gives each caption of one menu level its Alt letter, as desktop programs
// do: a caption that marks its own letter with "&" keeps it; the others get
// their first letter when it is still free, else the first letter of a later
// word, else any free letter or digit, else none.
QStringList withAccelerators(const QStringList& captions) {
  const auto ownMark = [](const QString& caption) {
    for (int i = 0; i + 1 < caption.size(); ++i) {
      if (caption.at(i) != QLatin1Char('&')) continue;
      if (caption.at(i + 1) != QLatin1Char('&')) return i + 1;
      ++i;  // "&&" is a plain "&"
    }
    return -1;
  };
  QString used;
  for (const QString& caption : captions)
    if (const int own = ownMark(caption); own >= 0) used += caption.at(own).toLower();
  QStringList marked;
  for (const QString& caption : captions) {
    if (ownMark(caption) >= 0 || caption == QLatin1String("-")) {
      marked << caption;
      continue;
    }
    const auto free = [&](int i) {
      const QChar c = caption.at(i);
      return c.isLetterOrNumber() && !used.contains(c.toLower());
    };
    int pick = -1;
    for (int i = 0; i < caption.size() && pick < 0; ++i)
      if ((i == 0 || !caption.at(i - 1).isLetterOrNumber()) && free(i)) pick = i;
    for (int i = 0; i < caption.size() && pick < 0; ++i)
      if (free(i)) pick = i;
    QString text = caption;
    if (pick >= 0) {
      used += caption.at(pick).toLower();
      text.insert(pick, QLatin1Char('&'));
    }
    marked << text;
  }
  return marked;
}

// The screen a point lies on, else the primary screen: its free area.
QRect freeScreenArea(const QPoint& at) {
  QScreen* screen = QGuiApplication::screenAt(at);
  if (!screen) screen = QGuiApplication::primaryScreen();
  return screen->availableGeometry();
}

// A window's frame of this client size at this place, moved and shrunk to
// lie on the free area of a screen.
QRect ontoScreen(QRect frame) {
  const QRect area = freeScreenArea(frame.center());
  frame.setWidth(std::min(frame.width(), area.width()));
  frame.setHeight(std::min(frame.height(), area.height()));
  frame.moveLeft(std::clamp(frame.left(), area.left(), area.right() + 1 - frame.width()));
  frame.moveTop(std::clamp(frame.top(), area.top(), area.bottom() + 1 - frame.height()));
  return frame;
}
}  // namespace

void QtHost::fromQt(const std::function<void()>& callback) {
  clearFpFaults();
  if (!shellFlags_.empty() && shellFlags_.back()) std::feraiseexcept(shellFlags_.back());
  try {
    callback();
  } catch (...) {
    if (!pending_) pending_ = std::current_exception();
    // At the top of the message loop nobody waits for it: end the program.
    if (shellFlags_.empty()) QCoreApplication::exit(kShellFailed);
  }
}

void QtHost::rethrowPending() {
  if (pending_) std::rethrow_exception(std::exchange(pending_, nullptr));
}

// --- the windows ---------------------------------------------------------------

class QtHost::MainWindow : public QMainWindow {
 public:
  explicit MainWindow(QtHost& host) : host_(host) {}

 protected:
  void closeEvent(QCloseEvent* e) override {
    bool accept = true;
    host_.fromQt([&] { accept = !host_.main_ || host_.main_->closeQuery(); });
    if (!accept || host_.pending_) {
      e->ignore();
      return;
    }
    e->accept();
    if (host_.auxWindow_) host_.auxWindow_->hide();
    QCoreApplication::quit();
  }

 private:
  QtHost& host_;
};

class QtHost::Page : public QWidget {
 public:
  explicit Page(QtHost& host) : host_(host) {
    makeWhite(this);
    setFocusPolicy(Qt::StrongFocus);  // the arrow and page keys scroll long pages
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    {
      QPainter painter(this);
      QtCanvas canvas(painter);
      host_.fromQt([&] {
        if (host_.main_) host_.main_->paint(canvas);
      });
    }
    if (!host_.painted_) {
      host_.painted_ = true;
      if (host_.firstPainted) QTimer::singleShot(0, this, host_.firstPainted);
    }
  }
  void mousePressEvent(QMouseEvent* e) override {
    if (e->button() != Qt::LeftButton) return;
    const QPoint p = e->position().toPoint();
    host_.fromQt([&] {
      if (host_.main_) host_.main_->leftClick(p.x(), p.y());
    });
  }
  void mouseDoubleClickEvent(QMouseEvent* e) override {
    if (e->button() != Qt::LeftButton) return;
    const QPoint p = e->position().toPoint();
    host_.fromQt([&] {
      if (host_.main_) host_.main_->doubleClick(p.x(), p.y());
    });
  }
  void resizeEvent(QResizeEvent*) override {
    host_.placeScrollBars();
    host_.fromQt([&] {
      if (host_.main_) host_.main_->resized();
    });
  }
  void wheelEvent(QWheelEvent* e) override {
    if (host_.vscrollShown_ && host_.vscroll_) QCoreApplication::sendEvent(host_.vscroll_, e);
  }
  void contextMenuEvent(QContextMenuEvent* e) override {
    QMenu menu(this);
    const std::pair<const char*, PageAction> entries[] = {{"Seite &kopieren", PageAction::Copy},
                                                          {"&Exportieren", PageAction::Export},
                                                          {"&Screenshot", PageAction::Screenshot}};
    for (const auto& [caption, action] : entries) {
      QAction* item = menu.addAction(QString::fromUtf8(caption));
      if (action == PageAction::Copy) item->setShortcut(QKeySequence::Copy);
      QObject::connect(item, &QAction::triggered, this, [this, action = action] { host_.pageAction(action); });
    }
    menu.exec(e->globalPos());
  }
  void keyPressEvent(QKeyEvent* e) override {
    const std::map<int, QAbstractSlider::SliderAction> keys = {
        {Qt::Key_Up, QAbstractSlider::SliderSingleStepSub},
        {Qt::Key_Down, QAbstractSlider::SliderSingleStepAdd},
        {Qt::Key_PageUp, QAbstractSlider::SliderPageStepSub},
        {Qt::Key_PageDown, QAbstractSlider::SliderPageStepAdd},
        {Qt::Key_Home, QAbstractSlider::SliderToMinimum},
        {Qt::Key_End, QAbstractSlider::SliderToMaximum}};
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
      host_.fromQt([&] {
        if (host_.main_) host_.main_->enterKey();
      });
      return;
    }
    if (e->matches(QKeySequence::Copy)) {
      host_.pageAction(PageAction::Copy);
      return;
    }
    const auto it = keys.find(e->key());
    if (it == keys.end() || !host_.vscrollShown_ || !host_.vscroll_) {
      QWidget::keyPressEvent(e);
      return;
    }
    host_.vscroll_->triggerAction(it->second);  // reported as the scroll bar's own action
  }

 private:
  QtHost& host_;
};

// The auxiliary window's page: as large as its content needs, at least the
// window's size; a larger one scrolls.
class QtHost::AuxPage : public QWidget {
 public:
  explicit AuxPage(QtHost& host) : host_(host) { makeWhite(this); }

 protected:
  void paintEvent(QPaintEvent* e) override {
    QPainter painter(this);
    painter.setClipRect(e->rect());
    QtCanvas canvas(painter);
    host_.fromQt([&] {
      if (host_.aux_) host_.aux_->paintAux(canvas);
    });
  }

 private:
  QtHost& host_;
};

class QtHost::AuxWindow : public QWidget {
 public:
  AuxWindow(QtHost& host, QWidget* owner) : QWidget(owner, Qt::Window), host_(host) {
    makeWhite(this);
    resize(800, 600);
  }

 protected:
  void resizeEvent(QResizeEvent*) override {
    host_.placeAdjusters();
    host_.fitAuxPage();
    host_.fromQt([&] {
      if (host_.aux_) host_.aux_->auxResized();
    });
  }
  void closeEvent(QCloseEvent* e) override {
    host_.fromQt([&] {
      if (host_.aux_) host_.aux_->auxClosed();
    });
    e->accept();
  }

 private:
  QtHost& host_;
};

QtHost::QtHost() {
  QtCall call(*this);
  window_ = new MainWindow(*this);
  // The client area: the page over a status bar of exactly the height the
  // shell takes off for it.
  auto* client = new QWidget;
  auto* column = new QVBoxLayout(client);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  page_ = new Page(*this);
  statusBar_ = new QWidget;
  statusBar_->setFixedHeight(kStatusBarHeight);
  statusBar_->setAutoFillBackground(true);  // the window colour, as buttons have it
  auto* panels = new QHBoxLayout(statusBar_);
  panels->setContentsMargins(0, 1, 0, 1);
  panels->setSpacing(2);
  column->addWidget(page_, 1);
  column->addWidget(statusBar_);
  window_->setCentralWidget(client);
  vscroll_ = new QScrollBar(Qt::Vertical, page_);
  vscroll_->hide();
  connectScroll(vscroll_, [this](ScrollCode code, int pos) {
    fromQt([&] {
      if (main_) main_->verticalScroll(code, pos);
    });
  });

  installCommandSearchKeys();

  auxWindow_ = new AuxWindow(*this, window_);
  auxScroll_ = new QScrollArea(auxWindow_);
  auxScroll_->setFrameShape(QFrame::NoFrame);
  auxScroll_->setWidgetResizable(false);
  auxPage_ = new AuxPage(*this);
  auxScroll_->setWidget(auxPage_);
  makeWhite(auxScroll_->viewport());
  for (const auto& [tag, x] : kAdjusterX) {
    auto* bar = new QScrollBar(Qt::Horizontal, auxWindow_);
    bar->hide();
    connectScroll(bar, [this, tag = tag](ScrollCode code, int pos) {
      fromQt([&] {
        if (aux_) aux_->adjusterScroll(tag, code, pos);
      });
    });
    adjusters_[tag] = bar;
  }
  placeAdjusters();

  // F10 goes to the menu bar, as in every desktop program.
  auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), window_);
  QObject::connect(f10, &QShortcut::activated, window_, [this] {
    QMenuBar* bar = window_->menuBar();
    for (QAction* action : bar->actions())
      if (action->isEnabled() && !action->isSeparator()) {
        bar->setFocus(Qt::ShortcutFocusReason);
        bar->setActiveAction(action);
        return;
      }
  });
}

QtHost::~QtHost() { releaseWidgets(); }

void QtHost::pageAction(PageAction action) {
  // After the key or menu has been handled: the action may open dialogs.
  QMetaObject::invokeMethod(
      window_,
      [this, action] {
        fromQt([&] {
          if (main_) main_->pageAction(action);
        });
      },
      Qt::QueuedConnection);
}

void QtHost::releaseWidgets() {
  if (!window_) return;
  QtCall call(*this);
  delete window_;  // the page, the scroll bars, the menus and the auxiliary window go with it
}

QMainWindow* QtHost::mainWindow() const { return window_; }
QWidget* QtHost::page() const { return page_; }
QWidget* QtHost::auxWindow() const { return auxWindow_; }
QScrollBar* QtHost::verticalScrollBar() const { return vscroll_; }

QLabel* QtHost::statusPanel(int panel) const {
  if (panel < 1 || static_cast<std::size_t>(panel) > panels_.size()) return nullptr;
  return panels_[panel - 1];
}

QScrollBar* QtHost::adjuster(int tag) const {
  auto it = adjusters_.find(tag);
  return it == adjusters_.end() ? nullptr : it->second.data();
}

// Reports scroll bar use with the codes the shell knows: dragging the thumb
// is "track" until it is let go ("position"); the wheel moves to a position.
void QtHost::connectScroll(QScrollBar* bar, const std::function<void(ScrollCode, int)>& report) {
  QObject::connect(bar, &QAbstractSlider::actionTriggered, bar, [bar, report](int action) {
    ScrollCode code;
    switch (action) {
      case QAbstractSlider::SliderSingleStepAdd: code = ScrollCode::LineDown; break;
      case QAbstractSlider::SliderSingleStepSub: code = ScrollCode::LineUp; break;
      case QAbstractSlider::SliderPageStepAdd: code = ScrollCode::PageDown; break;
      case QAbstractSlider::SliderPageStepSub: code = ScrollCode::PageUp; break;
      case QAbstractSlider::SliderToMinimum: code = ScrollCode::Top; break;
      case QAbstractSlider::SliderToMaximum: code = ScrollCode::Bottom; break;
      case QAbstractSlider::SliderMove:
        code = bar->isSliderDown() ? ScrollCode::Track : ScrollCode::Position;
        break;
      default: return;
    }
    report(code, bar->sliderPosition());
  });
  QObject::connect(bar, &QAbstractSlider::sliderReleased, bar,
                   [bar, report] { report(ScrollCode::Position, bar->sliderPosition()); });
}

// --- main window ----------------------------------------------------------------

void QtHost::setCaption(const std::string& caption) {
  QtCall call(*this);
  window_->setWindowTitle(qs(caption));
}

void QtHost::setMenuBar(const std::vector<MenuItem>& items) {
  QtCall call(*this);
  auto* bar = new QMenuBar;
  buildMenu(bar, items);
  window_->setMenuBar(bar);  // the old bar is deleted later, outside its own events
  fitMenuBar();
}

// The window is never narrower than its menu bar needs (within the screen),
// so no entry hides behind the bar's extension mark.
void QtHost::fitMenuBar() {
  // The bar's size hint lays out every entry, also those a narrow window
  // hides behind the extension mark.
  const int needed = window_->menuBar()->sizeHint().width();
  const QRect area = freeScreenArea(window_->frameGeometry().center());
  const int frame = window_->frameGeometry().width() - window_->width();
  const int width = std::min(needed + 4, area.width() - frame);
  window_->setMinimumWidth(std::max(width, 0));
  if (window_->width() < width) window_->resize(width, window_->height());
  if (window_->isVisible()) {
    const QRect placed = ontoScreen(window_->frameGeometry());
    if (placed.topLeft() != window_->frameGeometry().topLeft()) window_->move(placed.topLeft());
  }
}

void QtHost::buildMenu(QWidget* menu, const std::vector<MenuItem>& items) {
  QStringList captions;
  for (const auto& item : items) captions << qs(item.caption);
  const QStringList marked = withAccelerators(captions);
  for (std::size_t k = 0; k < items.size(); ++k) {
    const MenuItem& item = items[k];
    const QString caption = marked[static_cast<int>(k)];
    if (item.caption == "-") {
      auto* separator = new QAction(menu);
      separator->setSeparator(true);
      menu->addAction(separator);
      continue;
    }
    QAction* action;
    if (item.submenu) {
      auto* sub = new QMenu(caption, menu);
      buildMenu(sub, item.children);
      action = sub->menuAction();
    } else {
      action = new QAction(caption, menu);
      if (!item.shortcut.empty()) action->setShortcut(QKeySequence(qs(item.shortcut)));
      // The command runs after the menu has closed: it may replace this menu bar.
      QObject::connect(action, &QAction::triggered, window_, [this, command = item.command] {
        QMetaObject::invokeMethod(window_, [this, command] { runCommand(command); },
                                  Qt::QueuedConnection);
      });
    }
    action->setData(item.command);
    action->setEnabled(item.enabled);
    action->setCheckable(item.checked || item.radio);
    action->setChecked(item.checked);
    QObject::connect(action, &QAction::hovered, window_, [this, hint = qs(item.hint)] {
      if (QLabel* panel = statusPanel(kHintPanel)) panel->setText(hint);
    });
    menu->addAction(action);
  }
}

void QtHost::runCommand(std::uint16_t command) {
  fromQt([&] {
    if (main_) main_->menuCommand(command);
  });
}

bool QtHost::popUpMenu(const std::string& caption) {
  QtCall call(*this);
  QMenuBar* bar = window_->menuBar();
  for (QAction* action : bar->actions()) {
    if (plainCaption(action->text()) == qs(caption)) {
      bar->setActiveAction(action);
      return true;
    }
  }
  return false;
}

Size QtHost::clientSize() const {
  if (!page_) return {};
  return {page_->width(), page_->height() + kStatusBarHeight};
}

void QtHost::invalidate() {
  QtCall call(*this);
  page_->update();
}

void QtHost::showMainWindow() {
  QtCall call(*this);
  window_->show();
}

void QtHost::closeMainWindow() {
  {
    QtCall call(*this);
    window_->close();
  }
  rethrowPending();
}

void QtHost::createStatusBar(const std::vector<int>& panelWidths) {
  QtCall call(*this);
  auto* layout = static_cast<QHBoxLayout*>(statusBar_->layout());
  while (QLayoutItem* item = layout->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  panels_.clear();
  for (int width : panelWidths) {
    auto* label = new StatusPanel;
    label->setContentsMargins(3, 1, 3, 1);
    if (width >= 0) {
      label->setPanelWidth(width);
    } else {
      // The rest of the bar; a long text must not widen the window.
      label->setMinimumWidth(0);
      label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    }
    layout->addWidget(label, width >= 0 ? 0 : 1);
    panels_.push_back(label);
  }
  if (panelWidths.empty() || panelWidths.back() >= 0) layout->addStretch(1);
}

void QtHost::setStatusText(int panel, const std::string& text) {
  QtCall call(*this);
  if (QLabel* label = statusPanel(panel)) {
    QString shown = qs(text);
    shown.replace(QLatin1Char('\r'), QString()).replace(QLatin1Char('\n'), QLatin1Char(' '));
    label->setText(shown);
  }
}

void QtHost::setVerticalScroll(const ScrollRange& range, bool visible) {
  QtCall call(*this);
  const QSignalBlocker quiet(vscroll_);
  vscroll_->setRange(range.minimum, std::max(range.minimum, range.maximum));
  vscroll_->setPageStep(range.largeChange);
  vscroll_->setSingleStep(range.smallChange);
  vscroll_->setValue(range.position);
  vscrollShown_ = visible;
  vscroll_->setVisible(visible);
  placeScrollBars();
}

int QtHost::verticalScrollWidth() const {
  if (!vscrollShown_ || !vscroll_) return 0;
  FpShelter shelter;
  return vscroll_->sizeHint().width();
}

void QtHost::placeScrollBars() {
  if (!page_ || !vscroll_) return;
  const int width = vscroll_->sizeHint().width();
  vscroll_->setGeometry(page_->width() - width, 0, width, page_->height());
}

// --- auxiliary window -------------------------------------------------------------

void QtHost::showAux(const std::string& caption) {
  QtCall call(*this);
  auxWindow_->setWindowTitle(qs(caption));
  if (!auxPlaced_) placeAuxBesideMain();
  fitAuxPage();
  auxWindow_->show();
  auxWindow_->raise();
}

// The first time, the auxiliary window stands beside the main window on its
// screen: right of it, else left of it, else over its lower part, never over
// its menu bar.
void QtHost::placeAuxBesideMain() {
  auxPlaced_ = true;
  const QRect main = window_->frameGeometry();
  const QRect area = freeScreenArea(main.center());
  // A window's frame is known only once it has been shown: until then the
  // main window's frame is the best guess.
  const QSize extra = auxWindow_->testAttribute(Qt::WA_WState_Created) && auxWindow_->isVisible()
                          ? auxWindow_->frameGeometry().size() - auxWindow_->size()
                          : window_->frameGeometry().size() - window_->size();
  const int belowMenu = window_->geometry().top() + window_->menuBar()->height();
  const QSize wanted(std::min(800, area.width() - extra.width()), std::min(600, area.height() - extra.height()));
  // Room for at least half the wanted width beside the main window?
  const int enough = std::min(wanted.width(), 400) + extra.width();
  const int roomRight = area.right() - main.right(), roomLeft = main.left() - area.left();
  QRect frame;
  if (roomRight >= enough) {
    frame = QRect(main.right() + 1, main.top(), std::min(wanted.width() + extra.width(), roomRight), 0);
  } else if (roomLeft >= enough) {
    const int width = std::min(wanted.width() + extra.width(), roomLeft);
    frame = QRect(main.left() - width, main.top(), width, 0);
  } else {
    frame = QRect(area.right() + 1 - wanted.width() - extra.width(), std::max(belowMenu, area.top()),
                  wanted.width() + extra.width(), 0);
  }
  frame.moveTop(std::max(frame.top(), area.top()));
  frame.setHeight(std::min(wanted.height() + extra.height(), area.bottom() + 1 - frame.top()));
  auxWindow_->resize(frame.size() - extra);
  auxWindow_->move(frame.topLeft());
}

void QtHost::fitAuxPage() {
  if (!auxScroll_ || !auxPage_) return;
  auxScroll_->setGeometry(0, 0, auxWindow_->width(), auxWindow_->height());
  const QSize window = auxWindow_->size();
  Size content{window.width(), window.height()};
  if (aux_) {
    QImage scratch(1, 1, QImage::Format_RGB32);
    QPainter painter(&scratch);
    QtCanvas canvas(painter);
    fromQt([&] { content = aux_->auxContentSize(canvas, {window.width(), window.height()}); });
  }
  // With scroll bars the page is only as large as the content; without,
  // it fills the window exactly.
  const bool scrolls = content.width > window.width() || content.height > window.height();
  QSize page = window;
  if (scrolls) {
    const int bar = auxScroll_->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    page = QSize(std::max(content.width, window.width() - (content.height > window.height() ? bar : 0)),
                 std::max(content.height, window.height() - (content.width > window.width() ? bar : 0)));
  }
  if (auxPage_->size() != page) auxPage_->resize(page);
}

void QtHost::hideAux() {
  QtCall call(*this);
  auxWindow_->hide();
}

bool QtHost::auxVisible() const { return auxWindow_ && auxWindow_->isVisible(); }

void QtHost::invalidateAux() {
  QtCall call(*this);
  fitAuxPage();
  auxPage_->update();
}

Size QtHost::auxClientSize() const {
  if (!auxPage_) return {};
  return {auxPage_->width(), auxPage_->height()};
}

WindowPlace QtHost::mainWindowPlace() const {
  if (!window_) return {};
  return {window_->x(), window_->y(), window_->width(), window_->height()};
}

void QtHost::placeMainWindow(const WindowPlace& place) {
  QtCall call(*this);
  if (place.width <= 0 || place.height <= 0) return;
  const QSize extra = window_->frameGeometry().size() - window_->size();
  const QRect frame = ontoScreen(QRect(place.x, place.y, place.width + extra.width(), place.height + extra.height()));
  window_->resize(std::max(frame.width() - extra.width(), window_->minimumWidth()), frame.height() - extra.height());
  window_->move(frame.topLeft());
}

std::optional<WindowPlace> QtHost::auxWindowPlace() const {
  if (!auxWindow_ || !auxPlaced_) return std::nullopt;
  return WindowPlace{auxWindow_->x(), auxWindow_->y(), auxWindow_->width(), auxWindow_->height()};
}

void QtHost::placeAuxWindow(const WindowPlace& place) {
  QtCall call(*this);
  if (place.width <= 0 || place.height <= 0) return;
  const QSize extra = auxWindow_->frameGeometry().size() - auxWindow_->size();
  const QRect frame = ontoScreen(QRect(place.x, place.y, place.width + extra.width(), place.height + extra.height()));
  auxWindow_->resize(frame.size() - extra);
  auxWindow_->move(frame.topLeft());
  auxPlaced_ = true;
}

void QtHost::setAdjuster(int tag, const ScrollRange& range, bool visible) {
  QtCall call(*this);
  QScrollBar* bar = adjuster(tag);
  if (!bar) return;
  const QSignalBlocker quiet(bar);
  bar->setRange(range.minimum, std::max(range.minimum, range.maximum));
  bar->setPageStep(range.largeChange);
  bar->setSingleStep(range.smallChange);
  bar->setValue(range.position);
  bar->setVisible(visible);
}

void QtHost::placeAdjusters() {
  if (!auxWindow_) return;
  for (const auto& entry : kAdjusterX)
    if (QScrollBar* bar = adjuster(entry.first)) {
      const Rect r = adjusterRect(entry.first, {auxWindow_->width(), auxWindow_->height()});
      bar->setGeometry(r.left, r.top, r.width(), r.height());
    }
}

// --- boxes ---------------------------------------------------------------------

void QtHost::showBox(int icon, const std::string& caption, const std::string& text) {
  {
    QtCall call(*this);
    QMessageBox box(static_cast<QMessageBox::Icon>(icon), qs(caption), qs(text), QMessageBox::Ok,
                    window_);
    box.exec();
  }
  rethrowPending();
}

void QtHost::informationBox(const std::string& caption, const std::string& text) {
  showBox(QMessageBox::Information, caption, text);
}

void QtHost::errorBox(const std::string& caption, const std::string& text) {
  showBox(QMessageBox::Critical, caption, text);
}

bool QtHost::questionBox(const std::string& caption, const std::string& text) {
  bool yes = false;
  {
    QtCall call(*this);
    QMessageBox box(QMessageBox::Question, qs(caption), qs(text), QMessageBox::NoButton, window_);
    QPushButton* ja = box.addButton(QStringLiteral("Ja"), QMessageBox::YesRole);
    QPushButton* nein = box.addButton(QStringLiteral("Nein"), QMessageBox::NoRole);
    box.setDefaultButton(ja);
    box.setEscapeButton(nein);
    box.exec();
    yes = box.clickedButton() == ja;
  }
  rethrowPending();
  return yes;
}

std::optional<std::string> QtHost::fileDialog(const FileDialogRequest& request) {
  QString name;
  {
    QtCall call(*this);
    const QString filter = request.filter.empty() ? QStringLiteral("Alle Dateien (*)") : qs(request.filter);
    name = request.save
               ? QFileDialog::getSaveFileName(window_, qs(request.title), qs(request.initialName), filter)
               : QFileDialog::getOpenFileName(window_, qs(request.title), qs(request.initialName), filter);
    // Files below the working folder keep the short names the program stores.
    if (!name.isEmpty()) {
      const QString relative = QDir::current().relativeFilePath(name);
      if (!relative.startsWith(QLatin1String(".."))) name = relative;
    }
  }
  rethrowPending();
  if (name.isEmpty()) return std::nullopt;
  return name.toStdString();
}

namespace {
// Font styles are named by the fonts themselves, in English; the dialog
// shows them in German.
QString germanStyleName(const QString& style) {
  static const std::pair<const char*, const char*> kWords[] = {
      {"Regular", "Normal"}, {"Normal", "Normal"},  {"Roman", "Normal"},     {"Book", "Normal"},
      {"Bold", "Fett"},      {"Italic", "Kursiv"},  {"Oblique", "Schräg"},   {"Light", "Leicht"},
      {"Medium", "Mittel"},  {"Thin", "Dünn"},      {"Black", "Schwarz"},    {"Heavy", "Schwer"},
      {"Semibold", "Halbfett"}, {"SemiBold", "Halbfett"}, {"Demibold", "Halbfett"},
      {"ExtraBold", "Extrafett"}, {"ExtraLight", "Extraleicht"}, {"Condensed", "Schmal"},
      {"Narrow", "Schmal"},  {"Expanded", "Breit"}};
  QStringList words = style.split(QLatin1Char(' '), Qt::SkipEmptyParts);
  for (QString& word : words)
    for (const auto& [english, german] : kWords)
      if (word.compare(QLatin1String(english), Qt::CaseInsensitive) == 0) word = QString::fromUtf8(german);
  words.removeDuplicates();
  return words.join(QLatin1Char(' '));
}

class GermanStyleNames : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QString displayText(const QVariant& value, const QLocale&) const override {
    return germanStyleName(value.toString());
  }
};

// Qt's font dialog has three lists (family, style, size) with an edit above
// each; the style list and its edit show the German names.
void germanStyles(QFontDialog& dialog) {
  const QList<QListView*> lists = dialog.findChildren<QListView*>();
  if (lists.size() != 3) return;  // another layout: leave it as it is
  lists[1]->setItemDelegate(new GermanStyleNames(lists[1]));
  // The style's edit is the one that shows the style selected in the list.
  QLineEdit* styleEdit = nullptr;
  const QString selected = lists[1]->currentIndex().data().toString();
  for (QLineEdit* edit : dialog.findChildren<QLineEdit*>())
    if (!selected.isEmpty() && edit->text() == selected) styleEdit = edit;
  if (!styleEdit) return;
  const auto translate = [styleEdit] {
    const QString german = germanStyleName(styleEdit->text());
    if (german != styleEdit->text()) styleEdit->setText(german);
  };
  QObject::connect(styleEdit, &QLineEdit::textChanged, styleEdit, translate);
  translate();
}
}  // namespace

bool QtHost::fontDialog(const std::string& caption, Font& font) {
  bool ok = false;
  QFont chosen;
  QString shownFamily;
  const auto bounded = [](int size) { return std::clamp(size, kMinFontSize, kMaxFontSize); };
  {
    QtCall call(*this);
    // The dialog starts on the family the font is really drawn with, and the
    // title says which when the stored name is drawn with another.
    Font start = font;
    start.pointSize = bounded(start.pointSize);
    QFont initial = toQFont(start);
    shownFamily = QFontInfo(initial).family();
    initial.setFamily(shownFamily);
    QString title = qs(caption);
    if (shownFamily.compare(qs(font.name), Qt::CaseInsensitive) != 0)
      title += QStringLiteral(" (dargestellt mit %1)").arg(shownFamily);
    QFontDialog dialog(initial, window_);
    dialog.setWindowTitle(title);
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    germanStyles(dialog);
    ok = dialog.exec() == QDialog::Accepted;
    chosen = dialog.selectedFont();
  }
  rethrowPending();
  if (!ok) return false;
  // A font name the system replaces (e.g. "ARIAL") stays when its stand-in is kept.
  if (chosen.family() != shownFamily) font.name = chosen.family().toStdString();
  font.pixelHeight = chosen.pointSize() <= 0;
  font.pointSize = bounded(font.pixelHeight ? chosen.pixelSize() : chosen.pointSize());
  font.bold = chosen.bold();
  font.italic = chosen.italic();
  return true;
}

// --- clipboard, pictures, printing ---------------------------------------------

void QtHost::setClipboardText(const std::string& text) {
  QtCall call(*this);
  QGuiApplication::clipboard()->setText(qs(text));
}

std::string QtHost::clipboardText() {
  QtCall call(*this);
  return QGuiApplication::clipboard()->text().toStdString();
}

void QtHost::setClipboardBitmap(const Bitmap& bmp) {
  QtCall call(*this);
  QGuiApplication::clipboard()->setImage(toQImage(bmp));
}

namespace {
// Paints a page into a picture; only the Qt parts are sheltered, the page
// itself is the shell's.
Bitmap paintToBitmap(Size size, const std::function<void(Canvas&)>& paint) {
  QImage image;
  std::optional<QPainter> painter;
  {
    FpShelter shelter;
    image = QImage(std::max(size.width, 1), std::max(size.height, 1), QImage::Format_RGB32);
    image.fill(Qt::white);
    painter.emplace(&image);
  }
  {
    QtCanvas canvas(*painter);
    paint(canvas);
  }
  FpShelter shelter;
  painter.reset();
  return fromQImage(image);
}
}  // namespace

Bitmap QtHost::grabMain() {
  if (!main_ || !page_) return {};
  return paintToBitmap({page_->width(), page_->height()}, [this](Canvas& c) { main_->paint(c); });
}

Bitmap QtHost::grabAux() {
  if (!aux_ || !auxPage_) return {};
  return paintToBitmap(auxClientSize(), [this](Canvas& c) { aux_->paintAux(c); });
}

const ImageService& QtHost::images() const { return qtImages(); }

bool QtHost::paintPages(QPagedPaintDevice& device, const PrintJob& job) {
  std::optional<QPainter> painter;
  bool ok = true;
  {
    QtCall call(*this);
    painter.emplace();
    ok = painter->begin(&device);
  }
  rethrowPending();
  if (!ok) return false;
  const Size pageSize{device.width(), device.height()};
  for (int page = 0; page < job.pageCount && ok; ++page) {
    if (page > 0) {
      QtCall call(*this);
      ok = device.newPage();
    }
    if (ok && job.paintPage) {
      QtCanvas canvas(*painter);
      job.paintPage(canvas, pageSize, page);
    }
  }
  QtCall call(*this);
  return painter->end() && ok;
}

bool QtHost::print(const PrintJob& job, const std::string& pdfFile) {
  // Pages are laid out in screen pixels, so the printer works at the screen's
  // resolution: margins, line widths and fonts keep their proportions.
  std::optional<QPrinter> printer;
  {
    QtCall call(*this);
    printer.emplace(QPrinter::ScreenResolution);
    printer->setDocName(qs(job.title));
    printer->setPageOrientation(job.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    // Without a printer, the dialog offers only a file: the one proposed.
    if (!job.pdfName.empty() && QPrinterInfo::availablePrinterNames().isEmpty())
      printer->setOutputFileName(QFileInfo(qs(job.pdfName)).absoluteFilePath());
  }
  if (pdfFile.empty()) {
    bool accepted = false;
    {
      QtCall call(*this);
      QPrintDialog dialog(&*printer, window_);
      dialog.setWindowTitle(QStringLiteral("Drucken"));
      accepted = dialog.exec() == QDialog::Accepted;
    }
    rethrowPending();
    return accepted && paintPages(*printer, job);
  }
  // A PDF is made in memory, on the printer's page layout, and written
  // through the safe-write routine: an older file is replaced in one step.
  QByteArray pdf;
  {
    QBuffer buffer(&pdf);
    std::optional<QPdfWriter> writer;
    {
      QtCall call(*this);
      buffer.open(QIODevice::WriteOnly);
      writer.emplace(&buffer);
      writer->setTitle(qs(job.title));
      writer->setResolution(printer->resolution());
      writer->setPageLayout(printer->pageLayout());
    }
    if (!paintPages(*writer, job)) return false;
  }
  return writeFileAtomically(pdfFile, std::string_view(pdf.constData(), static_cast<std::size_t>(pdf.size())));
}

namespace {
// While a calculation runs, pending events are processed so the windows
// repaint, but user input is swallowed (a click must not start a second
// command); only the Escape key gets through, as the request to stop.
class CalculationInputFilter : public QObject {
 public:
  bool escapePressed = false;

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    switch (e->type()) {
      case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) escapePressed = true;
        return true;
      case QEvent::KeyRelease:
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::Wheel:
      case QEvent::Shortcut:
      case QEvent::ShortcutOverride:
      case QEvent::Close:
        return true;
      default:
        return false;
    }
  }
};
}  // namespace

bool QtHost::abortRequested() {
  CalculationInputFilter filter;
  {
    QtCall call(*this);
    qApp->installEventFilter(&filter);
    QCoreApplication::processEvents();
    qApp->removeEventFilter(&filter);
  }
  rethrowPending();
  return filter.escapePressed;
}

void QtHost::processMessages() {
  {
    QtCall call(*this);
    QCoreApplication::processEvents();
  }
  rethrowPending();
}

}  // namespace zw::platform
