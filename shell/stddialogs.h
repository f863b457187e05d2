#pragma once
// The standard input dialogs: one integer, byte, real or text, several lines
// of text, one option out of several, one entry out of a long list, the
// separator, a colour, a box of text lines, and field lists.  Command flows
// call the wrappers; each takes the owner (the main window, or a host with a
// dialog font), a prompt and a caption (each cut to 80 characters; an empty
// prompt takes the caption) and the value to change, and returns true only
// when the dialog ended with OK.  On cancel the value is left unchanged.
//
// Note the order of the limits: integers and bytes take (maximum, minimum),
// reals (minimum, maximum).
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "shell/qxdialog.h"
#include "support/real6.h"

namespace zw::shell {

// Caption and prompt " min:" … " max:" …; the edit shows the value in
// decimal (with the hexadecimal switch "$" and hexadecimal digits); integer
// range message on error.
bool inputInteger(const DialogOwner& owner, const PString& prompt, const PString& caption,
                  std::int32_t& value, std::int32_t max, std::int32_t min);
bool inputByte(const DialogOwner& owner, const PString& prompt, const PString& caption,
               std::uint8_t& value, std::uint8_t max, std::uint8_t min);
bool inputReal(const DialogOwner& owner, const PString& prompt, const PString& caption,
               long double& value, long double min, long double max);
bool inputReal(const DialogOwner& owner, const PString& prompt, const PString& caption, real6& value,
               long double min, long double max);
// A text of minLength..maxLength characters (longer input is cut to the
// maximum); a shorter one keeps the dialog open without a message.
bool inputText(const DialogOwner& owner, const PString& prompt, const PString& caption, PString& text,
               int maxLength, int minLength = 0, bool trim = false);
// Several lines in a memo with "Abbruch", "Löschen" and "Ende".
bool inputLines(const DialogOwner& owner, const PString& caption, std::vector<PString>& lines);

// One option of at most 80 (radio group; index from 0).  More than 80:
// the count + ":Zu viele Optionen" and false.
bool chooseOption(const DialogOwner& owner, const PString& caption, const PString& prompt,
                  const std::vector<PString>& options, int& index);
// The same with the index counted from 1.
bool chooseOption1(const DialogOwner& owner, const PString& caption, const PString& prompt,
                   const std::vector<PString>& options, int& index);
// One entry of a list filled by `entry(0)` … `entry(count - 1)`.
bool chooseListEntry(const DialogOwner& owner, const PString& caption, const PString& prompt,
                     const std::function<PString(int)>& entry, int count, int& index, int width = 50,
                     int visibleLines = 10);
// 0 "Leerzeichen", 1 "Semikolon", 2 "Tabulator".
bool chooseSeparator(const DialogOwner& owner, int& separator);
// A colour index 0..17 of the colour-name table.
bool chooseColour(const DialogOwner& owner, std::uint8_t& colour, const PString& caption = "Farbe");

// A box of text lines (at most 80 characters each) with one "OK" button;
// emphasised lines in bold.
void showTextBox(const DialogOwner& owner, const PString& caption, const std::vector<PString>& lines,
                 int width, const std::vector<bool>& emphasis = {});
// A box of text lines with its own buttons (caption, id); returns the id of
// the button that ended it (2 when cancelled).
int showBox(const DialogOwner& owner, const PString& caption, const std::vector<PString>& lines,
            const std::vector<std::pair<PString, int>>& buttons, int width = 60);

// A field of a field-list dialog.
struct StandardField {
  enum class Type { Text, Integer, Real };
  PString label;
  Type type = Type::Text;
  PString text;             // Text
  long long integer = 0;    // Integer
  long double real = 0;     // Real
  long double min = 0, max = 0;  // range of a number field
  int maxLength = 255;      // Text
};
// Labels with edit fields, in two columns when there are more than 10;
// every field is checked, and the values change only when all are right.
bool inputFields(const DialogOwner& owner, const PString& caption, std::vector<StandardField>& fields);
// Reals with labels, each in [min, max].
bool inputRealArray(const DialogOwner& owner, const PString& caption, const std::vector<PString>& labels,
                    std::vector<long double>& values, long double min, long double max);

// --- the dialog classes behind the wrappers -------------------------------------

class Tlongintinputdlg : public Tqxdialog {
 public:
  Tlongintinputdlg(const DialogOwner& owner, const PString& prompt, const PString& caption,
                   std::int32_t& value, std::int32_t min, std::int32_t max, bool hex = false);
  bool canClose() override;

