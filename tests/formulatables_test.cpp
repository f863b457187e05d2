// The integral formula and substitution records against hand-built bytes,
// the loading rules for missing, short, damaged and long files, and the
// text search over the integral formulas.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "discrete/formulatables.h"
#include "discrete/identities.h"
#include "messagecapture.h"
#include "support/files.h"
#include "tempdir.h"

namespace zw {
namespace {

using Bytes = std::string;

// A length-prefixed text field of `size` bytes, built by hand.
void putText(Bytes& b, std::size_t offset, const std::string& text) {
  // No bounds check: offset + 1 + text.size() must stay inside b, which holds for every short text
  // the builders here write into their fields.
  b[offset] = static_cast<char>(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) b[offset + 1 + i] = text[i];
}
// 2.0 as a real6: exponent 129 + 1, fraction 0, sign 0.  -0.5: exponent 128, sign bit.
void putTwo(Bytes& b, std::size_t offset) { b[offset] = static_cast<char>(130); }
// The sign is the top bit of the sixth byte, offset + 5, so a bound spans offset to offset + 5 and
// the fraction bytes between stay zero.
void putMinusHalf(Bytes& b, std::size_t offset) {
  b[offset] = static_cast<char>(128);
  b[offset + 5] = static_cast<char>(0x80);
}

// Starts from an all-zero record of kIntegralFormulaSize bytes and sets each field at the offset
// decodeIntegralFormula is expected to read. The pattern and solution are length-prefixed texts at
// 0 and 81, defaults are at 242 to 244, relations at 245 to 249, and six-byte bounds at 250, 256,
// 262 and 268, with the w bound at 262 left zero. The condition is at 285.
Bytes handBuiltIntegral(const std::string& pattern) {
  Bytes b(kIntegralFormulaSize, '\0');
  putText(b, 0, pattern);
  putText(b, 81, "ln(y*x)/y");
  b[242] = 1;  // y default
  b[243] = 2;  // z default
  b[244] = 3;  // w default
  b[245] = 3;  // y relation: different
  b[246] = 1;  // z relation: at least
  b[247] = 2;  // w relation
  b[248] = 2;  // R relation: at most
  // The last relation byte is written as 0 explicitly, so the decoder must report sRelation 0 from
  // this byte and not from leftover data.
  b[249] = 0;
  putTwo(b, 250);        // y bound
  putMinusHalf(b, 256);  // z bound
  putTwo(b, 268);        // R bound
  // Bytes 280, 281, 283, 284 and 344 to 346 hold distinct marker values that no field check reads;
  // the encode round trip expects them back in place.
  b[280] = 0x11;
  b[281] = 0x22;
  b[282] = 7;  // integrand kind
  b[283] = 0x33;
  b[284] = 0x44;
  putText(b, 285, "y*z");
  b[344] = 0x55;
  b[345] = 0x66;
  b[346] = 0x77;
  return b;
}

// The three length-prefixed texts sit at 0, 81 and 162. The four defaults run from 243 and the
// four relations from 247. The four six-byte bounds start at 251, so the d bound is at 251 + 3·6 =
// 269. The exponent relation is at 275 and the exponent bound at 276 to 281. Bytes 282 and 287 are
// markers, and 287 is the last byte of the 288-byte record.
Bytes handBuiltSubstitution(const std::string& condition) {
  Bytes b(kSubstitutionSize, '\0');
  putText(b, 0, condition);
  putText(b, 81, "a*x+b");
  putText(b, 162, "(t-b)/a");
  b[243] = 1;  // a default
  b[246] = 4;  // d default
  b[247] = 3;  // a relation
  b[250] = 1;  // d relation
  putTwo(b, 251);        // a bound
  putMinusHalf(b, 269);  // d bound
  b[275] = 2;            // exponent relation
  putTwo(b, 276);        // exponent bound
  b[282] = 9;
  b[287] = 8;
  return b;
}

// The pointer is only valid while the string lives. A temporary passed straight in lives until the
// decode call returns, which is long enough.
const std::uint8_t* raw(const Bytes& b) { return reinterpret_cast<const std::uint8_t*>(b.data()); }

TEST(FormulaRecords, IntegralFormulaFieldsSitAtTheirOffsets) {
  const Bytes b = handBuiltIntegral("Ix(1/(y*x))");
  const IntegralFormula f = decodeIntegralFormula(raw(b));
  EXPECT_EQ(f.pattern.utf8(), "Ix(1/(y*x))");
  EXPECT_EQ(f.solution.utf8(), "ln(y*x)/y");
  EXPECT_EQ(f.yDefault, 1);
  EXPECT_EQ(f.zDefault, 2);
  EXPECT_EQ(f.wDefault, 3);
  EXPECT_EQ(f.yRelation, 3);
  EXPECT_EQ(f.zRelation, 1);
  EXPECT_EQ(f.wRelation, 2);
  EXPECT_EQ(f.rRelation, 2);
  EXPECT_EQ(f.sRelation, 0);
  // Exact comparisons work because 2.0 and −0.5 are exact in both the six-byte form and long
  // double.
  EXPECT_EQ(static_cast<long double>(f.yBound), 2.0L);
  EXPECT_EQ(static_cast<long double>(f.zBound), -0.5L);
  EXPECT_EQ(static_cast<long double>(f.wBound), 0.0L);
  EXPECT_EQ(static_cast<long double>(f.rBound), 2.0L);
  EXPECT_EQ(f.integrandKind, 7);
  EXPECT_EQ(f.condition.utf8(), "y*z");
  EXPECT_FALSE(f.notSolvable());
  EXPECT_FALSE(f.recursive());
  // Encoding gives back the very bytes, the fields no one reads included.
  const auto again = encodeIntegralFormula(f);
  EXPECT_EQ(Bytes(again.begin(), again.end()), b);
}

TEST(FormulaRecords, SubstitutionFieldsSitAtTheirOffsets) {
  const Bytes b = handBuiltSubstitution("(a*x+b)");
  const SubstitutionFormula s = decodeSubstitution(raw(b));
  EXPECT_EQ(s.condition.utf8(), "(a*x+b)");
  EXPECT_EQ(s.substitution.utf8(), "a*x+b");
  EXPECT_EQ(s.resubstitution.utf8(), "(t-b)/a");
  // Only the first and last slots were written, so the middle two read 0. Each array covers four
  // consecutive bytes: 243 to 246 and 247 to 250.
  EXPECT_EQ(s.defaults, (std::array<std::uint8_t, 4>{1, 0, 0, 4}));
  EXPECT_EQ(s.relations, (std::array<std::uint8_t, 4>{3, 0, 0, 1}));
  EXPECT_EQ(static_cast<long double>(s.bounds[0]), 2.0L);
  EXPECT_EQ(static_cast<long double>(s.bounds[3]), -0.5L);
  EXPECT_EQ(s.exponentRelation, 2);
  EXPECT_EQ(static_cast<long double>(s.exponentBound), 2.0L);
  const auto again = encodeSubstitution(s);
  EXPECT_EQ(Bytes(again.begin(), again.end()), b);
}

// Decoding caps each length byte at its field's capacity. With every byte 'q' (113), the pattern
// is held to 80 because the solution starts at 81. The solution field from 82 to 241 has room for
// 160, so 113 stands. The condition is held to 58. With 0xFF (255), each 81-byte substitution text
// is cut to 80.
TEST(FormulaRecords, LengthBytesBeyondTheFieldAreCutToItsCapacity) {
  Bytes b(kIntegralFormulaSize, 'q');  // every length byte reads 113
  const IntegralFormula f = decodeIntegralFormula(raw(b));
  EXPECT_EQ(f.pattern.size(), 80u);      // not into the solution field
  EXPECT_EQ(f.solution.size(), 113u);    // within its 160
  EXPECT_EQ(f.condition.size(), 58u);    // not past the record's end
  Bytes s(kSubstitutionSize, '\xFF');
  const SubstitutionFormula d = decodeSubstitution(raw(s));
  EXPECT_EQ(d.condition.size(), 80u);
  EXPECT_EQ(d.resubstitution.size(), 80u);
}

TEST(FormulaRecords, RelationTexts) {
  // Only 1, 2 and 3 have their own text; 0, 4 and 255 all fall back to "ohne".
  const std::pair<int, const char*> cases[] = {{0, "ohne"}, {1, ">="}, {2, "<="}, {3, "<>"}, {4, "ohne"}, {255, "ohne"}};
  for (const auto& [code, text] : cases) EXPECT_EQ(relationText(static_cast<std::uint8_t>(code)).utf8(), text) << code;
}

// Each test runs in its own temporary folder with an empty DATEN subfolder. A loader finds no file
// unless the test writes one, and messages collects every line shown.
class FormulaFiles : public testing::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    ensureFolder("DATEN");
  }
  testing::MessageCapture messages;
};

