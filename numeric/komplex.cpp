#include "numeric/komplex.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <string_view>

#include "support/fpguard.h"
#include "support/messages.h"
#include "support/numtext.h"

namespace zw {
namespace {

constexpr long double kPi = std::numbers::pi_v<long double>;
constexpr std::size_t kTextLimit = 80;
constexpr char kDegreeSign = '\xB0';  // "°" in Windows-1252
constexpr std::string_view kPolarMark = "*e^j";
constexpr long double kMaxPolarAngle = 1e15L;

std::uint16_t gErrorCount = 0;
PString gErrorText;

Komplex make(long double re, long double im) { return Komplex{re, im}; }

PString cut(PString s) {
  s.truncate(kTextLimit);
  return s;
}

std::string_view trimBlanks(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

bool readReal(std::string_view text, long double& value) {
  return strToReal(PString::fromCp1252(text), value);
}

// "+" or "-" by the sign of the imaginary part, "j" and its magnitude.
PString imaginaryPart(long double im) {
  PString s = im >= 0 ? "+j" : "-j";
  s += realToStr(std::fabs(im));
  return s;
}

PString cartesianText(const Komplex& a, bool parens) {
  const long double re = a.re;
  PString s;
  if (re != 0) s += realToStr(re);
  s += imaginaryPart(a.im);
  if (parens && re != 0) s = "(" + s + ")";
  return s;
}

long double magnitudeUnguarded(const Komplex& a) {
  const long double re = a.re, im = a.im;
  return std::sqrt(re * re + im * im);
}

PString polarText(const Komplex& a, bool degrees) {
  const PString magnitude = realToStr(magnitudeUnguarded(a));
  const long double phi = displayArgument(a);
  if (phi == 0) return magnitude;
  if (degrees) return magnitude + "*e^j" + realToStr(phi * 180 / kPi) + "°";
  return "(" + magnitude + "*e^j" + realToStr(phi) + ")";
}

PString bracketText(const Komplex& a) {
  const PString re = realToStr(a.re), im = realToStr(a.im);
  if (im == "0") return re;
  return "[" + re + "/" + im + "]";
}

PString formText(int form, const Komplex& a) {
  if (a.im.isZero()) return realToStr(a.re);
  switch (form) {
    case 1: return cartesianText(a, false);
    case 2: return cartesianText(a, komplexSettings().noParens == 0);
    case 3: return polarText(a, true);
    case 4: return polarText(a, false);
    default: return bracketText(a);
  }
}

// "a*e^jphi°" (degrees) or "(a*e^jb)" (radians).  The radian form is always
// in brackets: an angle without "°" outside them is read in degrees, so a
// degree text cut short in an entry field keeps its meaning.  Quarter turns
// typed in degrees are exact: 5*e^j90° is j5, not j5 plus rounding noise.
bool readPolar(std::string_view s, std::size_t mark, bool bracketed, Komplex& a) {
  std::string_view angle = trimBlanks(s.substr(mark + kPolarMark.size()));
  bool degrees = !bracketed;
  if (!angle.empty() && angle.back() == kDegreeSign) {
    degrees = true;
    angle.remove_suffix(1);
  }
  long double r = 0, phi = 0;
  if (!readReal(s.substr(0, mark), r) || !readReal(angle, phi)) return false;
  // Beyond 1E15 the angle's turns swallow every digit of its fraction: the
  // number read would be any point of the circle.  Refused as unreadable.
  if (std::fabs(phi) > kMaxPolarAngle) return false;
  if (degrees && std::fmod(phi, 90.0L) == 0) {
    const long long quarter = ((static_cast<long long>(phi / 90) % 4) + 4) % 4;
    const long double re[] = {r, 0, -r, 0}, im[] = {0, r, 0, -r};
    a = make(re[quarter], im[quarter]);
  } else {
    a = degrees ? CPOLARGRAD(r, phi) : CPOLAR(r, phi);
  }
  return true;
}

// "[re/im]".
bool readBracketed(std::string_view s, Komplex& a) {
  s = s.substr(1, s.size() - 2);
  const std::size_t slash = s.find('/');
  long double re = 0, im = 0;
  if (slash == std::string_view::npos || !readReal(s.substr(0, slash), re) ||
      !readReal(s.substr(slash + 1), im))
    return false;
  a = make(re, im);
  return true;
}

// re + "j" + im, where a "+" before the "j" joins the parts and a "-" there
// negates the imaginary part; a missing part is 0, a missing im after "j" 1.
bool readCartesian(std::string_view s, Komplex& a) {
  const std::size_t j = s.find('j');
  long double re = 0, im = 0;
  if (j == std::string_view::npos) {
    if (!readReal(s, re)) return false;
    a = make(re, 0);
    return true;
  }
  std::string_view before = trimBlanks(s.substr(0, j));
  bool negate = false;
  if (!before.empty() && (before.back() == '+' || before.back() == '-')) {
    negate = before.back() == '-';
    before.remove_suffix(1);
  }
  const std::string_view after = trimBlanks(s.substr(j + 1));
  // The reader takes at most 20 characters after "j"; a longer imaginary
  // part is refused rather than read as another number.
  if (after.size() > kKomplexImagTextMax) return false;
  if (after.empty())
    im = 1;
  else if (!readReal(after, im))
    return false;
  if (!readReal(before, re)) return false;
  a = make(re, negate ? -im : im);
  return true;
}

}  // namespace

// ---- error signalling ----

std::uint16_t& arithErrorCount() { return gErrorCount; }
PString& arithErrorText() { return gErrorText; }

namespace {
void countError() {
  if (gErrorCount < std::numeric_limits<std::uint16_t>::max()) ++gErrorCount;
}
PString errorHead(const PString& message) { return PStr<80>(message) + " "; }
}  // namespace

void signalArithError(const PString& message, const Komplex& a) {
  gErrorText = errorHead(message) + komplexToStr(a);
  countError();
}

void signalArithError(const PString& message, const Komplex& a, const Komplex& b) {
  gErrorText = errorHead(message) + komplexToStr(a) + " " + komplexToStr(b);
  countError();
}

void signalArithError(const PString& message) {
  countError();
  statusTextNow(message);
}

// ---- arithmetic ----

Komplex CADD(const Komplex& a, const Komplex& b) { return make(a.re + b.re, a.im + b.im); }
Komplex CSUB(const Komplex& a, const Komplex& b) { return make(a.re - b.re, a.im - b.im); }
void CADDTO(Komplex& a, const Komplex& b) { a = CADD(a, b); }
void CSUBFROM(Komplex& a, const Komplex& b) { a = CSUB(a, b); }
Komplex CNEG(const Komplex& a) { return make(-a.re, -a.im); }
Komplex CKONJ(const Komplex& a) { return make(a.re, -a.im); }
Komplex CSKAL(const Komplex& a, long double r) { return make(a.re * r, a.im * r); }
Komplex CDIVR(const Komplex& a, long double r) { return make(a.re / r, a.im / r); }

namespace {
// A component beyond +-GRENZE becomes +-GRENZE (exact in a real6).
bool clampToGrenze(long double& x) {
  if (std::fabs(x) <= GRENZE) return false;
  x = x < 0 ? -GRENZE : GRENZE;
  return true;
}
}  // namespace

bool CBEGRENZ(Komplex& a) {
  long double re = a.re, im = a.im;
  const bool clampedRe = clampToGrenze(re);
  const bool clampedIm = clampToGrenze(im);
  if (clampedRe || clampedIm) a = make(re, im);
  return clampedRe || clampedIm;
}

// Works on the clamped components directly, so that each operand part is
// read from its real6 once.
Komplex CMUL(const Komplex& a, const Komplex& b) {
  long double ar = a.re, ai = a.im, br = b.re, bi = b.im;
  bool clamped = false;
  for (long double* part : {&ar, &ai, &br, &bi}) clamped |= clampToGrenze(*part);
  if (clamped) signalArithError("CMUL: Wert zu groß", make(ar, ai), make(br, bi));
  return make(ar * br - ai * bi, ar * bi + ai * br);
}

long double BETRAGQUAD(const Komplex& a) {
  const long double re = a.re, im = a.im;
  if (std::fabs(re) < GRENZE && std::fabs(im) < GRENZE) return re * re + im * im;
  signalArithError("BETRAGQUAD: Wert zu groß", a);
  return GROSS;
}

Komplex CKEHR(const Komplex& a) {
  const long double m = BETRAGQUAD(a);
  if (m > KLEIN) return make(a.re / m, -a.im / m);
  signalArithError("CKEHR:Wert zu klein ", a);
  return make(a.re / KLEIN, -a.im / KLEIN);
}

Komplex CDIV(const Komplex& a, const Komplex& b) {
  if (CISTNULL(b)) {
    signalArithError("CDIV: Divsion durch Null ", b);
    return kCNull;
  }
  return CMUL(a, CKEHR(b));
}

long double CBETRAG(const Komplex& a) {
  if (a.im.isZero()) return std::fabs(static_cast<long double>(a.re));
  if (a.re.isZero()) return std::fabs(static_cast<long double>(a.im));
  return std::sqrt(BETRAGQUAD(a));
}

long double CVEKTNORM(int n, const Komplex* v) {
  long double sum = 0;
  for (int i = 0; i < n; ++i) sum += BETRAGQUAD(v[i]);
  return std::sqrt(sum);
}

long double CARG(const Komplex& a) {
  if (!a.re.isZero()) return std::atan2(static_cast<long double>(a.im), static_cast<long double>(a.re));
  return a.im.isNegative() ? -kPi / 2 : kPi / 2;
}

long double CARGGRAD(const Komplex& a) { return CARG(a) * 180 / kPi; }

Komplex CPOLAR(long double r, long double phi) {
  return make(r * std::cos(phi), r * std::sin(phi));
}

Komplex CPOLARGRAD(long double r, long double phiDegrees) {
  long double phi = phiDegrees * kPi / 180;
  if (phiDegrees == 180) phi = kPi;
  if (phiDegrees == 360) phi = 2 * kPi;
  return CPOLAR(r, phi);
}

Komplex CWURZEL(const Komplex& a) { return CNWURZEL(0, 2, a); }

Komplex CNWURZEL(int k, int n, const Komplex& a) {
  const long double magnitude = CBETRAG(a);
  if (n < 1 || magnitude == 0) return kCNull;
  const long double r = std::exp(std::log(magnitude) / n);
  return CPOLAR(r, (CARG(a) + 2 * kPi * k) / n);
}

bool CGLEICH(const Komplex& a, const Komplex& b) {
  return static_cast<long double>(a.re) == b.re && static_cast<long double>(a.im) == b.im;
}

bool CKONJGLEICH(const Komplex& a, const Komplex& b) {
  return static_cast<long double>(a.re) == b.re && static_cast<long double>(a.im) == -b.im;
}

bool CFASTKONJ(const Komplex& a, const Komplex& b) {
  return RRELABST(a.re, b.re) < 0.001L && RRELABST(a.im, -b.im) < 0.001L;
}

long double RRELABST(long double x, long double y) {
  const long double d = std::fabs(x - y);
  if (d <= EPSGRENZE) return 0;
  const long double m = std::max(std::fabs(x), std::fabs(y));
  return m > EPSGRENZE ? d / m : d;
}

long double CRELABST(const Komplex& a, const Komplex& b) {
  const long double d = BETRAGQUAD(CSUB(a, b));
  if (d <= EPSGRENZE) return 0;
  const long double m = std::max(BETRAGQUAD(a), BETRAGQUAD(b));
  return m > KLEIN ? std::sqrt(d / m) : 0;
}

void CQUADWURZELN(const Komplex& p, const Komplex& q, Komplex& x1, Komplex& x2) {
  const Komplex h = CDIVR(p, 2);
  const Komplex s = CWURZEL(CSUB(CMUL(h, h), q));
  x1 = CADD(h, s);
  x2 = CSUB(h, s);
}

// The angle by the sign of the parts, without the quotient im/re where that
// could overflow: atan2 gives the same angle as arctan(im/re) (+ pi for a
// negative real part) and stays right for a real part near zero.
long double displayArgument(const Komplex& a) {
  const long double re = a.re, im = a.im;
  long double phi = 0;
  if (re != 0)
    phi = std::atan2(im, re);
  else if (im != 0)
    phi = im < 0 ? -kPi / 2 : kPi / 2;
  if (phi >= kPi) phi -= 2 * kPi;
  return phi;
}

// ---- text forms ----

KomplexSettings& komplexSettings() {
  static KomplexSettings settings;
  return settings;
}

PString komplexFormName(int form) {
  switch (form) {
    case 1: return "re+j*im";
    case 2: return "(re+j*im)";
    case 3: return "a*e^jphi°";
    case 4: return "(a*e^jb)";
    case 5: return "[re/im]";
    default: return {};
  }
}

PString komplexToStrForm(int form, const Komplex& a) { return cut(formText(form, a)); }

PString komplexToStr(const Komplex& a) { return komplexToStrForm(komplexSettings().form, a); }

PString komplexToStrPlain(const Komplex& a) {
  std::uint8_t& noParens = komplexSettings().noParens;
  const std::uint8_t saved = noParens;
  noParens = 1;
  PString s = komplexToStr(a);
  noParens = saved;
  return s;
}

PString komplexToStrOrEmpty(const Komplex& a) {
  return CISTNULL(a) ? PString() : komplexToStr(a);
}

PString komplexCoefText(const Komplex& a) {
  if (std::fabs(static_cast<long double>(a.im)) <= kNegligibleImag) return cut(realToSignedStr(a.re));
  switch (komplexSettings().form) {
    case 2:
      if (a.re.isZero()) return cut(imaginaryPart(a.im));
      return cut(" +(" + realToStr(a.re) + imaginaryPart(a.im) + ")");
    case 3: return cut(" +" + polarText(a, true));
    default: return cut(" +" + bracketText(a));
  }
}

PString komplexEditText(int digits, const Komplex& a) {
  if (CISTNULL(a)) return "0";
  PString s;
  if (!a.re.isZero()) s += realToSignificant(digits, a.re);
  if (!a.im.isZero()) {
    if (!s.empty()) s += "+";
    s += "j";
    s += realToSignificant(digits, a.im);
  }
  return cut(s);
}

namespace {
bool readKomplexText(std::string_view s, Komplex& a) {
  s = trimBlanks(s);
  const bool bracketed = !s.empty() && s.front() == '(';
  if (bracketed) {
    s.remove_prefix(1);
    if (!s.empty() && s.back() == ')') s.remove_suffix(1);
    s = trimBlanks(s);
  }
  if (s.size() >= 2 && s.front() == '[' && s.back() == ']') return readBracketed(s, a);
  if (const std::size_t mark = s.find(kPolarMark); mark != std::string_view::npos)
    return readPolar(s, mark, bracketed, a);
  return readCartesian(s, a);
}
}  // namespace

bool strToKomplex(const PString& text, Komplex& a) {
  // A number beyond the stored range is not readable: storing it would only
  // clamp it and raise a floating-point fault in the reader's caller.
  FpShelter shelter;
  clearFpFaults();
  // Over the limit is unreadable, as for real numbers: a longer text is
  // what was left of a number that did not fit a field.
  if (trimBlanks(text.view()).size() > kKomplexTextMax) return false;
  Komplex value = a;
  if (!readKomplexText(text.view(), value) || faultFlags() != 0) return false;
  a = value;
  return true;
}

// ---- the "Darstellung" choice ----

std::array<PString, 4> komplexFormChoices() {
  return {komplexFormName(1), komplexFormName(2), komplexFormName(3), komplexFormName(4)};
}

int komplexFormChoiceIndex() {
  const int form = komplexSettings().form;
  return form >= 1 && form <= 4 ? form - 1 : 0;
}

bool chooseKomplexForm(int index) {
  if (index < 0 || index >= 4) return false;
  komplexSettings().form = static_cast<std::uint8_t>(index + 1);
  return true;
}

}  // namespace zw
