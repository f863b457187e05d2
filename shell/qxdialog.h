#pragma once
// The dialog framework.  Every dialog of the program is described by a list of
// control parameter records (record 0 the dialog itself, records 1..n its
// controls) placed on a character grid; the set-up lays the records out in
// pixels from the dialog font, builds the toolkit form from them and the host
// shows it modally.  The close test of a derived dialog reads the controls
// back, converts and range-checks the values and reports wrong input in
// German; the dialog then stays open.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/dialog.h"
#include "platform/host.h"
#include "support/pstring.h"

namespace zw::shell {

class TAW;

// Dialog results.
inline constexpr int kResultNone = 0, kResultOk = 1, kResultCancel = 2, kResultYes = 6,
                     kResultNo = 7, kResultOkContinue = 116;

// Window style bits of the records.
inline constexpr std::uint32_t kStyleChild = 0x40000000, kStyleTabStop = 0x00010000,
                               kStyleVScroll = 0x00200000, kStyleAutoCheck = 0x00000003;
// Flag bit 4: a kind-5 edit is a memo.
inline constexpr std::uint16_t kFlagMemo = 1u << 4;

inline constexpr int kParamRecords = 251;       // records 0..250
inline constexpr int kDefaultButtonWidth = 10;  // grid units
inline constexpr int kDefaultControlWidth = 10;

// Static texts are 200 + n, input controls 300 + n.
inline constexpr int kLabelIdBase = 200, kInputIdBase = 300;

// One control parameter record.
struct ControlParam {
  std::int16_t id = 0;
  std::uint32_t style = 0;
  platform::Color colour = 0;  // 0: default; record 0: the dialog's background
  std::int16_t kind = 0;       // platform::ControlKind; 0 = unused record
  std::int16_t x = 0, y = 0;   // grid units
  std::int16_t width = 0, height = 0;
  std::int16_t defaultWidth = kDefaultControlWidth;
  PStr<80> caption;            // record 0: the title
  PString text;                // edit text; "1" checks a check box or radio button
  std::uint16_t flags = 0;
  std::int16_t ref = 0;        // record referred to: a label's input, a radio button's group
  std::int16_t picture = 0;    // picture number beside the control, 0 = none

  platform::ControlKind controlKind() const { return static_cast<platform::ControlKind>(kind); }
  bool isMemo() const { return kind == static_cast<int>(platform::ControlKind::Edit) && (flags & kFlagMemo); }
};

// Pixel sizes of the grid of one dialog.
struct DialogGrid {
  int charWidth = 8;
  int lineHeight = 16;
  int lineUnit = 22;  // line height + 6 (+ 4 in compact dialogs)
  int halfLine = 12;  // 1 + line unit / 2
};
// The grid of a dialog font h pixels high: character width round(0.7 h),
// line height round(1.5 h).
DialogGrid gridFromFontHeight(int fontHeightPixels, bool compact);
// Without a dialog font: the system's dialog base units.
DialogGrid systemDialogGrid(bool compact);
// The pixel height of a font (points at 96 pixels per inch).
int fontPixelHeight(const platform::Font& font);
// Lays out one record (record 0 included) in pixels.
platform::Rect layoutRecord(const ControlParam& record, const DialogGrid& grid, bool isDialogRecord);

// Program-wide switches of the framework.
struct DialogSwitches {
  bool trace = false;            // "tqxdialog.Create n" trace lines
  bool showIds = false;          // the title shows the dialog id
  bool help = false;             // the standard row gets a help button (when help is available)
  bool simpleError = false;      // input errors show only "Fehler, ERRID:" and the id
  bool spinner = false;          // kind-10 edits get an up-down spinner
  bool labelWithRanges = false;  // number dialogs show the range beside the prompt
  bool hexadecimal = false;      // integer dialogs show "$" and hexadecimal digits
  bool measureButtons = false;   // buttons as wide as their caption
  int documentation = 0;         // 1: description to "<folder>dlg<id>.txt"; 2: to the clipboard
  std::string documentationFolder;
};
DialogSwitches& dialogSwitches();

class Tqxdialog;
class tdlgmemo;

// Hooks the program may register.
struct DialogHooks {
  std::function<void(int dialogId)> dialogStart;              // dialogs with an id above 99
  std::function<PString(const PString&)> translate;           // caption translation
  std::function<void(tdlgmemo& memo, int tag)> memo;          // memo commands the memo does not know
  // The program's help display: caption, text, font.
  std::function<void(const PString&, const std::string&, const platform::Font&)> helpDisplay;
  std::function<void()> overview;                             // F1: "Übersicht"
};
DialogHooks& dialogHooks();

// Global dialog state.
struct DialogGlobals {
  int openCount = 0;             // dialogs constructed and not yet destroyed
  Tqxdialog* head = nullptr;     // the active dialog, head of the chain
  Tqxdialog* current = nullptr;
  int lastId = 0;
  platform::Rect lastRect;
  bool lastCancelled = false;    // the last dialog ended with "Abbruch"
  PString errorText;             // prepared by the value readers
  std::optional<PString> notANumber;  // says what was typed where a number belongs
  int fieldNumber = 0;           // "Feld n:" before the next integer message
};
DialogGlobals& dialogGlobals();

// Whom a dialog belongs to: the host that shows it and the dialog font.
struct DialogOwner {
  DialogOwner(platform::Host& h, const platform::Font* f = nullptr) : host(h), font(f) {}
  DialogOwner(TAW& window);  // the main window and its dialog font
  platform::Host& host;
  const platform::Font* font;  // none (or a name under 4 characters): system units
};

class Tqxdialog {
 public:
  explicit Tqxdialog(const DialogOwner& owner, std::int16_t dialogId = 0, bool compact = false);
  virtual ~Tqxdialog();
  Tqxdialog(const Tqxdialog&) = delete;
  Tqxdialog& operator=(const Tqxdialog&) = delete;

