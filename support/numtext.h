#pragma once
// Conversions between numbers and length-prefixed texts.  Every window,
// dialog, file and the calculation protocol writes its numbers through these
// routines, so they follow one program-wide number format.  None of them
// fails loudly: number-to-text always gives a text (at most 40 characters,
// the printer's form at most 20), text-to-number reports success by a flag.
// All arithmetic is in 80-bit extended precision (long double).
#include <cstdint>

#include "support/pstring.h"

namespace zw {

// The program-wide number format (one instance, see numberFormat()).
struct NumberFormat {
  std::uint8_t digits = 6;     // significant digits; field width in fixed mode
  std::uint8_t decimals = 2;   // decimals in fixed mode
  bool stripZeros = true;      // strip trailing zeros after the point
  bool fixedMode = false;      // off: significant digits; on: fixed decimals
  // Numbers whose decimal exponent lies below this print as zero.  Change it
  // through setSmallestExponent() so that smallestMagnitude follows.
  std::int16_t smallestExponent = -25;
  long double smallestMagnitude = 1e-25L;  // the fixed-point text prints "0" below it
  // Cleared by a caller that needs a point whatever the decimal-comma option.
  bool commaAllowed = true;
};

NumberFormat& numberFormat();
// Sets the smallest exponent and the smallest magnitude 10^e with it.
void setSmallestExponent(int exponent);
// Back to the values before start-up (6 digits, smallest exponent -25 ...).
void resetNumberFormat();
// The start-up change: smallest exponent -40 and the digits taken from the
// analysis parameter "Stellenzahl" (used as stored, 0..255).
void applyStartupNumberFormat(int stellenzahl);

// The decimal-comma output option of the settings: when on (and comma
// allowed), real-to-text conversions print "," instead of the first ".".
void setDecimalCommaOutput(bool on);
bool decimalCommaOutput();

// Whole numbers: decimal digits with "-" for negatives.  A width of 2..40
// right-aligns in that many columns (longer numbers are not cut); below 2 no
// blanks are added; above 40 counts as 40.
PString intToStr(long long value, int width = 0);
PString byteToStr(std::uint8_t value);

// The standard conversion, by the number format: fixed mode → fixed form
// (w = digits, d = decimals), else significant form (n = digits), stripping
// as set.
PString realToStr(long double x);
// The standard text with "+" before it when x >= 0 ("+0", "-3").
PString realToSignedStr(long double x);
// The empty text for x = 0, else the standard text.
PString realToStrOrEmpty(long double x);

// Significant form with strip zeros on, whatever the fixed mode: with the
// digit setting, with n digits, and with n places (a negative number spends
// one place on its "-": "-" + the form of -x with n - 1 digits).
PString realToSignificant(long double x);
PString realToSignificant(int n, long double x);
PString realToSignificantPlaces(int n, long double x);
// Fixed form with d decimals and strip zeros on.
PString realToDecimals(int d, long double x);

// The formula printer's form: n (clamped to 3..20) governs the decimals by
// the size of x; magnitudes below 1e-6 print "0"; at most 20 characters.
PString realToSigDigits(int n, long double x);

// Fixed-point text with d decimals (w only sets the field, whose blanks are
// removed); "0" below the smallest magnitude; trailing zeros stripped when
// strip is set.
PString realToFixed(int w, int d, long double x, bool strip);
// d >= 0: realToFixed(w, d, x, false); d < 0: the exponent text with n = w.
PString realToWidthDecimals(int w, int d, long double x);
// Fixed-point text with no decimals.
PString realToWhole(int w, long double x);
// Scientific form cut to n (at most 20) characters without rounding, with
// the exponent written as short as possible: 1.234E6, 1.23E-2, 1E-30.
PString realToExponent(int n, long double x);

// Reads a decimal number: optional sign, digits with an optional point (the
// first "," counts as the point) and an optional exponent part "E"/"e" with
// an optional sign; blanks around it are ignored.  The whole text must be
// the number.  An empty (or all-blank) text reads as 0 and counts as a
// successful read, because the entry grids leave zero entries empty.  A
// number text longer than 40 characters, a value beyond the extended range
// (too large, or too small to be told from 0), "inf"/"nan" and anything
// malformed give false and value 0.
bool strToReal(const PString& text, long double& value);

// When the text contains "." or ",": trailing "0" characters removed, then
// the separator itself when it is last.  An exponent part ("1.50E10") is
// kept as it stands; only the digits before it are stripped.
PString stripTrailingZeros(PString text);

}  // namespace zw
