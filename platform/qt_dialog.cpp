// Dialogs built from a DialogForm: every control at its pixel rectangle, the
// standard buttons wired by id, the close test run before a button may end
// the dialog.
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QRadioButton>
#include <QTextCursor>
#include <cfenv>
#include <map>
#include <utility>

#include "platform/qt_canvas.h"
#include "platform/qt_host.h"

namespace zw::platform {

namespace {
QString qs(const std::string& s) { return QString::fromStdString(s); }

QStringList toQStrings(const std::vector<std::string>& items) {
  QStringList list;
  for (const auto& item : items) list << qs(item);
  return list;
}

constexpr int kMemoClick = 85;

// Characters (as the form counts them) in the first `units` UTF-16 units.
int characterCount(const QString& text, int units) {
  int n = 0;
  for (int i = 0; i < units && i < text.size(); ++i)
    if (!text.at(i).isLowSurrogate()) ++n;
  return n;
}

// Controls are found by this name (the tests and the Escape key do).
QString controlName(int id) { return QStringLiteral("control%1").arg(id); }
}  // namespace

class QtHost::FormDialog : public QDialog {
 public:
  FormDialog(QtHost& host, DialogForm& form, const DialogCheck& check)
      : QDialog(host.window_, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                   Qt::WindowCloseButtonHint),
        host_(host),
        form_(form),
        check_(check) {
    setWindowTitle(qs(form.title));
    setFont(toQFont(form.font));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, toQColor(form.background));
    setPalette(pal);
    setAutoFillBackground(true);
    placeContent(QSize(std::max(form.size.width, 1), std::max(form.size.height, 1)));

    widgets_.assign(form.controls.size(), nullptr);
    groupButtons_.resize(form.controls.size());
    // Group boxes first, so that the controls on them lie above them.
    for (std::size_t i = 0; i < form.controls.size(); ++i)
      if (form.controls[i].kind == ControlKind::GroupBox) create(i);
    for (std::size_t i = 0; i < form.controls.size(); ++i)
      if (form.controls[i].kind != ControlKind::GroupBox) create(i);
  }

  int carriedFlags() const { return carried_; }

 protected:
  // Enter moves on to the next control (a focused button is pressed); in
  // the last input field, with only buttons after it, it presses OK.
  // Escape is "Abbruch".
  void keyPressEvent(QKeyEvent* e) override {
    switch (e->key()) {
      case Qt::Key_Return:
      case Qt::Key_Enter:
        if (auto* button = qobject_cast<QPushButton*>(focusWidget())) {
          button->click();
        } else if (auto* ok = findChild<QPushButton*>(controlName(kIdOk)); ok && lastInput()) {
          ok->click();
        } else {
          focusNextChild();
        }
        return;
      case Qt::Key_Escape:
        if (auto* cancel = findChild<QPushButton*>(controlName(kIdCancel)))
          cancel->click();
        else
          reject();
        return;
      case Qt::Key_F1:
        notify(kEventHelpKey);
        return;
      default:
        QDialog::keyPressEvent(e);
    }
  }

  // A right click on the dialog itself (or on a control without a menu of
  // its own) asks for the dialog help; edits and memos keep their menus.
  void contextMenuEvent(QContextMenuEvent* e) override {
    e->accept();
    notify(kEventContextPopup);
  }

 private:
  // Whether the focus is on the last control before the buttons (the tab
  // order wraps to the first control after them).
  bool lastInput() const {
    QWidget* focused = focusWidget();
    if (!focused) return false;
    for (QWidget* w = focused->nextInFocusChain(); w && w != focused; w = w->nextInFocusChain()) {
      if (!(w->focusPolicy() & Qt::TabFocus) || !w->isVisibleTo(this) || !w->isEnabled() || !isAncestorOf(w))
        continue;
      if (focused->isAncestorOf(w)) continue;  // an editable combo box's own line edit
      if (qobject_cast<QPushButton*>(w) || indexOf(w) < 0) continue;  // buttons, the scroll area
      // The next input: it comes after the focused one unless the order wrapped.
      return indexOf(w) <= indexOf(focused);
    }
    return true;
  }
  // A control's place among the form's controls (its container's, for parts of one).
  int indexOf(QWidget* w) const {
    for (; w; w = w->parentWidget())
      for (std::size_t i = 0; i < widgets_.size(); ++i)
        if (widgets_[i] == w) return static_cast<int>(i);
    return -1;
  }

