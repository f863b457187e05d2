/*
 * Builds the standard modal input dialogs on Tqxdialog: single integer, real or text values,
 * several lines, a choice among options, list entries or colours, text and button boxes, and lists
 * of fields. Each constructor places its controls (label, edit or list, button row), sets the size
 * and title, and then calls setup. canClose reads the first input control (id kFirstInput) or a
 * run of them, validates what it reads, and writes into the caller's variable only on success; it
 * returns false to keep the dialog open. Each free function builds its dialog, executes it and
 * reports whether it ended with kResultOk.
 */
#include "shell/stddialogs.h"

#include <algorithm>

#include "shell/settings.h"
#include "support/messages.h"
#include "support/numtext.h"

namespace zw::shell {

namespace {

constexpr int kMinDialogWidth = 34;  // room for the standard button row
constexpr int kIntegerEditWidth = 14;
constexpr int kRealEditWidth = 22;
constexpr int kMaxLineWidth = 117;   // label and text field of the text dialog together
constexpr int kOptionsPerColumn = 20;
// Id of the first input control. Every canClose reads from here, and field lists number their
// edits on from it.
constexpr int kFirstInput = kInputIdBase + 1;

PStr<80> promptOr(const PString& prompt, const PString& caption) {
  // An empty prompt shows the caption as the label.
  return prompt.empty() ? PStr<80>(caption) : PStr<80>(prompt);
}

// The single-value layout: the label at column 1 of row 1, the edit beside
// it, the standard button row below.
void buildSingleValue(Tqxdialog& d, const PString& label, const PString& text, int editWidth) {
  const int labelWidth = static_cast<int>(label.size()) + 1;
  const int editX = 1 + labelWidth + 1;
  // For the label "Stellenzahl" (11 characters), labelWidth is 12 and editX is 14; with an integer
  // edit of 14, the width is max(30, 34) = 34.
  const int width = std::max(editX + editWidth + 2, kMinDialogWidth);
  d.labelAt(1, 1, 1, label, labelWidth);
  d.editAt(editX, 1, 1, text, editWidth);
  d.standardButtonRow(0, width, 4);
  d.setDialogSize(width, 7);
}

// " min:" min " max:" max after the caption.
PStr<80> rangeCaption(const PString& caption, const PString& min, const PString& max) {
  return PStr<80>(caption + " min:" + min + " max:" + max);
}

// The prompt, or with the ranges switch prompt " (" min " - " max ")".
PStr<80> rangeLabel(const PString& prompt, const PString& min, const PString& max) {
  if (!dialogSwitches().labelWithRanges) return PStr<80>(prompt);
  // With the switch on, the prompt "Stellenzahl" with range 4..14 reads "Stellenzahl (4 - 14)".
  return PStr<80>(prompt + " (" + min + " - " + max + ")");
}

PString hexText(std::int32_t value) {
  static const char* const digits = "0123456789ABCDEF";
  // The unsigned cast shows negative values in two's complement: -1 gives "$FFFFFFFF" and 255
  // gives "$FF". The do-while gives "$0" for 0.
  std::uint32_t v = static_cast<std::uint32_t>(value);
  std::string s;
  do {
    s.insert(s.begin(), digits[v & 0xF]);
    v >>= 4;
  } while (v != 0);
  return PString("$" + s);
}

PString trimmed(const PString& t) {
  // Only spaces are removed, not tabs.
  std::string_view v = t.view();
  while (!v.empty() && v.front() == ' ') v.remove_prefix(1);
  while (!v.empty() && v.back() == ' ') v.remove_suffix(1);
  return PString::fromCp1252(v);
}

// A real edit that still shows the text it started with keeps the value as
// it was: the text may be rounded to the digit setting.
bool readRealField(Tqxdialog& d, int id, const PString& shown, long double min, long double max,
                   long double& value) {
  // An out-of-range value is always re-read, so an unchanged text cannot carry it through.
  if (d.readText(id) == shown && value >= min && value <= max) return true;
  return d.readReal(id, min, max, value);
}

// The entry selected in the dialog's list or option group; without one the
// error report, and -1.
int selectedEntry(Tqxdialog& d) {
  const int k = d.selectedIndex(kFirstInput);
  // selectedIndex is negative when nothing is selected.
  if (k < 0) d.inputError(kFirstInput);
  return k;
}

// Lines are joined with "\n" and get no trailing newline; no lines give an empty text.
std::string joinLines(const std::vector<PString>& lines) {
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i) text += "\n";
    text += lines[i].utf8();
  }
  return text;
}

}  // namespace