TEST_F(FormulaFiles, MissingIntegralFileShowsTheFileErrorAndGivesAnEmptyTable) {
  EXPECT_TRUE(loadIntegralFormulas().empty());
  ASSERT_EQ(messages.lines.size(), 1u);
  // The message shows the backslash path, although the test writes the file as DATEN/ANAINTFM.DAT.
  EXPECT_EQ(messages.lines[0], "[Dateifehler] Datei DATEN\\ANAINTFM.DAT konnte nicht geöffnet werden!");
}

TEST_F(FormulaFiles, MissingSubstitutionFileGivesAnEmptyTableSilently) {
  EXPECT_TRUE(loadSubstitutions().empty());
  EXPECT_TRUE(messages.lines.empty());
}

TEST_F(FormulaFiles, IntegralFileLoadingRules) {
  struct Case {
    const char* what;
    Bytes bytes;
    std::vector<std::string> patterns;
  };
  const Bytes a = handBuiltIntegral("Ix(a)"), b = handBuiltIntegral("Ix(b)"), empty = handBuiltIntegral("");
  Bytes many;
  for (int k = 0; k < 130; ++k) many += handBuiltIntegral("Ix(" + std::to_string(k) + ")");
  std::vector<std::string> first121;
  for (int k = 0; k < 121; ++k) first121.push_back("Ix(" + std::to_string(k) + ")");
  // Each case overwrites the same file before loading. Fewer bytes than one record give nothing,
  // and a trailing partial record is dropped. The first empty pattern stops the table, so b after
  // it is lost. 130 records are cut to the first 121.
  const Case cases[] = {
      {"empty file", "", {}},
      {"shorter than one record", a.substr(0, 200), {}},
      {"cut off in the second record", a + b.substr(0, 100), {"Ix(a)"}},
      {"two records", a + b, {"Ix(a)", "Ix(b)"}},
      {"an empty pattern ends the table", a + empty + b, {"Ix(a)"}},
      {"at most 121 records", many, first121},
  };
  for (const Case& c : cases) {
    spit("DATEN/ANAINTFM.DAT", c.bytes);
    std::vector<std::string> got;
    for (const IntegralFormula& f : loadIntegralFormulas()) got.push_back(f.pattern.utf8());
    EXPECT_EQ(got, c.patterns) << c.what;
  }
  EXPECT_TRUE(messages.lines.empty());  // the file was there each time
}

