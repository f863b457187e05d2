#include "support/numtext.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "support/fpguard.h"

namespace zw {
namespace {

constexpr std::size_t kMaxText = 40;         // every number text
constexpr std::size_t kMaxPrinterText = 20;  // the formula printer's numbers
constexpr int kFullExponentDigits = 20;      // exponent form with every digit it has
constexpr std::size_t kMaxReadText = 40;     // longest number text that is read

// A threshold held as a stored real holds it: the significand rounded to
// 40 bits.  Values that went through a file compare against it as intended
// (a stored 1e-6 is not "below 1e-6").
long double withStoredPrecision(long double x) {
  if (x == 0 || !std::isfinite(x)) return x;
  int e = 0;
  const long double f = std::frexp(x, &e);
  return std::ldexp(std::round(std::ldexp(f, 40)), e - 40);
}

const long double kPrinterZero = withStoredPrecision(1e-6L);

NumberFormat startFormat() {
  NumberFormat f;
  f.smallestMagnitude = withStoredPrecision(std::pow(10.0L, f.smallestExponent));
  return f;
}

NumberFormat gFormat = startFormat();
bool gDecimalComma = false;

std::string nonFiniteText(long double x) {
  if (std::isnan(x)) return "NAN";
  return std::signbit(x) ? "-INF" : "INF";
}

// True when |x| lies exactly halfway between two neighbours with the given
// number of decimals (negative: rounding to tens, hundreds ...).
bool isRoundingTie(long double ax, int decimals) {
  if (ax == 0) return false;
  if (decimals >= 0) {
    // ax = M * 2^-q with M odd has exactly q decimals, the last one a 5;
    // it is a tie exactly when q is one more than the decimals kept.
    int e = 0;
    const long double f = std::frexp(ax, &e);
    const auto m = static_cast<std::uint64_t>(std::ldexp(f, 64));
    const int q = 64 - e - std::countr_zero(m);
    return q == decimals + 1;
  }
  // A tie at 10^k needs M divisible by 5^k, impossible beyond 5^27 for a
  // 64-bit significand; below that, 10^k is exact and fmod is exact.
  if (decimals < -27) return false;
  long double unit = 1;
  for (int i = 0; i < -decimals; ++i) unit *= 10;
  return std::fmod(ax, unit) == unit / 2;
}

// Exact halves round away from zero, as on paper; everything else is
// correctly rounded by to_chars.
long double awayFromTie(long double x) {
  return std::nextafter(x, std::signbit(x) ? -std::numeric_limits<long double>::infinity()
                                           : std::numeric_limits<long double>::infinity());
}

// Fixed-point digits of a finite x with |x| < 1e41 and 0 <= d <= 40.
std::string fixedDigits(long double x, int d) {
  if (isRoundingTie(std::fabs(x), d)) x = awayFromTie(x);
  char buf[128];
  const auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed, d);
  if (r.ec != std::errc{}) return {};
  std::string text(buf, r.ptr);
  // A value that rounds to zero has no sign: "0.00", not "-0.00".
  if (text.front() == '-' && text.find_first_of("123456789") == std::string::npos) text.erase(0, 1);
  return text;
}

// The fixed-point text with d decimals, fewer decimals (properly rounded)
// when it would be longer than maxLen; nothing when the whole part alone does
// not fit, because cutting whole digits would change the number.
std::optional<std::string> fittedFixed(long double x, int d, std::size_t maxLen) {
  if (!std::isless(std::fabs(x), 1e40L)) return std::nullopt;
  d = std::clamp(d, 0, static_cast<int>(maxLen));
  for (;;) {
    std::string text = fixedDigits(x, d);
    if (text.size() <= maxLen) return text;
    if (d == 0) return std::nullopt;
    d = std::max(0, d - static_cast<int>(text.size() - maxLen));
  }
}

struct Scientific {
  std::string mantissa;  // "-d.dddddddddd": sign, 11 digits
  int exponent = 0;
};

// The scientific field: a blank or "-", one digit, the point, the decimals,
// "E", the exponent's sign and four digits.  The blank is not kept; the
// exponent is returned as a number.  The digits are rounded to 11 significant
// digits, one fewer than the field would hold: a stored real carries only
// about 12, so the twelfth is noise, and a stored 1E20 (99999999999.95E9)
// must not be cut to "9.9E19" when the mantissa is shortened without rounding.
Scientific scientificDigits(long double x) {
  Scientific s;
  for (int pass = 0; pass < 2; ++pass) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific, 10);
    const std::string_view text(buf, r.ptr - buf);
    const std::size_t e = text.find('e');
    s.mantissa = std::string(text.substr(0, e));
    std::string_view exp = text.substr(e + 1);
    if (!exp.empty() && exp.front() == '+') exp.remove_prefix(1);
    std::from_chars(exp.data(), exp.data() + exp.size(), s.exponent);
    // The eleventh digit sits at 10^(E-10), or at 10^(E-11) when rounding
    // carried into the next power of ten.
    const long double ax = std::fabs(x);
    if (pass > 0 || !(isRoundingTie(ax, 10 - s.exponent) || isRoundingTie(ax, 11 - s.exponent)))
      break;
    x = awayFromTie(x);
  }
  return s;
}