// --- integer -------------------------------------------------------------------------

Tlongintinputdlg::Tlongintinputdlg(const DialogOwner& owner, const PString& prompt, const PString& caption,
                                   std::int32_t& value, std::int32_t min, std::int32_t max, bool hex)
    : Tqxdialog(owner), value_(value), min_(std::min(min, max)), max_(std::max(min, max)) {
  setTranslation(false);
  // min_ and max_ are already put in order, so a reversed pair such as (14, 4) shows and checks
  // 4..14.
  const PString lo = intToStr(min_), hi = intToStr(max_);
  // With the hexadecimal switch on, the start value shows in hex.
  buildSingleValue(*this, rangeLabel(prompt, lo, hi), hex ? hexText(value) : intToStr(value),
                   kIntegerEditWidth);
  setTitle(rangeCaption(caption, lo, hi));
  setup();
}

bool Tlongintinputdlg::canClose() {
  Tqxdialog::canClose();
  long long v = 0;
  // On a failed read, the error is reported, the dialog stays open and the caller's value is
  // untouched.
  if (!readInteger(kFirstInput, min_, max_, v)) {
    inputError(kFirstInput);
    return false;
  }
  // v lies within min_..max_, which come from int32 bounds, so the cast keeps its value.
  value_ = static_cast<std::int32_t>(v);
  return true;
}

bool inputInteger(const DialogOwner& owner, const PString& prompt, const PString& caption,
                  std::int32_t& value, std::int32_t max, std::int32_t min) {
  // inputInteger takes max before min, while the constructor takes min before max. The hexadecimal
  // switch is read at each call.
  Tlongintinputdlg dlg(owner, promptOr(prompt, caption), PStr<80>(caption), value, min, max,
                       dialogSwitches().hexadecimal);
  return dlg.execute() == kResultOk;
}

bool inputByte(const DialogOwner& owner, const PString& prompt, const PString& caption,
               std::uint8_t& value, std::uint8_t max, std::uint8_t min) {
  std::int32_t v = value;
  // The byte range limits v to 0..255, so narrowing it back keeps its value.
  if (!inputInteger(owner, prompt, caption, v, max, min)) return false;
  value = static_cast<std::uint8_t>(v);
  return true;
}

// --- real ------------------------------------------------------------------------------

Trealinputdlg0::Trealinputdlg0(const DialogOwner& owner, const PString& prompt, const PString& caption,
                               long double& value, long double min, long double max)
    : Tqxdialog(owner), value_(value), min_(std::min(min, max)), max_(std::max(min, max)),
      shown_(realToStr(value)) {
  setTranslation(false);
  const PString lo = realToStr(min_), hi = realToStr(max_);
  buildSingleValue(*this, rangeLabel(prompt, lo, hi), shown_, kRealEditWidth);
  setTitle(rangeCaption(caption, lo, hi));
  setup();
}

bool Trealinputdlg0::canClose() {
  Tqxdialog::canClose();
  // Starts from the current value so that readRealField's unchanged path keeps it exactly.
  long double v = value_;
  if (!readRealField(*this, kFirstInput, shown_, min_, max_, v)) {
    inputError(kFirstInput);
    return false;
  }
  value_ = v;
  return true;
}