TEST_F(FormulaFiles, SubstitutionFileLoadingRules) {
  struct Case {
    const char* what;
    Bytes bytes;
    std::vector<std::string> conditions;
  };
  const Bytes a = handBuiltSubstitution("ln(x)"), b = handBuiltSubstitution("exp(x)"),
              empty = handBuiltSubstitution("");
  Bytes many;
  std::vector<std::string> first21;
  for (int k = 0; k < 30; ++k) {
    many += handBuiltSubstitution("x^" + std::to_string(k));
    if (k < 21) first21.push_back("x^" + std::to_string(k));
  }
  // Unlike the integral table, an empty condition here is skipped and reading goes on. 287 bytes
  // is one short of the 288-byte record, so that record is dropped, and 30 records are cut to 21.
  const Case cases[] = {
      {"empty records are skipped", empty + a + empty + b, {"ln(x)", "exp(x)"}},
      {"a cut-off record is dropped", a + b.substr(0, 287), {"ln(x)"}},
      {"at most 21", many, first21},
      {"garbage of less than a record", Bytes(100, 'z'), {}},
  };
  for (const Case& c : cases) {
    spit("DATEN/ANAISUBF.DAT", c.bytes);
    std::vector<std::string> got;
    for (const SubstitutionFormula& s : loadSubstitutions()) got.push_back(s.condition.utf8());
    EXPECT_EQ(got, c.conditions) << c.what;
  }
}

TEST_F(FormulaFiles, WrittenTablesLoadBackFieldForField) {
  // The temporary Bytes lives until decodeIntegralFormula returns, which is as long as raw's
  // pointer is used.
  IntegralFormula f = decodeIntegralFormula(raw(handBuiltIntegral("Ix(x^y)")));
  IntegralFormula g = decodeIntegralFormula(raw(handBuiltIntegral("Ix(sin(x))")));
  ASSERT_TRUE(writeIntegralFormulas(kIntegralFormulaFile, {f, g}));
  // 347 is kIntegralFormulaSize, so the file holds exactly the two records with nothing around
  // them.
  EXPECT_EQ(fileSize("DATEN/ANAINTFM.DAT"), 2 * 347);
  const auto loaded = loadIntegralFormulas();
  ASSERT_EQ(loaded.size(), 2u);
  // Comparing re-encoded bytes rather than fields also covers the marker bytes that no named field
  // exposes.
  EXPECT_EQ(encodeIntegralFormula(loaded[1]), encodeIntegralFormula(g));
  const SubstitutionFormula s = decodeSubstitution(raw(handBuiltSubstitution("ln(x)")));
  ASSERT_TRUE(writeSubstitutions(kSubstitutionFile, {s}));
  EXPECT_EQ(fileSize("DATEN/ANAISUBF.DAT"), 288);
  ASSERT_EQ(loadSubstitutions().size(), 1u);
  // loadSubstitutions reads the file again on this second call, so this checks a fresh load.
  EXPECT_EQ(encodeSubstitution(loadSubstitutions()[0]), encodeSubstitution(s));
}

