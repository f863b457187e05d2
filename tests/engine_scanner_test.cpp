/*
 * Tests the scanner that cuts formula text into tokens. scanFormula sets Tokenzahl and fills the
 * token texts Tokennamliste and codes Tokenliste, both indexed from 1. It also enters new names in
 * the shared name table Unamen, counted by Namenzahl. The fixture's tokens and codes copy these
 * lists out for comparison. The cases cover splitting rules, the codes of operators and names, the
 * 20-character name cut, and the limits on tokens and names, whose overflow shows up in the
 * captured messages.
 */
#include "engine/scanner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/enginetest.h"

namespace zw {
namespace {

class ScannerTest : public testing::EngineTest {
 protected:
  std::vector<std::string> tokens() const {
    std::vector<std::string> t;
    // Token lists start at index 1, so entries 1 through Tokenzahl are copied.
    for (unsigned i = 1; i <= Tokenzahl; ++i) t.push_back(Tokennamliste[i].utf8());
    return t;
  }
  std::vector<int> codes() const {
    std::vector<int> c;
    for (unsigned i = 1; i <= Tokenzahl; ++i) c.push_back(Tokenliste[i]);
    return c;
  }
};

TEST_F(ScannerTest, CutsTextsIntoTokens) {
  struct Case {
    const char* text;
    std::vector<std::string> tokens;
  };
  const Case cases[] = {
      {"Sin(X)", {"sin", "(", "X", ")"}},  // names lower-cased, X stays the operator
      {"a-b", {"a", "-", "b"}},
      {"  3.75 * x1 ", {"3.75", "*", "x1"}},
      {"1.5e3+y", {"1.5e3", "+", "y"}},     // the point and e stay in a number
      {"3,5", {"3", ",", "5"}},             // the comma is a delimiter
      {"Dt(sin(t))", {"D", "t", "(", "sin", "(", "t", ")", ")"}},
      {"Bx(0,1)(x^2)", {"B", "x", "(", "0", ",", "1", ")", "(", "x", "^", "2", ")"}},
      {"@(2+3*4)", {"@", "(", "2", "+", "3", "*", "4", ")"}},
      {"D%3(x)", {"D", "%", "3", "(", "x", ")"}},
      {"M(2;1,2;3,4)", {"M", "(", "2", ";", "1", ",", "2", ";", "3", ",", "4", ")"}},
      {"{a}[b]#c=d", {"{", "a", "}", "[", "b", "]", "#", "c", "=", "d"}},
      {"Vektor", {"V", "ektor"}},  // V always is the vector operator
      {"", {}},
      {"   ", {}},
  };
  for (const Case& c : cases) {
    // An empty or all-blank text still scans successfully and yields no tokens.
    EXPECT_TRUE(scanFormula(std::string_view(c.text))) << c.text;
    EXPECT_EQ(tokens(), c.tokens) << c.text;
  }
}

TEST_F(ScannerTest, CodesAreOperatorIndicesOrSharedNameEntries) {
  ASSERT_TRUE(scanFormula(std::string_view("Sin(X)+x*sin(x)/pi")));
  const std::vector<int> c = codes();
  // sin ( X ) + x * sin ( x ) / pi
  EXPECT_EQ(c[0], op::Sin);
  EXPECT_EQ(c[1], op::RundAuf);
  EXPECT_EQ(c[2], op::Kreuz);
  EXPECT_EQ(c[3], op::RundZu);
  EXPECT_EQ(c[4], op::Plus);
  // Names that are not operators take entries from 50 upward in order of first appearance: x gets
  // 50, pi 51, and Namenzahl ends at 51.
  EXPECT_EQ(c[5], 50) << "the first name gets the first free entry";
  EXPECT_EQ(c[6], op::Mal);
  EXPECT_EQ(c[9], 50) << "every occurrence of a name shares its code";
  EXPECT_EQ(c[11], op::Durch);
  EXPECT_EQ(c[12], 51);
  EXPECT_EQ(Namenzahl, 51);
  EXPECT_EQ(Unamen[50], "x");

  // "?" is the name of entry 9 (no operator); operator names keep their
  // codes whatever names came before them.
  ASSERT_TRUE(scanFormula(std::string_view("a+b+grad+?+det+exp")));
  // After the rescan, a and b again get 50 and 51, so name entries start fresh with each scan.
  EXPECT_EQ(codes(), (std::vector<int>{50, op::Plus, 51, op::Plus, op::Grad, op::Plus, 9, op::Plus,
                                       op::Det, op::Plus, op::Exp}));
}

TEST_F(ScannerTest, LongNamesAreCutToTwentyCharacters) {
  ASSERT_TRUE(scanFormula(std::string_view("abcdefghijklmnopqrstuvwxyz+1")));
  // A 26-letter name keeps its first 20 letters and the rest is dropped, so the text gives three
  // tokens, not four.
  EXPECT_EQ(Tokennamliste[1], "abcdefghijklmnopqrst");
  EXPECT_EQ(Tokenzahl, 3);
}

TEST_F(ScannerTest, FourHundredTokensFitAndTheNextOneIsFatal) {
  std::string text = "x";
  // Each "+x" adds two tokens, so 1 + 2*199 gives 399.
  for (int i = 0; i < 199; ++i) text += "+x";  // 399 tokens
  text += "+";                                 // 400
  EXPECT_TRUE(scanFormula(std::string_view(text)));
  EXPECT_EQ(Tokenzahl, 400);
  // Exactly 400 tokens raise no message at all.
  EXPECT_TRUE(messages.lines.empty());

  messages.answers.push_back(false);  // "Berechnung abbrechen?" no: the fatal box follows
  EXPECT_FALSE(scanFormula(std::string_view(text + "x")));  // 401
  EXPECT_EQ(firstError(), "Zu viele Token!");
  EXPECT_TRUE(shown("[Programmfehler] Das Programm muß wegen eines Fehlers abgebrochen werden - Taste drücken"))
      << joined();
  EXPECT_TRUE(abortFlag());
  EXPECT_EQ(Tokenzahl, 400) << "nothing is written past the list";
}

TEST_F(ScannerTest, FiftyOneNamesFitAndTheNextOneIsAnError) {
  std::string text = "n0";
  // n0 through n50 are 51 names, filling entries 50 to 100.
  for (int i = 1; i < 51; ++i) text += "+n" + std::to_string(i);
  EXPECT_TRUE(scanFormula(std::string_view(text)));
  EXPECT_EQ(Namenzahl, 100);
  // A 52nd name does not fit. The scan fails, reports the error, and leaves that token with code
  // 0.
  EXPECT_FALSE(scanFormula(std::string_view(text + "+n51")));
  EXPECT_EQ(firstError(), "Zu viele Namen!");
  EXPECT_EQ(Tokenliste[Tokenzahl], 0) << "the name that did not fit keeps code 0";
}

}  // namespace
}  // namespace zw