  void create(std::size_t index) {
    const DialogControl& c = form_.controls[index];
    const QRect rect(c.rect.left, c.rect.top, c.rect.width(), c.rect.height());
    QWidget* w = nullptr;
    switch (c.kind) {
      case ControlKind::Label: {
        auto* label = new QLabel(qs(c.caption), content_);
        label->setWordWrap(rect.height() > 2 * fontMetrics().height());
        if (c.bold) {
          QFont bold = font();
          bold.setBold(true);
          label->setFont(bold);
        }
        w = label;
        break;
      }
      case ControlKind::Button:
      case ControlKind::Button2: {
        auto* button = new QPushButton(qs(c.caption), content_);
        button->setAutoDefault(false);
        button->setDefault(c.id == kIdOk);  // drawn as the button Enter presses at the end
        connect(button, &QPushButton::clicked, this, [this, id = c.id] { press(id); });
        w = button;
        break;
      }
      case ControlKind::ListBox: {
        auto* list = new QListWidget(content_);
        list->addItems(toQStrings(c.items));
        w = list;
        break;
      }
      case ControlKind::ComboBox: {
        auto* combo = new QComboBox(content_);
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->addItems(toQStrings(c.items));
        w = combo;
        break;
      }
      case ControlKind::CheckBox:
        w = new QCheckBox(qs(c.caption), content_);
        break;
      case ControlKind::RadioButton: {
        auto* radio = new QRadioButton(qs(c.caption), content_);
        QButtonGroup*& group = radioGroups_[c.group];
        if (!group) group = new QButtonGroup(this);
        group->addButton(radio);
        w = radio;
        break;
      }
      case ControlKind::RadioGroup: {
        // The items share the height below the caption evenly, one per row;
        // more than fit fill columns of equal width (up to 80 options).
        auto* box = new QGroupBox(qs(c.caption), content_);
        auto* group = new QButtonGroup(box);
        const int n = std::max<int>(static_cast<int>(c.items.size()), 1);
        const int top = fontMetrics().height() + 2;
        const int minRow = fontMetrics().height() + 4;
        const int rowsFit = std::max(1, (rect.height() - top - 4) / minRow);
        const int columns = (n + rowsFit - 1) / rowsFit;
        const int rows = (n + columns - 1) / columns;
        const int row = std::max(minRow, (rect.height() - top - 4) / rows);
        const int columnWidth = std::max((rect.width() - 16) / columns, 1);
        for (std::size_t k = 0; k < c.items.size(); ++k) {
          auto* radio = new QRadioButton(qs(c.items[k]), box);
          radio->setObjectName(controlName(c.id) + QStringLiteral("_%1").arg(k));
          const int column = static_cast<int>(k) / rows, line = static_cast<int>(k) % rows;
          radio->setGeometry(8 + column * columnWidth, top + line * row, columnWidth, row);
          group->addButton(radio);
          groupButtons_[index].push_back(radio);
        }
        w = box;
        break;
      }
      case ControlKind::GroupBox:
        w = new QGroupBox(qs(c.caption), content_);
        break;
      case ControlKind::Edit:
      case ControlKind::Edit2:
      case ControlKind::Special:
      case ControlKind::SpinEdit:
      case ControlKind::RichEdit:
        if (c.multiline || c.kind == ControlKind::RichEdit) {
          auto* memo = new QPlainTextEdit(content_);
          memo->setTabChangesFocus(true);
          memo->setReadOnly(c.readOnly);
          if (c.kind != ControlKind::RichEdit) addMemoMenu(memo, c.id);
          w = memo;
        } else {
          auto* line = new QLineEdit(content_);
          line->setReadOnly(c.readOnly);
          w = line;
        }
        break;
    }
    w->setObjectName(controlName(c.id));
    w->setEnabled(c.enabled);
    QRect at = rect;
    // A combo box's height in the form includes its drop-down list.
    if (c.kind == ControlKind::ComboBox) at.setHeight(w->sizeHint().height());
    w->setGeometry(at);
    widgets_[index] = w;
    showValue(index);
  }