// --- search ---------------------------------------------------------------------------

std::vector<IntegralFormula> searchTable() {
  // Only the pattern is set. The order fixes the indexes the search cases expect: 0 sin, 1 arcsin,
  // 2 sinh, 3 x*sin, 4 arcsin*sin, 5 exp, 6 Größe&x, 7 1/x.
  std::vector<IntegralFormula> t;
  for (const char* p : {"Ix(sin(x))", "Ix(arcsin(x))", "Ix(sinh(x))", "Ix(x*sin(x))", "Ix(arcsin(x)*sin(x))",
                        "Ix(exp(y*x))", "Ix(Größe&x)", "Ix(1/x)"}) {
    IntegralFormula f;
    f.pattern = p;
    t.push_back(f);
  }
  return t;
}

TEST(FormulaSearch, TableOfQueries) {
  const auto table = searchTable();
  struct Case {
    const char* text;
    std::vector<std::uint8_t> hits;
  };
  // A bare word needs a non-letter on both sides. A leading star allows letters before it, a
  // trailing star allows letters after it, and an inner star is ignored. Any occurrence counts:
  // index 4 matches "sin" through "*sin(x)" even though its first "sin" is inside arcsin. An empty
  // text or stars alone match every entry.
  const Case cases[] = {
      {"", {0, 1, 2, 3, 4, 5, 6, 7}},
      {"sin", {0, 3, 4}},            // not arcsin (letter before), not sinh (letter after)
      {"*sin*", {0, 1, 2, 3, 4}},    // letters allowed on both sides
      {"*sin", {0, 1, 3, 4}},        // arcsin, but not sinh
      {"sin*", {0, 2, 3, 4}},        // sinh, but not arcsin
      {"si*n", {0, 3, 4}},           // the inner star is dropped
      {"x", {0, 1, 2, 3, 4, 5, 7}},  // "Ix" does not count, the lone x does; "&x" has a letter before
      {"exp", {5}},
      {"cos", {}},                   // no hit
      {"Gr", {}},                    // "ö" is a letter
      {"Größe", {}},                 // "&" is a letter
      {"*Größe*", {6}},
      {"*", {0, 1, 2, 3, 4, 5, 6, 7}},
      {"**", {0, 1, 2, 3, 4, 5, 6, 7}},
  };
  for (const Case& c : cases) {
    // Hits are table indexes in ascending order, as uint8 values.
    EXPECT_EQ(searchIntegralFormulas(table, PString(c.text)), c.hits) << c.text;
  }
}

// The 26-letter text occurs in no pattern. The hit on index 8 therefore shows that only its first
// 20 letters were searched for, bounded by "(" and ")".
TEST(FormulaSearch, AnOverLongTextIsCutToTwentyCharacters) {
  auto table = searchTable();
  IntegralFormula long1;
  long1.pattern = "Ix(abcdefghijklmnopqrst)";  // the first 20 letters, then ")"
  table.push_back(long1);
  // The text is cut to "abcdefghijklmnopqrst", which the last formula holds as a word.
  EXPECT_EQ(searchIntegralFormulas(table, PString("abcdefghijklmnopqrstuvwxyz")), std::vector<std::uint8_t>{8});
}

// --- identity tables -------------------------------------------------------------------

TEST(IdentityTables, ListsStartAndStopWhereTheTablesSay) {
  struct Case {
    IdentityTable t;
    std::size_t count;
    const char* first;
    const char* last;
  };
  const Case cases[] = {
      {IdentityTable::A, 22, "sin(2*arctan(x))", "arctanh(x)"},
      {IdentityTable::B, 34, "sin(x)", "arccoth(x)"},
      {IdentityTable::C, 6, "sin(x)*sin(y)", "2*arctan(x)"},  // index 0, sin(x)*cos(x), is not listed
      {IdentityTable::D, 10, "sin(x)+sin(y)", "arctan(x)-arctan(y)"},
  };
  for (const Case& c : cases) {
    const auto list = identityListEntries(c.t);
    ASSERT_EQ(list.size(), c.count);
    EXPECT_EQ(list.front().left, c.first);
    EXPECT_EQ(list.back().left, c.last);
  }
  // identityTable gives the raw tables, which keep what the lists leave out: C's entry 0 and the
  // END entry at index 23 of A.
  EXPECT_EQ(identityTable(IdentityTable::C)[0].left, "sin(x)*cos(x)");
  EXPECT_EQ(identityTable(IdentityTable::A)[23].left, "END");
}

}  // namespace
}  // namespace zw
