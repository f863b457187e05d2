// "Befehl suchen" on the screen: Ctrl+K and F3 in the main window, a line to
// type into and a list that follows each keystroke.  The rows come from the
// shell; this file only shows them and reports the one chosen.
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QShortcut>
#include <QVBoxLayout>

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

    const QColor dimmed = list->palette().color(QPalette::Disabled, QPalette::Text);
    QFont captionFont = list->font();
    captionFont.setBold(true);
    const auto refill = [&] {
      std::vector<ChooserRow> rows;
      fromQt([&] { rows = chooser.rows(line->text().toStdString()); });
      list->clear();
      for (const ChooserRow& row : rows) {
        QString text = qs(row.caption);
        if (!row.note.empty()) text += QStringLiteral("   ") + qs(row.note);
        text += QLatin1Char('\n') + qs(row.path);
        auto* item = new QListWidgetItem(text, list);
        if (row.dimmed) item->setForeground(dimmed);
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
