#include "discrete/kvterms.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "discrete/kvpage.h"

namespace zw {
namespace {

KvRecord recordOf(const std::string& values16, const char* name = "") {
  KvRecord r;
  for (int n = 0; n < 16; ++n) {
    const char c = values16[static_cast<std::size_t>(n)];
    r.values[static_cast<std::size_t>(n)] = c == 'x' ? 2 : static_cast<std::uint8_t>(c - '0');
  }
  r.name = PString(name);
  return r;
}

std::vector<std::string> mergeTexts(const KvRecord& r) {
  std::vector<std::string> texts;
  for (const KvTermList& l : kvMergeSequence(r)) texts.push_back(kvTermListText(l).utf8());
  return texts;
}

TEST(KvTerms, TextOfATerm) {
  const struct {
    std::uint8_t mask, minterm;
    const char* text;
  } cases[] = {{15, 0, "abcd"}, {15, 5, "aBcD"}, {15, 15, "ABCD"}, {14, 0, "abc"},
               {5, 5, "BD"},    {10, 8, "Ac"},   {1, 0, "d"},       {0, 0, ""}};
  for (const auto& c : cases) EXPECT_EQ(kvTermText({c.mask, c.minterm, 1}).utf8(), c.text);
  EXPECT_EQ(kvTermListText({}).utf8(), "");
  EXPECT_EQ(kvTermListText({{15, 0, 1}, {14, 2, 1}}).utf8(), "abcd v abC");
}

// The merge sequences worked out by hand from the pairing rule: first pair
// (a, b) in list order with equal masks and minterms one bit apart.
TEST(KvTerms, MergeSequencesByHand) {
  const struct {
    const char* values;  // combination 0 first
    std::vector<std::string> lines;
  } cases[] = {
      {"0000000000000000", {""}},
      {"1100000000000000", {"abcd v abcD", "abc"}},
      {"1111000000000000", {"abcd v abcD v abCd v abCD", "abc v abCd v abCD", "abc v abC", "ab"}},
      // A don't care merges like a one.
      {"1x00000000000000", {"abcd v abcD", "abc"}},
      // Equal minterms two bits apart never merge.
      {"1001000000000000", {"abcd v abCD"}},
      // Parity: no two ones are neighbours.
      {"0110100110010110", {"abcD v abCd v aBcd v aBCD v Abcd v AbCD v ABcD v ABCd"}},
      // 5 and 7 merge first; 13 then finds no partner of its mask.
      {"0000010100000100", {"aBcD v aBCD v ABcD", "aBD v ABcD"}},
  };
  for (const auto& c : cases) EXPECT_EQ(mergeTexts(recordOf(c.values)), c.lines) << c.values;
}

TEST(KvTerms, StopsAfterNineMerges) {
  const std::vector<std::string> lines = mergeTexts(recordOf("1111111111111111"));
  ASSERT_EQ(lines.size(), 10u);
  // The first pair in list order merges, so a merged term takes its partner
  // as soon as one exists: abc, abC -> ab; aBc, aBC -> aB; ab, aB -> a.
  EXPECT_EQ(lines[1], "abc v abCd v abCD v aBcd v aBcD v aBCd v aBCD v Abcd v AbcD v AbCd v AbCD v ABcd v ABcD v ABCd v ABCD");
  EXPECT_EQ(lines[3], "ab v aBcd v aBcD v aBCd v aBCD v Abcd v AbcD v AbCd v AbCD v ABcd v ABcD v ABCd v ABCD");
  EXPECT_EQ(lines[7], "a v Abcd v AbcD v AbCd v AbCD v ABcd v ABcD v ABCd v ABCD");
  EXPECT_EQ(lines[9], "a v Abc v AbC v ABcd v ABcD v ABCd v ABCD");
  // The last line still holds a mergeable pair.
  KvTermList last = kvMergeSequence(recordOf("1111111111111111")).back();
  EXPECT_TRUE(kvMergeStep(last));
}

TEST(KvTerms, InitialTermsCarryTheirKind) {
  const KvTermList t = kvInitialTerms(recordOf("x001000000000001"));
  ASSERT_EQ(t.size(), 3u);
  EXPECT_EQ(t[0], (KvTerm{15, 0, 2}));
  EXPECT_EQ(t[1], (KvTerm{15, 3, 1}));
  EXPECT_EQ(t[2], (KvTerm{15, 15, 1}));
}

TEST(KvMap, FixedLayout) {
  // Each cell by the variable values of its row and column.
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      const int a = c <= 1, b = r <= 1, cc = c == 0 || c == 3, d = r == 0 || r == 3;
      const int n = a * 8 + b * 4 + cc * 2 + d;
      EXPECT_EQ(kKvLayout[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)], n);
      EXPECT_EQ(kvCellOf(n).row, r);
      EXPECT_EQ(kvCellOf(n).column, c);
    }
  }
  const KvGrid g = kvGrid(recordOf("1000x00000000001"));
  EXPECT_EQ(g[0][0], 1);  // 15
  EXPECT_EQ(g[1][2], 2);  // 4
  EXPECT_EQ(g[2][2], 1);  // 0
  int set = 0;
  for (const auto& row : g)
    for (auto v : row) set += v != 0;
  EXPECT_EQ(set, 3);
}

