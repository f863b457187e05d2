#pragma once
// real6: the 6-byte real that every record, array and data file stores.
//
//   byte 0     exponent, biased by 129; 0 means zero whatever the rest holds
//   bytes 1-4  low 32 bits of the 39-bit fraction (little-endian)
//   byte 5     bits 0-6: high 7 bits of the fraction; bit 7: sign
//
// value = (-1)^sign * (1 + fraction / 2^39) * 2^(exponent - 129), about
// 2.9e-39 .. 1.7e38 with 11-12 significant digits.  The object holds exactly
// these bytes, so records that contain real6 fields have the file layout.
//
// Arithmetic is done in long double (80-bit extended); storing into a real6
// rounds to nearest (ties to even).  Values that cannot be stored:
//   - magnitude that rounds below 2^-128: stored as zero, silently (underflow
//     is no fault here);
//   - magnitude that rounds above the largest real6, and +-infinity: stored as
//     the largest real6 of that sign, and FE_OVERFLOW is raised so that the
//     running command stops at its next floating-point checkpoint
//     (support/fpguard.h) instead of going on with a wrong number;
//   - NaN: stored as zero, and FE_INVALID is raised for the same reason.
// Converting never raises any other flag (no inexact, no spurious invalid).
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace zw {

class real6 {
 public:
  using Bytes = std::array<std::uint8_t, 6>;

  constexpr real6() = default;  // zero
  // Implicit both ways: a real6 reads like a number and takes any number.
  real6(long double v) : b_(pack(v)) {}
  operator long double() const { return unpack(b_); }

  static constexpr real6 fromBytes(const Bytes& b) {
    real6 r;
    r.b_ = b;
    return r;
  }
  static real6 fromBytes(const std::uint8_t* b) {
    real6 r;
    for (int i = 0; i < 6; ++i) r.b_[i] = b[i];
    return r;
  }
  const Bytes& bytes() const { return b_; }
  void toBytes(std::uint8_t* out) const {
    for (int i = 0; i < 6; ++i) out[i] = b_[i];
  }

  static Bytes pack(long double v);
  static long double unpack(const Bytes& b);
  static long double unpack(const std::uint8_t* b);

  bool isZero() const { return b_[0] == 0; }
  bool isNegative() const { return b_[0] != 0 && (b_[5] & 0x80) != 0; }

  // Each compound assignment computes in long double and rounds once.
  real6& operator+=(long double v) { return *this = static_cast<long double>(*this) + v; }
  real6& operator-=(long double v) { return *this = static_cast<long double>(*this) - v; }
  real6& operator*=(long double v) { return *this = static_cast<long double>(*this) * v; }
  real6& operator/=(long double v) { return *this = static_cast<long double>(*this) / v; }

  // Largest and smallest positive values that a real6 holds.
  static long double maxValue();
  static long double minValue();

 private:
  Bytes b_{};
};

static_assert(sizeof(real6) == 6, "real6 is stored as exactly 6 bytes");

// Reading is inline: evaluating a formula reads a real6 at every leaf.
namespace real6_detail {
// 2^(k − 129 − 39) for each exponent byte k: the 40-bit significand taken as
// a whole number times this power is the value.  Both factors and the
// product are exact in the extended format, so reading is one integer
// conversion and one multiplication, with no rounding (assembling the
// extended bits in memory instead stalls on the mismatched store and load
// sizes).
inline constexpr std::array<long double, 256> kUnitOfExponentByte = [] {
  std::array<long double, 256> unit{};
  long double power = 1.0L;
  for (int i = 0; i < 129 + 39; ++i) power /= 2;
  for (long double& u : unit) {
    u = power;
    power *= 2;
  }
  return unit;
}();
}  // namespace real6_detail

inline long double real6::unpack(const std::uint8_t* b) {
  if (b[0] == 0) return 0.0L;
  static_assert(std::endian::native == std::endian::little, "bytes 1-4 are read as one word");
  std::uint32_t low = 0;
  std::memcpy(&low, b + 1, 4);
  const std::uint64_t significand = std::uint64_t{1} << 39 | (std::uint64_t{b[5]} & 0x7F) << 32 | low;
  const long double v = static_cast<long double>(static_cast<std::int64_t>(significand)) *
                        real6_detail::kUnitOfExponentByte[b[0]];
  return (b[5] & 0x80) != 0 ? -v : v;
}
inline long double real6::unpack(const Bytes& b) { return unpack(b.data()); }

// Rounds an extended value to the nearest real6 and back, for code that keeps
// long double intermediates but must see what a store would make of them.
inline long double roundToReal6(long double v) { return real6::unpack(real6::pack(v)); }

}  // namespace zw