 private:
  std::int32_t& value_;
  std::int32_t min_, max_;
};

class Trealinputdlg0 : public Tqxdialog {
 public:
  Trealinputdlg0(const DialogOwner& owner, const PString& prompt, const PString& caption,
                 long double& value, long double min, long double max);
  bool canClose() override;

 private:
  long double& value_;
  long double min_, max_;
  PString shown_;
};

// The second real dialog: it asks and checks exactly as Trealinputdlg0.
class TRealinputdlg1 : public Trealinputdlg0 {
 public:
  using Trealinputdlg0::Trealinputdlg0;
};

class TTextinputdlg : public Tqxdialog {
 public:
  TTextinputdlg(const DialogOwner& owner, const PString& prompt, const PString& caption, PString& text,
                int minLength, int maxLength, bool trim);
  bool canClose() override;
  // The edit width: the maximum length, but label and field together at
  // most 117 characters.
  static int fieldWidth(int labelLength, int maxLength);

 private:
  PString& text_;
  int minLength_, maxLength_;
  bool trim_;
};

class Tmultilinetextinputdlg : public Tqxdialog {
 public:
  static constexpr int kClearButton = 13;  // "Löschen"
  Tmultilinetextinputdlg(const DialogOwner& owner, const PString& caption, std::vector<PString>& lines);
  bool canClose() override;

 protected:
  bool otherButton(int id) override;

 private:
  std::vector<PString>& lines_;
};

class tauswahlboxdlg : public Tqxdialog {
 public:
  static constexpr int kMaxOptions = 80;
  tauswahlboxdlg(const DialogOwner& owner, const PString& caption, const PString& prompt,
                 const std::vector<PString>& options, int& index);
  bool canClose() override;

 private:
  int& index_;
};

class tlistauswahlboxdlg2 : public Tqxdialog {
 public:
  tlistauswahlboxdlg2(const DialogOwner& owner, const PString& caption, const PString& prompt,
                      const std::function<PString(int)>& entry, int count, int& index, int width,
                      int visibleLines);
  bool canClose() override;

 private:
  int& index_;
};

class Tfarbwahldlg : public Tqxdialog {
 public:
  Tfarbwahldlg(const DialogOwner& owner, const PString& caption, std::uint8_t& colour);
  bool canClose() override;

 private:
  std::uint8_t& colour_;
};

class Taboutdlg2 : public Tqxdialog {
 public:
  Taboutdlg2(const DialogOwner& owner, const PString& caption, const std::vector<PString>& lines, int width,
             const std::vector<bool>& emphasis);
};

class Tboxdlg : public Tqxdialog {
 public:
  Tboxdlg(const DialogOwner& owner, const PString& caption, const std::vector<PString>& lines,
          const std::vector<std::pair<PString, int>>& buttons, int width);

 protected:
  bool otherButton(int id) override { return true; }
};

class Tstandarddlg : public Tqxdialog {
 public:
  static constexpr int kRowsPerColumn = 10;
  Tstandarddlg(const DialogOwner& owner, const PString& caption, std::vector<StandardField> fields);
  bool canClose() override;
  // The fields with the values read back (after OK).
  const std::vector<StandardField>& fields() const { return fields_; }

 private:
  std::vector<StandardField> fields_;
  std::vector<PString> shown_;  // the texts the edits started with
};

class trealarrayinputdlg : public Tstandarddlg {
 public:
  trealarrayinputdlg(const DialogOwner& owner, const PString& caption, const std::vector<PString>& labels,
                     std::vector<long double>& values, long double min, long double max);
  bool canClose() override;

 private:
  std::vector<long double>& values_;
};

}  // namespace zw::shell
