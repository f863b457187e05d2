/*
 * Turns the readable formula source text into IntegralFormula and SubstitutionFormula tables.
 * contentLines drops blank and "#" lines but keeps each line's number, and split cuts a line at "
 * | " into trimmed fields. toField stores each text field after converting it to Windows-1252 and
 * checking its length. The optional last field is cut at ";" into items, which parseItem reads and
 * applyIntegralItem or applySubstitutionItem store into the record. Both parsers stop at the first
 * fault: the table then holds the rows accepted so far, and the error holds the line number and
 * the message.
 */
#include "discrete/formulasource.h"

#include <charconv>
#include <sstream>

#include "support/cp1252.h"

namespace zw {

namespace {

// Strips blanks, tabs and carriage returns at both ends. A string made only of these gives an
// empty string, and the npos check returns it before b - a + 1 is formed.
std::string trim(const std::string& s) {
  const auto a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return {};
  const auto b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

// Always yields at least one part: "" gives one empty part, and "p | s" gives "p" and "s". Parts
// are trimmed, and "a|b" without the spaces stays one field.
std::vector<std::string> split(const std::string& s, const std::string& sep) {
  std::vector<std::string> parts;
  std::size_t from = 0;
  for (std::size_t at; (at = s.find(sep, from)) != std::string::npos; from = at + sep.size())
    parts.push_back(trim(s.substr(from, at - from)));
  parts.push_back(trim(s.substr(from)));
  return parts;
}

template <std::size_t N>
bool toField(const std::string& utf8, PStr<N>& field, std::string& fault) {
  // The limit counts Windows-1252 bytes, not UTF-8 bytes, so "ä" (two UTF-8 bytes) counts as one
  // character.
  const std::string bytes = utf8ToCp1252(utf8);
  if (bytes.size() > N) {
    fault = "\"" + utf8 + "\" is longer than " + std::to_string(N) + " characters";
    return false;
  }
  field = PStr<N>::fromCp1252(bytes);
  return true;
}

// Reads with the classic locale, so the decimal point is always ".". Any character left after the
// number, as in "2x", makes it fail.
bool toNumber(const std::string& text, long double& value) {
  std::istringstream in(text);
  in.imbue(std::locale::classic());
  in >> value;
  return in && in.peek() == std::char_traits<char>::eof();
}

bool toByte(const std::string& text, std::uint8_t& value) {
  unsigned v = 0;
  // from_chars accepts neither a sign nor blanks, and it fails on empty text. The whole text must
  // be digits with a value of at most 255, so "256" and "12a" both fail.
  const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
  if (r.ec != std::errc() || r.ptr != text.data() + text.size() || v > 255) return false;
  value = static_cast<std::uint8_t>(v);
  return true;
}

// One condition item: "name>=B" and friends (a relation) or "name=V".
struct Item {
  std::string name;
  std::uint8_t relation = 0;  // 0: an assignment
  std::string value;
};

bool parseItem(const std::string& text, Item& item) {
  // The two-character operators are tried before a bare "=" because ">=" and "<=" each contain
  // one. "y>=2" gives name "y", code 1 and value "2", while "ydef=3" falls through to an
  // assignment with code 0.
  static const std::pair<const char*, std::uint8_t> kOps[] = {{">=", 1}, {"<=", 2}, {"<>", 3}};
  for (const auto& [op, code] : kOps)
    if (const auto at = text.find(op); at != std::string::npos) {
      item = {trim(text.substr(0, at)), code, trim(text.substr(at + 2))};
      // An item needs a name, so "=3" or ">=1" fails.
      return !item.name.empty();
    }
  const auto eq = text.find('=');
  if (eq == std::string::npos) return false;
  item = {trim(text.substr(0, eq)), 0, trim(text.substr(eq + 1))};
  return !item.name.empty();
}

using Lines = std::vector<std::pair<int, std::string>>;

// Counts every line, blank and comment lines included, so the number in a SourceError is the line
// number in the source. Trimming first means an indented "#" still marks a comment.
Lines contentLines(const std::string& source) {
  Lines lines;
  std::istringstream in(source);
  std::string raw;
  for (int n = 1; std::getline(in, raw); ++n) {
    const std::string t = trim(raw);
    if (!t.empty() && t[0] != '#') lines.emplace_back(n, t);
  }
  return lines;
}

bool applyIntegralItem(const Item& item, IntegralFormula& f, std::string& fault) {
  if (item.relation != 0) {
    std::uint8_t* relation = nullptr;
    real6* bound = nullptr;
    // Only y, z, w, R and S take a relation. Any other name leaves relation null and is reported.
    if (item.name == "y") relation = &f.yRelation, bound = &f.yBound;
    else if (item.name == "z") relation = &f.zRelation, bound = &f.zBound;
    else if (item.name == "w") relation = &f.wRelation, bound = &f.wBound;
    else if (item.name == "R") relation = &f.rRelation, bound = &f.rBound;
    else if (item.name == "S") relation = &f.sRelation, bound = &f.sBound;
    long double v = 0;
    // The comma expression stores the message and returns false in one statement. A known name
    // with a bound that does not parse gives the same message as an unknown name.
    if (!relation || !toNumber(item.value, v)) return fault = "bad relation " + item.name, false;
    *relation = item.relation;
    *bound = v;
    return true;
  }
  // "bed" carries a formula text limited to 58 characters. The remaining assignments are bytes
  // from 0 to 255.
  if (item.name == "bed") return toField(item.value, f.condition, fault);
  std::uint8_t* byte = item.name == "ydef" ? &f.yDefault
                       : item.name == "zdef" ? &f.zDefault
                       : item.name == "wdef" ? &f.wDefault
                       : item.name == "art"  ? &f.integrandKind
                                             : nullptr;
  if (!byte || !toByte(item.value, *byte)) return fault = "bad item " + item.name, false;
  return true;
}

bool applySubstitutionItem(const Item& item, SubstitutionFormula& s, std::string& fault) {
  // A letter's position in this string is its index into defaults, relations and bounds, so "c>=1"
  // stores into entry 2.
  static const std::string kNames = "abcd";
  if (item.relation != 0) {
    long double v = 0;
    // The bound is parsed before the name is checked, so "x>=q" reports the bound rather than the
    // name.
    if (!toNumber(item.value, v)) return fault = "bad bound " + item.value, false;
    if (item.name == "expo") {
      s.exponentRelation = item.relation;
      s.exponentBound = v;
      return true;
    }
    // A relation name must be "expo" or one of the four letters; "x>=1" and "ab>=1" are rejected.
    const auto k = item.name.size() == 1 ? kNames.find(item.name[0]) : std::string::npos;
    if (k == std::string::npos) return fault = "bad relation " + item.name, false;
    s.relations[k] = item.relation;
    s.bounds[k] = v;
    return true;
  }
  // An assignment must be a letter followed by "def", so "bdef=4" sets defaults[1]. "expo" has no
  // default and fails here.
  const auto k = item.name.size() == 4 && item.name.substr(1) == "def" ? kNames.find(item.name[0])
                                                                       : std::string::npos;
  if (k == std::string::npos || !toByte(item.value, s.defaults[k])) return fault = "bad item " + item.name, false;
  return true;
}

template <class Apply, class Formula>
bool applyItems(const std::string& items, Formula& f, std::string& fault, Apply apply) {
  // An empty conditions field counts as no items. An empty item between two ";" still fails in
  // parseItem because it has no "=".
  if (items.empty()) return true;
  for (const std::string& text : split(items, ";")) {
    Item item;
    if (!parseItem(text, item)) return fault = "bad condition \"" + text + "\"", false;
    if (!apply(item, f, fault)) return false;
  }
  return true;
}

}  // namespace

bool parseIntegralSource(const std::string& source, std::vector<IntegralFormula>& table, SourceError& error) {
  table.clear();
  for (const auto& [n, line] : contentLines(source)) {
    // The error points at the current line before any check, so every early return below reports
    // this line. Success resets the error to its defaults.
    error = {n, {}};
    const auto fields = split(line, " | ");
    // A line needs two or three fields, "pattern | solution" with or without conditions; a third "
    // | " fails.
    if (fields.size() < 2 || fields.size() > 3) return error.text = "needs pattern | solution | conditions", false;
    IntegralFormula f;
    if (fields[0].empty()) return error.text = "empty pattern", false;
    if (!toField(fields[0], f.pattern, error.text) || !toField(fields[1], f.solution, error.text)) return false;
    if (fields.size() == 3 && !applyItems(fields[2], f, error.text, applyIntegralItem)) return false;
    // The limit is checked before the push, so the 122nd formula line fails and the table keeps
    // 121.
    if (table.size() >= kMaxIntegralFormulas) return error.text = "more than 121 formulas", false;
    table.push_back(f);
  }
  error = {};
  return true;
}

bool parseSubstitutionSource(const std::string& source, std::vector<SubstitutionFormula>& table,
                             SourceError& error) {
  table.clear();
  for (const auto& [n, line] : contentLines(source)) {
    error = {n, {}};
    const auto fields = split(line, " | ");
    // A line needs three or four fields. The condition, t and x texts are each limited to 80
    // characters by their fields.
    if (fields.size() < 3 || fields.size() > 4) return error.text = "needs condition | t | x | conditions", false;
    SubstitutionFormula s;
    if (fields[0].empty()) return error.text = "empty condition", false;
    if (!toField(fields[0], s.condition, error.text) || !toField(fields[1], s.substitution, error.text) ||
        !toField(fields[2], s.resubstitution, error.text))
      return false;
    if (fields.size() == 4 && !applyItems(fields[3], s, error.text, applySubstitutionItem)) return false;
    // The 22nd substitution line fails, and the table keeps 21.
    if (table.size() >= kMaxSubstitutions) return error.text = "more than 21 substitutions", false;
    table.push_back(s);
  }
  error = {};
  return true;
}

}  // namespace zw
