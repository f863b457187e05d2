// The shell's own small views: the prime list and reading bitmap files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tables/masskette.h"
#include "discrete/permutations.h"
#include "discrete/primelist.h"
#include "support/real6.h"
#include "tempdir.h"

namespace zw::shell {
namespace {

// Reference list by the Sieve of Eratosthenes. Marking starts at n², computed in 64 bits so the
// product cannot overflow for a large limit.
std::vector<std::uint32_t> sieve(std::uint32_t limit) {
  std::vector<bool> composite(limit + 1, false);
  std::vector<std::uint32_t> out;
  for (std::uint32_t n = 2; n <= limit; ++n) {
    if (composite[n]) continue;
    out.push_back(n);
    for (std::uint64_t m = static_cast<std::uint64_t>(n) * n; m <= limit; m += n)
      composite[m] = true;
  }
  return out;
}

// The 200th prime is 1223, so a sieve up to 1300 yields at least 200 primes and can be cut to the
// first 200.
TEST(PrimeList, FirstTwoHundredPrimes) {
  const auto primes = primeList();
  auto expected = sieve(1300);
  ASSERT_GE(expected.size(), 200u);
  expected.resize(200);
  EXPECT_EQ(primes, expected);
  EXPECT_EQ(primes.back(), 1223u);
}

// The first argument limits how many primes are listed and the second limits their value: a limit
// of 10 stops after 7. Checking for 121 = 11² shows that composites are left out even when no
// small prime below 11 divides them.
TEST(PrimeList, CountAndLimitBoundTheList) {
  EXPECT_EQ(primeList(3), (std::vector<std::uint32_t>{2, 3, 5}));
  EXPECT_EQ(primeList(200, 30), sieve(30));
  EXPECT_EQ(primeList(200, 10), (std::vector<std::uint32_t>{2, 3, 5, 7}));
  // Squares of listed primes are no primes.
  for (std::uint32_t p : primeList(200, 200)) EXPECT_NE(p, 121u);
}

// Each entry is "index:prime; ". The lines are packed greedily, so each line stays within 80
// characters, and the first entry of the next line, including its "; ", would have pushed the line
// past 80. An empty prime list gives no lines.
TEST(PrimeList, LinesHoldEveryEntryOnceAndStayWithinWidth) {
  const auto primes = primeList();
  const auto lines = primeListLines(primes);
  std::string all, expected;
  for (std::size_t i = 0; i < primes.size(); ++i)
    expected += std::to_string(i + 1) + ":" + std::to_string(primes[i]) + "; ";
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_LE(lines[i].size(), 80u) << i;
    all += lines[i];
    if (i + 1 < lines.size()) {
      // The next line's first entry would not have fitted.
      const std::string next = lines[i + 1].substr(0, lines[i + 1].find("; ") + 2);
      EXPECT_GT(lines[i].size() + next.size(), 80u) << i;
    }
  }
  EXPECT_EQ(all, expected);
  EXPECT_EQ(lines.front().substr(0, 12), "1:2; 2:3; 3:");
  EXPECT_TRUE(primeListLines({}).empty());
}

// --- permutations -------------------------------------------------------------

TEST(Permutations, EveryPermutationOnceInLexicographicOrder) {
  // factorial holds n! for the current n. The list must be strictly increasing, start with the
  // identity, end with the reversal (whose first element is n), and be half even for n ≥ 2. Degree
  // 0 and degrees above the maximum give an empty list.
  int factorial = 1;
  for (int n = 1; n <= kMaxPermutationDegree; ++n) {
    factorial *= n;
    const auto all = permutations(n);
    ASSERT_EQ(static_cast<int>(all.size()), factorial) << n;
    for (std::size_t k = 1; k < all.size(); ++k) EXPECT_LT(all[k - 1], all[k]) << n;
    auto sorted = all.back();
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, all.front()) << n;  // same elements, identity first
    EXPECT_EQ(all.front().front(), 1);
    EXPECT_EQ(all.back().front(), n);     // the reversal last
    int even = 0;
    for (const auto& p : all) even += permutationSign(p) > 0;
    EXPECT_EQ(even, n == 1 ? 1 : factorial / 2) << n;
  }
  EXPECT_TRUE(permutations(0).empty());
  EXPECT_TRUE(permutations(kMaxPermutationDegree + 1).empty());
}

// Inversions give the sign: {4,3,2,1} has 6 and {5,4,3,2,1} has 10, both even; three disjoint
// swaps give an odd count, so −1.
TEST(Permutations, Sign) {
  EXPECT_EQ(permutationSign({1, 2, 3}), 1);
  EXPECT_EQ(permutationSign({2, 1, 3}), -1);
  EXPECT_EQ(permutationSign({2, 3, 1}), 1);   // a 3-cycle
  EXPECT_EQ(permutationSign({4, 3, 2, 1}), 1);
  EXPECT_EQ(permutationSign({5, 4, 3, 2, 1}), 1);
  EXPECT_EQ(permutationSign({2, 1, 4, 3, 6, 5}), -1);
}


// --- dimension chains -----------------------------------------------------------

ChainLink link(const char* name, bool subtracts, long double nominal, long double upper,
               long double lower) {
  ChainLink l;
  l.name = name;
  l.subtracts = subtracts;
  l.nominal = nominal;
  l.upper = upper;
  l.lower = lower;
  return l;
}