// Trailing zeros of the digits before an exponent part ("E+12", "e-3").
std::size_t mantissaEnd(std::string_view s) {
  const std::size_t e = s.find_last_of("Ee");
  if (e == std::string_view::npos) return s.size();
  std::string_view exp = s.substr(e + 1);
  if (!exp.empty() && (exp.front() == '+' || exp.front() == '-')) exp.remove_prefix(1);
  const bool isExponent =
      !exp.empty() && std::all_of(exp.begin(), exp.end(), [](char c) { return c >= '0' && c <= '9'; });
  return isExponent ? e : s.size();
}

void stripZeros(std::string& s) {
  const std::size_t end = mantissaEnd(s);
  if (std::string_view(s.data(), end).find_first_of(".,") == std::string_view::npos) return;
  std::size_t cut = end;
  while (cut > 0 && s[cut - 1] == '0') --cut;
  if (cut > 0 && (s[cut - 1] == '.' || s[cut - 1] == ',')) --cut;
  s.erase(cut, end - cut);
}

void applyDecimalComma(std::string& s, bool commaAllowed) {
  if (!gDecimalComma || !commaAllowed) return;
  if (const std::size_t p = s.find('.'); p != std::string::npos) s[p] = ',';
}

// Scientific notation cut to n characters without rounding; the exponent
// is written without "+" and leading zeros and left out when it is 0.
std::string exponentForm(int n, long double x, int* exponentOut = nullptr) {
  if (!std::isfinite(x)) return nonFiniteText(x);
  if (x == 0) x = 0;  // no "-0"
  n = std::min(n, 20);
  const Scientific s = scientificDigits(x);
  if (exponentOut) *exponentOut = s.exponent;
  const std::string expText = s.exponent == 0 ? std::string() : std::to_string(s.exponent);
  const int expLen = static_cast<int>(expText.size());
  if (expLen > 0 && n - expLen > 3) n -= expLen;
  std::string mantissa = s.mantissa;
  // Cutting never goes past the point, so the leading digit always stays.
  while (static_cast<int>(mantissa.size()) > n) {
    const char removed = mantissa.back();
    mantissa.pop_back();
    if (removed == '.') break;
  }
  stripZeros(mantissa);
  return expText.empty() ? mantissa : mantissa + "E" + expText;
}

// "0", or with stripping off "0." and n - 1 zeros (as long as it fits).
std::string zeroText(int n, bool strip) {
  if (strip || n <= 1) return "0";
  const std::size_t zeros = std::min<std::size_t>(n - 1, kMaxText - 2);
  return "0." + std::string(zeros, '0');
}

// The fixed-point text; a number whose whole part does not fit in maxLen
// characters is written in exponent form instead of being cut.
std::string fixedPointText(long double x, int d, bool strip, bool commaAllowed,
                           std::size_t maxLen = kMaxText) {
  if (!std::isfinite(x)) return nonFiniteText(x);
  if (std::isless(std::fabs(x), gFormat.smallestMagnitude)) return "0";
  std::string text;
  if (auto fixed = fittedFixed(x, d, maxLen)) {
    text = std::move(*fixed);
    if (strip) stripZeros(text);
  } else {
    text = exponentForm(kFullExponentDigits, x);
  }
  applyDecimalComma(text, commaAllowed);
  return text;
}

// n significant digits: plain decimals for exponents -1 .. n-1, scientific
// otherwise.  The inner texts are built without the comma, which is applied
// once at the end; the exact zero keeps its point.
std::string significantForm(int n, bool strip, long double x, bool commaAllowed) {
  if (!std::isfinite(x)) return nonFiniteText(x);
  if (x == 0) return zeroText(n, strip);
  n = std::max(n, 3);
  int e = 0;
  std::string text = exponentForm(n, x, &e);
  if (e < gFormat.smallestExponent)
    text = zeroText(n, strip);
  else if (e >= -1 && e <= n - 1)
    text = fixedPointText(x, std::max(0, n - e - 1), strip, false);
  applyDecimalComma(text, commaAllowed);
  return text;
}

std::string standardText(long double x) {
  const NumberFormat& f = gFormat;
  return f.fixedMode ? fixedPointText(x, f.decimals, f.stripZeros, f.commaAllowed)
                     : significantForm(f.digits, f.stripZeros, x, f.commaAllowed);
}

PString text(const std::string& s) { return PString::fromCp1252(s); }

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Checks the number syntax; tells whether an exponent part was negative.
bool isNumberSyntax(std::string_view s, bool& negativeExponent) {
  std::size_t i = 0;
  auto digits = [&] {
    const std::size_t start = i;
    while (i < s.size() && isDigit(s[i])) ++i;
    return i - start;
  };
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  std::size_t mantissaDigits = digits();
  if (i < s.size() && s[i] == '.') {
    ++i;
    mantissaDigits += digits();
  }
  if (mantissaDigits == 0) return false;
  negativeExponent = false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negativeExponent = s[i++] == '-';
    if (digits() == 0) return false;
  }
  return i == s.size();
}

}  // namespace

