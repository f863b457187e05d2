/*
 * Runs a host without a window: painting goes into a fresh RecordingCanvas that yields the list of
 * ops, and each box, status text, question and dialog is written to `out_` as transcript lines.
 * Questions, dialogs and file dialogs each take one answer from the front of their queue. When a
 * queue is empty, the call either cancels (if `cancelUnanswered_` is set) or throws
 * UnansweredError. `fontDialog` builds a four-input form and runs it through `runDialog`, so it
 * uses up a queued dialog answer.
 */
#include "platform/recording_host.h"

#include "support/files.h"

namespace zw::platform {

// Drops every CR and puts two spaces after each LF, so "a\r\nb" becomes "a\n  b"; a trailing LF
// also gets the two spaces.
std::string indentContinuationLines(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\r') continue;
    out += c;
    if (c == '\n') out += "  ";
  }
  return out;
}

// A new canvas on each call keeps ops from earlier paints from piling up. With no main window
// events set, the result is an empty list.
std::vector<DrawOp> RecordingHost::paintMain() {
  RecordingCanvas canvas;
  if (main_) main_->paint(canvas);
  return canvas.ops();
}

std::vector<DrawOp> RecordingHost::paintAux() {
  RecordingCanvas canvas;
  if (aux_) aux_->paintAux(canvas);
  return canvas.ops();
}

void RecordingHost::closeMainWindow() {
  // `closeQuery` can refuse the close; the window counts as closed only when it agrees or when
  // there are no events to ask.
  if (!main_ || main_->closeQuery()) closed_ = true;
}

void RecordingHost::createStatusBar(const std::vector<int>& widths) {
  // Only the number of widths matters here: each panel starts with empty text.
  status_.assign(widths.size(), {});
}

void RecordingHost::setStatusText(int panel, const std::string& text) {
  // Panels are numbered from 1. A panel out of range is not stored, but its text is still written
  // to the transcript.
  if (panel >= 1 && static_cast<std::size_t>(panel) <= status_.size()) status_[panel - 1] = text;
  out_ << "[Status " << panel << "] " << indentContinuationLines(text) << "\n";
}

void RecordingHost::setVerticalScroll(const ScrollRange& r, bool visible) {
  vscroll_ = r;
  vscrollVisible_ = visible;
}

void RecordingHost::printBox(const std::string& caption, const std::string& text) {
  out_ << "[" << caption << "] " << indentContinuationLines(text) << "\n";
}

void RecordingHost::informationBox(const std::string& caption, const std::string& text) {
  printBox(caption, text);
}

void RecordingHost::errorBox(const std::string& caption, const std::string& text) {
  printBox(caption, text);
}

bool RecordingHost::questionBox(const std::string& caption, const std::string& text) {
  // With an empty queue and `cancelUnanswered_` set, the answer is No, and it is still written to
  // the transcript.
  bool yes = false;
  if (!questions_.empty()) {
    yes = questions_.front();
    questions_.pop_front();
  } else if (!cancelUnanswered_) {
    throw UnansweredError("question without answer: " + text);
  }
  out_ << "[" << caption << "?] " << indentContinuationLines(text) << " -> "
       << (yes ? "Ja" : "Nein") << "\n";
  return yes;
}

// Returns false when the value does not fit the control. Check boxes and radio buttons take only
// "0" or "1".
bool RecordingHost::applyValue(DialogControl& c, const std::string& value) {
  switch (c.kind) {
    case ControlKind::CheckBox:
    case ControlKind::RadioButton:
      if (value != "0" && value != "1") return false;
      c.checked = value == "1";
      return true;
    case ControlKind::ListBox:
    case ControlKind::ComboBox:
    case ControlKind::RadioGroup: {
      // "#k" picks item k counted from 1, so "#2" with items {a, b, c} selects index 1. Only
      // digits may follow, and the count stops above 100000 so that k cannot overflow. "#" alone
      // falls through to the match by name.
      if (value.size() > 1 && value[0] == '#') {
        int k = 0;
        for (std::size_t i = 1; i < value.size(); ++i) {
          if (value[i] < '0' || value[i] > '9') return false;
          k = k * 10 + (value[i] - '0');
          if (k > 100000) return false;
        }
        if (k < 1 || k > static_cast<int>(c.items.size())) return false;
        c.selected = k - 1;
        if (c.kind == ControlKind::ComboBox) c.text = c.items[c.selected];
        return true;
      }
      // Otherwise the value must equal an item's text, and the first matching item wins when items
      // repeat.
      for (std::size_t i = 0; i < c.items.size(); ++i) {
        if (c.items[i] == value) {
          c.selected = static_cast<int>(i);
          if (c.kind == ControlKind::ComboBox) c.text = value;
          return true;
        }
      }
      if (c.kind == ControlKind::ComboBox) {  // an editable combo box takes any text
        c.text = value;
        c.selected = -1;
        return true;
      }
      return false;
    }
    default:
      // Edits and every other kind take the text exactly as given.
      c.text = value;
      return true;
  }
}

namespace {
// Gives the value written to the transcript. A list box or radio group shows the text of its
// selected item, or an empty string when nothing is selected. A combo box falls to the default
// case and shows its text.
std::string shownValue(const DialogControl& c) {
  switch (c.kind) {
    case ControlKind::CheckBox:
    case ControlKind::RadioButton:
      return c.checked ? "1" : "0";
    case ControlKind::ListBox:
    case ControlKind::RadioGroup:
      return c.selected >= 0 && c.selected < static_cast<int>(c.items.size()) ? c.items[c.selected]
                                                                              : std::string();
    default:
      return c.text;
  }
}
}  // namespace

