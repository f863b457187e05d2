#include "support/real6.h"

#include <cfenv>
#include <cmath>

namespace zw {
namespace {

constexpr int kBias = 129;
constexpr int kFractionBits = 39;
constexpr std::uint64_t kHidden = std::uint64_t{1} << kFractionBits;  // the leading one
constexpr std::uint64_t kFractionMask = kHidden - 1;

real6::Bytes encode(bool negative, int exponentByte, std::uint64_t fraction) {
  real6::Bytes b{};
  b[0] = static_cast<std::uint8_t>(exponentByte);
  for (int i = 0; i < 4; ++i) b[1 + i] = static_cast<std::uint8_t>(fraction >> (8 * i));
  b[5] = static_cast<std::uint8_t>((fraction >> 32) & 0x7F) | (negative ? 0x80 : 0x00);
  return b;
}

real6::Bytes largest(bool negative) { return encode(negative, 255, kFractionMask); }

}  // namespace

real6::Bytes real6::pack(long double v) {
  if (std::isnan(v)) {
    std::feraiseexcept(FE_INVALID);
    return {};
  }
  const bool negative = std::signbit(v);
  if (std::isinf(v)) {
    std::feraiseexcept(FE_OVERFLOW);
    return largest(negative);
  }
  if (v == 0) return {};

  // |v| = m * 2^e with m in [0.5, 1); the 40 significant bits (hidden one
  // included) are m * 2^40, rounded to nearest.  Scaling by a power of two
  // and rounding to an integer are exact in long double and raise nothing.
  int e = 0;
  const long double m = std::frexp(std::fabs(v), &e);
  const long double scaled = std::ldexp(m, kFractionBits + 1);
  std::uint64_t mantissa = static_cast<std::uint64_t>(std::nearbyint(scaled));
  if (mantissa == (kHidden << 1)) {  // rounded up into the next exponent
    mantissa = kHidden;
    ++e;
  }
  // value = (mantissa / 2^39) * 2^(e - 1)
  const int exponentByte = e - 1 + kBias;
  if (exponentByte < 1) return {};
  if (exponentByte > 255) {
    std::feraiseexcept(FE_OVERFLOW);
    return largest(negative);
  }
  return encode(negative, exponentByte, mantissa & kFractionMask);
}

long double real6::unpack(const std::uint8_t* b) {
  if (b[0] == 0) return 0.0L;
  std::uint64_t fraction = std::uint64_t{b[5]} & 0x7F;
  for (int i = 4; i >= 1; --i) fraction = (fraction << 8) | b[i];
  const long double magnitude =
      std::ldexp(static_cast<long double>(kHidden | fraction), int{b[0]} - kBias - kFractionBits);
  return (b[5] & 0x80) ? -magnitude : magnitude;
}

long double real6::unpack(const Bytes& b) { return unpack(b.data()); }

long double real6::maxValue() { return unpack(largest(false)); }
long double real6::minValue() { return unpack(encode(false, 1, 0)); }

}  // namespace zw
