/*
 * Reads, writes and searches the fixed-size record files of integral formulas and substitutions.
 * readRecords loads a file and cuts it to whole records. The decoders turn one record into a
 * struct at the offsets below, and the encoders write the same offsets back, so a decoded record
 * re-encodes with its unused and kept bytes in place. The integral table ends at its first empty
 * pattern, while the substitution table skips empty records. searchIntegralFormulas matches a
 * search word against the patterns of a loaded table.
 */
#include "discrete/formulatables.h"

#include <algorithm>

#include "support/files.h"
#include "support/messages.h"

namespace zw {

namespace {

// Field offsets of an integral formula record.
constexpr std::size_t kPattern = 0, kSolution = 81, kDefaults = 242, kRelations = 245, kBounds = 250,
                      kUnused280 = 280, kKind = 282, kUnused283 = 283, kCondition = 285, kWord = 344,
                      kByte = 346;
// Field offsets of a substitution record.
constexpr std::size_t kSubCondition = 0, kSubT = 81, kSubX = 162, kSubDefaults = 243, kSubRelations = 247,
                      kSubBounds = 251, kExpoRelation = 275, kExpoBound = 276, kReserved = 282;

real6 boundAt(const std::uint8_t* bytes, std::size_t offset) { return real6::fromBytes(bytes + offset); }

// The whole records of a file; false when it cannot be read.
bool readRecords(const std::string& storedPath, std::size_t size, std::size_t maxRecords,
                 std::string& bytes) {
  if (!readWholeFile(diskPath(storedPath), bytes)) return false;
  // A partial record at the end is dropped: a 700-byte file of 347-byte records keeps 2 records,
  // or 694 bytes. Records beyond maxRecords are dropped as well.
  const std::size_t whole = std::min(bytes.size() / size, maxRecords);
  bytes.resize(whole * size);
  return true;
}

const std::uint8_t* recordAt(const std::string& bytes, std::size_t size, std::size_t k) {
  // There is no bounds check; callers keep k below the number of whole records in the bytes.
  return reinterpret_cast<const std::uint8_t*>(bytes.data()) + k * size;
}

}  // namespace

// Codes 0..3 are the enum values themselves.
Relation relationOf(std::uint8_t code) { return code <= 3 ? static_cast<Relation>(code) : Relation::None; }

PString relationText(std::uint8_t code) {
  switch (relationOf(code)) {
    case Relation::AtLeast: return ">=";
    case Relation::AtMost: return "<=";
    case Relation::Different: return "<>";
    case Relation::None: break;
  }
  return "ohne";
}

// b must point at a full 347-byte record.
IntegralFormula decodeIntegralFormula(const std::uint8_t* b) {
  IntegralFormula f;
  f.pattern = PStr<80>::fromField(b + kPattern);
  f.solution = PStr<160>::fromField(b + kSolution);
  f.yDefault = b[kDefaults];
  f.zDefault = b[kDefaults + 1];
  f.wDefault = b[kDefaults + 2];
  f.yRelation = b[kRelations];
  f.zRelation = b[kRelations + 1];
  f.wRelation = b[kRelations + 2];
  f.rRelation = b[kRelations + 3];
  f.sRelation = b[kRelations + 4];
  f.yBound = boundAt(b, kBounds);
  f.zBound = boundAt(b, kBounds + 6);
  f.wBound = boundAt(b, kBounds + 12);
  f.rBound = boundAt(b, kBounds + 18);
  f.sBound = boundAt(b, kBounds + 24);
  // The unused and kept bytes are carried in the struct so that writing the table back keeps them.
  std::copy_n(b + kUnused280, 2, f.unused280.begin());
  f.integrandKind = b[kKind];
  std::copy_n(b + kUnused283, 2, f.unused283.begin());
  f.condition = PStr<58>::fromField(b + kCondition);
  std::copy_n(b + kWord, 2, f.keptWord.begin());
  f.keptByte = b[kByte];
  return f;
}

IntegralFormulaBytes encodeIntegralFormula(const IntegralFormula& f) {
  // The array is zero-initialised, so any byte that no field writer touches stays 0.
  IntegralFormulaBytes b{};
  f.pattern.toField(b.data() + kPattern);
  f.solution.toField(b.data() + kSolution);
  b[kDefaults] = f.yDefault;
  b[kDefaults + 1] = f.zDefault;
  b[kDefaults + 2] = f.wDefault;
  b[kRelations] = f.yRelation;
  b[kRelations + 1] = f.zRelation;
  b[kRelations + 2] = f.wRelation;
  b[kRelations + 3] = f.rRelation;
  b[kRelations + 4] = f.sRelation;
  const real6 bounds[] = {f.yBound, f.zBound, f.wBound, f.rBound, f.sBound};
  // Bound k goes to kBounds + 6k, which puts yBound at 250 and sBound at 274.
  for (std::size_t k = 0; k < 5; ++k) bounds[k].toBytes(b.data() + kBounds + 6 * k);
  std::copy(f.unused280.begin(), f.unused280.end(), b.begin() + kUnused280);
  b[kKind] = f.integrandKind;
  std::copy(f.unused283.begin(), f.unused283.end(), b.begin() + kUnused283);
  f.condition.toField(b.data() + kCondition);
  std::copy(f.keptWord.begin(), f.keptWord.end(), b.begin() + kWord);
  b[kByte] = f.keptByte;
  return b;
}

SubstitutionFormula decodeSubstitution(const std::uint8_t* b) {
  SubstitutionFormula s;
  s.condition = PStr<80>::fromField(b + kSubCondition);
  s.substitution = PStr<80>::fromField(b + kSubT);
  s.resubstitution = PStr<80>::fromField(b + kSubX);
  for (std::size_t k = 0; k < 4; ++k) {
    s.defaults[k] = b[kSubDefaults + k];
    s.relations[k] = b[kSubRelations + k];
    // Bound k of a..d starts at 251 + 6k, up to 269 for d.
    s.bounds[k] = boundAt(b, kSubBounds + 6 * k);
  }
  s.exponentRelation = b[kExpoRelation];
  s.exponentBound = boundAt(b, kExpoBound);
  std::copy_n(b + kReserved, 6, s.reserved.begin());
  return s;
}

SubstitutionBytes encodeSubstitution(const SubstitutionFormula& s) {
  SubstitutionBytes b{};
  s.condition.toField(b.data() + kSubCondition);
  s.substitution.toField(b.data() + kSubT);
  s.resubstitution.toField(b.data() + kSubX);
  for (std::size_t k = 0; k < 4; ++k) {
    b[kSubDefaults + k] = s.defaults[k];
    b[kSubRelations + k] = s.relations[k];
    s.bounds[k].toBytes(b.data() + kSubBounds + 6 * k);
  }
  b[kExpoRelation] = s.exponentRelation;
  s.exponentBound.toBytes(b.data() + kExpoBound);
  std::copy(s.reserved.begin(), s.reserved.end(), b.begin() + kReserved);
  return b;
}

std::vector<IntegralFormula> loadIntegralFormulas(const std::string& storedPath) {
  std::vector<IntegralFormula> table;
  std::string bytes;
  if (!readRecords(storedPath, kIntegralFormulaSize, kMaxIntegralFormulas, bytes)) {
    // The failure is shown to the user, and the caller gets an empty table.
    fileError(PString(storedPath), 1);
    return table;
  }
  // readRecords has already capped the bytes at 121 records, so n is at most 121.
  const std::size_t n = bytes.size() / kIntegralFormulaSize;
  for (std::size_t k = 0; k < n; ++k) {
    IntegralFormula f = decodeIntegralFormula(recordAt(bytes, kIntegralFormulaSize, k));
    // Records after the first empty pattern are never read, even if they hold patterns.
    if (f.pattern.empty()) break;  // an empty pattern ends the table
    table.push_back(f);
  }
  return table;
}

std::vector<SubstitutionFormula> loadSubstitutions(const std::string& storedPath) {
  std::vector<SubstitutionFormula> table;
  std::string bytes;
  // The cap passed here is the largest record count a size_t can express, so nothing is cut when
  // reading. The limit of 21 applies below, to the non-empty records only. A read failure gives an
  // empty table without a message.
  if (!readRecords(storedPath, kSubstitutionSize, static_cast<std::size_t>(-1) / kSubstitutionSize, bytes))
    return table;
  const std::size_t n = bytes.size() / kSubstitutionSize;
  for (std::size_t k = 0; k < n && table.size() < kMaxSubstitutions; ++k) {
    const std::uint8_t* record = recordAt(bytes, kSubstitutionSize, k);
    // A zero first byte marks an empty record. Later records move up past it, so an index in the
    // table may differ from the record's position in the file.
    if (record[0] == 0) continue;  // empty records are skipped, the table is compacted
    table.push_back(decodeSubstitution(record));
  }
  return table;
}

bool writeIntegralFormulas(const std::string& storedPath, const std::vector<IntegralFormula>& table) {
  std::string bytes;
  // Records are written in table order with no end record and no count limit, so an empty table
  // writes an empty file.
  for (const IntegralFormula& f : table) {
    const auto b = encodeIntegralFormula(f);
    bytes.append(reinterpret_cast<const char*>(b.data()), b.size());
  }
  return writeFileAtomically(diskPath(storedPath), bytes);
}

bool writeSubstitutions(const std::string& storedPath, const std::vector<SubstitutionFormula>& table) {
  std::string bytes;
  for (const SubstitutionFormula& s : table) {
    const auto b = encodeSubstitution(s);
    bytes.append(reinterpret_cast<const char*>(b.data()), b.size());
  }
  return writeFileAtomically(diskPath(storedPath), bytes);
}

bool isSearchLetter(char c) {
  const auto u = static_cast<unsigned char>(c);
  if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u == '&') return true;
  // Ä Ö Ü ß ä ö ü in Windows-1252.
  return u == 0xC4 || u == 0xD6 || u == 0xDC || u == 0xDF || u == 0xE4 || u == 0xF6 || u == 0xFC;
}

