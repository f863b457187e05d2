#include "support/real6.h"

#include <cfenv>
#include <cstring>
#include <limits>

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

// long double is the 80-bit extended format: a 64-bit significand with an
// explicit leading bit, then 15 exponent bits (bias 16383) and the sign.
// Working on these bits directly keeps a store to a few integer operations.
static_assert(std::numeric_limits<long double>::digits == 64 &&
                  std::numeric_limits<long double>::max_exponent == 16384,
              "real6 conversion expects the 80-bit extended long double");

constexpr int kExtendedBias = 16383;
constexpr int kDroppedBits = 64 - (kFractionBits + 1);  // significand bits below the 40 kept

struct Extended {
  std::uint64_t significand;
  std::uint16_t signAndExponent;
};

Extended bitsOf(long double v) {
  Extended x{};
  std::memcpy(&x.significand, &v, 8);
  std::memcpy(&x.signAndExponent, reinterpret_cast<const char*>(&v) + 8, 2);
  return x;
}

}  // namespace

real6::Bytes real6::pack(long double v) {
  const Extended x = bitsOf(v);
  const bool negative = (x.signAndExponent & 0x8000) != 0;
  const int exponent = x.signAndExponent & 0x7FFF;
  const bool leadingBit = (x.significand >> 63) != 0;
  if (exponent == 0x7FFF) {
    if (x.significand << 1 == 0) {  // infinity
      std::feraiseexcept(FE_OVERFLOW);
      return largest(negative);
    }
    std::feraiseexcept(FE_INVALID);  // NaN
    return {};
  }
  if (exponent == 0) return {};  // zero, or far below the smallest real6
  if (!leadingBit) {             // not a number the processor produces
    std::feraiseexcept(FE_INVALID);
    return {};
  }

  // Keep the top 40 bits, rounding to nearest with ties to even.
  std::uint64_t mantissa = x.significand >> kDroppedBits;
  const std::uint64_t rest = x.significand & ((std::uint64_t{1} << kDroppedBits) - 1);
  const std::uint64_t half = std::uint64_t{1} << (kDroppedBits - 1);
  if (rest > half || (rest == half && (mantissa & 1))) ++mantissa;
  int exponentByte = exponent - kExtendedBias + kBias;
  if (mantissa == (kHidden << 1)) {  // rounded up into the next exponent
    mantissa = kHidden;
    ++exponentByte;
  }
  if (exponentByte < 1) return {};
  if (exponentByte > 255) {
    std::feraiseexcept(FE_OVERFLOW);
    return largest(negative);
  }
  return encode(negative, exponentByte, mantissa & kFractionMask);
}

long double real6::maxValue() { return unpack(largest(false)); }
long double real6::minValue() { return unpack(encode(false, 1, 0)); }

}  // namespace zw
