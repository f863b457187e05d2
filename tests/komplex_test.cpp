/*
 * Tests the complex-number module: text output in five display forms, reading those texts back
 * (polar, decimal-comma and over-long texts included), the guarded arithmetic that yields
 * substitute values and counts errors instead of faulting, angles, roots, magnitudes and the list
 * of display forms. The functions under test read and write shared global state (number format,
 * decimal-comma output, komplexSettings, the error counter and its text), so every test runs in
 * KomplexTest, which resets all of it before and after each test. Where results are stored as
 * real6, expected values are rounded the same way before exact comparison.
 */
#include "numeric/komplex.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <numbers>
#include <vector>

#include "support/fpguard.h"
#include "support/messages.h"
#include "support/numtext.h"
#include "tests/messagecapture.h"

namespace zw {
namespace {

constexpr long double kPi = std::numbers::pi_v<long double>;

// Lets the tables give both parts as plain long double values.
Komplex K(long double re, long double im) { return Komplex{re, im}; }

// Keeps a result alive so that the computation is not optimised away.
template <class T>
void keepAlive(const T& value) {
  // A static volatile pointer: each store to it counts as observable, so each value handed in must
  // exist in memory.
  static const void* volatile sink;
  sink = &value;
  (void)sink;
}

// Compares as UTF-8 so that expectations can be written as literals, including "°".
std::string str(const PString& s) { return s.utf8(); }

class KomplexTest : public ::testing::Test {
 protected:
  void SetUp() override { resetAll(); }
  void TearDown() override { resetAll(); }
  // Restores every setting a test may change, such as form, noParens, decimal comma and the
  // counter, so tests stay independent of their order.
  static void resetAll() {
    resetNumberFormat();
    setDecimalCommaOutput(false);
    komplexSettings() = KomplexSettings{};
    arithErrorCount() = 0;
    arithErrorText().clear();
  }
};

// ---- text forms ----

struct FormCase {
  int form;
  long double re, im;
  const char* text;
};

// Form 1 is re+jim, 2 the same in parentheses, 3 magnitude and angle in degrees, 4 magnitude and
// angle in radians in parentheses, and 5 [re/im]. For 3+j4 the magnitude is 5 and atan2(4, 3) is
// 53.1301° or 0.927295 rad; a purely imaginary value in form 2 drops the parentheses.
const FormCase kFormCases[] = {
    // An imaginary part of zero prints the real part alone in every form.
    {1, 5, 0, "5"}, {2, 5, 0, "5"}, {3, 5, 0, "5"}, {4, 5, 0, "5"}, {5, 5, 0, "5"},
    {2, 0, 0, "0"}, {3, -1, 0, "-1"}, {5, -2.5L, 0, "-2.5"},
    {1, 3, 4, "3+j4"}, {1, 3, -4, "3-j4"}, {1, 0, 4, "+j4"}, {1, 0, -4, "-j4"},
    {2, 3, 4, "(3+j4)"}, {2, 3, -4, "(3-j4)"}, {2, 0, 4, "+j4"}, {2, -1.5L, 0.25L, "(-1.5+j0.25)"},
    {3, 3, 4, "5*e^j53.1301°"}, {3, 3, -4, "5*e^j-53.1301°"}, {3, 0, 4, "4*e^j90°"},
    {3, 0, -2, "2*e^j-90°"}, {3, -1, 1, "1.41421*e^j135°"}, {3, -1, -1, "1.41421*e^j-135°"},
    // pi itself is reduced to -pi: a negative real number shows -180 degrees.
    {3, -1, 1e-30L, "1*e^j-180°"},
    {4, 3, 4, "(5*e^j0.927295)"}, {4, 0, 1, "(1*e^j1.5708)"}, {4, 3, -4, "(5*e^j-0.927295)"},
    {5, 3, 4, "[3/4]"}, {5, 3, -4, "[3/-4]"}, {5, 0, 4, "[0/4]"},
    // Exponent forms are cut, not rounded, to the digits.
    {2, 1234567, 0x1p-10L, "(1.234E6+j9.76E-4)"},
};

// Checks the explicit-form call and the call that uses the global form, so the two paths must
// agree.
TEST_F(KomplexTest, EveryFormWritesItsText) {
  for (const auto& c : kFormCases) {
    SCOPED_TRACE(std::to_string(c.form) + ": " + c.text);
    EXPECT_EQ(str(komplexToStrForm(c.form, K(c.re, c.im))), c.text);
    komplexSettings().form = static_cast<std::uint8_t>(c.form);
    EXPECT_EQ(str(komplexToStr(K(c.re, c.im))), c.text);
  }
}

TEST_F(KomplexTest, PlainAndEmptyVariants) {
  EXPECT_EQ(str(komplexToStrPlain(K(3, 4))), "3+j4");
  // komplexToStrPlain drops the parentheses without leaving noParens changed, whether it was 0 or
  // 1 before.
  EXPECT_EQ(komplexSettings().noParens, 0) << "the switch holds for one conversion only";
  EXPECT_EQ(str(komplexToStr(K(3, 4))), "(3+j4)");
  komplexSettings().noParens = 1;
  EXPECT_EQ(str(komplexToStr(K(3, 4))), "3+j4");
  EXPECT_EQ(str(komplexToStrPlain(K(3, 4))), "3+j4");
  EXPECT_EQ(komplexSettings().noParens, 1);

  // Only kCNull gives an empty text; any other value, even a purely imaginary one, is written
  // normally.
  EXPECT_EQ(str(komplexToStrOrEmpty(kCNull)), "");
  EXPECT_EQ(str(komplexToStrOrEmpty(K(0, 1))), "+j1");
}

TEST_F(KomplexTest, TextsAreCutTo80Characters) {
  // With 38 fixed decimals each part alone would be longer than the limit, so the cut must apply.
  numberFormat().fixedMode = true;  // every part as long as it gets
  numberFormat().digits = 1;
  numberFormat().decimals = 38;
  numberFormat().stripZeros = false;
  const Komplex a = K(-1.234567890123e-20L, 9.87654321098e-21L);
  for (int form = 1; form <= 5; ++form) EXPECT_LE(komplexToStrForm(form, a).size(), 80u) << form;
  // Form 4 reaches exactly 80, which shows that the text is cut at the limit and not shortened
  // some other way.
  EXPECT_EQ(komplexToStrForm(4, a).size(), 80u);
}

TEST_F(KomplexTest, DecimalCommaTextsReadBack) {
  setDecimalCommaOutput(true);
  komplexSettings().form = 5;
  const PString text = komplexToStr(K(3.5L, -4.25L));
  // The comma does not clash with form 5's '/' separator, so the text reads back to the exact
  // values.
  EXPECT_EQ(str(text), "[3,5/-4,25]");
  Komplex back;
  ASSERT_TRUE(strToKomplex(text, back));
  EXPECT_EQ(static_cast<long double>(back.re), 3.5L);
  EXPECT_EQ(static_cast<long double>(back.im), -4.25L);
}

TEST_F(KomplexTest, CoefficientTexts) {
  struct Case {
    int form;
    long double re, im;
    // A value whose imaginary part is as small as 5e-7 or -1e-6 is written as a signed real.
    // Others get a leading blank and '+': form 2 in parentheses, form 3 in polar form, forms 1, 4
    // and 5 as [re/im]. A purely imaginary value in form 2 stays "+j2" with no blank.
    const char* text;
  } cases[] = {
      {2, 2, 0.0000005L, "+2"}, {2, -3, 0, "-3"}, {3, 0, 0, "+0"}, {5, 2, -1e-6L, "+2"},
      {2, 1, 2, " +(1+j2)"}, {2, 1, -2, " +(1-j2)"}, {2, 0, 2, "+j2"}, {2, 0, -2, "-j2"},
      {3, 0, 2, " +2*e^j90°"}, {1, 1, 2, " +[1/2]"}, {4, 1, -2, " +[1/-2]"}, {5, 0, 2, " +[0/2]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    komplexSettings().form = static_cast<std::uint8_t>(c.form);
    EXPECT_EQ(str(komplexCoefText(K(c.re, c.im))), c.text);
  }
}

TEST_F(KomplexTest, EditTexts) {
  // The first argument is the count of significant digits: 3 gives "3.14" and 10 gives
  // "3.141592654"; the imaginary part keeps its own sign after the j, as in "3+j-4".
  EXPECT_EQ(str(komplexEditText(6, kCNull)), "0");
  EXPECT_EQ(str(komplexEditText(6, K(3, -4))), "3+j-4");
  EXPECT_EQ(str(komplexEditText(6, K(0, 2.5L))), "j2.5");
  EXPECT_EQ(str(komplexEditText(6, K(7, 0))), "7");
  EXPECT_EQ(str(komplexEditText(3, K(kPi, -kPi))), "3.14+j-3.14");
  EXPECT_EQ(str(komplexEditText(10, K(kPi, 0))), "3.141592654");
}

// ---- reading ----

struct ReadCase {
  const char* text;
  long double re, im;
};

TEST_F(KomplexTest, ReadsEditAndDisplayTexts) {
  // "j" alone and "3+j" read as an imaginary part of 1; in "3-j-4" the two minus signs give +4;
  // the empty text reads as 0; commas serve as decimal points; blanks inside and around are
  // allowed.
  const ReadCase cases[] = {
      {"(3+j-4)", 3, -4}, {"3+j-4", 3, -4}, {"j", 0, 1}, {"7", 7, 0}, {"j2", 0, 2},
      {"3+j", 3, 1}, {"  ( 3 + j-4 )  ", 3, -4}, {"-j4", 0, -4}, {"+j4", 0, 4},
      {"3-j4", 3, -4}, {"(3-j4)", 3, -4}, {"3-j-4", 3, 4}, {"j-2", 0, -2},
      {"3,5+j1,5", 3.5L, 1.5L}, {"1.5e3+j-2E-2", 1500, -0.02L}, {"", 0, 0}, {"-0.5", -0.5L, 0},
      {"[3/-4]", 3, -4}, {"[ 2,5 / 0 ]", 2.5L, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Preset to other values so that even the empty text must write both parts.
    Komplex a = K(99, 99);
    ASSERT_TRUE(strToKomplex(c.text, a));
    EXPECT_EQ(static_cast<long double>(a.re), static_cast<long double>(real6(c.re)));
    EXPECT_EQ(static_cast<long double>(a.im), static_cast<long double>(real6(c.im)));
  }
}

TEST_F(KomplexTest, ReadsPolarTexts) {
  // Texts with "°" read in degrees, parenthesized polar texts in radians; both must land on the
  // Cartesian values within 1e-5.
  const ReadCase cases[] = {
      {"5*e^j53.1301°", 3, 4}, {"(5*e^j0.927295)", 3, 4}, {"2*e^j-90°", 0, -2},
      {"1*e^j-180°", -1, 0}, {"2*e^j180°", -2, 0}, {"1.41421*e^j135°", -1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Komplex a;
    ASSERT_TRUE(strToKomplex(c.text, a));
    EXPECT_NEAR(static_cast<double>(a.re), static_cast<double>(c.re), 1e-5);
    EXPECT_NEAR(static_cast<double>(a.im), static_cast<double>(c.im), 1e-5);
  }
}

TEST_F(KomplexTest, PolarTextsOutsideBracketsAreInDegreesAndQuarterTurnsAreExact) {
  struct Case { const char* text; long double re, im; };
  const Case cases[] = {
      // A form-3 text cut before its "°" in a 20-character entry field.
      {"0.439026*e^j-40.6013", 0.439026L * std::cos(-40.6013L * kPi / 180),
       0.439026L * std::sin(-40.6013L * kPi / 180)},
      {"5*e^j90°", 0, 5}, {"5*e^j-90°", 0, -5}, {"5*e^j450°", 0, 5}, {"2*e^j270", 0, -2},
      {"(1*e^j1.5708)", std::cos(1.5708L), std::sin(1.5708L)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Komplex a;
    ASSERT_TRUE(strToKomplex(c.text, a));
    EXPECT_NEAR(static_cast<double>(a.re), static_cast<double>(c.re), 1e-9);
    EXPECT_NEAR(static_cast<double>(a.im), static_cast<double>(c.im), 1e-9);
    // At quarter turns the zero part must be exactly zero, not a rounding remainder of cos or sin.
    if (c.re == 0) {
      EXPECT_TRUE(a.re.isZero());
    }
    if (c.im == 0) {
      EXPECT_TRUE(a.im.isZero());
    }
  }
}

TEST_F(KomplexTest, NumbersBeyondTheStoredRangeAreNotReadable) {
  const Komplex before = K(7, 8);
  // An angle beyond 1E15 has no digit of its fraction left: any point of
  // the circle.  1E15 itself still reads.
  for (const char* text : {"1e39", "1+j-1e39", "1e39*e^j0°", "[1/1e40]", "1*e^j1e300", "1*e^j-2e15°",
                           "(1*e^j1e16)"}) {
    SCOPED_TRACE(text);
    Komplex a = before;
    EXPECT_FALSE(strToKomplex(text, a));
    // A refused text leaves the target unchanged.
    EXPECT_TRUE(CGLEICH(a, before));
    EXPECT_EQ(faultFlags(), 0);  // the reader leaves no fault for its caller
  }
}

TEST_F(KomplexTest, AnAngleOfOneE15StillReads) {
  Komplex a;
  EXPECT_TRUE(strToKomplex("1*e^j1e15°", a));
  // 1e15 degrees are 2777777777777 turns and 280 degrees.
  EXPECT_NEAR(static_cast<double>(a.re), std::cos(280 * std::numbers::pi / 180), 1e-6);
  EXPECT_NEAR(static_cast<double>(a.im), std::sin(280 * std::numbers::pi / 180), 1e-6);
}

TEST_F(KomplexTest, RejectsMalformedTexts) {
  // Doubled parentheses, two numbers separated by a blank, a second decimal point and an exponent
  // beyond range are all refused.
  for (const char* text : {"abc", "3+jx", "3x+j4", "3++j4", "3+j4j", "j-", "3+j4)", "((3+j4))",
                           "[3]", "[3/x]", "[/4]x", "5*e^jx°", "x*e^j90°", "3.7.5", "3 4",
                           "1e99999+j1"}) {
    SCOPED_TRACE(text);
    Komplex a;
    EXPECT_FALSE(strToKomplex(text, a));
  }
}

TEST_F(KomplexTest, TextsOverTheLimitAreRefused) {
  // 40 characters in all and 20 after "j" are read; one more is refused,
  // not read as a shorter number.
  struct Case {
    std::string text;
    bool readable;
    long double re, im;
  };
  const std::string im20 = "-4.9529132883440e+03";  // 20 characters
  const std::vector<Case> cases = {
      {"768.91357332147+j" + im20, true, 768.91357332147L, -4952.9132883440L},  // 37 characters
      {"768.913573321471+j" + im20 + "  ", true, 768.913573321471L, -4952.9132883440L},  // 40
      {"7689.13573321471+j" + im20 + "0", false, 0, 0},                          // 41, and 21 after j
      {"7.6891357332147100e+02+j" + im20, false, 0, 0},                          // 44: the field cut it
      {"1+j" + im20 + "0", false, 0, 0},                                         // 21 after "j"
      {"j" + im20, true, 0, -4952.9132883440L},
      {"   (1+j2)   ", true, 1, 2},                                              // outer blanks do not count
      {std::string(41, '1'), false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The preset value shows that a refused text leaves the target untouched.
    Komplex a = K(7, 8);
    const bool read = strToKomplex(PString(c.text), a);
    EXPECT_EQ(read, c.readable);
    if (read) {
      // A text that is read yields its numbers rounded to real6.
      EXPECT_EQ(static_cast<long double>(a.re), roundToReal6(c.re));
      EXPECT_EQ(static_cast<long double>(a.im), roundToReal6(c.im));
    } else {
      EXPECT_TRUE(CGLEICH(a, K(7, 8)));
    }
  }
}

TEST_F(KomplexTest, EveryFormReadsBack) {
  const Komplex values[] = {K(3, 4),         K(3, -4),   K(0, 4),        K(0, -0.5L),
                            K(-1.5L, 0.25L), K(-2, -7),  K(123.456L, 0), K(-1e-3L, 5e4L),
                            K(0, 0)};
  for (int form = 1; form <= 5; ++form)
    for (const auto& v : values) {
      const PString text = komplexToStrForm(form, v);
      SCOPED_TRACE(str(text));
      Komplex back;
      ASSERT_TRUE(strToKomplex(text, back));
      // Display texts carry about six significant digits, so the tolerance of 2e-5 grows with the
      // magnitude and is never below that absolute value.
      const long double scale = std::max<long double>(1, CBETRAG(v));
      EXPECT_NEAR(static_cast<double>(back.re), static_cast<double>(v.re), 2e-5 * scale);
      EXPECT_NEAR(static_cast<double>(back.im), static_cast<double>(v.im), 2e-5 * scale);
    }
  // The edit text with enough digits keeps what a real6 holds.
  for (const auto& v : values) {
    Komplex back;
    // With 15 digits the relative distance must stay below 1e-10.
    ASSERT_TRUE(strToKomplex(komplexEditText(15, v), back));
    EXPECT_LE(CRELABST(back, v), 1e-10L) << str(komplexEditText(15, v));
  }
}

// ---- guarded arithmetic ----

TEST_F(KomplexTest, DivisionByZeroGivesZeroAndIsCounted) {
  // Division by zero returns zero and records the error; the text names the operation and the
  // divisor.
  const Komplex q = CDIV(K(1, 0), kCNull);
  EXPECT_TRUE(CISTNULL(q));
  EXPECT_EQ(arithErrorCount(), 1);
  EXPECT_EQ(str(arithErrorText()), "CDIV: Divsion durch Null  0");
}

TEST_F(KomplexTest, BetragquadOverflow) {
  // A part of 1e17 already counts as too large; the result is GROSS, and the text names the
  // offending part.
  EXPECT_EQ(BETRAGQUAD(K(1e17L, 0)), GROSS);
  EXPECT_EQ(arithErrorCount(), 1);
  EXPECT_EQ(str(arithErrorText()), "BETRAGQUAD: Wert zu groß 1E17");
  EXPECT_EQ(BETRAGQUAD(K(0, -2e20L)), GROSS);
  EXPECT_EQ(arithErrorCount(), 2);

  // The expectation squares the value after rounding to real6, as BETRAGQUAD does with its stored
  // operand.
  const long double justBelow = static_cast<long double>(real6(9.9e16L));
  EXPECT_EQ(BETRAGQUAD(K(9.9e16L, 0)), justBelow * justBelow);
  EXPECT_EQ(BETRAGQUAD(K(3, -4)), 25);
  EXPECT_EQ(arithErrorCount(), 2);
}

TEST_F(KomplexTest, CmulClampsAndNamesBothOperands) {
  // The part is clamped to 1e17, and the error text lists both operands, an imaginary part written
  // as "-j1E17".
  const Komplex p = CMUL(K(2e17L, 0), K(1, 0));
  EXPECT_EQ(static_cast<long double>(p.re), 1e17L);
  EXPECT_TRUE(p.im.isZero());
  EXPECT_EQ(arithErrorCount(), 1);
  EXPECT_EQ(str(arithErrorText()), "CMUL: Wert zu groß 1E17 1");

  const Komplex n = CMUL(K(1, 0), K(0, -5e30L));
  EXPECT_EQ(static_cast<long double>(n.im), -1e17L);
  EXPECT_EQ(arithErrorCount(), 2);
  EXPECT_EQ(str(arithErrorText()), "CMUL: Wert zu groß 1 -j1E17");

  Komplex c = K(-3e17L, 5);
  // CBEGRENZ reports whether it clamped anything, and it changes only the part beyond the limit.
  EXPECT_TRUE(CBEGRENZ(c));
  EXPECT_TRUE(CGLEICH(c, K(-1e17L, 5)));
  c = K(1e17L, -1e17L);
  EXPECT_FALSE(CBEGRENZ(c)) << "GRENZE itself is kept";

  const Komplex ok = CMUL(K(1, 2), K(3, -4));  // (1+2j)(3-4j) = 11+2j
  EXPECT_TRUE(CGLEICH(ok, K(11, 2)));
  EXPECT_EQ(arithErrorCount(), 2);
}

TEST_F(KomplexTest, CkehrBelowKleinDividesByKlein) {
  const Komplex r = CKEHR(K(1, 1));
  EXPECT_EQ(static_cast<long double>(r.re), static_cast<long double>(real6(0.5L)));
  EXPECT_EQ(static_cast<long double>(r.im), -0.5L);
  EXPECT_EQ(arithErrorCount(), 0);

  // Here the result's real part is 1e-20 divided by KLEIN, rounded to real6, and one error is
  // counted.
  const Komplex tiny = CKEHR(K(1e-20L, 0));
  EXPECT_EQ(static_cast<long double>(tiny.re), static_cast<long double>(real6(1e-20L / KLEIN)));
  EXPECT_EQ(arithErrorCount(), 1);
  EXPECT_EQ(str(arithErrorText()), "CKEHR:Wert zu klein  1E-20");

  const Komplex q = CDIV(K(6, 3), K(0, 3));  // (6+3j)/(3j) = 1-2j
  EXPECT_NEAR(static_cast<double>(q.re), 1, 1e-11);
  EXPECT_NEAR(static_cast<double>(q.im), -2, 1e-11);
}

// The guarded operations end in substitute values, never in a floating-point
// fault that would stop the running command.
TEST_F(KomplexTest, GuardedOperationsRaiseNoFaultOnExtremeOperands) {
  // Half the largest real6: the unguarded a - b inside CRELABST still fits.
  const long double big = real6::maxValue() / 2, tiny = real6::minValue();
  // Every pair of these operands passes through each binary operation, and each one through the
  // unary operations and all text forms.
  const Komplex extremes[] = {kCNull,        K(big, big),   K(-big, tiny), K(tiny, tiny),
                              K(0, -tiny),   K(1e17L, 0),   K(-1e-30L, 1), K(3, 4)};
  // Cleared first, so that only flags raised by the guarded operations below are tested; inexact
  // and underflow are not checked.
  std::feclearexcept(FE_ALL_EXCEPT);
  for (const auto& a : extremes) {
    for (const auto& b : extremes) {
      keepAlive(CMUL(a, b));
      keepAlive(CDIV(a, b));
      keepAlive(CRELABST(a, b));
      keepAlive(CFASTKONJ(a, b));
    }
    keepAlive(CKEHR(a));
    keepAlive(CBETRAG(a));
    keepAlive(CARG(a));
    keepAlive(CWURZEL(a));
    for (int form = 1; form <= 5; ++form) keepAlive(komplexToStrForm(form, a));
    keepAlive(komplexCoefText(a));
  }
  EXPECT_EQ(std::fetestexcept(FE_DIVBYZERO | FE_OVERFLOW | FE_INVALID), 0);
  // Some pairs must have hit a guard, so the substitutes were really used.
  EXPECT_GT(arithErrorCount(), 0);
}

TEST_F(KomplexTest, ErrorCounterStopsAtItsLimit) {
  // Two more errors from 65534 still end at 65535: the counter stops at its limit.
  arithErrorCount() = 65534;
  CDIV(kCEins, kCNull);
  CDIV(kCEins, kCNull);
  EXPECT_EQ(arithErrorCount(), 65535);
}

TEST_F(KomplexTest, MessageWithoutOperandsGoesToTheStatusBar) {
  testing::MessageCapture sink;
  CDIV(kCEins, kCNull);
  // An error that carries operands is counted and its text stored, but nothing is shown.
  EXPECT_TRUE(sink.lines.empty()) << "errors with operands are only recorded";
  // A message without operands is counted and shown in status field 3, while the stored text of
  // the last error stays unchanged.
  signalArithError("Nullstellensuche: keine Konvergenz");
  EXPECT_EQ(arithErrorCount(), 2);
  EXPECT_EQ(str(arithErrorText()), "CDIV: Divsion durch Null  0") << "text kept";
  EXPECT_EQ(sink.lines, std::vector<std::string>{"[Status 3]  Nullstellensuche: keine Konvergenz"});
}

TEST_F(KomplexTest, ResultsAreRoundedToReal6) {
  // CDIVR divides by a real and CSKAL multiplies by one; both round each part to real6.
  const Komplex third = CDIVR(K(1, -2), 3);
  EXPECT_EQ(static_cast<long double>(third.re), static_cast<long double>(real6(1.0L / 3)));
  EXPECT_EQ(static_cast<long double>(third.im), static_cast<long double>(real6(-2.0L / 3)));
  const Komplex s = CSKAL(third, 3);
  EXPECT_EQ(static_cast<long double>(s.re), roundToReal6(static_cast<long double>(third.re) * 3));
  Komplex acc = K(1, 1);
  CADDTO(acc, K(std::ldexp(1.0L, -45), 0));  // far below the last stored bit
  EXPECT_TRUE(CGLEICH(acc, K(1, 1)));
  // Subtracting the same value gives exactly zero.
  CSUBFROM(acc, K(1, 1));
  EXPECT_TRUE(CISTNULL(acc));
}

// ---- angles, roots, comparisons ----

TEST_F(KomplexTest, Angles) {
  // CARG gives pi/2 for zero and +pi for a negative real, while displayArgument gives 0 and -pi,
  // which form 3 shows as -180°.
  EXPECT_EQ(CARG(kCNull), kPi / 2);
  EXPECT_EQ(CARG(K(0, -3)), -kPi / 2);
  EXPECT_EQ(CARG(K(-1, 0)), kPi);
  EXPECT_NEAR(static_cast<double>(CARGGRAD(K(1, -1))), -45.0, 1e-12);

  EXPECT_EQ(displayArgument(kCNull), 0);
  EXPECT_EQ(displayArgument(K(-1, 0)), -kPi);
  EXPECT_EQ(displayArgument(K(0, 2)), kPi / 2);
  EXPECT_NEAR(static_cast<double>(displayArgument(K(-1, -1))), -0.75 * std::numbers::pi, 1e-15);
  // A real part too small for the quotient im/re still gives the right angle.
  EXPECT_NEAR(static_cast<double>(displayArgument(K(1e-20L, 1))), std::numbers::pi / 2, 1e-15);
  EXPECT_NEAR(static_cast<double>(displayArgument(K(-1e-20L, -1))), -std::numbers::pi / 2, 1e-15);
  EXPECT_NEAR(static_cast<double>(displayArgument(K(1, 1e20L))), std::numbers::pi / 2, 1e-15);
}

TEST_F(KomplexTest, PolarConversions) {
  // Degree input at 180 and 360 must match radian input at pi and 2 pi bit for bit in the
  // imaginary part.
  const Komplex half = CPOLARGRAD(2, 180);
  EXPECT_EQ(static_cast<long double>(half.re), -2);
  EXPECT_EQ(half.im, CPOLAR(2, kPi).im) << "180 degrees is exactly pi";
  const Komplex full = CPOLARGRAD(1, 360);
  EXPECT_EQ(static_cast<long double>(full.re), 1);
  EXPECT_EQ(full.im, CPOLAR(1, 2 * kPi).im) << "360 degrees is exactly 2 pi";
  const Komplex a = CPOLAR(5, std::atan2(4.0L, 3.0L));
  EXPECT_NEAR(static_cast<double>(a.re), 3, 1e-11);
  EXPECT_NEAR(static_cast<double>(a.im), 4, 1e-11);
}

TEST_F(KomplexTest, Roots) {
  // CNWURZEL takes the root index, the root degree and the value: the two square roots of -4 are
  // +j2 and -j2.
  const Komplex r0 = CNWURZEL(0, 2, K(-4, 0)), r1 = CNWURZEL(1, 2, K(-4, 0));
  EXPECT_NEAR(static_cast<double>(r0.re), 0, 1e-15);
  EXPECT_NEAR(static_cast<double>(r0.im), 2, 1e-11);
  EXPECT_NEAR(static_cast<double>(r1.re), 0, 1e-15);
  EXPECT_NEAR(static_cast<double>(r1.im), -2, 1e-11);
  EXPECT_TRUE(CGLEICH(CWURZEL(K(4, 0)), K(2, 0)));
  EXPECT_TRUE(CISTNULL(CNWURZEL(2, 3, kCNull)));
  // Degree 0 yields zero instead of a division by zero.
  EXPECT_TRUE(CISTNULL(CNWURZEL(0, 0, K(8, 0)))) << "no zeroth root";
  const Komplex c = CNWURZEL(1, 3, K(8, 0));  // 2 e^(j 120°)
  EXPECT_NEAR(static_cast<double>(c.re), -1, 1e-11);
  EXPECT_NEAR(static_cast<double>(c.im), std::sqrt(3.0), 1e-11);

  // x^2 - 3x + 2 = (x - 1)(x - 2): the negated roots -1 and -2.
  Komplex x1, x2;
  CQUADWURZELN(K(-3, 0), K(2, 0), x1, x2);
  EXPECT_NEAR(static_cast<double>(x1.re), -1, 1e-11);
  EXPECT_NEAR(static_cast<double>(x2.re), -2, 1e-11);
  // x^2 + 1: the roots +-j.
  CQUADWURZELN(kCNull, kCEins, x1, x2);
  EXPECT_NEAR(static_cast<double>(x1.im), 1, 1e-11);
  EXPECT_NEAR(static_cast<double>(x2.im), -1, 1e-11);
}

TEST_F(KomplexTest, MagnitudesAndDistances) {
  EXPECT_EQ(CBETRAG(K(-3, 0)), 3);
  // The magnitude of a part larger than GROSS is still returned without counting an error.
  EXPECT_EQ(CBETRAG(K(0, -2e30L)), static_cast<long double>(real6(2e30L))) << "no overflow";
  EXPECT_EQ(arithErrorCount(), 0);
  EXPECT_EQ(CBETRAG(K(3, 4)), 5);
  const Komplex v[] = {K(3, 4), K(0, 12)};
  EXPECT_EQ(CVEKTNORM(2, v), 13);

  // RRELABST divides the difference by the larger magnitude (100 vs 99 gives 0.01); below
  // EPSGRENZE the distance is 0; when both values are tiny it is their plain difference.
  EXPECT_EQ(RRELABST(1, 1), 0);
  EXPECT_EQ(RRELABST(100, 99), 0.01L);
  EXPECT_EQ(RRELABST(0, 1e-18L), 0) << "below EPSGRENZE";
  EXPECT_EQ(RRELABST(-0.8e-17L, 0.8e-17L), 1.6e-17L) << "both tiny: the plain difference";
  EXPECT_EQ(RRELABST(0, 2e-17L), 1);
  // The imaginary part is rounded to real6 first, so the expected formula uses the stored value;
  // CRELABST is |a-b| divided by |b|.
  const long double im = real6(4.05L);
  EXPECT_NEAR(static_cast<double>(CRELABST(K(3, 4), K(3, im))),
              std::sqrt(static_cast<double>((im - 4) * (im - 4) / (9 + im * im))), 1e-12);
  EXPECT_EQ(CRELABST(K(3, 4), K(3, 4)), 0);

  EXPECT_TRUE(CKONJGLEICH(K(1, 2), K(1, -2)));
  EXPECT_FALSE(CKONJGLEICH(K(1, 2), K(1, 2)));
  // A deviation of 0.0005 in each part still counts as conjugate, 0.01 no longer does.
  EXPECT_TRUE(CFASTKONJ(K(1, 2), K(1.0005L, -2.0005L)));
  EXPECT_FALSE(CFASTKONJ(K(1, 2), K(1.01L, -2)));
  EXPECT_TRUE(CNICHTNULL(K(0, 1e-30L)));
}

// ---- the "Darstellung" choice ----

TEST_F(KomplexTest, DarstellungChoosesAmongTheFirstFourForms) {
  const auto names = komplexFormChoices();
  // The list holds forms 1 to 4 in order; form 5 has a name but no place in the list, and 6 has
  // none.
  EXPECT_EQ(str(names[0]), "re+j*im");
  EXPECT_EQ(str(names[1]), "(re+j*im)");
  EXPECT_EQ(str(names[2]), "a*e^jphi°");
  EXPECT_EQ(str(names[3]), "(a*e^jb)");
  EXPECT_EQ(str(komplexFormName(5)), "[re/im]");
  EXPECT_EQ(str(komplexFormName(6)), "");
  EXPECT_STREQ(kKomplexFormListTitle, "C-Darstellung");

  EXPECT_EQ(komplexFormChoiceIndex(), 1) << "form 2 at start";
  // A list index selects the form one higher; indexes outside 0 to 3 are refused and leave the
  // form as it was.
  ASSERT_TRUE(chooseKomplexForm(2));
  EXPECT_EQ(komplexSettings().form, 3);
  EXPECT_EQ(str(komplexToStr(K(3, 4))), "5*e^j53.1301°");
  EXPECT_EQ(komplexFormChoiceIndex(), 2);

  EXPECT_FALSE(chooseKomplexForm(4));
  EXPECT_FALSE(chooseKomplexForm(-1));
  EXPECT_EQ(komplexSettings().form, 3);

  komplexSettings().form = 5;
  // Form 5 is not in the list, so the index falls back to 0.
  EXPECT_EQ(komplexFormChoiceIndex(), 0);
}

}  // namespace
}  // namespace zw
