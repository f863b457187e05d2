/*
 * Tests of real6, a six-byte real: an exponent byte (0 meaning zero), 39 fraction bits after an
 * implicit leading one, and a sign bit at the top of the last byte. Storing a long double rounds
 * to nearest with ties to even. Values too large saturate to the largest value and raise
 * FE_OVERFLOW, values too small become zero, and NaN becomes zero with FE_INVALID. Reading is
 * always exact. The tests check a table of stores, every exponent with sample fractions, random
 * values against an arithmetic reference, the raw byte layout, and rounding after compound
 * assignments.
 */
#include "support/real6.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace zw {
namespace {

// Only these flags are compared, so inexact and underflow, which rounding and flushing to zero may
// raise, never fail a case.
constexpr int kFaults = FE_DIVBYZERO | FE_OVERFLOW | FE_INVALID;

// Byte 0 comes first, as two uppercase hex digits per byte joined by single spaces, to match the
// bytes column; for example 0x81 then five zeros gives "81 00 00 00 00 00".
std::string hex(const real6::Bytes& b) {
  static const char* digits = "0123456789ABCDEF";
  std::string s;
  for (auto byte : b) {
    if (!s.empty()) s += ' ';
    s += digits[byte >> 4];
    s += digits[byte & 15];
  }
  return s;
}

struct PackCase {
  const char* what;
  long double value;
  const char* bytes;      // stored layout, byte 0 first
  // This can differ from the stored value through rounding, saturation or flushing to zero.
  long double readBack;   // what unpacking the bytes gives
  int flags;              // fault flags the store raises
};

// With the formula used below, exponent 255 and all fraction bits set give (2^40 − 1)·2^87 =
// 2^126·(2 − 2^-39). Exponent 1 with a zero fraction gives 2^39·2^-167 = 2^-128.
const long double kMax = std::ldexp(2.0L - std::ldexp(1.0L, -39), 126);
const long double kMin = std::ldexp(1.0L, -128);
const long double kPi = 3.14159265358979323846264338327950288L;
const long double kInf = std::numeric_limits<long double>::infinity();

const PackCase kCases[] = {
    {"zero", 0.0L, "00 00 00 00 00 00", 0.0L, 0},
    {"negative zero", -0.0L, "00 00 00 00 00 00", 0.0L, 0},
    {"one", 1.0L, "81 00 00 00 00 00", 1.0L, 0},
    {"minus one", -1.0L, "81 00 00 00 00 80", -1.0L, 0},
    {"ten", 10.0L, "84 00 00 00 00 20", 10.0L, 0},
    {"minus ten", -10.0L, "84 00 00 00 00 A0", -10.0L, 0},
    {"half", 0.5L, "80 00 00 00 00 00", 0.5L, 0},
    {"two", 2.0L, "82 00 00 00 00 00", 2.0L, 0},
    {"2^-20", std::ldexp(1.0L, -20), "6D 00 00 00 00 00", std::ldexp(1.0L, -20), 0},
    {"-2^100", -std::ldexp(1.0L, 100), "E5 00 00 00 00 80", -std::ldexp(1.0L, 100), 0},
    {"pi", kPi, "82 21 A2 DA 0F 49",
     std::ldexp(static_cast<long double>(0xC90FDAA221LL), -38), 0},
    {"one tenth", 0.1L, "7D CD CC CC CC 4C",
     std::ldexp(static_cast<long double>(0xCCCCCCCCCDLL), -43), 0},
    {"minus one tenth", -0.1L, "7D CD CC CC CC CC",
     -std::ldexp(static_cast<long double>(0xCCCCCCCCCDLL), -43), 0},
    {"last fraction bit", 1.0L + std::ldexp(1.0L, -39), "81 01 00 00 00 00",
     1.0L + std::ldexp(1.0L, -39), 0},
    {"tie rounds to even (down)", 1.0L + std::ldexp(1.0L, -40), "81 00 00 00 00 00", 1.0L, 0},
    {"tie rounds to even (up)", 1.0L + 3 * std::ldexp(1.0L, -40), "81 02 00 00 00 00",
     1.0L + std::ldexp(1.0L, -38), 0},
    {"just above a tie", 1.0L + std::ldexp(1.0L, -40) + std::ldexp(1.0L, -60),
     "81 01 00 00 00 00", 1.0L + std::ldexp(1.0L, -39), 0},
    {"rounds up into the next exponent", 2.0L - std::ldexp(1.0L, -41), "82 00 00 00 00 00",
     2.0L, 0},
    {"negative, rounds up into the next exponent", -(4.0L - std::ldexp(1.0L, -40)),
     "83 00 00 00 00 80", -4.0L, 0},
    {"largest exponent", std::ldexp(1.0L, 126), "FF 00 00 00 00 00", std::ldexp(1.0L, 126), 0},
    {"largest value", kMax, "FF FF FF FF FF 7F", kMax, 0},
    {"smallest exponent", kMin, "01 00 00 00 00 00", kMin, 0},
    {"rounds up to the smallest value", kMin * (1.0L - std::ldexp(1.0L, -42)),
     "01 00 00 00 00 00", kMin, 0},
    {"below the smallest value is zero", kMin / 2, "00 00 00 00 00 00", 0.0L, 0},
    {"1e-40 underflows to zero", -1e-40L, "00 00 00 00 00 00", 0.0L, 0},
    {"rounds up past the largest value", std::ldexp(2.0L - std::ldexp(1.0L, -41), 126),
     "FF FF FF FF FF 7F", kMax, FE_OVERFLOW},
    {"too large", 1e39L, "FF FF FF FF FF 7F", kMax, FE_OVERFLOW},
    {"too large, negative", -1e300L, "FF FF FF FF FF FF", -kMax, FE_OVERFLOW},
    {"infinity", kInf, "FF FF FF FF FF 7F", kMax, FE_OVERFLOW},
    {"minus infinity", -kInf, "FF FF FF FF FF FF", -kMax, FE_OVERFLOW},
    {"NaN", std::numeric_limits<long double>::quiet_NaN(), "00 00 00 00 00 00", 0.0L,
     FE_INVALID},
};

TEST(Real6, PackAndUnpackTable) {
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // Flags are cleared before each store so that only that conversion's flags are seen.
    std::feclearexcept(FE_ALL_EXCEPT);
    const real6 r(c.value);
    EXPECT_EQ(std::fetestexcept(kFaults), c.flags);
    EXPECT_EQ(hex(r.bytes()), c.bytes);
    std::feclearexcept(FE_ALL_EXCEPT);
    const long double back = r;
    EXPECT_EQ(std::fetestexcept(kFaults), 0);
    EXPECT_EQ(back, c.readBack) << static_cast<double>(back);
    // The last check makes storing idempotent: a value read back is already a 40-bit value in
    // range.
    EXPECT_EQ(back, real6::unpack(r.bytes()));
    // A stored value is stored again unchanged.
    EXPECT_EQ(hex(real6(back).bytes()), c.bytes);
  }
  std::feclearexcept(FE_ALL_EXCEPT);
}