// Nominal 100 − 60 − 39.5 = 0.5. The maximum takes the largest value of each added link and the
// smallest of each subtracted link; the minimum does the reverse. The centre uses each link's mid
// value: 60.025 and 39.475. The statistical tolerance is the root of the sum of squared tolerances
// 0.2, 0.05 and 0.05.
TEST(DimensionChain, ClosingDimensionWorstCaseAndStatistical) {
  // 100 +0.1/-0.1, minus 60 +0.05/0, minus 39.5 0/-0.05.
  const ClosingDimension c = closingDimension({link("a", false, 100, 0.1L, -0.1L),
                                               link("b", true, 60, 0.05L, 0),
                                               link("c", true, 39.5L, 0, -0.05L)});
  EXPECT_NEAR(c.nominal, 0.5, 1e-12);
  EXPECT_NEAR(c.maximum, 100.1 - 60 - 39.45, 1e-12);
  EXPECT_NEAR(c.minimum, 99.9 - 60.05 - 39.5, 1e-12);
  EXPECT_NEAR(c.upper, 0.15, 1e-12);
  EXPECT_NEAR(c.lower, -0.15, 1e-12);
  EXPECT_NEAR(c.tolerance, 0.3, 1e-12);
  EXPECT_NEAR(c.maximum - c.minimum, c.tolerance, 1e-12);
  EXPECT_NEAR(c.centre, 100 - 60.025 - 39.475, 1e-12);
  EXPECT_NEAR(c.statisticalTolerance, std::sqrt(0.04 + 0.0025 + 0.0025), 1e-12);
}

// Whichever deviation is larger counts as the upper one, so swapping them gives the same extremes.
// An empty chain gives zero values.
TEST(DimensionChain, DeviationsGivenTheWrongWayRoundCountTheSame) {
  const ClosingDimension right =
      closingDimension({link("a", false, 10, 0.2L, -0.1L), link("b", true, 4, 0.3L, 0.1L)});
  const ClosingDimension swapped =
      closingDimension({link("a", false, 10, -0.1L, 0.2L), link("b", true, 4, 0.1L, 0.3L)});
  EXPECT_EQ(right.maximum, swapped.maximum);
  EXPECT_EQ(right.minimum, swapped.minimum);
  EXPECT_NEAR(right.maximum, 10.2 - 4.1, 1e-12);
  EXPECT_NEAR(right.minimum, 9.9 - 4.3, 1e-12);
  const ClosingDimension none = closingDimension({});
  EXPECT_EQ(none.nominal, 0);
  EXPECT_EQ(none.statisticalTolerance, 0);
}

class DimensionChainFile : public zw::testing::TempDirTest {};

// The record holds a length byte, then the name's bytes, so "ä" is at offset 4. The subtract flag
// is at byte 21 and the real6 nominal at byte 22. Reading a missing file succeeds with an empty
// chain. The read values are rounded to real6.
TEST_F(DimensionChainFile, RecordLayoutAndRoundTrip) {
  const ChainLink l = link("Gehäuse", true, 100, 0.1L, -0.1L);
  const auto r = encodeChainLink(l);
  EXPECT_EQ(r[0], 7);      // "Gehäuse" in Windows-1252
  EXPECT_EQ(r[4], 0xE4);   // "ä"
  EXPECT_EQ(r[21], 1);
  EXPECT_EQ(real6::unpack(r.data() + 22), 100);

  std::vector<ChainLink> links;
  ASSERT_TRUE(readChain(kChainFile, links));  // no file: an empty chain
  EXPECT_TRUE(links.empty());
  ASSERT_TRUE(writeChain(kChainFile, {l, link("Welle", false, 60, 0.05L, 0)}));
  EXPECT_EQ(slurp(kChainFile).size(), 2 * kChainRecordSize);
  ASSERT_TRUE(readChain(kChainFile, links));
  ASSERT_EQ(links.size(), 2u);
  EXPECT_EQ(links[0].name, "Gehäuse");
  EXPECT_TRUE(links[0].subtracts);
  EXPECT_EQ(links[0].lower, roundToReal6(-0.1L));
  EXPECT_EQ(links[1].name, "Welle");
  EXPECT_FALSE(links[1].subtracts);
}

// Five records beyond kMaxChainLinks are dropped, and a trailing part of 10 bytes after one whole
// record is ignored, not read as a link.
TEST_F(DimensionChainFile, ReadsAtMostTheLimitAndIgnoresACutRecord) {
  std::string bytes;
  for (std::size_t k = 0; k < kMaxChainLinks + 5; ++k) {
    const auto r = encodeChainLink(link("x", false, static_cast<long double>(k), 0, 0));
    bytes.append(reinterpret_cast<const char*>(r.data()), r.size());
  }
  spit(kChainFile, bytes);
  std::vector<ChainLink> links;
  ASSERT_TRUE(readChain(kChainFile, links));
  EXPECT_EQ(links.size(), kMaxChainLinks);
  spit(kChainFile, bytes.substr(0, kChainRecordSize + 10));
  ASSERT_TRUE(readChain(kChainFile, links));
  EXPECT_EQ(links.size(), 1u);
}

}  // namespace
}  // namespace zw::shell
