#pragma once
// The reference tables of integral formulas ("DATEN\ANAINTFM.DAT", 347-byte
// records) and of integral substitutions ("DATEN\ANAISUBF.DAT", 288-byte
// records): their byte layouts, loading, and the text search over the
// integral formulas.  The integration engine reads the same tables.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "support/pstring.h"
#include "support/real6.h"

namespace zw {

inline constexpr const char* kIntegralFormulaFile = "DATEN\\ANAINTFM.DAT";
inline constexpr const char* kSubstitutionFile = "DATEN\\ANAISUBF.DAT";
inline constexpr std::size_t kIntegralFormulaSize = 347;
inline constexpr std::size_t kSubstitutionSize = 288;
inline constexpr int kMaxIntegralFormulas = 121;
inline constexpr int kMaxSubstitutions = 21;
inline constexpr std::size_t kMaxSearchText = 20;

// Relation codes of the bounds: 0 none, 1 at least, 2 at most, 3 different.
enum class Relation : std::uint8_t { None = 0, AtLeast = 1, AtMost = 2, Different = 3 };
// ">=", "<=", "<>", and "ohne" for none (also for a code no file should hold).
PString relationText(std::uint8_t code);
// The relation of a stored code; codes above 3 (a damaged file) count as none.
Relation relationOf(std::uint8_t code);

struct IntegralFormula {
  PStr<80> pattern;      // "Ix(...)": x the integration variable, y, z, w pattern variables
  PStr<160> solution;    // "nl": no closed form; a capital I: recursive formula
  std::uint8_t yDefault = 0, zDefault = 0, wDefault = 0;
  std::uint8_t yRelation = 0, zRelation = 0, wRelation = 0, rRelation = 0, sRelation = 0;
  real6 yBound, zBound, wBound, rBound, sBound;
  std::array<std::uint8_t, 2> unused280{};
  std::uint8_t integrandKind = 0;  // 0 any, else the operator code of the integrand's top term
  std::array<std::uint8_t, 2> unused283{};
  PStr<58> condition;    // a formula in y, z, w that must be >= 0; empty: none
  std::array<std::uint8_t, 2> keptWord{};
  std::uint8_t keptByte = 0;

  bool notSolvable() const { return solution == "nl"; }
  bool recursive() const { return solution.view().find('I') != std::string_view::npos; }
};

struct SubstitutionFormula {
  PStr<80> condition;      // "Bed.=": the integrand part, in x and a, b, c, d
  PStr<80> substitution;   // "t="
  PStr<80> resubstitution; // "x="
  std::array<std::uint8_t, 4> defaults{};   // a, b, c, d
  std::array<std::uint8_t, 4> relations{};  // a, b, c, d
  std::array<real6, 4> bounds{};            // a, b, c, d
  std::uint8_t exponentRelation = 0;
  real6 exponentBound;
  std::array<std::uint8_t, 6> reserved{};
};

// Byte codecs of one record.  Decoding trusts a text's length byte only up to
// the field's capacity, so a damaged record never reads past its field.
using IntegralFormulaBytes = std::array<std::uint8_t, kIntegralFormulaSize>;
using SubstitutionBytes = std::array<std::uint8_t, kSubstitutionSize>;
IntegralFormula decodeIntegralFormula(const std::uint8_t* bytes);
IntegralFormulaBytes encodeIntegralFormula(const IntegralFormula& f);
SubstitutionFormula decodeSubstitution(const std::uint8_t* bytes);
SubstitutionBytes encodeSubstitution(const SubstitutionFormula& s);

// The integral formula table: the records from the start of the file up to
// the first with an empty pattern, at most 121.  A file that cannot be read
// shows the file error "konnte nicht geöffnet werden" and gives an empty
// table; a short or cut-off file gives its whole records.
std::vector<IntegralFormula> loadIntegralFormulas(const std::string& storedPath = kIntegralFormulaFile);
// The substitution table: the records whose condition is not empty, in file
// order, at most 21.  A missing file gives an empty table without a message.
std::vector<SubstitutionFormula> loadSubstitutions(const std::string& storedPath = kSubstitutionFile);

// Writes a table as its file (through the safe-write routine).
bool writeIntegralFormulas(const std::string& storedPath, const std::vector<IntegralFormula>& table);
bool writeSubstitutions(const std::string& storedPath, const std::vector<SubstitutionFormula>& table);

// The indices of the formulas whose pattern holds the search text as a word,
// in table order.  An empty text matches every formula.  A leading "*" allows
// a letter before the word, a trailing "*" a letter after it; the first "*"
// left inside is dropped.  A word counts when, at one of its occurrences,
// the characters next to it are no letters (A-Z, a-z, Ä, Ö, Ü, ä, ö, ü, ß,
// "&") unless allowed.  The text is Windows-1252, cut to 20 characters.
std::vector<std::uint8_t> searchIntegralFormulas(const std::vector<IntegralFormula>& table,
                                                 const PString& searchText);
bool isSearchLetter(char c);

}  // namespace zw