bool inputReal(const DialogOwner& owner, const PString& prompt, const PString& caption,
               long double& value, long double min, long double max) {
  Trealinputdlg0 dlg(owner, promptOr(prompt, caption), PStr<80>(caption), value, min, max);
  return dlg.execute() == kResultOk;
}

bool inputReal(const DialogOwner& owner, const PString& prompt, const PString& caption, real6& value,
               long double min, long double max) {
  long double v = value;
  // The real6 is written only when the dialog is confirmed.
  if (!inputReal(owner, prompt, caption, v, min, max)) return false;
  value = v;
  return true;
}

// --- text ----------------------------------------------------------------------------------

int TTextinputdlg::fieldWidth(int labelLength, int maxLength) {
  // Label and field share at most 117 columns. A label of 20 with maxLength 255 gives 97, and a
  // label of 117 or more still gets 1.
  const int width = labelLength + maxLength > kMaxLineWidth ? kMaxLineWidth - labelLength : maxLength;
  return std::max(width, 1);
}

TTextinputdlg::TTextinputdlg(const DialogOwner& owner, const PString& prompt, const PString& caption,
                             PString& text, int minLength, int maxLength, bool trim)
    : Tqxdialog(owner), text_(text), trim_(trim) {
  maxLength_ = std::clamp(maxLength, 0, 255);
  // minLength is clamped after maxLength, so a minimum of 5 with a maximum of 3 becomes 3, and a
  // maximum above 255 becomes 255.
  minLength_ = std::clamp(minLength, 0, maxLength_);
  setTranslation(false);
  PString shown = text;
  // A start text longer than maxLength is shown cut.
  shown.truncate(static_cast<std::size_t>(maxLength_));
  buildSingleValue(*this, prompt, shown, fieldWidth(static_cast<int>(prompt.size()), maxLength_));
  setTitle(caption);
  setup();
}

bool TTextinputdlg::canClose() {
  Tqxdialog::canClose();
  PString t = readText(kFirstInput, static_cast<std::size_t>(maxLength_));
  // Trimming comes before the length check, so "  ab " with trim on and minLength 3 is rejected.
  if (trim_) t = trimmed(t);
  const int n = static_cast<int>(t.size());
  if (n < minLength_ || n > maxLength_) {
    // A wrong length gives no message: focus returns to the edit and the dialog stays open.
    form().focusId = kFirstInput;
    return false;
  }
  text_ = t;
  return true;
}

bool inputText(const DialogOwner& owner, const PString& prompt, const PString& caption, PString& text,
               int maxLength, int minLength, bool trim) {
  TTextinputdlg dlg(owner, promptOr(prompt, caption), PStr<80>(caption), text, minLength, maxLength, trim);
  return dlg.execute() == kResultOk;
}

// --- several lines ---------------------------------------------------------------------------

Tmultilinetextinputdlg::Tmultilinetextinputdlg(const DialogOwner& owner, const PString& caption,
                                               std::vector<PString>& lines)
    : Tqxdialog(owner), lines_(lines) {
  constexpr int kWidth = 62;
  setTranslation(false);
  setTitle(PStr<80>(caption));
  memoAt(1, 1, 1, {}, kWidth - 2, 16);
  // With width 62, the buttons sit at columns 15, 31 and 46 of row 19, below the 16-row memo.
  buttonAt(kWidth / 4, 19, platform::kIdCancel, "Abbruch");
  buttonAt(kWidth / 2, 19, kClearButton, "Löschen");
  buttonAt(3 * kWidth / 4, 19, platform::kIdOk, "Ende");
  setDialogSize(kWidth, 22);
  setup();
  // The memo was placed with empty text; it gets the caller's lines after setup.
  if (platform::DialogControl* memo = control(kFirstInput)) memo->text = joinLines(lines);
}