  // The form's value of a control into its widget (only what differs, so
  // the cursor and the selection of unchanged fields stay).
  void showValue(std::size_t index) {
    const DialogControl& c = form_.controls[index];
    QWidget* w = widgets_[index];
    if (auto* line = qobject_cast<QLineEdit*>(w)) {
      if (line->text() != qs(c.text)) line->setText(qs(c.text));
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(w)) {
      if (memo->toPlainText() != qs(c.text)) memo->setPlainText(qs(c.text));
    } else if (auto* list = qobject_cast<QListWidget*>(w)) {
      if (list->currentRow() != c.selected) list->setCurrentRow(c.selected);
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
      if (c.selected >= 0 && c.selected < combo->count() && combo->currentIndex() != c.selected)
        combo->setCurrentIndex(c.selected);
      const QString text = c.text.empty() && c.selected >= 0 ? combo->itemText(c.selected) : qs(c.text);
      if (combo->currentText() != text) combo->setEditText(text);
    } else if (auto* check = qobject_cast<QCheckBox*>(w)) {
      check->setChecked(c.checked);
    } else if (auto* radio = qobject_cast<QRadioButton*>(w)) {
      if (c.checked) radio->setChecked(true);
    } else if (c.kind == ControlKind::RadioGroup) {
      const auto& buttons = groupButtons_[index];
      if (c.selected >= 0 && c.selected < static_cast<int>(buttons.size()))
        buttons[c.selected]->setChecked(true);
    }
  }