  // Virtual operations, in slot order.
  virtual void setup();
  virtual bool canClose();
  virtual void zusatzButton();
  virtual void helpButton();
  virtual void dialogHelp();
  virtual void contextPopup();
  virtual void shortcut(int keyCode);
  virtual void menuItemProc();

  // Sets up (once) and shows the dialog modally; returns the result:
  // 1 OK, 2 cancel, 6 yes, 7 no, 116 OK-and-continue, or the id of a
  // dialog's own button that ended it.
  int execute();
  int result() const { return result_; }

  std::int16_t dialogId() const { return dialogId_; }
  void setHelpAvailable(bool on) { helpAvailable_ = on; }
  void setTranslation(bool on) { translation_ = on; }
  const DialogGrid& grid() const { return grid_; }
  void setGrid(const DialogGrid& g) { grid_ = g; gridSet_ = true; }
  int entryCount() const { return entries_; }
  ControlParam& record(int k) { return (*par_)[k]; }
  const ControlParam& record(int k) const { return (*par_)[k]; }
  platform::DialogForm& form() { return form_; }
  platform::Host& host() { return owner_.host; }
  const DialogOwner& owner() const { return owner_; }

  // --- building the parameter list ---------------------------------------
  void setTitle(const PString& title) { record(0).caption = title; }
  // Record 0: width and height in grid units.
  void setDialogSize(int width, int height);
  // Stores the non-zero values and the kind's style bits.
  void setEntry(int x, int y, int id, int rec, std::uint32_t style, const PString& caption, int height,
                int width, platform::ControlKind kind);
  int labelAt(int x, int y, int n, const PString& caption, int width);
  int editAt(int x, int y, int n, const PString& text, int width);
  int memoAt(int x, int y, int n, const PString& text, int width, int height);
  int checkBoxAt(int x, int y, int n, const PString& caption, bool checked, int width);
  int radioButtonAt(int x, int y, int n, const PString& caption, int groupRecord, bool checked, int width);
  int comboBoxAt(int x, int y, int n, int width, int listLength);
  int listBoxAt(int x, int y, int n, int width, int height);
  int radioGroupAt(int x, int y, int n, const PString& caption, int width, int height);
  int groupBoxAt(int x, int y, int n, const PString& caption, int width, int height);
  int specialAt(int x, int y, int n, int width);
  // The two-column layout: a caption record and an edit record per row;
  // column 0 or 1, rows from 0.
  int fieldPairAt(int column, int row, int n, const PString& caption, const PString& text,
                  int labelWidth, int editWidth);
  // A push button; x is its centre when `centred`, else its left edge.
  int buttonAt(int x, int y, int id, const PString& caption, int width = 0, int height = 1,
               bool centred = true);
  int okButton(int x, int y) { return buttonAt(x, y, platform::kIdOk, "OK"); }
  int cancelButton(int x, int y) { return buttonAt(x, y, platform::kIdCancel, "Abbruch"); }
  int helpButtonAt(int x, int y) { return buttonAt(x, y, platform::kIdHelp, "Hilfe"); }
  // "OK" and "Abbruch" centred at x + w/3 and x + 2w/3; with the help switch
  // and help available, "OK", "Abbruch" and help at x + w/4, x + w/2, x + 3w/4.
  void standardButtonRow(int x, int width, int y);
  // Four buttons centred at x + w/5, x + 2w/5, x + 3w/5, x + 4w/5.
  void fourButtonRow(int x, int width, int y, const std::array<PString, 4>& captions,
                     const std::array<int, 4>& ids);
  // Entries of a list box, combo box or radio group (before or after set-up).
  void setItems(int id, const std::vector<PString>& items);