int RecordingHost::runDialog(DialogForm& form, const DialogCheck& check) {
  DialogAnswer answer;
  if (!dialogs_.empty()) {
    answer = std::move(dialogs_.front());
    dialogs_.pop_front();
  } else if (cancelUnanswered_) {
    answer.cancel = true;
  } else {
    throw UnansweredError("dialog without answer: " + form.title);
  }

  // `next` counts input controls in form order, and `values[next]` belongs to that control. An
  // empty optional leaves its control as it is but still uses up a slot.
  std::size_t next = 0;
  bool badValue = false;
  if (!answer.cancel) {
    for (auto& c : form.controls) {
      if (!c.isInput()) continue;
      if (next < answer.values.size() && answer.values[next] && !applyValue(c, *answer.values[next]))
        badValue = true;
      ++next;
    }
  }
  // The check comes after the values have been applied, so controls before a rejected value may
  // already be changed when this throws. More values than input controls also throws.
  if (badValue || (!answer.cancel && answer.values.size() > next))
    throw UnansweredError("dialog answer does not fit its controls: " + form.title);

  out_ << "[Dialog " << form.title << "]\n";
  // The controls are printed after the answer was applied, so the transcript shows the final
  // values; a cancelled dialog shows them unchanged.
  for (const auto& c : form.controls) {
    if (!c.isInput()) continue;
    out_ << "  " << (c.label.empty() ? c.caption : c.label) << ": "
         << indentContinuationLines(shownValue(c)) << "\n";
  }
  if (answer.cancel) {
    out_ << "  -> Abbrechen\n";
    return kIdCancel;
  }
  // The check gets a single try: if it rejects the input, the dialog ends as cancelled and no
  // second answer is taken from the queue.
  if (check && !check(form, kIdOk)) {
    out_ << "  -> Abbrechen\n";
    return kIdCancel;
  }
  out_ << "  -> OK\n";
  return kIdOk;
}

std::optional<std::string> RecordingHost::fileDialog(const FileDialogRequest& request) {
  if (files_.empty()) {
    if (cancelUnanswered_) return std::nullopt;
    throw UnansweredError("file dialog without answer: " + request.title);
  }
  // The name is returned as it was queued and is not written to the transcript.
  std::string name = std::move(files_.front());
  files_.pop_front();
  return name;
}

bool RecordingHost::fontDialog(const std::string& caption, Font& font) {
  DialogForm form;
  form.title = caption;
  // Controls are added in the order name, size, bold, italic, and both the check and the code
  // after the dialog read them by these indexes 0 to 3.
  auto input = [&](ControlKind kind, const char* label, std::string text, bool checked) {
    DialogControl c;
    c.kind = kind;
    c.label = label;
    c.text = std::move(text);
    c.checked = checked;
    form.controls.push_back(std::move(c));
  };
  input(ControlKind::Edit, "Schriftart", font.name, false);
  input(ControlKind::Edit, "Größe", std::to_string(font.pointSize), false);
  input(ControlKind::CheckBox, "Fett", {}, font.bold);
  input(ControlKind::CheckBox, "Kursiv", {}, font.italic);
  int size = 0;
  // The check parses the size into the captured `size`, so `font.pointSize` below gets exactly the
  // value that was checked. Empty text or any non-digit gives -1, and parsing stops once the value
  // already exceeds kMaxFontSize, which keeps it from overflowing. For example, "12" gives 12 and
  // "1x" gives -1.
  const auto check = [this, &size](DialogForm& f, int) {
    if (f.controls[0].text.empty()) {
      // The error line appears in the transcript after the dialog's control lines and before its
      // "Abbrechen" line.
      errorBox("Eingabefehler", "Schriftart fehlt");
      return false;
    }
    const std::string& s = f.controls[1].text;
    size = s.empty() ? -1 : 0;
    for (char ch : s) {
      if (ch < '0' || ch > '9' || size > kMaxFontSize) {
        size = -1;
        break;
      }
      size = size * 10 + (ch - '0');
    }
    if (size < kMinFontSize || size > kMaxFontSize) {
      errorBox("Eingabefehler", "Schriftgröße muß eine ganze Zahl >=" + std::to_string(kMinFontSize) +
                                    " und <=" + std::to_string(kMaxFontSize) + " sein");
      return false;
    }
    return true;
  };
  // The font is changed only when the dialog ends with OK.
  if (runDialog(form, check) != kIdOk) return false;
  font.name = form.controls[0].text;
  font.pointSize = size;
  font.bold = form.controls[2].checked;
  font.italic = form.controls[3].checked;
  return true;
}

Bitmap RecordingHost::grabMain() {
  if (!rasterizer || !main_) return {};
  // The main window is painted at the client size the script set, not at any stored window place.
  return rasterizer(client_, [this](Canvas& c) { main_->paint(c); });
}

Bitmap RecordingHost::grabAux() {
  if (!rasterizer || !aux_) return {};
  return rasterizer(auxSize_, [this](Canvas& c) { aux_->paintAux(c); });
}

bool RecordingHost::print(const PrintJob& job, const std::string& pdfFile) {
  // Writes a single transcript line with the title and page count, and always reports success.
  out_ << "[Drucken] " << job.title << " (" << job.pageCount << " Seiten)\n";
  return true;
}

}  // namespace zw::platform
