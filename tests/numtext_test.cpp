/*
 * Checks the number-to-text and text-to-number conversions against exact expected strings. Every
 * test starts from the same shared state: the fixture resets the number format, applies the
 * start-up format with six digits and turns the decimal comma off. Tests then change fields of
 * numberFormat() in place (digits, decimals, fixedMode, stripZeros, commaAllowed) before calling a
 * conversion, so each expected text depends on the settings made earlier in the same test. Besides
 * single cases, several tests only require that a text stays within 40 or 20 characters and parses
 * back close to its value, and that no floating-point fault flag is raised.
 */
#include "support/numtext.h"
#include "support/real6.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace zw {
namespace {

// Only these three exception flags are checked at the end of the extremes test; FE_INEXACT and
// FE_UNDERFLOW are left out, so rounding and tiny results may set their flags freely.
constexpr int kFaults = FE_DIVBYZERO | FE_OVERFLOW | FE_INVALID;
// Inputs for the non-finite cases, which must come out as the texts INF, -INF and NAN.
constexpr long double kInf = std::numeric_limits<long double>::infinity();
constexpr long double kNaN = std::numeric_limits<long double>::quiet_NaN();

// Converts to UTF-8 so gtest can compare the result with plain string literals and print it when a
// case fails.
std::string str(const PString& s) { return s.utf8(); }

// Every test starts from the format the program has after start-up with
// "Stellenzahl" 6, and with the decimal comma off.
class NumText : public ::testing::Test {
 protected:
  // The reset must come first: applyStartupNumberFormat(6) then works on defaults, not on what an
  // earlier test left behind. The reset state alone has smallestExponent -25; the start-up step
  // moves it to -40, which StartupChangesSmallestExponentAndDigits relies on.
  void SetUp() override {
    resetNumberFormat();
    applyStartupNumberFormat(6);
    setDecimalCommaOutput(false);
  }
  // Undoes the changes a test made to the shared format and the comma switch, so they cannot leak
  // into the next test run in the same process.
  void TearDown() override {
    resetNumberFormat();
    setDecimalCommaOutput(false);
  }
};

// One input value and its exact expected text, used by the table-driven standard-form tests.
struct RealCase {
  long double x;
  const char* expected;
};

// ---------------------------------------------------------------- whole numbers

TEST_F(NumText, WholeNumbersRightAlignWithoutCutting) {
  struct Case {
    long long value;
    int width;
    const char* expected;
  };
  // For 5 at width 3 the text is two blanks then the digit. Any width below 2, including 0 and -7,
  // adds no padding at all.
  const Case cases[] = {
      {5, 3, "  5"},
      {-12, 2, "-12"},  // longer than the width: not cut
      {0, 2, " 0"},
      {5, 1, "5"},      // below 2: no blanks
      {5, 0, "5"},
      {5, -7, "5"},
      {4294967295LL, 0, "4294967295"},
      {-2147483648LL, 12, " -2147483648"},
      {-128, 5, " -128"},
  };
  // The value and width are streamed into the failure message so a broken row can be found in the
  // table.
  for (const Case& c : cases)
    EXPECT_EQ(str(intToStr(c.value, c.width)), c.expected) << c.value << " width " << c.width;
}

TEST_F(NumText, WholeNumberWidthAbove40CountsAs40) {
  // Both widths must give 39 blanks plus one digit, a 40-character field, so 50 is clamped to 40.
  EXPECT_EQ(str(intToStr(7, 50)), std::string(39, ' ') + "7");
  EXPECT_EQ(str(intToStr(7, 40)), std::string(39, ' ') + "7");
}

TEST_F(NumText, BytesHaveNoBlanks) {
  // Unlike intToStr, no width is passed, and none of the three values gets padding.
  EXPECT_EQ(str(byteToStr(0)), "0");
  EXPECT_EQ(str(byteToStr(7)), "7");
  EXPECT_EQ(str(byteToStr(255)), "255");
}

// ---------------------------------------------------------------- standard conversion

TEST_F(NumText, StandardFormWithStartupFormat) {
  // With six digits, -0.01234 keeps one digit fewer than 0.01234 (1.2E-2 against 1.23E-2) because
  // the minus sign uses one of the characters. 1e-50 is below the start-up bound of -40 and prints
  // as 0, while 1e-40 is exactly at it and still prints. 99999.96 rounds to six digits and gives
  // 100000 with no point left after stripping.
  const RealCase cases[] = {
      {3.14159265L, "3.14159"},
      {1234.5678L, "1234.57"},
      {0.5L, "0.5"},
      {1.2345678e6L, "1.234E6"},  // exponent of 1 character: mantissa cut to 5, no rounding
      {2.5e6L, "2.5E6"},
      {0.01234L, "1.23E-2"},
      {-0.01234L, "-1.2E-2"},
      {1e-30L, "1E-30"},
      {0.0L, "0"},
      {-0.0L, "0"},
      {1e-50L, "0"},              // below the smallest exponent
      {123456.0L, "123456"},      // e = n - 1: still plain digits
      {1234567.0L, "1.234E6"},    // e = n: exponent form
      {0.1L, "0.1"},              // e = -1: plain
      {0.099L, "9.9E-2"},         // e = -2: exponent form
      {-2.0L, "-2"},
      {1e30L, "1E30"},
      {-1.5e300L, "-1.5E300"},
      {1e-40L, "1E-40"},
      {99999.4L, "99999.4"},
      {99999.96L, "100000"},
      {999999.7L, "1000000"},     // the exponent is taken before rounding: plain digits
  };
  // The value is cast to double only for the failure message; the conversion itself gets the full
  // long double.
  for (const RealCase& c : cases) EXPECT_EQ(str(realToStr(c.x)), c.expected) << double(c.x);
}

TEST_F(NumText, StandardFormWithoutStripping) {
  // With stripping off, the trailing zeros of the six-digit form stay: 2.5 gives 2.50000. The zero
  // text is "0." followed by n - 1 = 5 zeros. 1234.5678 already has six digits, so its text is the
  // same as with stripping.
  numberFormat().stripZeros = false;
  const RealCase cases[] = {
      {0.0L, "0.00000"},    // zero text: "0." and n - 1 zeros
      {1e-50L, "0.00000"},
      {2.5L, "2.50000"},
      {1234.5678L, "1234.57"},
  };
  for (const RealCase& c : cases) EXPECT_EQ(str(realToStr(c.x)), c.expected) << double(c.x);
}

// The digit setting is clamped from below to 3: both 1 and 3 give 3.14 for pi-like input, and 10
// gives ten significant digits.
TEST_F(NumText, StandardFormFollowsDigitSetting) {
  const struct {
    int digits;
    long double x;
    const char* expected;
  } cases[] = {
      {3, 3.14159L, "3.14"},
      {1, 3.14159L, "3.14"},   // at least 3 significant digits
      {10, 3.14159265358979L, "3.141592654"},
      {2, 0.0L, "0"},
  };
  for (const auto& c : cases) {
    // digits is a uint8_t field, so the cast keeps the value in its range.
    numberFormat().digits = static_cast<std::uint8_t>(c.digits);
    EXPECT_EQ(str(realToStr(c.x)), c.expected) << c.digits;
  }
  // With digits 2 and stripping off, zero prints as "0.0": "0." plus one zero, n - 1 of the raw
  // setting. A floor of 3 would have given "0.00".
  numberFormat().digits = 2;
  numberFormat().stripZeros = false;
  EXPECT_EQ(str(realToStr(0)), "0.0");
}

TEST_F(NumText, StandardFormInFixedMode) {
  NumberFormat& f = numberFormat();
  // In fixed mode the decimals setting decides the places. With 2 decimals and stripping on,
  // 3.14159 gives 3.14 and 2.5 gives 2.5. -0.001 rounds to 0.00, which strips to 0 without a sign.
  f.fixedMode = true;
  f.digits = 10;
  f.decimals = 2;
  EXPECT_EQ(str(realToStr(3.14159L)), "3.14");
  EXPECT_EQ(str(realToStr(2.5L)), "2.5");
  EXPECT_EQ(str(realToStr(1234567.891L)), "1234567.89");
  EXPECT_EQ(str(realToStr(-0.001L)), "0");  // rounds to zero: no "-0"
  f.stripZeros = false;
  EXPECT_EQ(str(realToStr(2.5L)), "2.50");
  EXPECT_EQ(str(realToStr(-2.0L)), "-2.00");
  // A whole part beyond 40 characters goes to exponent form instead of
  // being cut to a different number.
  EXPECT_EQ(str(realToStr(1.5e50L)), "1.5E50");
}

TEST_F(NumText, StartupChangesSmallestExponentAndDigits) {
  // Without the start-up step the bound is -25. So 1e-30 prints as 0 in both the standard and the
  // fixed form, while 1e-20 is above the bound and keeps the fixed text 0.00.
  resetNumberFormat();
  EXPECT_EQ(numberFormat().smallestExponent, -25);
  EXPECT_EQ(str(realToStr(1e-30L)), "0");
  EXPECT_EQ(str(realToFixed(1, 2, 1e-30L, false)), "0");
  EXPECT_EQ(str(realToFixed(1, 2, 1e-20L, false)), "0.00");

  // After applyStartupNumberFormat(4) the bound is -40 and digits is 4, so 1e-30 now prints and
  // 3.14159 rounds to 3.142. -1e-45 lies below the new bound and gives a bare 0, not -0.00.
  applyStartupNumberFormat(4);
  EXPECT_EQ(numberFormat().smallestExponent, -40);
  EXPECT_EQ(numberFormat().digits, 4);
  EXPECT_EQ(str(realToStr(1e-30L)), "1E-30");
  EXPECT_EQ(str(realToStr(3.14159L)), "3.142");
  EXPECT_EQ(str(realToFixed(1, 2, 1e-30L, false)), "0.00");
  EXPECT_EQ(str(realToFixed(1, 2, -1e-45L, false)), "0");
}

TEST_F(NumText, SignedAndEmptyVariants) {
  // realToSignedStr puts a plus before zero and positive values, but NAN gets no sign.
  // realToStrOrEmpty returns an empty text for both zeros.
  EXPECT_EQ(str(realToSignedStr(0)), "+0");
  EXPECT_EQ(str(realToSignedStr(-3)), "-3");
  EXPECT_EQ(str(realToSignedStr(2.5L)), "+2.5");
  EXPECT_EQ(str(realToStrOrEmpty(0)), "");
  EXPECT_EQ(str(realToStrOrEmpty(-0.0L)), "");
  EXPECT_EQ(str(realToStrOrEmpty(1.5L)), "1.5");
}

// ---------------------------------------------------------------- significant and fixed forms

TEST_F(NumText, SignificantFormsIgnoreFixedModeAndStrip) {
  NumberFormat& f = numberFormat();
  // Setting fixedMode and clearing stripZeros has no effect on realToSignificant: 2.5 still prints
  // as 2.5, and 1.2345678e6 still takes the exponent form.
  f.fixedMode = true;
  f.stripZeros = false;
  EXPECT_EQ(str(realToSignificant(2.5L)), "2.5");
  EXPECT_EQ(str(realToSignificant(1.2345678e6L)), "1.234E6");
  EXPECT_EQ(str(realToSignificant(0)), "0");

  // realToSignificant counts digits; realToSignificantPlaces counts digits plus the minus sign,
  // but not the point. So -3.14159265 with n 6 gives -3.14159 in the first and -3.1416 in the
  // second: five digits and the sign.
  const struct {
    int n;
    long double x;
    const char* digits;
    const char* places;
  } cases[] = {
      {4, 0.5L, "0.5", "0.5"},
      {4, -0.5L, "-0.5", "-0.5"},
      {4, 123.456L, "123.5", "123.5"},
      {4, -123.456L, "-123.5", "-123"},   // the "-" takes one place
      {6, -3.14159265L, "-3.14159", "-3.1416"},
      {2, 3.14159L, "3.14", "3.14"},     // n below 3 counts as 3
  };
  for (const auto& c : cases) {
    // Each row checks both forms with the same n and value.
    EXPECT_EQ(str(realToSignificant(c.n, c.x)), c.digits) << c.n << " " << double(c.x);
    EXPECT_EQ(str(realToSignificantPlaces(c.n, c.x)), c.places) << c.n << " " << double(c.x);
  }
}

TEST_F(NumText, FixedFormWithDecimalsStrips) {
  const struct {
    int d;
    long double x;
    const char* expected;
  } cases[] = {
      {3, 2.5L, "2.5"},
      {3, 1.23456L, "1.235"},
      {2, 3.0L, "3"},
      {0, 2.5L, "3"},       // an exact half rounds away from zero
      {0, -2.5L, "-3"},
      {2, 0.125L, "0.13"},
      {2, -0.375L, "-0.38"},
      {1, 0.25L, "0.3"},
      {-3, 2.4L, "2"},      // negative decimals count as none
  };
  // Width and value are printed on failure so the row can be found.
  for (const auto& c : cases) EXPECT_EQ(str(realToDecimals(c.d, c.x)), c.expected) << c.d << " " << double(c.x);
}

TEST_F(NumText, FixedPointText) {
  const struct {
    int w, d;
    long double x;
    bool strip;
    const char* expected;
  } cases[] = {
      {10, 2, 3.14159L, false, "3.14"},       // the field's blanks are removed
      {1, 2, 2.5L, false, "2.50"},
      {1, 2, 2.5L, true, "2.5"},
      {1, 3, 2.0L, true, "2"},
      {1, 0, 1234.56L, false, "1235"},
      {1, 2, 0.0L, false, "0"},                // below the smallest magnitude
      {1, 2, 1e-45L, false, "0"},
      {1, 2, -0.004L, false, "0.00"},
      {1, 2, 999.999L, false, "1000.00"},
  };
  // The strip flag is passed per call and is independent of the shared stripZeros setting.
  for (const auto& c : cases)
    EXPECT_EQ(str(realToFixed(c.w, c.d, c.x, c.strip)), c.expected) << c.w << "," << c.d << " " << double(c.x);
  // More decimals than 40 characters hold are dropped, not cut mid-number.
  EXPECT_EQ(str(realToFixed(1, 60, 0.5L, false)), "0.5" + std::string(37, '0'));
}

TEST_F(NumText, FixedPointTextNeverCutsWholeDigits) {
  // 40 characters hold a 39-digit whole part with no decimals, or fewer
  // decimals, correctly rounded; beyond that the exponent form is used.
  const long double big = 123456789012345678.0L;
  // The 18-digit whole part, the point and 21 decimals fill 40 characters, so the 30 decimals
  // asked for are reduced to 21.
  EXPECT_EQ(str(realToFixed(1, 30, big, false)), "123456789012345678.000000000000000000000");
  // 1e45 has a 46-digit whole part, more than the 39 that fit, so the exponent form is used.
  EXPECT_EQ(str(realToFixed(1, 2, 1e45L, false)), "1E45");
  EXPECT_EQ(str(realToFixed(1, 2, -2.5e60L, false)), "-2.5E60");
  // 1e39 has a 40-digit whole part, one beyond 39. Only the length limit and a read-back within
  // 1e-15 relative are required, whatever form comes out.
  const std::string text = str(realToFixed(1, 10, 1e39L, false));
  EXPECT_LE(text.size(), 40u);
  long double back = 0;
  ASSERT_TRUE(strToReal(PString(text), back)) << text;
  EXPECT_NEAR(double(back / 1e39L), 1.0, 1e-15) << text;
}

TEST_F(NumText, WidthDecimalsAndWholeTexts) {
  // With decimals 0 or more the text is plain, and it is not stripped: 6.1 with two decimals gives
  // 6.10.
  EXPECT_EQ(str(realToWidthDecimals(1, 0, 42.0L)), "42");
  EXPECT_EQ(str(realToWidthDecimals(1, 0, -7.0L)), "-7");
  EXPECT_EQ(str(realToWidthDecimals(1, 2, 6.1L)), "6.10");   // no stripping
  // Decimals of -1 give the exponent form, with the width serving as n: width 6 matches
  // realToExponent(6, ...), and width 20 turns 0.5 into 5E-1.
  EXPECT_EQ(str(realToWidthDecimals(6, -1, 1.2345678e6L)), "1.234E6");
  EXPECT_EQ(str(realToWidthDecimals(20, -1, 0.5L)), "5E-1");
  // realToWhole rounds to a whole number: 1234.56 gives 1235, and -0.4 gives 0 without a sign.
  // 1e50 is too long for plain digits and takes the exponent form.
  EXPECT_EQ(str(realToWhole(8, 1234.56L)), "1235");
  EXPECT_EQ(str(realToWhole(8, -0.4L)), "0");
  EXPECT_EQ(str(realToWhole(8, 1e50L)), "1E50");
}

TEST_F(NumText, ExponentText) {
  const struct {
    int n;
    long double x;
    const char* expected;
  } cases[] = {
      {6, 1.2345678e6L, "1.234E6"},
      {6, 0.01234L, "1.23E-2"},
      {6, -0.01234L, "-1.2E-2"},
      {6, 1e-30L, "1E-30"},       // 6 - 3 is not above 3: n stays 6
      {4, 1.999L, "1.99"},        // cut, not rounded
      {3, 0.5L, "5E-1"},
      {6, 0.0L, "0"},
      {6, -0.0L, "0"},
      {6, 3.0L, "3"},             // exponent 0 is dropped
      {1, 1.5L, "1"},             // cutting stops at the point
      {1, -1.5L, "-1"},
      {-5, 2.5L, "2"},
      {30, 1.0L / 3, "3.3333333333E-1"},  // n above 20 counts as 20
      {20, -1.23456789012345e-100L, "-1.2345678901E-100"},
      {20, 123456789012.5L, "1.2345678901E11"},   // eleven digits: the rest is cut
      {20, 123456789015.0L, "1.2345678902E11"},   // eleventh digit: exact half rounds up
      {20, 999999999995.0L, "1E12"},
      // Stored reals carry about twelve digits; their noise in the twelfth
      // must not turn into a wrong digit when the mantissa is cut.
      {6, static_cast<long double>(real6(1e20L)), "1E20"},
      {6, static_cast<long double>(real6(-2e20L)), "-2E20"},
      {6, static_cast<long double>(real6(2.5e25L)), "2.5E25"},
      {20, 1e4000L, "1E4000"},
  };
  // n is printed with the value so a failing row is identifiable.
  for (const auto& c : cases) EXPECT_EQ(str(realToExponent(c.n, c.x)), c.expected) << c.n << " " << double(c.x);
}

// ---------------------------------------------------------------- printer form

TEST_F(NumText, PrinterSignificantDigits) {
  const struct {
    int n;
    long double x;
    const char* expected;
  } cases[] = {
      {6, 3.14159265L, "3.14159"},
      {6, 1234.5678L, "1234.57"},
      {6, 0.000123456L, "0.0001235"},
      {6, 2.5L, "2.5"},
      {6, 1e-7L, "0"},
      {6, -1e-7L, "0"},
      {6, 12345.678901L, "12345.68"},       // 10000 and more keep n - 4 decimals
      {6, 0.5L, "0.5"},
      {6, 0.0L, "0"},
      {4, -0.5L, "-0.5"},
      {1, 3.14159265L, "3.14"},             // n below 3 counts as 3
      {3, 3.14159265L, "3.14"},
      // As n = 20; one decimal fewer (rounded) to fit 20 characters.
      {30, 3.14159265358979323846L, "3.141592653589793239"},
      {6, 1e25L, "1E25"},                   // too long for 20 characters: exponent form
      {6, -1.5e30L, "-1.5E30"},
  };
  for (const auto& c : cases) EXPECT_EQ(str(realToSigDigits(c.n, c.x)), c.expected) << c.n << " " << double(c.x);
}

TEST_F(NumText, PrinterZeroThresholdIsTheStoredOneMillionth) {
  // 1e-6 as a stored 6-byte real lies a little below 1e-6 itself; it must
  // still print as a number.
  const long double storedMillionth = 9.999999999992653654e-07L;
  // The stored value prints as 0.000001, while 9.99e-7 prints 0, so the cut-off lies between those
  // two, a little under 1e-6 itself.
  EXPECT_EQ(str(realToSigDigits(6, storedMillionth)), "0.000001");
  EXPECT_EQ(str(realToSigDigits(6, 1e-6L)), "0.000001");
  EXPECT_EQ(str(realToSigDigits(6, 9.99e-7L)), "0");
}

TEST_F(NumText, PrinterLongNumbersStayReadable) {
  // Whatever the size, the text is at most 20 characters and still reads
  // back as the number it stands for.
  const long double values[] = {1e19L, 9.87654321e19L, 1e20L, -123456789012345678.9L,
                                123456789012345.678L, 1e100L, -4.5e-3L};
  // Each value is tried with n 3, 6 and 20. The text may take any form, but it must fit 20
  // characters and read back within 1e-3 relative.
  for (long double x : values) {
    for (int n : {3, 6, 20}) {
      const std::string text = str(realToSigDigits(n, x));
      EXPECT_LE(text.size(), 20u) << text;
      long double back = 0;
      ASSERT_TRUE(strToReal(PString(text), back)) << text;
      EXPECT_NEAR(double(back / x), 1.0, 1e-3) << n << " " << text;
    }
  }
}

// ---------------------------------------------------------------- decimal comma

TEST_F(NumText, DecimalCommaOutput) {
  // Only the decimal separator changes. Signs, exponents and whole numbers such as 3 are
  // unaffected, and the printer, fixed, decimals, exponent and width forms all follow the switch.
  setDecimalCommaOutput(true);
  EXPECT_EQ(str(realToStr(2.5L)), "2,5");
  EXPECT_EQ(str(realToStr(1.2345678e6L)), "1,234E6");
  EXPECT_EQ(str(realToStr(-0.01234L)), "-1,2E-2");
  EXPECT_EQ(str(realToSignedStr(2.5L)), "+2,5");
  EXPECT_EQ(str(realToSigDigits(6, 3.14159265L)), "3,14159");
  EXPECT_EQ(str(realToFixed(1, 2, 2.5L, false)), "2,50");
  EXPECT_EQ(str(realToDecimals(2, 2.5L)), "2,5");
  EXPECT_EQ(str(realToExponent(6, 1.2345678e6L)), "1,234E6");
  EXPECT_EQ(str(realToWidthDecimals(1, 2, 6.1L)), "6,10");
  EXPECT_EQ(str(realToStr(3.0L)), "3");

  // Fixed mode also honours the comma.
  numberFormat().fixedMode = true;
  numberFormat().digits = 10;
  EXPECT_EQ(str(realToStr(2.5L)), "2,5");
}

TEST_F(NumText, ExactZeroDoesNotLoseTheComma) {
  setDecimalCommaOutput(true);
  // Converting zero must not clear commaAllowed: the next conversion of 2.5 still gives 2,5.
  EXPECT_EQ(str(realToStr(0)), "0");
  EXPECT_EQ(str(realToStr(2.5L)), "2,5");
  EXPECT_TRUE(numberFormat().commaAllowed);

  // With stripping off, the zero text is "0." plus five zeros and keeps its point, while 2.5 gives
  // 2,50000 with the comma.
  numberFormat().stripZeros = false;
  EXPECT_EQ(str(realToStr(0)), "0.00000");  // the zero text keeps its point
  EXPECT_EQ(str(realToStr(2.5L)), "2,50000");
}

TEST_F(NumText, CommaAllowedClearedKeepsThePoint) {
  setDecimalCommaOutput(true);
  // Clearing commaAllowed overrides the switch, so the standard, printer and exponent forms all
  // fall back to the point.
  numberFormat().commaAllowed = false;
  EXPECT_EQ(str(realToStr(2.5L)), "2.5");
  EXPECT_EQ(str(realToSigDigits(6, 2.5L)), "2.5");
  EXPECT_EQ(str(realToExponent(6, 2.5e6L)), "2.5E6");
}

TEST_F(NumText, CommaTextsReadBack) {
  // Each value is printed once with the point and once with the comma. Both texts must parse to
  // exactly the same long double, so strToReal accepts either separator.
  for (long double x : {2.5L, -0.01234L, 1.2345678e6L, 1e-30L}) {
    setDecimalCommaOutput(false);
    const PString pointText = realToStr(x);
    setDecimalCommaOutput(true);
    const PString commaText = realToStr(x);
    long double fromPoint = 0, fromComma = 0;
    ASSERT_TRUE(strToReal(pointText, fromPoint)) << str(pointText);
    ASSERT_TRUE(strToReal(commaText, fromComma)) << str(commaText);
    EXPECT_EQ(fromComma, fromPoint) << str(commaText);
  }
}

// ---------------------------------------------------------------- text to real

TEST_F(NumText, ReadsNumbers) {
  const struct {
    const char* text;
    long double value;
  } cases[] = {
      {" 3,75 ", 3.75L},
      {"3.75", 3.75L},
      {"1.5e3", 1500},
      {"1.5E3", 1500},
      {"-2.5E-3", -2.5e-3L},
      {"+7", 7},
      {"5.", 5},
      {".5", 0.5L},
      {"-,5", -0.5L},
      {"1e+2", 100},
      {"007", 7},
      {"-0", 0},
      {"0e-5000", 0},   // zero in any form
      {"", 0},          // empty and blank texts read as 0
      {"     ", 0},
  };
  for (const auto& c : cases) {
    // v starts at -1, so a call that returns true without storing a value is caught. A zero result
    // must be positive zero, which "-0" and "0e-5000" both test.
    long double v = -1;
    EXPECT_TRUE(strToReal(PString(c.text), v)) << c.text;
    EXPECT_EQ(v, c.value) << c.text;
    if (v == 0) {
      EXPECT_FALSE(std::signbit(v)) << c.text << " gives -0";
    }
  }
}

TEST_F(NumText, RejectsMalformedNumbers) {
  const char* const cases[] = {
      "3.7.5", "abc", "1,5,3", "1.5,3", ".", "-", "+", "e5", "1e", "1e+", "1e-", "1 2",
      "1.5x", "x1.5", "--1", "+-1", "1e5.5", "inf", "-inf", "nan", "INF", "0x10", "1e5000",
      "-1e5000", "1e-5000", "-4e-5000", "12a", "1..", "\t1", "1_000",
  };
  for (const char* text : cases) {
    // v starts at 42 to show that a refused text still sets the output to 0. "1e-5000" is refused
    // even though "0e-5000" is accepted, and a tab is refused even though blanks are skipped.
    long double v = 42;
    EXPECT_FALSE(strToReal(PString(text), v)) << text;
    EXPECT_EQ(v, 0) << text;
  }
}

TEST_F(NumText, RejectsControlAndHighBytes) {
  for (char bad : {'\0', '\x7f', '\xb2', '\xa0'}) {
    // Each text is 1, then the bad byte, then 5, built with fromCp1252 so the high bytes enter as
    // code page 1252 characters.
    const PString text = PString::fromCp1252(std::string("1") + bad + "5");
    long double v = 42;
    EXPECT_FALSE(strToReal(text, v)) << int(static_cast<unsigned char>(bad));
  }
}

TEST_F(NumText, OverlongTexts) {
  long double v = 0;
  // 40 characters are read; a longer number is refused instead of being
  // read as a cut-off, different number.
  EXPECT_TRUE(strToReal(PString(std::string(40, '1')), v));
  // Forty ones give about 1.111e39, compared relative to that value.
  EXPECT_NEAR(double(v / 1.1111111111111111111e39L), 1.0, 1e-15);
  EXPECT_FALSE(strToReal(PString(std::string(41, '1')), v));
  // This text has 63 characters, so it is refused for its length even though its value is tiny.
  EXPECT_FALSE(strToReal(PString("0." + std::string(60, '0') + "1"), v));
  // Blanks around the number do not count.
  EXPECT_TRUE(strToReal(PString(std::string(100, ' ') + "2,5" + std::string(100, ' ')), v));
  EXPECT_EQ(v, 2.5L);
  // A full-length garbage text.
  EXPECT_FALSE(strToReal(PString(std::string(255, '9') ), v));
  EXPECT_FALSE(strToReal(PString::fromCp1252(std::string(255, '\xff')), v));
  EXPECT_FALSE(strToReal(PString(std::string(200, 'e')), v));
}

TEST_F(NumText, StandardTextsReadBack) {
  // With 20 digits the standard text must read back within 1e-11 relative, including 1e-39 near
  // the bound and an odd whole value.
  numberFormat().digits = 20;
  const long double values[] = {3.14159265358979323846L, -1.0L / 3, 6.02214076e23L, -1.602176634e-19L,
                                1e-39L, 123456789.125L, 2.0L};
  for (long double x : values) {
    long double back = 0;
    const std::string text = str(realToStr(x));
    ASSERT_TRUE(strToReal(PString(text), back)) << text;
    EXPECT_NEAR(double(back / x), 1.0, 1e-11) << text;
  }
}

// ---------------------------------------------------------------- stripping

TEST_F(NumText, StripTrailingZeros) {
  const struct {
    const char* text;
    const char* expected;
  } cases[] = {
      {"2.500", "2.5"},  {"3.000", "3"},     {"100", "100"},       {"2,50", "2,5"},
      {"0.0", "0"},      {"", ""},           {"-0.10", "-0.1"},    {"1.50E10", "1.5E10"},
      {"2.0e-30", "2e-30"}, {"1.5E+00", "1.5E+00"}, {"10E5", "10E5"}, {"5.", "5"},
  };
  for (const auto& c : cases) EXPECT_EQ(str(stripTrailingZeros(PString(c.text))), c.expected) << c.text;
}

// ---------------------------------------------------------------- extremes

TEST_F(NumText, NonFiniteValuesHaveTexts) {
  // NaN and the infinities get fixed words in the standard, printer, fixed and signed forms.
  EXPECT_EQ(str(realToStr(kNaN)), "NAN");
  EXPECT_EQ(str(realToStr(kInf)), "INF");
  EXPECT_EQ(str(realToStr(-kInf)), "-INF");
  EXPECT_EQ(str(realToSigDigits(6, -kInf)), "-INF");
  EXPECT_EQ(str(realToFixed(1, 2, kNaN, true)), "NAN");
  EXPECT_EQ(str(realToSignedStr(kNaN)), "NAN");
}

TEST_F(NumText, ExtremeValuesAndSettingsStayShortAndRaiseNoFaults) {
  const long double values[] = {0.0L, -0.0L, 1.0L / 3, -2.0L / 3, 1e39L, -1e40L, 1e4000L, -1e-4000L,
                                std::numeric_limits<long double>::max(),
                                std::numeric_limits<long double>::lowest(),
                                std::numeric_limits<long double>::denorm_min(),
                                std::numeric_limits<long double>::min(), kInf, -kInf, kNaN};
  // Seven conversions, plus realToSigDigits checked separately against its 20-character limit, are
  // run over all 15 values.
  const std::vector<std::pair<const char*, std::function<PString(long double)>>> conversions = {
      {"standard", [](long double x) { return realToStr(x); }},
      {"significant", [](long double x) { return realToSignificant(x); }},
      {"decimals 200", [](long double x) { return realToDecimals(200, x); }},
      {"fixed 40,40", [](long double x) { return realToFixed(40, 40, x, false); }},
      {"width -1", [](long double x) { return realToWidthDecimals(-1, -1, x); }},
      {"whole", [](long double x) { return realToWhole(1, x); }},
      {"exponent 99", [](long double x) { return realToExponent(99, x); }},
  };
  // The flags are cleared before the loops, so fetestexcept at the end sees only what this test
  // raised.
  std::feclearexcept(FE_ALL_EXCEPT);
  // All four combinations of fixedMode and stripZeros are run, with digits and decimals at 255,
  // the largest value a uint8_t holds.
  for (bool fixed : {false, true}) {
    for (bool strip : {false, true}) {
      NumberFormat& f = numberFormat();
      f.fixedMode = fixed;
      f.stripZeros = strip;
      f.digits = 255;
      f.decimals = 255;
      for (long double x : values) {
        for (const auto& [name, convert] : conversions)
          EXPECT_LE(convert(x).size(), 40u) << name << " " << double(x);
        EXPECT_LE(realToSigDigits(255, x).size(), 20u) << double(x);
      }
    }
  }
  // The three parses lie out of range or near the smallest subnormal. Their results are ignored;
  // they are there only for the flag check that follows.
  long double v = 0;
  strToReal(PString("1e5000"), v);
  strToReal(PString("1e-5000"), v);
  strToReal(PString("-1e-4940"), v);
  EXPECT_EQ(std::fetestexcept(kFaults), 0);
}

}  // namespace
}  // namespace zw
