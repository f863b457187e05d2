#pragma once
// A dialog as the toolkit builds it: the title, the size in pixels and the
// controls laid out in pixels.  The shell's dialog framework fills it from
// its parameter lists; the host shows it and writes the user's values back
// into the controls before it runs the close test.
#include <functional>
#include <string>
#include <vector>

#include "platform/canvas.h"

namespace zw::platform {

enum class ControlKind {
  Label = 1,
  Button = 2,
  ListBox = 3,
  ComboBox = 4,
  Edit = 5,       // a memo when `multiline` is set
  CheckBox = 6,
  RadioButton = 7,
  Button2 = 8,
  Edit2 = 9,
  SpinEdit = 10,
  RadioGroup = 11,
  GroupBox = 12,
  Special = 14,
  RichEdit = 15,
};

struct DialogControl {
  ControlKind kind = ControlKind::Label;
  int id = 0;                       // 200 + n labels, 300 + n inputs, fixed ids for buttons
  Rect rect;                        // pixels inside the dialog's client area
  std::string caption;              // UTF-8
  std::string text;                 // edit contents (lines joined by "\n" in a memo)
  std::vector<std::string> items;   // list, combo box and radio group entries
  int selected = -1;                // list, combo box, radio group
  bool checked = false;             // check box, radio button
  bool multiline = false;
  bool enabled = true;
  bool readOnly = false;            // a text to read (edit, memo, rich edit)
  int group = 0;                    // radio button: id of its group
  std::string label;                // the label the driver prints for an input control
  bool bold = false;                // a label in the bold variant of the dialog font
  // A memo's selection (characters of `text`): the check receives the memo's
  // context-menu commands as ids 80..85 with focusId naming the memo.
  int selectionStart = 0, selectionLength = 0;
  bool isInput() const {
    return kind != ControlKind::Label && kind != ControlKind::Button &&
           kind != ControlKind::Button2 && kind != ControlKind::GroupBox;
  }
  bool isButton() const { return kind == ControlKind::Button || kind == ControlKind::Button2; }
};

struct DialogForm {
  std::string title;
  Size size{400, 300};
  Font font;
  Color background = kWhite;
  std::vector<DialogControl> controls;
  int focusId = 0;                  // the close test sets it to the control in error

  DialogControl* find(int id) {
    for (auto& c : controls)
      if (c.id == id) return &c;
    return nullptr;
  }
};

// Standard button ids.
inline constexpr int kIdOk = 1, kIdCancel = 2, kIdYes = 6, kIdNo = 7, kIdExtra = 11,
                     kIdHelp = 12, kIdOkContinue = 116;

// What the user does in a dialog besides pressing buttons; the host passes
// it to the close test with these ids (negative: no control has them), and
// the dialog stays open.
inline constexpr int kEventHelpKey = -112;      // F1, key code 112: the program's overview
inline constexpr int kEventContextPopup = -1;   // the context menu on the dialog itself: the dialog help

// The close test: true lets the button end the dialog.  Buttons that are not
// standard buttons also arrive here (the dialog decides what they do).
using DialogCheck = std::function<bool(DialogForm& form, int buttonId)>;

}  // namespace zw::platform