bool Tmultilinetextinputdlg::canClose() {
  Tqxdialog::canClose();
  std::vector<PString> lines;
  const platform::DialogControl* memo = control(kFirstInput);
  const std::string text = memo ? memo->text : std::string();
  std::size_t start = 0;
  // Splits on "\n" and drops one trailing "\r" per line, so "a\r\nb" gives {"a", "b"}. "a\n\nb"
  // keeps the empty middle line, a final newline adds no empty line, and an empty text gives no
  // lines.
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(PString::fromUtf8(line));
    start = end + 1;
  }
  // Never rejects: any text is accepted.
  lines_ = std::move(lines);
  return true;
}

bool Tmultilinetextinputdlg::otherButton(int id) {
  if (id == kClearButton)
    if (platform::DialogControl* memo = control(kFirstInput)) memo->text.clear();
  return false;
}

bool inputLines(const DialogOwner& owner, const PString& caption, std::vector<PString>& lines) {
  Tmultilinetextinputdlg dlg(owner, caption, lines);
  return dlg.execute() == kResultOk;
}

// --- options -----------------------------------------------------------------------------------

tauswahlboxdlg::tauswahlboxdlg(const DialogOwner& owner, const PString& caption, const PString& prompt,
                               const std::vector<PString>& options, int& index)
    : Tqxdialog(owner), index_(index) {
  setTranslation(false);
  const int n = static_cast<int>(options.size());
  // Options fill columns of 20. 45 options give 3 columns of 20 rows, 7 give one column of 7 rows,
  // and none give one column of one row.
  const int columns = std::max(1, (n + kOptionsPerColumn - 1) / kOptionsPerColumn);
  const int rows = std::min(std::max(n, 1), kOptionsPerColumn);
  std::vector<PString> items;
  std::size_t longest = 1;
  for (const PString& o : options) {
    items.emplace_back(PStr<20>(o));
    longest = std::max(longest, items.back().size());
  }
  // Each column gets the longest item plus 5, and the prompt needs its length plus 4. For 7 items
  // of at most 9 characters, this is max(16, prompt length + 4).
  const int groupWidth =
      std::max(columns * (static_cast<int>(longest) + 5) + 2, static_cast<int>(prompt.size()) + 4);
  const int width = std::max(groupWidth + 2, kMinDialogWidth);
  // Each option takes two half-rows, so 7 rows put the buttons at row 18 and make the dialog 21
  // high.
  const int buttonRow = 1 + 2 * rows + 3;
  radioGroupAt(1, 1, 1, prompt, groupWidth, 2 * rows + 2);
  standardButtonRow(0, width, buttonRow);
  setDialogSize(width, buttonRow + 3);
  setTitle(caption);
  setItems(kFirstInput, items);
  // An index of 25 among 7 options preselects 6, and -1 preselects 0.
  setSelectedIndex(kFirstInput, std::clamp(index, 0, std::max(n - 1, 0)));  // one is always selected
  setup();
}

bool tauswahlboxdlg::canClose() {
  Tqxdialog::canClose();
  const int k = selectedEntry(*this);
  if (k < 0) return false;
  index_ = k;
  return true;
}

bool chooseOption(const DialogOwner& owner, const PString& caption, const PString& prompt,
                  const std::vector<PString>& options, int& index) {
  const int n = static_cast<int>(options.size());
  // Too many options give a message and return false before any dialog is built; no options return
  // false without a message.
  if (n > tauswahlboxdlg::kMaxOptions) {
    message(intToStr(n) + ":Zu viele Optionen");
    return false;
  }
  if (n == 0) return false;
  tauswahlboxdlg dlg(owner, PStr<80>(caption), promptOr(prompt, caption), options, index);
  return dlg.execute() == kResultOk;
}

bool chooseOption1(const DialogOwner& owner, const PString& caption, const PString& prompt,
                   const std::vector<PString>& options, int& index) {
  // 1-based wrapper: index 1 preselects the first option. On cancel, index is left as it was.
  int k = index - 1;
  if (!chooseOption(owner, caption, prompt, options, k)) return false;
  index = k + 1;
  return true;
}