std::vector<std::uint8_t> searchIntegralFormulas(const std::vector<IntegralFormula>& table,
                                                 const PString& searchText) {
  std::vector<std::uint8_t> matches;
  // There are at most 121 formulas, so each index fits the uint8_t of the result.
  const std::size_t n = std::min<std::size_t>(table.size(), kMaxIntegralFormulas);
  // The cut happens before the stars are removed, so stars count toward the 20 characters.
  std::string word(searchText.view().substr(0, kMaxSearchText));
  bool letterBefore = false, letterAfter = false;
  if (!word.empty() && word.front() == '*') {
    letterBefore = true;
    word.erase(0, 1);
  }
  if (!word.empty() && word.back() == '*') {
    letterAfter = true;
    word.pop_back();
  }
  // Only one inner star is removed: "s*n" searches for "sn", and "a*b*c" searches for "ab*c".
  if (const auto star = word.find('*'); star != std::string::npos) word.erase(star, 1);
  for (std::size_t i = 0; i < n; ++i) {
    // Nothing left to look for ("", "*", "**"): every formula matches.
    bool hit = word.empty();
    const std::string_view pattern = table[i].pattern.view();
    // Each occurrence is tried in turn until one has acceptable neighbours, and each search starts
    // one past the previous start, so overlapping occurrences are found too. "sin" in
    // "Ix(arcsin(x))" fails because "c" comes before it, but "*sin" allows that letter and matches
    // because "(" follows.
    for (std::size_t at = word.empty() ? std::string_view::npos : pattern.find(word);
         !hit && at != std::string_view::npos; at = pattern.find(word, at + 1)) {
      const std::size_t end = at + word.size();
      const bool beforeOk = letterBefore || at == 0 || !isSearchLetter(pattern[at - 1]);
      const bool afterOk = letterAfter || end >= pattern.size() || !isSearchLetter(pattern[end]);
      hit = beforeOk && afterOk;
    }
    if (hit) matches.push_back(static_cast<std::uint8_t>(i));
  }
  return matches;
}

}  // namespace zw
