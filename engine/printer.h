#pragma once
// The formula printer: one line of text for a formula of the term store, as
// every formula, intermediate result and narration step shows it.  Nested
// brackets cycle through "(", "{", "["; once the text has 220 characters no
// further part is appended.  A damaged formula never stops the printer: it
// marks freed slots ("&", "??", "?"), missing terms (" ARGERR NR=") and
// unnamed variables ("var[" n "]") in the text.
#include <array>
#include <cstdint>

#include "engine/formula.h"
#include "support/pstring.h"

namespace zw {

inline constexpr std::size_t kPrinterGuard = 220;

struct PrintOptions {
  bool bracketsOnOutput = false;  // "Einklammern(Ausgabe)"
  int digits = 6;                 // "Stellenzahl"
  bool fractions = false;         // numbers shown as fractions p/q
};
// The main window's fraction display switch.
bool& fractionDisplay();
// The options as the settings stand now (analysis parameters and the switch).
PrintOptions currentPrintOptions();

// The formula text of argument a.
PString formulaText(Formula a);
PString formulaText(Formula a, const PrintOptions& options);
// l, " = " when l is shorter than width − 3, then as much of r as fits.
PString equationText(int width, Formula l, Formula r);
// title (80) + two blanks + formula text + two blanks + comment (80).
PString titledFormulaText(const PString& title, const PString& comment, Formula a);
// A leaf: a blank, then the variable's name or the number.
PString basTermText(std::uint16_t b, const PrintOptions& options);
PString basTermText(std::uint16_t b);
// A number by the settings: significant digits, or the fraction p/q.
PString numberText(long double x, const PrintOptions& options);
// name + "(" + the names of the variables in use + ")", as f(x,y).
PString functionHeading(const PString& name);

// The results a command adds for the main window ("Ableitung", "Integral").
class ResultList {
 public:
  static constexpr int kCapacity = 20;
  struct Entry {
    PString title, description, formula;
  };
  // The formula entry is "=" followed by the formula text; beyond 20
  // entries nothing is added.
  void add(const PString& title, const PString& description, Formula a);
  void clear() { count_ = 0; }
  int count() const { return count_; }
  const Entry& operator[](int i) const { return entries_[static_cast<std::size_t>(i)]; }

 private:
  std::array<Entry, kCapacity> entries_{};
  std::uint8_t count_ = 0;
};

}  // namespace zw