bool chooseSeparator(const DialogOwner& owner, int& separator) {
  // The separator is 0-based: 0 is space, 1 is semicolon, 2 is tab.
  return chooseOption(owner, "Trennerart wählen", "Trenner", {"Leerzeichen", "Semikolon", "Tabulator"},
                      separator);
}

// --- list entries --------------------------------------------------------------------------------

tlistauswahlboxdlg2::tlistauswahlboxdlg2(const DialogOwner& owner, const PString& caption,
                                         const PString& prompt, const std::function<PString(int)>& entry,
                                         int count, int& index, int width, int visibleLines)
    : Tqxdialog(owner), index_(index) {
  setTranslation(false);
  // The width is at least 10, and at least one line is visible. Each line takes two half-rows, so
  // 8 lines put the buttons at row 21.
  width = std::max(width, 10);
  visibleLines = std::max(visibleLines, 1);
  const int dialogWidth = std::max(width + 2, kMinDialogWidth);
  const int buttonRow = 3 + 2 * visibleLines + 2;
  labelAt(1, 1, 1, prompt, width);
  listBoxAt(1, 3, 1, width, 2 * visibleLines);
  standardButtonRow(0, dialogWidth, buttonRow);
  setDialogSize(dialogWidth, buttonRow + 3);
  setTitle(caption);
  std::vector<PString> items;
  // entry is called once per index, at construction only; later changes behind it are not shown.
  for (int i = 0; i < count; ++i) items.push_back(entry(i));
  setItems(kFirstInput, items);
  // An index outside 0..count-1 preselects nothing, and OK then fails in canClose until an entry
  // is picked.
  setSelectedIndex(kFirstInput, index >= 0 && index < count ? index : -1);
  setup();
}

bool tlistauswahlboxdlg2::canClose() {
  Tqxdialog::canClose();
  const int k = selectedEntry(*this);
  if (k < 0) return false;
  index_ = k;
  return true;
}

bool chooseListEntry(const DialogOwner& owner, const PString& caption, const PString& prompt,
                     const std::function<PString(int)>& entry, int count, int& index, int width,
                     int visibleLines) {
  tlistauswahlboxdlg2 dlg(owner, PStr<80>(caption), promptOr(prompt, caption), entry, count, index, width,
                          visibleLines);
  return dlg.execute() == kResultOk;
}

// --- colour ----------------------------------------------------------------------------------------

Tfarbwahldlg::Tfarbwahldlg(const DialogOwner& owner, const PString& caption, std::uint8_t& colour)
    : Tqxdialog(owner), colour_(colour) {
  setTranslation(false);
  std::vector<PString> names;
  for (int i = 0; i < kColourNameCount; ++i) names.push_back(colourName(i));
  labelAt(1, 1, 1, caption, 20);
  listBoxAt(1, 3, 1, 20, 12);
  standardButtonRow(0, kMinDialogWidth, 17);
  setDialogSize(kMinDialogWidth, 20);
  setTitle(caption);
  setItems(kFirstInput, names);
  // colour is unsigned, so only the upper bound needs checking; 18 or more preselects nothing.
  setSelectedIndex(kFirstInput, colour < kColourNameCount ? colour : -1);
  setup();
}

bool Tfarbwahldlg::canClose() {
  Tqxdialog::canClose();
  const int k = selectedEntry(*this);
  if (k < 0) return false;
  colour_ = static_cast<std::uint8_t>(k);
  return true;
}

bool chooseColour(const DialogOwner& owner, std::uint8_t& colour, const PString& caption) {
  Tfarbwahldlg dlg(owner, PStr<80>(caption), colour);
  return dlg.execute() == kResultOk;
}

// --- text boxes -----------------------------------------------------------------------------------