std::vector<std::string> pageTexts(const KvPage& page) {
  std::vector<std::string> out;
  for (const PageLine& line : page.lines) {
    std::string s;
    for (const PageText& t : line) s += std::to_string(t.column) + ":" + t.text.utf8() + "|";
    out.push_back(s);
  }
  return out;
}

TEST(KvPageLines, WholePage) {
  // Ones at 0 and 1, a don't care at 5.
  const KvPage page = kvPage(3, recordOf("11000x0000000000", "Test"));
  const std::vector<std::string> expected = {
      "2:DS=3 Test|",
      "2:Wahrheitstabelle:|",
      "2:Nr|5:abcd|10:W|",
      "2: 0|5:0000|10:abcd|15:1|",
      "2: 1|5:0001|10:abcD|15:1|",
      "2: 5|5:0101|10:aBcD|15:X|",
      "2:KV-Diagramm:|",
      "5:A|8:A|11:a|14:a|",
      "2:B|5:0|8:0|11:X|14:0|17:D|",  // 15 13 5 7
      "2:B|5:0|8:0|11:0|14:0|17:d|",  // 14 12 4 6
      "2:b|5:0|8:0|11:1|14:0|17:d|",  // 10 8 0 2
      "2:b|5:0|8:0|11:1|14:0|17:D|",  // 11 9 1 3
      "5:C|8:c|11:c|14:C|",
      "",
      "",
      "2:Logikterme:|",
      "2:abcd v abcD v aBcD|",
      "2:abc v aBcD|",
      "2:Minimalform: abc|",
  };
  EXPECT_EQ(pageTexts(page), expected);
  EXPECT_EQ(page.mapFirstLine, 2 + 8);
  ASSERT_EQ(page.minimalForm.groups.size(), 1u);
  EXPECT_EQ(page.minimalForm.groups[0].cells, 0b11);
}

TEST(KvPageLines, AllZero) {
  const KvPage page = kvPage(0, recordOf("0000000000000000"));
  const std::vector<std::string> texts = pageTexts(page);
  ASSERT_EQ(texts.size(), 15u);
  EXPECT_EQ(texts[0], "2:DS=0 |");
  EXPECT_EQ(texts[2], "2:Nr|5:abcd|10:W|");
  EXPECT_EQ(texts[3], "2:KV-Diagramm:|");  // no table rows
  for (int r = 5; r <= 8; ++r) EXPECT_NE(texts[static_cast<std::size_t>(r)].find("5:0|8:0|11:0|14:0|"), std::string::npos);
  EXPECT_EQ(texts[12], "2:Logikterme:|");
  EXPECT_EQ(texts[13], "2:|");  // the empty term line, no merge lines
  EXPECT_EQ(texts[14], "2:Minimalform: 0|");
}

TEST(KvGroups, OutlinePieces) {
  const struct {
    const char* what;
    KvTerm term;
    std::vector<KvRect> pieces;
  } cases[] = {
      {"one cell abcd", {15, 0, 1}, {{2, 2, 1, 1, false, false, false, false}}},
      {"the whole map", {0, 0, 1}, {{0, 0, 4, 4, false, false, false, false}}},
      {"bd: row 3", {5, 0, 1}, {{2, 0, 1, 4, false, false, false, false}}},
      {"A: columns 1-2", {8, 8, 1}, {{0, 0, 4, 2, false, false, false, false}}},
      {"D: rows 1 and 4 across the edge",
       {1, 1, 1},
       {{0, 0, 1, 4, true, false, false, false}, {3, 0, 1, 4, false, true, false, false}}},
      {"Cd: columns 1 and 4, rows 2-3",
       {3, 2, 1},
       {{1, 0, 2, 1, false, false, true, false}, {1, 3, 2, 1, false, false, false, true}}},
      {"CD: the four corners",
       {3, 3, 1},
       {{0, 0, 1, 1, true, false, true, false},
        {0, 3, 1, 1, true, false, false, true},
        {3, 0, 1, 1, false, true, true, false},
        {3, 3, 1, 1, false, true, false, true}}},
  };
  for (const auto& c : cases) EXPECT_EQ(kvGroupPieces(c.term), c.pieces) << c.what;
}

}  // namespace
}  // namespace zw
