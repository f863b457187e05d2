// "Befehl suchen" on the screen: Ctrl+K and F3 in the main window, a line to
// type into and a list that follows each keystroke.  The rows come from the
// shell; this file only shows them and reports the one chosen.
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPainter>
#include <QShortcut>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/qt_host.h"

namespace zw::platform {

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

// The typing line moves the list's choice with the arrow and page keys and
// takes Enter for it, so the hands stay on the keyboard.
class SearchLine : public QLineEdit {
 public:
  SearchLine(QListWidget& list, QDialog& dialog) : list_(list), dialog_(dialog) {}

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    const int rows = list_.count();
    const int row = list_.currentRow();
    const int page = std::max(1, list_.viewport()->height() / std::max(1, list_.sizeHintForRow(0)) - 1);
    int to = -1;
    switch (e->key()) {
      case Qt::Key_Down: to = row + 1; break;
      case Qt::Key_Up: to = row - 1; break;
      case Qt::Key_PageDown: to = row + page; break;
      case Qt::Key_PageUp: to = row - page; break;
      case Qt::Key_Return:
      case Qt::Key_Enter:
        if (row >= 0) dialog_.accept();
        return;
      default:
        QLineEdit::keyPressEvent(e);
        return;
    }
    if (rows > 0) list_.setCurrentRow(std::clamp(to, 0, rows - 1));
  }

 private:
  QListWidget& list_;
  QDialog& dialog_;
};

// A row's texts beside its caption (the item's display text).
constexpr int kPathRole = Qt::UserRole, kNoteRole = Qt::UserRole + 1, kDimmedRole = Qt::UserRole + 2;

// Two lines a row: the caption in bold with its note, the path below it in
// grey; a command not built yet is grey throughout.
class RowDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
    const QFontMetrics m(option.font);
    return {option.rect.width(), 2 * m.height() + 2 * kPad + 2};
  }

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem plain = option;
    initStyleOption(&plain, index);
    plain.text.clear();  // the background and the selection only
    const QWidget* view = option.widget;
    (view ? view->style() : QApplication::style())->drawControl(QStyle::CE_ItemViewItem, &plain, painter, view);

    const bool selected = option.state & QStyle::State_Selected;
    const bool dimmed = index.data(kDimmedRole).toBool();
    const QPalette& pal = option.palette;
    const QColor text = selected ? pal.color(QPalette::HighlightedText) : pal.color(QPalette::Text);
    // The path is secondary but must stay readable; a command not built yet is fainter still.
    const QColor secondary = selected ? pal.color(QPalette::HighlightedText) : pal.color(QPalette::PlaceholderText);
    const QColor faint = selected ? pal.color(QPalette::HighlightedText) : pal.color(QPalette::Disabled, QPalette::Text);
    QFont bold = option.font;
    bold.setBold(true);
    const QFontMetrics m(option.font), mb(bold);
    const QRect r = option.rect.adjusted(kPad + 2, kPad, -kPad, -kPad);

    painter->save();
    painter->setFont(bold);
    painter->setPen(dimmed ? faint : text);
    const QString caption = index.data(Qt::DisplayRole).toString();
    painter->drawText(QRect(r.left(), r.top(), r.width(), mb.height()), Qt::AlignLeft | Qt::AlignVCenter, caption);
    const QString note = index.data(kNoteRole).toString();
    if (!note.isEmpty()) {
      QFont italic = option.font;
      italic.setItalic(true);
      painter->setFont(italic);
      painter->setPen(secondary);
      const int x = r.left() + mb.horizontalAdvance(caption) + m.horizontalAdvance(QStringLiteral("  "));
      painter->drawText(QRect(x, r.top(), r.right() - x, mb.height()), Qt::AlignLeft | Qt::AlignVCenter, note);
    }
    painter->setFont(option.font);
    painter->setPen(dimmed ? faint : secondary);
    const QRect pathRect(r.left(), r.top() + mb.height() + 2, r.width(), m.height());
    painter->drawText(pathRect, Qt::AlignLeft | Qt::AlignVCenter,
                      m.elidedText(index.data(kPathRole).toString(), Qt::ElideMiddle, pathRect.width()));
    painter->restore();
  }

 private:
  static constexpr int kPad = 3;
};

}  // namespace

void QtHost::installCommandSearchKeys() {
  for (const QKeySequence& keys : {QKeySequence(Qt::CTRL | Qt::Key_K), QKeySequence(Qt::Key_F3)}) {
    auto* shortcut = new QShortcut(keys, window_);
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, window_, [this] {
      fromQt([&] {
        if (main_) main_->commandSearch();
      });
    });
  }
}

std::optional<ChooserChoice> QtHost::chooseCommand(CommandChooser& chooser) {
  std::optional<ChooserChoice> choice;
  {
    QtCall call(*this);
    QDialog dialog(window_);
    dialog.setWindowTitle(qs(chooser.title()));
    dialog.setObjectName(QStringLiteral("commandSearch"));
    auto* list = new QListWidget;
    auto* line = new SearchLine(*list, dialog);
    line->setPlaceholderText(QStringLiteral("Teil einer Menübeschriftung"));
    line->setClearButtonEnabled(true);
    list->setFocusPolicy(Qt::NoFocus);  // typing always goes to the line
    list->setAlternatingRowColors(true);
    list->setUniformItemSizes(true);
    auto* column = new QVBoxLayout(&dialog);
    column->addWidget(line);
    column->addWidget(list, 1);

    list->setItemDelegate(new RowDelegate(list));
    auto* keysHint = new QLabel(QStringLiteral("↑ ↓ wählen    Enter ausführen    Esc abbrechen"));
    QPalette hintColours = keysHint->palette();
    hintColours.setColor(QPalette::WindowText, hintColours.color(QPalette::PlaceholderText));
    keysHint->setPalette(hintColours);
    column->addWidget(keysHint);
    const auto refill = [&] {
      std::vector<ChooserRow> rows;
      fromQt([&] { rows = chooser.rows(line->text().toStdString()); });
      list->clear();
      for (const ChooserRow& row : rows) {
        auto* item = new QListWidgetItem(qs(row.caption), list);
        item->setData(kPathRole, qs(row.path));
        item->setData(kNoteRole, qs(row.note));
        item->setData(kDimmedRole, row.dimmed);
        item->setToolTip(qs(row.path));
      }
      if (!rows.empty()) list->setCurrentRow(0);
    };
    QObject::connect(line, &QLineEdit::textChanged, &dialog, refill);
    QObject::connect(list, &QListWidget::itemActivated, &dialog, [&dialog] { dialog.accept(); });
    refill();

    // Wide enough for the longest paths; within the main window's screen.
    const QRect screen = window_->screen()->availableGeometry();
    dialog.resize(std::min(640, screen.width() - 40), std::min(460, screen.height() - 40));
    line->setFocus();
    if (dialog.exec() == QDialog::Accepted && list->currentRow() >= 0)
      choice = ChooserChoice{line->text().toStdString(), static_cast<std::size_t>(list->currentRow())};
  }
  rethrowPending();
  return choice;
}

}  // namespace zw::platform