namespace {
// One label per non-empty line, two half-lines apart; returns the row below.
int textLines(Tqxdialog& d, const std::vector<PString>& lines, int width) {
  // Line i goes to row 1 + 2i with label id i + 1 even when earlier lines are empty, so ids follow
  // line positions. Four lines return row 10.
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (!lines[i].empty())
      d.labelAt(2, 1 + 2 * static_cast<int>(i), static_cast<int>(i) + 1, PStr<80>(lines[i]), width);
  return 1 + 2 * static_cast<int>(lines.size()) + 1;
}
}  // namespace

Taboutdlg2::Taboutdlg2(const DialogOwner& owner, const PString& caption, const std::vector<PString>& lines,
                       int width, const std::vector<bool>& emphasis)
    : Tqxdialog(owner) {
  setTranslation(false);
  width = std::max(width, 10);
  const int row = textLines(*this, lines, width);
  // For the about box (width 60, four lines), the dialog is 64 wide and 13 high, with the OK
  // button at column 32 of row 10.
  okButton((width + 4) / 2, row);
  setDialogSize(width + 4, row + 3);
  setTitle(caption);
  setup();
  // Runs after setup and finds each label by the id textLines gave it. Empty lines have no label,
  // and a shorter emphasis list leaves the remaining labels untouched.
  for (std::size_t i = 0; i < lines.size() && i < emphasis.size(); ++i)
    if (platform::DialogControl* label = control(kLabelIdBase + static_cast<int>(i) + 1))
      label->bold = emphasis[i];
}

void showTextBox(const DialogOwner& owner, const PString& caption, const std::vector<PString>& lines,
                 int width, const std::vector<bool>& emphasis) {
  Taboutdlg2 dlg(owner, PStr<80>(caption), lines, width, emphasis);
  // The box offers only OK, so the result is dropped.
  dlg.execute();
}

Tboxdlg::Tboxdlg(const DialogOwner& owner, const PString& caption, const std::vector<PString>& lines,
                 const std::vector<std::pair<PString, int>>& buttons, int width)
    : Tqxdialog(owner) {
  setTranslation(false);
  const int dialogWidth = std::max(width + 4, kMinDialogWidth);
  const int row = textLines(*this, lines, width);
  const int n = static_cast<int>(buttons.size());
  // Buttons are spread evenly: width 30 gives a dialog width of 34 and two buttons at columns 11
  // and 22.
  for (int i = 0; i < n; ++i)
    buttonAt((i + 1) * dialogWidth / (n + 1), row, buttons[i].second, buttons[i].first);
  setDialogSize(dialogWidth, row + 3);
  setTitle(caption);
  setup();
}

int showBox(const DialogOwner& owner, const PString& caption, const std::vector<PString>& lines,
            const std::vector<std::pair<PString, int>>& buttons, int width) {
  Tboxdlg dlg(owner, PStr<80>(caption), lines, buttons, width);
  // Returns execute's result to the caller unchanged.
  return dlg.execute();
}

// --- field lists -------------------------------------------------------------------------------------

Tstandarddlg::Tstandarddlg(const DialogOwner& owner, const PString& caption, std::vector<StandardField> fields)
    : Tqxdialog(owner), fields_(std::move(fields)) {
  setTranslation(false);
  const int n = static_cast<int>(fields_.size());
  // More fields than kRowsPerColumn use two columns, filled column by column with rows = ceil(n /
  // columns). No fields still give one row.
  const int columns = n > kRowsPerColumn ? 2 : 1;
  const int rows = std::max((n + columns - 1) / columns, 1);
  int labelWidth = 4, editWidth = 8;
  for (const StandardField& f : fields_) {
    labelWidth = std::max(labelWidth, static_cast<int>(f.label.size()) + 1);
    // Labels get their length plus 1, at least 4. Edits are at least 8 wide, up to 40 for text and
    // 16 for numbers.
    editWidth = std::max(editWidth, f.type == StandardField::Type::Text ? std::min(f.maxLength, 40) : 16);
  }
  for (int i = 0; i < n; ++i) {
    const StandardField& f = fields_[i];
    PString shown = f.type == StandardField::Type::Text      ? f.text
                    : f.type == StandardField::Type::Integer ? intToStr(f.integer)
                                                             : realToStr(f.real);
    // The shown texts are kept for readRealField's unchanged path.
    shown_.push_back(shown);
    fieldPairAt(i / rows, i % rows, i + 1, f.label, shown, labelWidth, editWidth);
  }
  // One column with a label of 10 and an edit of 16 gives 1 + 29 + 1 = 31, widened to 34.
  const int width = std::max(1 + columns * (labelWidth + editWidth + 3) + 1, kMinDialogWidth);
  const int buttonRow = 1 + 2 * rows + 1;
  standardButtonRow(0, width, buttonRow);
  setDialogSize(width, buttonRow + 3);
  setTitle(PStr<80>(caption));
  setup();
}

