/*
 * Builds dialogs from a fixed array of control records (record 0 is the dialog itself) that the
 * add methods fill and number. setup turns the used records into a platform DialogForm, sizing
 * them on a grid taken from the owner's font. execute runs that form through the host and routes
 * each pressed id to closing checks, help, memo commands or otherButton. The read methods parse
 * the controls' texts into values and leave error texts in the shared DialogGlobals for inputError
 * to show. The globals also count open dialogs and track the head and current dialog, which
 * construction, setup and destruction update in turn.
 */
#include "shell/qxdialog.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "shell/dialoghelp.h"
#include "shell/taw.h"
#include "support/files.h"
#include "support/messages.h"
#include "support/numtext.h"
#include "support/real6.h"
#include "support/trace.h"

namespace zw::shell {

using platform::ControlKind;

namespace {

// The system's dialog base units (the default dialog font).
constexpr int kBaseUnitX = 8, kBaseUnitY = 16;
// Scales the base line height; at 1.0 the system grid's line height stays 16 pixels.
constexpr double kTextScale = 1.0;
// A typed text longer than this is never read as a whole number.
constexpr int kMaxNumberText = 40;
// Limit of the dialog description, counted in characters, not bytes.
constexpr std::size_t kMaxHelpText = 10000;  // characters
// Key code handed to shortcut when the host reports the help key.
constexpr int kKeyF1 = 112;

// Only these kinds get a label looked up in makeControl; labels, both button kinds and group boxes
// do not.
bool isInputKind(ControlKind k) {
  return k != ControlKind::Label && k != ControlKind::Button && k != ControlKind::Button2 &&
         k != ControlKind::GroupBox;
}

// Style bits every control of a kind gets.
std::uint32_t kindStyle(ControlKind kind) {
  // Every control is a tab stop child window; lists and combo boxes also scroll vertically, and
  // check boxes toggle themselves.
  std::uint32_t s = kStyleChild | kStyleTabStop;
  if (kind == ControlKind::ListBox || kind == ControlKind::ComboBox) s |= kStyleVScroll;
  if (kind == ControlKind::CheckBox) s |= kStyleAutoCheck;
  return s;
}

// The kind names used in the description lines that are written out for documentation and shown as
// help.
const char* kindName(ControlKind k) {
  switch (k) {
    case ControlKind::Label: return "Text";
    case ControlKind::Button:
    case ControlKind::Button2: return "Knopf";
    case ControlKind::ListBox: return "Liste";
    case ControlKind::ComboBox: return "Auswahlfeld";
    case ControlKind::CheckBox: return "Ankreuzfeld";
    case ControlKind::RadioButton: return "Optionsfeld";
    case ControlKind::RadioGroup: return "Optionsgruppe";
    case ControlKind::GroupBox: return "Gruppe";
    default: return "Eingabe";
  }
}

// Construction steps are only traced when the trace switch is on.
void traceCreate(int step) {
  if (dialogSwitches().trace) trace("tqxdialog.Create " + intToStr(step));
}

// Only spaces and tabs count as blanks here.
std::string trimBlanks(std::string_view s) {
  std::size_t b = 0, e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
  return std::string(s.substr(b, e - b));
}

// A value reader keeps a text with letters or other characters no number
// has (or an empty field), so the input error can say so in words; a number
// that is merely out of range gets the range message instead.
void noteIfNotANumber(const PString& typed) {
  // Example: "12a" contains 'a', which is not allowed, so the note says it is no number. "1e999"
  // holds only allowed characters, so no note is set and a range or other message has to explain
  // it.
  const std::string t = trimBlanks(typed.view());
  // Hexadecimal digits count only after "$".
  const std::string_view allowed = !t.empty() && t.front() == '$' ? "+-$ABCDEFabcdef" : "+-.,eE";
  const bool foreign = std::any_of(t.begin(), t.end(), [&](char c) {
    return !std::isdigit(static_cast<unsigned char>(c)) && allowed.find(c) == std::string_view::npos;
  });
  if (t.empty())
    dialogGlobals().notANumber = "Kein Wert eingegeben";
  else if (foreign)
    dialogGlobals().notANumber = "\"" + PString::fromCp1252(t) + "\" ist keine Zahl";
}

// A whole number as typed: optional sign, then decimal digits, or "$" and
// hexadecimal digits read as a 32-bit two's complement (the hexadecimal edit
// shows -1 as "$FFFFFFFF"); blanks around it are ignored.
struct WholeNumber {
  // Only set when fits is true.
  long long value = 0;
  bool fits = true;   // false: more digits than any range allows (value unset)
  std::string shown;  // for the range message: the value, or the typed digits when it does not fit
};

// Returns false for an empty or too long text, a lone sign or "$", and any character that is not a
// digit of the chosen base. Otherwise it returns true, and fits tells whether the value was
// computed.
bool parseWholeNumber(std::string_view raw, WholeNumber& number) {
  // Eighteen decimal digits always fit in a long long; eight hexadecimal digits fill 32 bits.
  constexpr std::size_t kMaxDecimalDigits = 18, kMaxHexDigits = 8;  // 64 and 32 bits
  const std::string s = trimBlanks(raw);
  if (s.empty() || s.size() > static_cast<std::size_t>(kMaxNumberText)) return false;
  std::size_t i = 0;
  bool negative = false;
  // At most one sign, placed before any "$", so "-$10" reads as -16.
  if (s[i] == '+' || s[i] == '-') negative = s[i++] == '-';
  const bool hex = i < s.size() && s[i] == '$';
  if (hex) ++i;
  // A text such as "+" or "-$" has no digits at all.
  if (i == s.size()) return false;
  std::string digits;  // without leading zeros, hexadecimal ones in capitals
  for (; i < s.size(); ++i) {
    char c = s[i];
    if (hex && c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
    if (!(c >= '0' && c <= '9') && !(hex && c >= 'A' && c <= 'F')) return false;
    // Leading zeros are dropped before the limit check, so "0007" counts as one digit. A text of
    // zeros only leaves digits empty and gives 0.
    if (!digits.empty() || c != '0') digits += c;
  }
  number.fits = digits.size() <= (hex ? kMaxHexDigits : kMaxDecimalDigits);
  if (!number.fits) {
    // Keeps the typed form, cleaned: "-$00abcdef123" becomes "-$ABCDEF123", which has 9 digits and
    // so does not fit.
    number.shown = std::string(negative ? "-" : "") + (hex ? "$" : "") + digits;
    return true;
  }
  unsigned long long u = 0;
  for (char c : digits) u = u * (hex ? 16 : 10) + static_cast<unsigned>(c <= '9' ? c - '0' : c - 'A' + 10);
  // Hexadecimal values are read as signed 32-bit: "$FFFFFFFF" gives u = 4294967295 and v = -1, and
  // "-$FFFFFFFF" gives 1.
  const long long v = hex ? static_cast<std::int32_t>(static_cast<std::uint32_t>(u))
                          : static_cast<long long>(u);
  number.value = negative ? -v : v;
  number.shown = std::to_string(number.value);
  return true;
}

// The byte offset of character number `chars` of a UTF-8 text.
std::size_t byteOffset(const std::string& s, std::size_t chars) {
  // Bytes of the form 10xxxxxx continue a character and are skipped. Example: in "äb" the 'ä'
  // takes two bytes, so chars = 1 gives 2, and any count beyond the text gives its size.
  for (std::size_t i = 0; i < s.size(); ++i) {
    if ((static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) continue;
    if (chars == 0) return i;
    --chars;
  }
  return s.size();
}

}  // namespace

// --- grid ----------------------------------------------------------------------

DialogGrid gridFromFontHeight(int h, bool compact) {
  DialogGrid g;
  g.charWidth = std::max(1, static_cast<int>(std::lround(0.7 * h)));
  g.lineHeight = std::max(1, static_cast<int>(std::lround(1.5 * h)));
  g.lineUnit = g.lineHeight + (compact ? 4 : 6);
  g.halfLine = 1 + g.lineUnit / 2;
  return g;
}

DialogGrid systemDialogGrid(bool compact) {
  DialogGrid g;
  g.charWidth = kBaseUnitX;
  // The system grid is 8 pixels wide with a line height of 16, which gives a line unit of 22 and a
  // half line of 12, or 20 and 11 when compact.
  g.lineHeight = static_cast<int>(std::lround(kBaseUnitY * kTextScale));
  g.lineUnit = g.lineHeight + (compact ? 4 : 6);
  g.halfLine = 1 + g.lineUnit / 2;
  return g;
}

int fontPixelHeight(const platform::Font& font) {
  // With pixelHeight the size is already in pixels. Otherwise points are converted at 96 dpi, so
  // 12 pt becomes 16 pixels.
  return font.pixelHeight ? font.pointSize : static_cast<int>(std::lround(font.pointSize * 96.0 / 72.0));
}

platform::Rect layoutRecord(const ControlParam& rec, const DialogGrid& grid, bool isDialogRecord) {
  // Record positions are in characters across and in half lines down. Example on the compact
  // system grid: x = 18 and y = 3 give pixel (144, 33).
  const int x = rec.x * grid.charWidth;
  const int y = rec.y * grid.halfLine;
  // A width of 0 falls back to the record's default width.
  const int w = (rec.width != 0 ? rec.width : rec.defaultWidth) * grid.charWidth;
  int h;
  // Dialog records and controls taller than one line take height × half line. Combo boxes and
  // one-line controls take one line unit.
  if (!isDialogRecord && rec.controlKind() == ControlKind::ComboBox)
    h = grid.lineUnit;  // the toolkit sizes a combo box itself: one line
  else if (isDialogRecord || rec.height > 1)
    h = rec.height * grid.halfLine;
  else
    h = grid.lineUnit;
  // A memo taller than one line gets an extra half line below.
  if (!isDialogRecord && rec.isMemo() && rec.height > 1) h += grid.halfLine;
  return {x, y, x + w, y + h};
}

// --- globals ---------------------------------------------------------------------

DialogSwitches& dialogSwitches() {
  // Function-local statics, shared by every dialog and created on first use.
  static DialogSwitches s;
  return s;
}

DialogHooks& dialogHooks() {
  static DialogHooks h;
  return h;
}

DialogGlobals& dialogGlobals() {
  static DialogGlobals g;
  return g;
}

DialogOwner::DialogOwner(TAW& window) : host(window.host()), font(&window.fonts().dialog) {}

// --- construction ------------------------------------------------------------------

Tqxdialog::Tqxdialog(const DialogOwner& owner, std::int16_t dialogId, bool compact)
    : owner_(owner), dialogId_(dialogId), compact_(compact) {
  DialogGlobals& g = dialogGlobals();
  // Matched by the decrement in the destructor.
  ++g.openCount;
  traceCreate(1);
  trace("istabsheetdialog=0");  // always its own window
  traceCreate(2);
  result_ = kResultNone;
  traceCreate(3);
  // Record 0 describes the dialog: it starts at 50 characters by 40 half lines, with 50 as the
  // width used when none is set.
  par_ = std::make_unique<std::array<ControlParam, kParamRecords>>();
  ControlParam& r0 = (*par_)[0];
  r0.height = 40;
  r0.width = 50;
  r0.defaultWidth = 50;
  traceCreate(4);
  // The head at construction time, restored by the destructor if this dialog is still head or
  // current.
  previous_ = g.head;
  traceCreate(5);
  traceCreate(6);
}

Tqxdialog::~Tqxdialog() {
  // Both parameter lists go: the one of every dialog and the one of the
  // two-column layout (kept in the same block here).
  trace("dispose par " + intToStr(dialogId_));
  trace("dispose par2 " + intToStr(dialogId_));
  DialogGlobals& g = dialogGlobals();
  // A dialog that ends cancelled sets the shared flag. Other results leave whatever execute set.
  if (result_ == kResultCancel) g.lastCancelled = true;
  --g.openCount;
  // Only restored when no later dialog has taken the place.
  if (g.head == this) g.head = previous_;
  if (g.current == this) g.current = previous_;
}

// --- the parameter list ----------------------------------------------------------

void Tqxdialog::setDialogSize(int width, int height) {
  // Width in characters and height in half lines, as layoutRecord reads them for record 0.
  record(0).width = static_cast<std::int16_t>(width);
  record(0).height = static_cast<std::int16_t>(height);
}

void Tqxdialog::setEntry(int x, int y, int id, int rec, std::uint32_t style, const PString& caption,
                         int height, int width, ControlKind kind) {
  // A record number outside the array is ignored without notice.
  if (rec < 0 || rec >= kParamRecords) return;
  ControlParam& r = record(rec);
  r.kind = static_cast<std::int16_t>(kind);
  // Zero arguments and an empty caption keep the record's earlier values. So a position, id,
  // height or width of 0 cannot be set through this method.
  if (x) r.x = static_cast<std::int16_t>(x);
  if (y) r.y = static_cast<std::int16_t>(y);
  if (id) r.id = static_cast<std::int16_t>(id);
  // The style is replaced, not added to, and always carries the kind's own bits.
  r.style = style | kindStyle(kind);
  if (!caption.empty()) r.caption = caption;
  if (height) r.height = static_cast<std::int16_t>(height);
  if (width) r.width = static_cast<std::int16_t>(width);
  // entries_ is the highest record number used. Records below it may be empty (kind 0); setup and
  // description skip them.
  entries_ = std::max(entries_, rec);
}

int Tqxdialog::addRecord(ControlKind kind, int x, int y, int id, const PString& caption, int width,
                         int height) {
  // Records run from 1 to kParamRecords - 1. A result of 0 means nothing was added, which is why
  // the callers test k before touching the record.
  if (entries_ + 1 >= kParamRecords) return 0;  // the list is full: the control is left out
  const int k = entries_ + 1;
  setEntry(x, y, id, k, 0, caption, height, width, kind);
  return k;
}

int Tqxdialog::labelAt(int x, int y, int n, const PString& caption, int width) {
  // Labels take ids kLabelIdBase + n. makeControl pairs them with the input numbered kInputIdBase
  // + n.
  return addRecord(ControlKind::Label, x, y, kLabelIdBase + n, caption, width, 1);
}

int Tqxdialog::editAt(int x, int y, int n, const PString& text, int width) {
  const int k = addRecord(ControlKind::Edit, x, y, kInputIdBase + n, {}, width, 1);
  if (k) record(k).text = text;
  return k;
}

int Tqxdialog::memoAt(int x, int y, int n, const PString& text, int width, int height) {
  const int k = addRecord(ControlKind::Edit, x, y, kInputIdBase + n, {}, width, height);
  if (k) {
    record(k).text = text;
    // The memo flag makes the control multiline and, above one line, half a line taller.
    record(k).flags |= kFlagMemo;
  }
  return k;
}

int Tqxdialog::checkBoxAt(int x, int y, int n, const PString& caption, bool checked, int width) {
  const int k = addRecord(ControlKind::CheckBox, x, y, kInputIdBase + n, caption, width, 1);
  // Check states are kept as the texts "1" and "0"; makeControl turns them back into checked.
  if (k) record(k).text = checked ? "1" : "0";
  return k;
}

int Tqxdialog::radioButtonAt(int x, int y, int n, const PString& caption, int groupRecord, bool checked,
                             int width) {
  const int k = addRecord(ControlKind::RadioButton, x, y, kInputIdBase + n, caption, width, 1);
  if (k) {
    // ref holds the group's record number, which makeControl turns into that control's id.
    record(k).ref = static_cast<std::int16_t>(groupRecord);
    record(k).text = checked ? "1" : "0";
  }
  return k;
}

int Tqxdialog::comboBoxAt(int x, int y, int n, int width, int listLength) {
  // The list length is stored as the height, but layoutRecord sizes every combo box to one line
  // unit.
  return addRecord(ControlKind::ComboBox, x, y, kInputIdBase + n, {}, width, listLength);
}

int Tqxdialog::listBoxAt(int x, int y, int n, int width, int height) {
  return addRecord(ControlKind::ListBox, x, y, kInputIdBase + n, {}, width, height);
}

int Tqxdialog::radioGroupAt(int x, int y, int n, const PString& caption, int width, int height) {
  return addRecord(ControlKind::RadioGroup, x, y, kInputIdBase + n, caption, width, height);
}

int Tqxdialog::groupBoxAt(int x, int y, int n, const PString& caption, int width, int height) {
  // Group boxes are numbered like labels, from kLabelIdBase.
  return addRecord(ControlKind::GroupBox, x, y, kLabelIdBase + n, caption, width, height);
}

int Tqxdialog::specialAt(int x, int y, int n, int width) {
  return addRecord(ControlKind::Special, x, y, kInputIdBase + n, {}, width, 1);
}

int Tqxdialog::fieldPairAt(int column, int row, int n, const PString& caption, const PString& text,
                           int labelWidth, int editWidth) {
  // Example: label width 16, edit width 20, column 1 and row 2 give the label at x = 40, y = 5 and
  // the edit at x = 57.
  const int x = 1 + column * (labelWidth + editWidth + 3);
  const int y = 1 + 2 * row;
  labelAt(x, y, n, caption, labelWidth);
  return editAt(x + labelWidth + 1, y, n, text, editWidth);
}

int Tqxdialog::buttonAt(int x, int y, int id, const PString& caption, int width, int height, bool centred) {
  // The caption goes through a PStr<40>, and that copy gives both the shown text and the measured
  // length.
  PStr<40> cut(caption);
  if (width == 0)
    width = dialogSwitches().measureButtons ? static_cast<int>(cut.size()) + 2 : kDefaultButtonWidth;
  // When centred, x names the middle of the button. A left edge that would be negative is moved to
  // 0.
  const int left = centred ? x - width / 2 : x;
  return addRecord(ControlKind::Button, std::max(left, 0), y, id, cut, width, height);
}

void Tqxdialog::standardButtonRow(int x, int width, int y) {
  // Example: x = 0 and width = 40 put OK, Cancel and Help at 10, 20 and 30. Without help, OK and
  // Cancel go at 13 and 26.
  if (dialogSwitches().help && helpAvailable_) {
    okButton(x + width / 4, y);
    cancelButton(x + width / 2, y);
    helpButtonAt(x + 3 * width / 4, y);
  } else {
    okButton(x + width / 3, y);
    cancelButton(x + 2 * width / 3, y);
  }
}

void Tqxdialog::fourButtonRow(int x, int width, int y, const std::array<PString, 4>& captions,
                              const std::array<int, 4>& ids) {
  // Fifths of the width: for width 40, the buttons go at x + 8, 16, 24 and 32.
  for (int i = 0; i < 4; ++i) buttonAt(x + (i + 1) * width / 5, y, ids[i], captions[i]);
}

void Tqxdialog::setItems(int id, const std::vector<PString>& items) {
  // Stored so that each later setup fills the list again; a control already built is updated at
  // once too.
  items_[id] = items;
  if (platform::DialogControl* c = control(id)) {
    c->items.clear();
    for (const auto& item : items) c->items.push_back(item.utf8());
  }
}

// --- set-up ------------------------------------------------------------------------

void Tqxdialog::computeGrid() {
  const platform::Font* f = owner_.font;
  // A font name shorter than 4 characters counts as no font, and the system grid is used instead.
  // setup applies the same test to the form's font.
  grid_ = f && f->name.size() >= 4 ? gridFromFontHeight(fontPixelHeight(*f), compact_)
                                   : systemDialogGrid(compact_);
  gridSet_ = true;
}

platform::DialogControl tdlgbutton::make(const ControlParam& record, const platform::Rect& rect) {
  // Copies only the id, rectangle and caption; makeControl then replaces the caption with its
  // translation.
  platform::DialogControl c;
  c.kind = ControlKind::Button;
  c.id = record.id;
  c.rect = rect;
  c.caption = record.caption.utf8();
  return c;
}

platform::DialogControl Tqxdialog::makeControl(int k, const DialogGrid& grid) const {
  const ControlParam& r = record(k);
  // Captions are translated only when this dialog has translation on and a hook is set.
  const auto translated = [this](const PString& caption) {
    const auto& hook = dialogHooks().translate;
    return (translation_ && hook ? hook(caption) : caption).utf8();
  };
  const platform::Rect rect = layoutRecord(r, grid, false);
  if (r.controlKind() == ControlKind::Button || r.controlKind() == ControlKind::Button2) {
    platform::DialogControl c = tdlgbutton::make(r, rect);
    c.caption = translated(r.caption);
    return c;
  }
  platform::DialogControl c;
  c.kind = r.controlKind();
  // With the spinner switch off, a spin edit becomes a plain edit.
  if (c.kind == ControlKind::SpinEdit && !dialogSwitches().spinner) c.kind = ControlKind::Edit;
  c.id = r.id;
  c.rect = rect;
  c.caption = translated(r.caption);
  c.text = r.text.utf8();
  c.multiline = r.isMemo() || c.kind == ControlKind::RichEdit;
  if (c.kind == ControlKind::CheckBox || c.kind == ControlKind::RadioButton) c.checked = r.text == "1";
  // ref must name a record in use; the group is then given by that record's id.
  if (c.kind == ControlKind::RadioButton && r.ref > 0 && r.ref <= entries_) c.group = record(r.ref).id;
  if (auto it = items_.find(r.id); it != items_.end())
    for (const auto& item : it->second) c.items.push_back(item.utf8());
  if (auto it = selection_.find(r.id); it != selection_.end()) c.selected = it->second;
  // A combo box with a valid selection shows the selected entry as its text.
  if (c.kind == ControlKind::ComboBox && c.selected >= 0 && c.selected < static_cast<int>(c.items.size()))
    c.text = c.items[c.selected];
  if (isInputKind(c.kind)) {
    // The label is the static text that refers to this record, or the one
    // numbered like it (200 + n for the input 300 + n).
    for (int j = 1; j <= entries_; ++j) {
      const ControlParam& l = record(j);
      if (l.controlKind() != ControlKind::Label) continue;
      // The first matching label in record order wins. A label with ref 0 is matched by number
      // alone: id 205 for the input 305.
      if (l.ref == k || (l.ref == 0 && r.id >= kInputIdBase && l.id == r.id - (kInputIdBase - kLabelIdBase))) {
        c.label = translated(l.caption);
        break;
      }
    }
  }
  return c;
}

void Tqxdialog::setup() {
  trace("tqxdialog.setup 1");
  // Dialog ids up to 99 are not reported to the start hook.
  if (dialogId_ > 99 && dialogHooks().dialogStart) dialogHooks().dialogStart(dialogId_);
  if (!gridSet_) computeGrid();

  // The form is rebuilt from the records each time. Values set through setText, setCheck, setItems
  // and setSelectedIndex survive because those methods also store them here.
  form_ = {};
  if (owner_.font && owner_.font->name.size() >= 4) form_.font = *owner_.font;
  PString title = record(0).caption;
  if (dialogSwitches().showIds) title += " " + intToStr(dialogId_);
  const auto& translate = dialogHooks().translate;
  form_.title = (translation_ && translate ? translate(title) : title).utf8();

  // Group boxes first, so that the other controls lie on them.
  for (int pass = 0; pass < 2; ++pass)
    for (int k = 1; k <= entries_; ++k) {
      const ControlParam& r = record(k);
      if (r.kind == 0) continue;
      // Pass 0 takes only group boxes and pass 1 takes everything else, which fixes their order in
      // the form's control list.
      if ((r.controlKind() == ControlKind::GroupBox) == (pass == 0))
        form_.controls.push_back(makeControl(k, grid_));
    }

  // A colour of 0 keeps the host's default background.
  if (record(0).colour != 0) form_.background = record(0).colour;
  const platform::Rect r0 = layoutRecord(record(0), grid_, true);
  // Example: setDialogSize(40, 9) on the compact system grid gives 40 × 8 = 320 by 9 × 11 = 99
  // pixels.
  form_.size = {r0.width(), r0.height()};

  trace("compo=" + intToStr(static_cast<long long>(form_.controls.size())));
  // Traces, for each standard button id, whether the form has such a control.
  const auto traceButton = [this](const char* name, int id) {
    trace(PString(name) + intToStr(control(id) ? 1 : 0));
  };
  traceButton("okweiter=", platform::kIdOkContinue);
  traceButton("okbutton=", platform::kIdOk);
  traceButton("cbutton=", platform::kIdCancel);
  traceButton("zbutton=", platform::kIdExtra);
  traceButton("yes=", platform::kIdYes);
  traceButton("no=", platform::kIdNo);
  traceButton("helpbutton=", platform::kIdHelp);

  DialogGlobals& g = dialogGlobals();
  // Setup makes this dialog both head and current; the destructor gives both back to previous_.
  g.head = this;
  g.current = this;
  g.lastId = dialogId_;
  g.lastRect = {0, 0, form_.size.width, form_.size.height};

  // Runs at every setup, so each shown dialog is documented according to the current switch.
  writeDocumentation();
  setupDone_ = true;
  trace("tqxdialog.setupende");
}

void Tqxdialog::writeDocumentation() {
  const DialogSwitches& s = dialogSwitches();
  // 0 turns documentation off, 1 writes a file and 2 copies to the clipboard.
  if (s.documentation == 0) return;
  // Dialogs without an id are never documented.
  if (dialogId_ == 0) {
    trace("dialogid=0");
    return;
  }
  const std::string text = description();
  if (s.documentation == 1) {
    std::string bytes;
    for (char c : utf8ToCp1252(text)) {
      // Line ends become CR LF after the conversion to Windows-1252.
      if (c == '\n') bytes += '\r';
      bytes += c;
    }
    // One file per dialog, named dlg followed by its id and .txt, in the documentation folder.
    const std::string path = diskPath(s.documentationFolder) + "dlg" + std::to_string(dialogId_) + ".txt";
    trace(writeFileAtomically(path, bytes) ? " Expodlg ok" : " expodlg failed");
  } else if (s.documentation == 2 && text.size() > 10) {
    owner_.host.setClipboardText(text);
  }
}

std::string Tqxdialog::description() const {
  // The title line, then one line per used record with its kind name, id and caption if it has
  // one.
  std::string d = "Dialog " + std::to_string(dialogId_) + ": " + record(0).caption.utf8() + "\n";
  for (int k = 1; k <= entries_; ++k) {
    const ControlParam& r = record(k);
    if (r.kind == 0) continue;
    d += std::string(kindName(r.controlKind())) + " " + std::to_string(r.id);
    if (!r.caption.empty()) d += ": " + r.caption.utf8();
    d += "\n";
  }
  // Cut at a character boundary, so no UTF-8 sequence is split; a shorter text stays whole.
  d.resize(byteOffset(d, kMaxHelpText));  // whole characters only
  return d;
}

// --- running ----------------------------------------------------------------------

int Tqxdialog::execute() {
  // setup can be called earlier to adjust the form; execute then uses it as it stands.
  if (!setupDone_) setup();
  const int button =
      owner_.host.runDialog(form_, [this](platform::DialogForm&, int id) { return buttonPressed(id); });
  // No button (0) and Cancel both count as cancelled; any other id becomes the result, so Yes
  // returns kIdYes.
  result_ = (button == 0 || button == platform::kIdCancel) ? kResultCancel : button;
  dialogGlobals().lastCancelled = result_ == kResultCancel;
  return result_;
}

bool Tqxdialog::buttonPressed(int id) {
  switch (id) {
    case platform::kIdOk:
    case platform::kIdYes:
    case platform::kIdNo:
    case platform::kIdOkContinue:
      // These buttons close the dialog only if canClose agrees; tnamereplacedlg supplies its own
      // canClose.
      return canClose();
    case platform::kIdCancel:
      return true;
    case platform::kIdExtra:
      // The extra button, help, the help key and the context popup all keep the dialog open.
      zusatzButton();
      return false;
    case platform::kIdHelp:
      helpButton();
      return false;
    case platform::kEventHelpKey:
      shortcut(kKeyF1);
      return false;
    case platform::kEventContextPopup:
      contextPopup();
      return false;
    default:
      break;
  }
  // Remaining ids in the memo command range act on the focused control, but only when it is
  // multiline.
  platform::DialogControl* memo = control(form_.focusId);
  if (id >= tdlgmemo::kCopy && id <= tdlgmemo::kClick && memo && memo->multiline) {
    // The command runs on a copy of the memo's text, with the control's selection given in
    // characters, and the result is written back.
    tdlgmemo m(owner_, memo->text);
    m.select(static_cast<std::size_t>(std::max(memo->selectionStart, 0)),
             static_cast<std::size_t>(std::max(memo->selectionLength, 0)));
    m.command(id);
    memo->text = m.text();
    return false;
  }
  // Every other id is handed to otherButton, whose result decides whether the dialog closes.
  return otherButton(id);
}

bool Tqxdialog::canClose() {
  trace("tqxdialog.canclose:" + record(0).caption);
  return true;
}

void Tqxdialog::zusatzButton() { trace("tqxdialog.zusatzbutton"); }

void Tqxdialog::helpButton() {
  // Without available help, the Help button does nothing.
  if (helpAvailable_) dialogHelp();
}

void Tqxdialog::dialogHelp() {
  const std::string text = description();
  // The description is shown in 8-point Courier; a help display hook takes the place of the
  // built-in display.
  const platform::Font small{"Courier", 8};
  if (dialogHooks().helpDisplay)
    dialogHooks().helpDisplay("Dialoghilfe", text, small);
  else
    showHelpText(owner_.host, "Dialoghilfe", text, small);
}

void Tqxdialog::contextPopup() {
  trace("oncontext:" + intToStr(dialogId_));
  dialogHelp();
}

void Tqxdialog::shortcut(int keyCode) {
  // Only F1 is handled: it shows the overview through the hook, or else directly.
  if (keyCode != kKeyF1) return;
  if (dialogHooks().overview)
    dialogHooks().overview();
  else
    showOverview(owner_);
}

void Tqxdialog::menuItemProc() { message("Tqxdialog.menuitemproc"); }

// --- values --------------------------------------------------------------------------

PString Tqxdialog::readText(int id, std::size_t maxLength) {
  const platform::DialogControl* c = control(id);
  if (!c) return {};
  PString t = PString::fromUtf8(c->text);
  // Capped at maxLength; an unknown id gives an empty text.
  t.truncate(maxLength);
  return t;
}

void Tqxdialog::setText(int id, const PString& text) {
  // Every record with this id is updated as well as the live control, so a later setup keeps the
  // value.
  for (int k = 1; k <= entries_; ++k)
    if (record(k).id == id) record(k).text = text;
  if (platform::DialogControl* c = control(id)) c->text = text.utf8();
}

bool Tqxdialog::readCheck(int id) {
  const platform::DialogControl* c = control(id);
  return c && c->checked;
}

void Tqxdialog::setCheck(int id, bool checked) {
  for (int k = 1; k <= entries_; ++k)
    if (record(k).id == id) record(k).text = checked ? "1" : "0";
  if (platform::DialogControl* c = control(id)) c->checked = checked;
}

int Tqxdialog::selectedIndex(int id) {
  const platform::DialogControl* c = control(id);
  if (!c) return -1;
  if (c->kind == ControlKind::ComboBox) {
    // A typed text that is one of the entries counts as that entry.
    for (std::size_t i = 0; i < c->items.size(); ++i)
      if (c->items[i] == c->text) return static_cast<int>(i);
    return -1;
  }
  // Other kinds give -1 when the stored selection lies outside the entries.
  return c->selected >= 0 && c->selected < static_cast<int>(c->items.size()) ? c->selected : -1;
}

void Tqxdialog::setSelectedIndex(int id, int index) {
  // Remembered so that makeControl selects it again when the form is rebuilt.
  selection_[id] = index;
  if (platform::DialogControl* c = control(id)) {
    c->selected = index;
    if (c->kind == ControlKind::ComboBox && index >= 0 && index < static_cast<int>(c->items.size()))
      c->text = c->items[index];
  }
}

bool Tqxdialog::readReal(int id, long double min, long double max, long double& value) {
  long double v = 0;
  const PString typed = readText(id);
  if (!strToReal(typed, v)) {
    // Only explains empty or non-numeric input; other parse failures leave inputError to show the
    // bare error id.
    noteIfNotANumber(typed);
    return false;
  }
  // The program keeps its values in the stored format: a nonzero value
  // below its smallest magnitude would silently become 0.  The message
  // names the value as typed (the number form would show it as 0).
  if (v != 0 && std::fabs(v) < real6::minValue()) {
    dialogGlobals().errorText = "Realwert " + typed + " ist betragsmäßig kleiner als " +
                                realToStr(real6::minValue()) + " und nicht speicherbar";
    return false;
  }
  // The range message shows the parsed value, not the typed text.
  if (v < min || v > max) {
    dialogGlobals().errorText = "Realwert " + realToStr(v) + " muß >=" + realToStr(min) + " und <=" +
                                realToStr(max) + " sein";
    return false;
  }
  // value is written only on success.
  value = v;
  return true;
}

bool Tqxdialog::readInteger(int id, long long min, long long max, long long& value) {
  WholeNumber n;
  const PString typed = readText(id);
  if (!parseWholeNumber(typed.view(), n)) {
    long double real = 0;
    // A text that reads as a real, such as "1.5", is reported as not a whole number. Anything else
    // gets the general note.
    if (strToReal(typed, real) && !typed.empty())
      dialogGlobals().notANumber = "\"" + PString::fromCp1252(trimBlanks(typed.view())) + "\" ist keine ganze Zahl";
    else
      noteIfNotANumber(typed);
    return false;
  }
  // Too many digits counts as out of range. Example: twenty nines fail fits, and the message shows
  // the digits as typed.
  if (!n.fits || n.value < min || n.value > max) {
    DialogGlobals& g = dialogGlobals();
    PString text;
    // A field number set by the caller prefixes the message and is reset after use.
    if (g.fieldNumber != 0) text = "Feld " + intToStr(g.fieldNumber) + ":";
    text += "Ganzzahl-Wert " + PString(n.shown) + " muß >=" + intToStr(min) + " und <=" + intToStr(max) +
            " sein";
    g.errorText = text;
    g.fieldNumber = 0;
    return false;
  }
  value = n.value;
  return true;
}

bool Tqxdialog::readByte(int id, std::uint8_t min, std::uint8_t max, std::uint8_t& value) {
  long long v = 0;
  // The byte bounds are passed as the range, so the accepted value fits in a byte.
  if (!readInteger(id, min, max, v)) return false;
  value = static_cast<std::uint8_t>(v);
  return true;
}

void Tqxdialog::inputError(int id) {
  // Focus goes to the failing control when the form is shown again.
  form_.focusId = id;
  DialogGlobals& g = dialogGlobals();
  const PString errid = "Fehler, ERRID:" + intToStr(id);
  // In order of priority: the simple switch, a range or storage text, a note on non-numeric input,
  // or the bare error id.
  if (dialogSwitches().simpleError)
    message(errid);
  else if (!g.errorText.empty())
    errorMessage("Eingabefehler", g.errorText + " (" + intToStr(id) + ")");
  else if (g.notANumber)
    message(*g.notANumber + " (" + errid + ")");
  else
    message(errid);
  // Cleared after each report so that a later read starts without old texts.
  g.errorText.clear();
  g.notANumber.reset();
  g.fieldNumber = 0;
}

// --- memo ------------------------------------------------------------------------------

void tdlgmemo::setText(std::string text) {
  text_ = std::move(text);
  // A new text drops the selection.
  selStart_ = selLength_ = 0;
}

void tdlgmemo::select(std::size_t start, std::size_t length) {
  // Positions are given in characters and stored as byte offsets; anything past the end is clamped
  // to the end.
  selStart_ = byteOffset(text_, start);
  selLength_ = byteOffset(text_, start + length) - selStart_;
}

std::string tdlgmemo::selectedText() const { return text_.substr(selStart_, selLength_); }

void tdlgmemo::change(std::string text) {
  // Keeps a single undo level: the text before the last change.
  undo_ = text_;
  text_ = std::move(text);
}

void tdlgmemo::command(int tag) {
  switch (tag) {
    case kCopy:
      owner_.host.setClipboardText(selectedText());
      break;
    case kPaste: {
      const std::string clip = owner_.host.clipboardText();
      // The clipboard text replaces the selection, and the cursor lands right after it.
      change(text_.substr(0, selStart_) + clip + text_.substr(selStart_ + selLength_));
      selStart_ += clip.size();
      selLength_ = 0;
      break;
    }
    case kSelectAll:
      selStart_ = 0;
      selLength_ = text_.size();
      break;
    case kUndo: {
      // Undo swaps the two texts, so a second undo brings the undone text back. The copy is taken
      // first because change overwrites undo_.
      std::string previous = undo_;
      change(std::move(previous));
      selStart_ = selLength_ = 0;
      break;
    }
    case kReplaceName: {
      // The name dialog opens with the selected text as the old name.
      tnamereplacedlg dlg(owner_, PStr<40>::fromUtf8(selectedText()));
      if (dlg.execute() == kResultOk) replaceName(dlg.oldName().utf8(), dlg.newName().utf8());
      break;
    }
    default:
      if (dialogHooks().memo) dialogHooks().memo(*this, tag);
      break;
  }
}

void tdlgmemo::replaceName(const std::string& from, const std::string& to) {
  // An empty name or one spanning lines leaves the text unchanged.
  if (from.empty() || from.find('\n') != std::string::npos) return;
  std::string out;
  std::size_t pos = 0;
  // Replaces non-overlapping hits from left to right: in "aaa", "aa" becomes "b" and the text
  // becomes "ba".
  for (std::size_t hit; (hit = text_.find(from, pos)) != std::string::npos; pos = hit + from.size())
    out += text_.substr(pos, hit - pos) + to;
  out += text_.substr(pos);
  change(std::move(out));
  selStart_ = selLength_ = 0;
}

// --- name replacement ------------------------------------------------------------------

tnamereplacedlg::tnamereplacedlg(const DialogOwner& owner, const PStr<40>& oldName)
    : Tqxdialog(owner, 132, true), oldName_(oldName) {
  // A compact dialog with id 132: two label and edit pairs, buttons below, 40 characters by 9 half
  // lines.
  setTitle("Name im Code ersetzen");
  labelAt(1, 1, 1, "bisheriger Name", 16);
  editAt(18, 1, 1, oldName, 20);
  labelAt(1, 3, 2, "neuer Name", 16);
  editAt(18, 3, 2, {}, 20);
  standardButtonRow(0, 40, 6);
  setDialogSize(40, 9);
}

bool tnamereplacedlg::canClose() {
  const PStr<40> from = readText(kInputIdBase + 1, 40);
  const PStr<40> to = readText(kInputIdBase + 2, 40);
  // Both names are required; focus moves to the first empty field and the dialog stays open.
  if (from.empty() || to.empty()) {
    form().focusId = kInputIdBase + (from.empty() ? 1 : 2);
    return false;
  }
  // The names are stored only after both have passed the check, and memo's kReplaceName reads them
  // once the dialog returns OK.
  oldName_ = from;
  newName_ = to;
  return true;
}

}  // namespace zw::shell