  // The widgets' values back into the form, for the close test.
  void store() {
    for (std::size_t i = 0; i < form_.controls.size(); ++i) {
      DialogControl& c = form_.controls[i];
      QWidget* w = widgets_[i];
      if (auto* line = qobject_cast<QLineEdit*>(w)) {
        c.text = line->text().toStdString();
      } else if (auto* memo = qobject_cast<QPlainTextEdit*>(w)) {
        const QString text = memo->toPlainText();
        c.text = text.toStdString();
        const QTextCursor cursor = memo->textCursor();
        c.selectionStart = characterCount(text, cursor.selectionStart());
        c.selectionLength = characterCount(text, cursor.selectionEnd()) - c.selectionStart;
      } else if (auto* list = qobject_cast<QListWidget*>(w)) {
        c.selected = list->currentRow();
      } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
        c.text = combo->currentText().toStdString();
        c.selected = combo->findText(combo->currentText());
      } else if (auto* check = qobject_cast<QCheckBox*>(w)) {
        c.checked = check->isChecked();
      } else if (auto* radio = qobject_cast<QRadioButton*>(w)) {
        c.checked = radio->isChecked();
      } else if (c.kind == ControlKind::RadioGroup) {
        c.selected = -1;
        const auto& buttons = groupButtons_[i];
        for (std::size_t k = 0; k < buttons.size(); ++k)
          if (buttons[k]->isChecked()) c.selected = static_cast<int>(k);
      }
    }
  }

  void press(int id) {
    if (id == kIdCancel) {
      done(kIdCancel);
      return;
    }
    store();
    bool ok = true;
    host_.fromQt([&] {
      ok = !check_ || check_(form_, id);
      carried_ |= faultFlags();  // the close test's faults belong to the command
    });
    if (host_.pending_) {
      done(0);
      return;
    }
    if (ok) {
      done(id);
      return;
    }
    // The test may have changed values; the control in error gets the focus.
    for (std::size_t i = 0; i < widgets_.size(); ++i) showValue(i);
    focusControl(form_.focusId);
  }

  // The memo's context menu; its commands (and a click) go to the close test
  // as ids 80..85 with the memo as focusId, and never end the dialog.
  void addMemoMenu(QPlainTextEdit* memo, int memoId) {
    memo->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(memo, &QWidget::customContextMenuRequested, this, [this, memo, memoId](const QPoint& at) {
      QMenu menu(memo);
      const std::pair<int, const char*> entries[] = {{80, "Kopieren"},        {81, "Einfügen"},
                                                      {82, "Alles markieren"}, {83, "Rückgängig"},
                                                      {84, "Namen ersetzen"}};
      for (const auto& [tag, caption] : entries)
        menu.addAction(QString::fromUtf8(caption))->setData(tag);
      if (QAction* chosen = menu.exec(memo->mapToGlobal(at))) memoCommand(memoId, chosen->data().toInt());
    });
    memo->viewport()->installEventFilter(this);
    memoIds_[memo->viewport()] = memoId;
  }

  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
      if (auto it = memoIds_.find(watched); it != memoIds_.end()) memoCommand(it->second, kMemoClick);
    }
    return QDialog::eventFilter(watched, e);
  }

  void memoCommand(int memoId, int tag) {
    form_.focusId = memoId;
    notify(tag);
  }

  // Passes what the user did to the close test, which may change the values
  // (or open further dialogs) but never ends this one.
  void notify(int id) {
    store();
    host_.fromQt([&] {
      if (check_) check_(form_, id);
      carried_ |= faultFlags();
    });
    if (host_.pending_) {
      done(0);
      return;
    }
    for (std::size_t i = 0; i < widgets_.size(); ++i) showValue(i);
  }

  void focusControl(int id) {
    for (std::size_t i = 0; i < form_.controls.size(); ++i) {
      if (form_.controls[i].id != id) continue;
      QWidget* w = widgets_[i];
      if (!groupButtons_[i].empty()) w = groupButtons_[i].front();
      w->setFocus(Qt::OtherFocusReason);
      if (auto* line = qobject_cast<QLineEdit*>(w)) line->selectAll();
      return;
    }
  }

  // The controls lie on a page of the form's size.  A form taller or wider
  // than the screen (a long coefficient list in a large dialog font) scrolls
  // inside a dialog that fits, so its buttons stay within reach.
  void placeContent(QSize size) {
    content_ = new QWidget(this);
    content_->setFixedSize(size);
    const QScreen* screen = host_.window_ ? host_.window_->screen() : QGuiApplication::primaryScreen();
    const QSize room = screen ? screen->availableGeometry().size() - QSize(40, 80) : size;
    if (size.width() <= room.width() && size.height() <= room.height()) {
      setFixedSize(size);
      return;
    }
    auto* area = new QScrollArea(this);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidget(content_);
    const int bar = area->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const QSize shown(std::min(size.width() + bar, room.width()), std::min(size.height() + bar, room.height()));
    area->setGeometry(0, 0, shown.width(), shown.height());
    setFixedSize(shown);
  }

  QtHost& host_;
  DialogForm& form_;
  QWidget* content_ = nullptr;
  const DialogCheck& check_;
  std::vector<QWidget*> widgets_;                        // per control of the form
  std::vector<std::vector<QRadioButton*>> groupButtons_;  // per radio group control
  std::map<int, QButtonGroup*> radioGroups_;              // radio buttons by their group id
  std::map<QObject*, int> memoIds_;                       // memo viewports and their memos
  int carried_ = 0;
};

int QtHost::runDialog(DialogForm& form, const DialogCheck& check) {
  int result = 0;
  int carried = 0;
  {
    QtCall call(*this);
    FormDialog dialog(*this, form, check);
    result = dialog.exec();
    carried = dialog.carriedFlags();
  }
  if (carried) std::feraiseexcept(carried);
  rethrowPending();
  return result;
}

}  // namespace zw::platform