TEST(Real6, RangeLimits) {
  EXPECT_EQ(real6::maxValue(), kMax);
  EXPECT_EQ(real6::minValue(), kMin);
  EXPECT_NEAR(static_cast<double>(real6::maxValue()), 1.7014118346e38, 1e28);
  EXPECT_NEAR(static_cast<double>(real6::minValue()), 2.9387358771e-39, 1e-49);
}

TEST(Real6, ZeroExponentMeansZeroWhateverTheRestHolds) {
  // The fraction and sign bytes are ignored once the exponent byte is 0.
  const real6 r = real6::fromBytes(real6::Bytes{0x00, 0x12, 0x34, 0x56, 0x78, 0xFF});
  EXPECT_EQ(static_cast<long double>(r), 0.0L);
  EXPECT_FALSE(std::signbit(static_cast<long double>(r)));
  EXPECT_TRUE(r.isZero());
  EXPECT_FALSE(r.isNegative());
  // Storing again normalises the pattern to six zero bytes.
  EXPECT_EQ(hex(real6(static_cast<long double>(r)).bytes()), "00 00 00 00 00 00");
}

TEST(Real6, EveryStoredPatternRoundTrips) {
  // Walk exponents and fraction patterns; any non-zero exponent byte is a
  // valid value, read exactly, and must survive unpack + pack bit for bit.
  const std::uint8_t fractions[][5] = {{0, 0, 0, 0, 0},       {0xFF, 0xFF, 0xFF, 0xFF, 0x7F},
                                        {1, 0, 0, 0, 0},       {0, 0, 0, 0, 0x40},
                                        {0x55, 0xAA, 0x55, 0xAA, 0x2A}, {0x21, 0xA2, 0xDA, 0x0F, 0x49}};
  // 255 exponents × 6 fractions × 2 signs, so 3060 patterns.
  for (int e = 1; e <= 255; ++e)
    for (const auto& f : fractions)
      for (std::uint8_t sign : {0x00, 0x80}) {
        const real6::Bytes b{static_cast<std::uint8_t>(e), f[0], f[1], f[2], f[3],
                             static_cast<std::uint8_t>(f[4] | sign)};
        std::feclearexcept(FE_ALL_EXCEPT);
        const long double value = real6::unpack(b);
        // Every flag is tested here, even inexact, because reading never rounds.
        ASSERT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0) << hex(b) << ": reading is exact";
        // (-1)^sign · (2^39 + fraction) · 2^(e − 129 − 39), by plain arithmetic.
        long double fraction = f[4];
        // Byte 4 is the most significant and bytes 0..3 follow it, so {1,0,0,0,0} gives fraction
        // 1.
        for (int i = 3; i >= 0; --i) fraction = fraction * 256 + f[i];
        const long double expected = std::ldexp(std::ldexp(1.0L, 39) + fraction, e - 129 - 39);
        ASSERT_EQ(value, sign ? -expected : expected) << hex(b);
        std::feclearexcept(FE_ALL_EXCEPT);
        const real6 again(value);
        ASSERT_EQ(hex(again.bytes()), hex(b));
        ASSERT_EQ(std::fetestexcept(kFaults), 0) << hex(b);
      }
}