  // --- reading values back (close tests) ----------------------------------
  platform::DialogControl* control(int id) { return form_.find(id); }
  PString readText(int id, std::size_t maxLength = 255);
  void setText(int id, const PString& text);
  bool readCheck(int id);
  void setCheck(int id, bool checked);
  int selectedIndex(int id);
  void setSelectedIndex(int id, int index);
  // The readers prepare the range message when the value is out of range;
  // for text that is no number they prepare nothing.  The close test then
  // calls inputError(id).
  bool readReal(int id, long double min, long double max, long double& value);
  bool readInteger(int id, long long min, long long max, long long& value);
  bool readByte(int id, std::uint8_t min, std::uint8_t max, std::uint8_t& value);
  // "Feld n:" before the next integer range message.
  static void setFieldNumber(int n) { dialogGlobals().fieldNumber = n; }
  // The error report: focus on the control, then "Fehler, ERRID:" + id, or
  // the prepared text + " (" + id + ")" in a box titled "Eingabefehler".
  void inputError(int id);

  // A readable description of the dialog (help and documentation mode).
  std::string description() const;

 protected:
  // Buttons other than the standard ones: true ends the dialog with the
  // button's id as result.
  virtual bool otherButton(int id) { return false; }

 private:
  int addRecord(platform::ControlKind kind, int x, int y, int id, const PString& caption, int width,
                int height);
  bool buttonPressed(int id);
  void computeGrid();
  platform::DialogControl makeControl(int k, const DialogGrid& grid) const;
  void writeDocumentation();

  DialogOwner owner_;
  std::int16_t dialogId_;
  bool compact_;
  DialogGrid grid_;
  bool gridSet_ = false;
  int entries_ = 0;
  bool helpAvailable_ = false;
  bool translation_ = true;
  bool setupDone_ = false;
  int result_ = kResultNone;
  std::unique_ptr<std::array<ControlParam, kParamRecords>> par_;
  std::map<int, std::vector<PString>> items_;
  std::map<int, int> selection_;
  platform::DialogForm form_;
  Tqxdialog* previous_ = nullptr;
};

// A push button of a dialog: the toolkit control made from its record.
struct tdlgbutton {
  static platform::DialogControl make(const ControlParam& record, const platform::Rect& rect);
};

// The text of a memo with its context menu: 80 copy, 81 paste, 82 select
// all, 83 undo, 84 name replacement; other tags (and 85, a click) go to the
// program's memo hook.
class tdlgmemo {
 public:
  enum Tag { kCopy = 80, kPaste = 81, kSelectAll = 82, kUndo = 83, kReplaceName = 84, kClick = 85 };

  tdlgmemo(const DialogOwner& owner, std::string text) : owner_(owner), text_(std::move(text)) {}

  const std::string& text() const { return text_; }  // UTF-8, lines joined by "\n"
  void setText(std::string text);
  void select(std::size_t start, std::size_t length);
  std::string selectedText() const;
  void command(int tag);
  // Replaces every occurrence of `from` by `to` in every line.
  void replaceName(const std::string& from, const std::string& to);

 private:
  void change(std::string text);

  DialogOwner owner_;
  std::string text_;
  std::string undo_;
  std::size_t selStart_ = 0, selLength_ = 0;
};

// "Name im Code ersetzen": the old and the new name (at most 40 characters
// each); OK only with both names.
class tnamereplacedlg : public Tqxdialog {
 public:
  tnamereplacedlg(const DialogOwner& owner, const PStr<40>& oldName);
  bool canClose() override;
  const PStr<40>& oldName() const { return oldName_; }
  const PStr<40>& newName() const { return newName_; }

 private:
  PStr<40> oldName_, newName_;
};

}  // namespace zw::shell