NumberFormat& numberFormat() { return gFormat; }

void setSmallestExponent(int exponent) {
  gFormat.smallestExponent = static_cast<std::int16_t>(exponent);
  gFormat.smallestMagnitude = withStoredPrecision(std::pow(10.0L, gFormat.smallestExponent));
}

void resetNumberFormat() { gFormat = startFormat(); }

void applyStartupNumberFormat(int stellenzahl) {
  setSmallestExponent(-40);
  gFormat.digits = static_cast<std::uint8_t>(std::clamp(stellenzahl, 0, 255));
}

void setDecimalCommaOutput(bool on) { gDecimalComma = on; }
bool decimalCommaOutput() { return gDecimalComma; }

PString intToStr(long long value, int width) {
  std::string s = std::to_string(value);
  const std::size_t w = static_cast<std::size_t>(std::clamp(width, 0, static_cast<int>(kMaxText)));
  if (w >= 2 && s.size() < w) s.insert(0, w - s.size(), ' ');
  return text(s);
}

PString byteToStr(std::uint8_t value) { return text(std::to_string(value)); }

PString realToStr(long double x) { return text(standardText(x)); }

PString realToSignedStr(long double x) {
  return text(std::isgreaterequal(x, 0.0L) ? "+" + standardText(x) : standardText(x));
}

PString realToStrOrEmpty(long double x) { return x == 0 ? PString() : realToStr(x); }

PString realToSignificant(long double x) { return realToSignificant(gFormat.digits, x); }

PString realToSignificant(int n, long double x) {
  return text(significantForm(n, true, x, gFormat.commaAllowed));
}

PString realToSignificantPlaces(int n, long double x) {
  if (std::isless(x, 0.0L)) return text("-" + significantForm(n - 1, true, -x, gFormat.commaAllowed));
  return realToSignificant(n, x);
}

PString realToDecimals(int d, long double x) {
  return text(fixedPointText(x, d, true, gFormat.commaAllowed));
}

PString realToSigDigits(int n, long double x) {
  if (!std::isfinite(x)) return text(nonFiniteText(x));
  n = std::clamp(n, 3, 20);
  const long double ax = std::fabs(x);
  if (std::isless(ax, kPrinterZero)) return "0";
  const int magnitudeClass = ax >= 1000 ? 4 : ax >= 100 ? 3 : ax >= 10 ? 2 : ax >= 1 ? 1 : ax >= 0.1L ? 0 : -1;
  const int d = std::max(0, n - magnitudeClass);
  return text(fixedPointText(x, d, true, gFormat.commaAllowed, kMaxPrinterText));
}

PString realToFixed(int w, int d, long double x, bool strip) {
  return text(fixedPointText(x, d, strip, gFormat.commaAllowed));
}

PString realToWidthDecimals(int w, int d, long double x) {
  return d >= 0 ? realToFixed(w, d, x, false) : realToExponent(w, x);
}

PString realToWhole(int w, long double x) { return realToFixed(w, 0, x, false); }

PString realToExponent(int n, long double x) {
  std::string s = exponentForm(n, x);
  applyDecimalComma(s, gFormat.commaAllowed);
  return text(s);
}

bool strToReal(const PString& source, long double& value) {
  value = 0;
  std::string_view s = source.view();
  const std::size_t first = s.find_first_not_of(' ');
  if (first == std::string_view::npos) return true;  // empty text: 0, read
  s = s.substr(first, s.find_last_not_of(' ') - first + 1);
  if (s.size() > kMaxReadText) return false;

  char buf[kMaxReadText + 1];
  std::copy(s.begin(), s.end(), buf);
  std::string_view number(buf, s.size());
  if (const std::size_t comma = number.find(','); comma != std::string_view::npos) buf[comma] = '.';

  bool negativeExponent = false;
  if (!isNumberSyntax(number, negativeExponent)) return false;
  if (number.front() == '+') number.remove_prefix(1);  // from_chars takes no "+"

  // The conversion may raise overflow or underflow flags; they are no fault
  // of the running command, the result below says what happened.
  FpShelter shelter;
  long double result = 0;
  const auto r = std::from_chars(number.data(), number.data() + number.size(), result);
  // Beyond the range either way (1E5000, 1E-5000): not read.  Reading a
  // tiny value as 0 would change what the user typed (a top coefficient
  // would vanish and lower the degree).
  if (r.ec == std::errc::result_out_of_range) return false;
  if (r.ec != std::errc{} || r.ptr != number.data() + number.size()) return false;
  value = result == 0 ? 0.0L : result;
  return true;
}

PString stripTrailingZeros(PString source) {
  std::string s = source.cp1252();
  stripZeros(s);
  return text(s);
}

}  // namespace zw