// Rounding to 40 significant bits by plain arithmetic, independent of the
// bit handling of the conversion.
long double nearest40Bits(long double v) {
  // frexp gives m in [0.5, 1), and scaling by 2^40 leaves 40 bits before the point for nearbyint,
  // which rounds ties to even. For 1 + 2^-40, m·2^40 = 2^39 + 0.5 rounds to 2^39, giving 1.
  int e = 0;
  const long double m = std::frexp(v, &e);
  return std::ldexp(std::nearbyint(std::ldexp(m, 40)), e - 40);
}

TEST(Real6, RandomValuesRoundToTheNearest40BitValue) {
  // A fixed seed keeps failures repeatable.
  std::mt19937_64 random(20240601);
  for (int i = 0; i < 200000; ++i) {
    const std::uint64_t bits = random();
    // Significands with every pattern of the dropped bits, ties included.
    std::uint64_t significand = bits | (std::uint64_t{1} << 63);
    // The 24 bits dropped from the 64-bit significand are set to exactly half a unit, which makes
    // every fourth value a tie.
    if (i % 4 == 0) significand = (significand & ~std::uint64_t{0xFFFFFF}) | 0x800000;
    // With significand·2^-63 in [1, 2), v lies in [2^-125, 2^125), inside the stored range, so no
    // fault may be raised.
    const int exponent = static_cast<int>(random() % 250) - 125;
    long double v = std::ldexp(static_cast<long double>(significand), exponent - 63);
    if (i % 2) v = -v;
    std::feclearexcept(FE_ALL_EXCEPT);
    const long double stored = real6(v);
    ASSERT_EQ(stored, nearest40Bits(v)) << i;
    ASSERT_EQ(std::fetestexcept(kFaults), 0) << i;
  }
}

TEST(Real6, RawByteAccessHasTheFileLayout) {
  // The 0xEE guards show that exactly six bytes are written and read.
  std::uint8_t buf[8] = {0xEE, 0, 0, 0, 0, 0, 0, 0xEE};
  real6(-10.0L).toBytes(buf + 1);
  EXPECT_EQ(buf[0], 0xEE);
  EXPECT_EQ(buf[7], 0xEE);
  EXPECT_EQ(real6::unpack(buf + 1), -10.0L);
  EXPECT_EQ(static_cast<long double>(real6::fromBytes(buf + 1)), -10.0L);

  // Records with real6 fields are plain bytes: a memcpy is a valid copy.
  struct Rec {
    std::uint8_t tag;
    real6 a, b;
  };
  // 1 + 6 + 6 bytes means real6 has no padding and no alignment above 1.
  static_assert(sizeof(Rec) == 13);
  Rec r{7, 2.5L, -0.25L}, s{};
  std::memcpy(&s, &r, sizeof r);
  EXPECT_EQ(static_cast<long double>(s.a), 2.5L);
  EXPECT_EQ(static_cast<long double>(s.b), -0.25L);
}

TEST(Real6, ArithmeticRoundsOnEveryStore) {
  real6 x = 1.0L;
  // 2^-41 is a quarter of the unit 2^-39 at 1.0, below the half needed to round up.
  x += std::ldexp(1.0L, -41);  // below half a unit: lost on store
  EXPECT_EQ(static_cast<long double>(x), 1.0L);

  real6 third = 1.0L;
  third /= 3;
  EXPECT_EQ(static_cast<long double>(third), roundToReal6(1.0L / 3));
  EXPECT_NE(static_cast<long double>(third), 1.0L / 3);

  // Expressions of real6 operands are evaluated in long double and rounded
  // only where the result is stored.
  const real6 a = 1.0L / 3, b = 3.0L;
  // The product stays in long double, so it differs from stored only by the single rounding at the
  // store.
  const long double extended = a * b;
  const real6 stored = a * b;
  EXPECT_EQ(extended, static_cast<long double>(a) * 3.0L);
  EXPECT_EQ(static_cast<long double>(stored), roundToReal6(extended));

  real6 y = 6.0L;
  // 42 and 40 are exact in 40 bits, so the steps lose nothing.
  y *= 7;
  y -= 2;
  EXPECT_EQ(static_cast<long double>(y), 40.0L);
  EXPECT_TRUE(y > 39 && y < 41 && y == 40);
}

}  // namespace
}  // namespace zw