bool Tstandarddlg::canClose() {
  Tqxdialog::canClose();
  // Reads into a copy, so a bad field leaves fields_ as it was; only a full pass is committed.
  std::vector<StandardField> read = fields_;
  for (std::size_t i = 0; i < read.size(); ++i) {
    StandardField& f = read[i];
    const int id = kFirstInput + static_cast<int>(i);
    bool ok = true;
    switch (f.type) {
      case StandardField::Type::Text:
        f.text = readText(id, static_cast<std::size_t>(std::clamp(f.maxLength, 0, 255)));
        break;
      case StandardField::Type::Integer: {
        long long v = 0;
        setFieldNumber(static_cast<int>(i) + 1);
        ok = readInteger(id, static_cast<long long>(f.min), static_cast<long long>(f.max), v);
        if (ok) f.integer = v;
        break;
      }
      case StandardField::Type::Real:
        ok = readRealField(*this, id, shown_[i], f.min, f.max, f.real);
        break;
    }
    // The first bad field stops the read and gets the error report.
    if (!ok) {
      inputError(id);
      return false;
    }
  }
  fields_ = std::move(read);
  return true;
}

bool inputFields(const DialogOwner& owner, const PString& caption, std::vector<StandardField>& fields) {
  // The dialog works on its own copy, so the caller's fields change only on OK.
  Tstandarddlg dlg(owner, caption, fields);
  if (dlg.execute() != kResultOk) return false;
  fields = dlg.fields();
  return true;
}

namespace {
std::vector<StandardField> realFields(const std::vector<PString>& labels, const std::vector<long double>& values,
                                      long double min, long double max) {
  std::vector<StandardField> fields;
  for (std::size_t i = 0; i < values.size(); ++i) {
    StandardField f;
    // Missing labels are empty, extra labels are ignored, and reversed bounds are swapped.
    f.label = i < labels.size() ? labels[i] : PString();
    f.type = StandardField::Type::Real;
    f.real = values[i];
    f.min = std::min(min, max);
    f.max = std::max(min, max);
    fields.push_back(f);
  }
  return fields;
}
}  // namespace

trealarrayinputdlg::trealarrayinputdlg(const DialogOwner& owner, const PString& caption,
                                       const std::vector<PString>& labels, std::vector<long double>& values,
                                       long double min, long double max)
    : Tstandarddlg(owner, caption, realFields(labels, values, min, max)), values_(values) {}

bool trealarrayinputdlg::canClose() {
  if (!Tstandarddlg::canClose()) return false;
  // Copies back only after the base validation has passed, one real per value.
  for (std::size_t i = 0; i < values_.size() && i < fields().size(); ++i) values_[i] = fields()[i].real;
  return true;
}

bool inputRealArray(const DialogOwner& owner, const PString& caption, const std::vector<PString>& labels,
                    std::vector<long double>& values, long double min, long double max) {
  trealarrayinputdlg dlg(owner, caption, labels, values, min, max);
  return dlg.execute() == kResultOk;
}

}  // namespace zw::shell
