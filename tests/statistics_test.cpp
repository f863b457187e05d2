#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstring>
#include <iostream>
#include <limits>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "discrete/chisquare.h"
#include "discrete/datasets.h"
#include "discrete/distributions.h"
#include "support/files.h"
#include "support/fpguard.h"
#include "support/recordstore.h"
#include "tests/tempdir.h"

namespace zw {
namespace {

__extension__ typedef unsigned __int128 U128;
__extension__ typedef __int128 I128;

// ---- binomial coefficients ----------------------------------------------------------

// Pascal's triangle in 128-bit integers: exact through n = 130.
std::vector<std::vector<U128>> pascal(int rows) {
  std::vector<std::vector<U128>> t(static_cast<std::size_t>(rows + 1));
  for (int n = 0; n <= rows; ++n) {
    auto& row = t[static_cast<std::size_t>(n)];
    row.assign(static_cast<std::size_t>(n + 1), 1);
    for (int k = 1; k < n; ++k)
      row[static_cast<std::size_t>(k)] =
          t[static_cast<std::size_t>(n - 1)][static_cast<std::size_t>(k - 1)] +
          t[static_cast<std::size_t>(n - 1)][static_cast<std::size_t>(k)];
  }
  return t;
}

TEST(BinomialCoefficient, ExactWhereverTheExtendedFormatHoldsTheInteger) {
  constexpr int kRows = 130;
  const auto t = pascal(kRows);
  const U128 exactLimit = static_cast<U128>(1) << 64;
  for (int n = 0; n <= kRows; ++n) {
    for (int k = 0; k <= n; ++k) {
      const U128 exact = t[static_cast<std::size_t>(n)][static_cast<std::size_t>(k)];
      const long double c = binomialCoefficient(n, k);
      const auto rounded = static_cast<long double>(exact);  // correctly rounded
      if (exact < exactLimit) {
        ASSERT_EQ(c, rounded) << "C(" << n << "," << k << ")";
      } else {
        ASSERT_LE(std::fabs(c - rounded) / rounded, 4 * std::numeric_limits<long double>::epsilon())
            << "C(" << n << "," << k << ")";
      }
    }
  }
}

TEST(BinomialCoefficient, KnownValuesSymmetryAndOutOfRange) {
  struct Case {
    int n, k;
    long double expected;
  } cases[] = {{0, 0, 1},       {1, 0, 1},   {1, 1, 1},      {5, 2, 10},       {20, 10, 184756},
               {20, 7, 77520},  {52, 5, 2598960},            {-1, 0, 0},       {4, 5, 0},
               {4, -1, 0},      {67, 33, 14226520737620288370.0L}};
  for (const Case& c : cases) EXPECT_EQ(binomialCoefficient(c.n, c.k), c.expected) << c.n << " " << c.k;
  for (int n : {7, 50, 200})
    for (int k = 0; k <= n; ++k) EXPECT_EQ(binomialCoefficient(n, k), binomialCoefficient(n, n - k));
}

TEST(BinomialCoefficient, LargeNStaysFiniteAndAccurateThenOverflowsVisibly) {
  // C(200, 100) = 90548514656103281165404177077484163874504589675413336841320 (exact, by hand with
  // arbitrary-precision arithmetic; quoted to 12 digits here).
  EXPECT_NEAR(binomialCoefficient(200, 100) / 9.05485146561e58L, 1.0L, 1e-11L);
  // Through the logarithm of the gamma function for a large n.
  const long double viaGamma = std::lgamma(5001.0L) - 2 * std::lgamma(2501.0L);
  EXPECT_NEAR(std::log(binomialCoefficient(5000, 2500)), viaGamma, 1e-9L);
  // Beyond the extended range: infinity with the overflow flag, which stops a command.
  clearFpFaults();
  const long double huge = binomialCoefficient(20000, 10000);
  EXPECT_TRUE(std::isinf(huge));
  EXPECT_NE(faultFlags() & FE_OVERFLOW, 0);
  clearFpFaults();
}

// ---- Bernoulli ----------------------------------------------------------------------

TEST(Bernoulli, SumsToOneMeanAndVarianceAsClosedForms) {
  for (int n : {3, 10, 57, 200}) {
    for (long double p : {0.0L, 0.01L, 0.3L, 0.5L, 0.77L, 1.0L}) {
      const std::vector<long double> b = bernoulliDistribution(n, p);
      ASSERT_EQ(b.size(), static_cast<std::size_t>(n + 1));
      long double sum = 0, mean = 0, square = 0;
      for (int k = 0; k <= n; ++k) {
        const long double v = b[static_cast<std::size_t>(k)];
        EXPECT_GE(v, 0);
        sum += v;
        mean += k * v;
        square += static_cast<long double>(k) * k * v;
      }
      EXPECT_NEAR(sum, 1.0L, 1e-15L) << n << " " << p;
      EXPECT_NEAR(mean, n * p, 1e-12L * n) << n << " " << p;
      EXPECT_NEAR(square - mean * mean, n * p * (1 - p), 1e-11L * n) << n << " " << p;
    }
  }
}

TEST(Bernoulli, KnownTableValuesAndSymmetry) {
  struct Case {
    int n, k;
    long double p, expected;
  } cases[] = {
      {3, 0, 0.5L, 0.125L},          {3, 1, 0.5L, 0.375L},          {3, 2, 0.5L, 0.375L},
      {3, 3, 0.5L, 0.125L},          {10, 3, 0.3L, 0.2668279320L},  {20, 10, 0.5L, 184756.0L / 1048576.0L},
      {10, 0, 0.1L, 0.3486784401L},  {5, 5, 1.0L, 1.0L},            {5, 4, 1.0L, 0.0L},
      {5, 0, 0.0L, 1.0L},            {5, 1, 0.0L, 0.0L},            {200, 100, 0.5L, 0.0563484790L},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(binomialProbability(c.n, c.k, c.p), c.expected, 1e-10L) << c.n << " " << c.k << " " << c.p;
  for (int k = 0; k <= 40; ++k)
    EXPECT_NEAR(binomialProbability(40, k, 0.2L), binomialProbability(40, 40 - k, 0.8L), 1e-16L);
}

TEST(Bernoulli, AccumulatedListStopsWhereTheSumReachesOne) {
  // n = 10, p = 0.5: P(X <= k) = (sum of C(10, i), i <= k) / 1024.
  const AccumulatedDistribution a = accumulatedBernoulli(10, 0.5L);
  const auto t = pascal(10);
  long double partial = 0;
  for (int k = 0; k < a.listed; ++k) {
    partial += static_cast<long double>(t[10][static_cast<std::size_t>(k)]);
    EXPECT_NEAR(a.sum[static_cast<std::size_t>(k)], partial / 1024, 1e-16L);
    EXPECT_EQ(a.chart[static_cast<std::size_t>(k)], a.sum[static_cast<std::size_t>(k)]);
  }
  EXPECT_EQ(a.chart.size(), 11u);
  EXPECT_NEAR(a.sum[4], 386.0L / 1024, 1e-16L);

  // p = 1: every row before the last is 0; the sum reaches 1 in the last row.
  const AccumulatedDistribution one = accumulatedBernoulli(6, 1.0L);
  EXPECT_EQ(one.listed, 7);
  EXPECT_EQ(one.sum.back(), 1.0L);
  // p = 0: the first row holds everything; the rest are not listed and chart as 1.
  const AccumulatedDistribution zero = accumulatedBernoulli(6, 0.0L);
  EXPECT_EQ(zero.listed, 1);
  for (long double v : zero.chart) EXPECT_EQ(v, 1.0L);
}

// ---- Gauss --------------------------------------------------------------------------

TEST(Gauss, DensityKnownValuesSymmetryAndUnitArea) {
  EXPECT_NEAR(gaussDensity(0, 0, 1), 0.3989422804014327L, 1e-15L);
  EXPECT_NEAR(gaussDensity(1, 0, 1), 0.2419707245191434L, 1e-15L);
  EXPECT_NEAR(gaussDensity(3, 1, 2), 0.1209853622595717L, 1e-15L);  // phi(1) / 2
  const auto g = gaussArray(0, 1);
  EXPECT_NEAR(g[100], 0.3989422804014327L, 1e-15L);
  for (int a = 0; a <= 100; ++a) EXPECT_EQ(g[static_cast<std::size_t>(a)], g[static_cast<std::size_t>(200 - a)]);
  // The trapezoid rule on the array: the density's area over -10 .. 10.
  for (long double sigma : {0.5L, 1.0L, 2.0L}) {
    const auto h = gaussArray(0.5L, sigma);
    long double area = (h.front() + h.back()) / 2;
    for (int a = 1; a < kGaussPoints - 1; ++a) area += h[static_cast<std::size_t>(a)];
    // The mass inside -10 .. 10 from the error function: the tails beyond are missing.
    const long double inside = (std::erfc((-10 - 0.5L) / (sigma * std::sqrt(2.0L))) -
                                std::erfc((10 - 0.5L) / (sigma * std::sqrt(2.0L)))) / 2;
    EXPECT_NEAR(area * 0.1L, inside, 2e-8L) << sigma;  // the rule errs by h^2/12 (f'(b) - f'(a))
  }
}

TEST(Gauss, ZeroSpreadRaisesAFaultFlag) {
  clearFpFaults();
  (void)gaussArray(0, 0);
  EXPECT_NE(faultFlags() & (FE_DIVBYZERO | FE_INVALID), 0);
  clearFpFaults();
}

TEST(Charts, ValueArraysForTheChartRoutine) {
  const ValueArrayChart b = bernoulliChart(bernoulliDistribution(200, 0.5L));
  EXPECT_EQ(b.title, "Bernoulli");
  EXPECT_EQ(b.xText, "n");
  EXPECT_EQ(b.yText, "p");
  ASSERT_EQ(b.curves.size(), 1u);
  EXPECT_EQ(b.x.size(), 201u);
  EXPECT_EQ(b.curves[0].size(), 201u);
  EXPECT_EQ(b.x[200], 200);
  const ValueArrayChart g = gaussChart(gaussArray(0, 1));
  EXPECT_EQ(g.x.front(), -10);
  EXPECT_EQ(g.x.back(), 10);
  EXPECT_NEAR(g.x[101], 0.1L, 1e-16L);
  EXPECT_EQ(accumulatedBernoulliChart({0.5L, 1}).title, "Bernoulli akkumuliert");
}

// ---- data sets ----------------------------------------------------------------------

TEST(DataSets, SmallKnownResults) {
  struct Case {
    std::vector<long double> values;
    long double mean, variance;
  } cases[] = {
      {{1, 2, 3, 4}, 2.5L, 1.25L},
      {{5, 5}, 5, 0},
      {{-3, 3}, 0, 9},
      {{2, 4, 4, 4, 5, 5, 7, 9}, 5, 4},
  };
  for (const Case& c : cases) {
    const DataSetResults r = dataSetResults(c.values);
    EXPECT_NEAR(r.mean, c.mean, 1e-15L);
    EXPECT_NEAR(r.variance, c.variance, 1e-15L);
    EXPECT_NEAR(r.deviation, std::sqrt(c.variance), 1e-15L);
  }
  EXPECT_NEAR(dataSetResults(std::vector<long double>{1, 2, 3, 4}).deviation, 1.1180339887498949L, 1e-15L);
}

// Values near 1e9 with a spread of a few units, each a real6 (multiples of
// 2^-10 there), against exact integer arithmetic on their 2^-10 units.
TEST(DataSets, LargeValuesWithSmallSpreadAgainstExactArithmetic) {
  std::mt19937_64 generator(20261212);
  long double worstMean = 0, worstVariance = 0;
  for (int trial = 0; trial < 200; ++trial) {
    const int count = 2 + static_cast<int>(generator() % 99);
    const long long spread = trial % 2 ? 5000 : 3;  // a few units, or a few thousandths
    std::vector<long double> values;
    I128 sum = 0, squares = 0;
    for (int i = 0; i < count; ++i) {
      const long long m = static_cast<long long>(generator() % static_cast<unsigned long long>(2 * spread + 1)) - spread;
      const long double v = 1e9L + static_cast<long double>(m) / 1024;
      ASSERT_EQ(roundToReal6(v), v);  // the stored value itself
      values.push_back(v);
      sum += m;
      squares += static_cast<I128>(m) * m;
    }
    // mean = 1e9 + sum / (1024 c); variance = (c * squares - sum^2) / (1024 c)^2
    const long double exactMeanOffset = static_cast<long double>(sum) / (1024.0L * count);
    const I128 numerator = static_cast<I128>(count) * squares - sum * sum;
    const long double exactVariance =
        static_cast<long double>(numerator) / (1024.0L * 1024.0L * count * count);
    const DataSetResults r = dataSetResults(values);
    worstMean = std::max(worstMean, std::fabs((r.mean - 1e9L) - exactMeanOffset));
    if (exactVariance > 0)
      worstVariance = std::max(worstVariance, std::fabs(r.variance - exactVariance) / exactVariance);
  }
  std::cout << "largest absolute error of the mean: " << static_cast<double>(worstMean)
            << ", largest relative error of the variance: " << static_cast<double>(worstVariance) << "\n";
  // The mean is rounded once at 1e9 (one unit of the extended format there is 6e-11).
  EXPECT_LE(worstMean, 1.2e-10L);
  // The variance: from a mean off by half a unit, a relative error of 1e-12 would still be
  // far too much for a spread of 0.003; the corrected two-pass sum keeps it near the format's.
  EXPECT_LE(worstVariance, 1e-15L);
}

DataSetRecord recordOf(const std::vector<long double>& values, const char* name) {
  DataSetRecord r;
  for (std::size_t k = 0; k < values.size(); ++k) r.werte[k + 1] = values[k];
  r.anzahl = static_cast<std::uint8_t>(values.size());
  r.name = PString(name);
  return r;
}

TEST(DataSets, RecordBytesAsStored) {
  const DataSetRecord r = recordOf({5, 1, -2, 0.5L}, "Mess\xC3\xA4");  // "Messä"
  std::string bytes(reinterpret_cast<const char*>(&r), sizeof r);
  ASSERT_EQ(bytes.size(), 863u);
  // real6 by hand: exponent byte (bias 129), fraction little-endian, sign in the top bit.
  EXPECT_EQ(bytes.substr(0, 6), std::string(6, '\0'));  // entry 0 unused
  EXPECT_EQ(bytes.substr(6, 6), std::string("\x83\0\0\0\0\x20", 6));    // 5 = 4 * 1.25
  EXPECT_EQ(bytes.substr(12, 6), std::string("\x81\0\0\0\0\0", 6));     // 1
  EXPECT_EQ(bytes.substr(18, 6), std::string("\x82\0\0\0\0\x80", 6));   // -2
  EXPECT_EQ(bytes.substr(24, 6), std::string("\x80\0\0\0\0\0", 6));     // 0.5
  EXPECT_EQ(bytes[606], 4);
  EXPECT_EQ(bytes[607], 5);
  EXPECT_EQ(bytes.substr(608, 5), "Mess\xE4");
  EXPECT_EQ(bytes.substr(613), std::string(250, '\0'));
}

TEST(DataSets, SummaryOfDataBeyondAHundredMillion) {
  const DataSetSummary s = dataSetSummary(recordOf({3e9L, 2e9L, 4e9L}, "gross"));
  EXPECT_EQ(s.minimum, 2e9L);
  EXPECT_EQ(s.maximum, 4e9L);
  EXPECT_EQ(s.count, 3);
  const DataSetSummary n = dataSetSummary(recordOf({-5e8L, -7e8L}, "klein"));
  EXPECT_EQ(n.minimum, -7e8L);
  EXPECT_EQ(n.maximum, -5e8L);
}

TEST(DataSets, CountValidity) {
  DataSetRecord r;
  for (int count : {0, 1, 2, 50, 100, 101, 255}) {
    r.anzahl = static_cast<std::uint8_t>(count);
    EXPECT_EQ(dataSetCountValid(r), count >= 2 && count <= 100) << count;
  }
}

TEST(DataSets, RandomValuesWithinTheBound) {
  std::mt19937_64 generator(7);
  DataSetRecord r;
  fillRandomValues(r, 100, 1000, generator);
  EXPECT_EQ(r.anzahl, 100);
  long double lo = 0, hi = 0;
  for (int k = 1; k <= 100; ++k) {
    EXPECT_LE(std::fabs(r.value(k)), 1000);
    lo = std::min(lo, r.value(k));
    hi = std::max(hi, r.value(k));
  }
  EXPECT_LT(lo, -100);  // spread over the range, not one value
  EXPECT_GT(hi, 100);
}

std::vector<PString> linesOf(std::initializer_list<const char*> texts) {
  std::vector<PString> lines;
  for (const char* t : texts) lines.emplace_back(t);
  return lines;
}

TEST(DataSets, ImportText) {
  struct Case {
    std::vector<PString> lines;
    std::vector<long double> values;
    int badLine;  // 0: none
    const char* badText;
  } cases[] = {
      {linesOf({"1", " 2.5 ", "-3E2", "4,5"}), {1, 2.5L, -300, 4.5L}, 0, ""},
      {linesOf({"1", "2", "", "  "}), {1, 2}, 0, ""},  // blank lines at the end
      {linesOf({"1", "2", "zwei", "4"}), {}, 3, "zwei"},
      {linesOf({"1", "", "3"}), {}, 2, ""},
      {linesOf({"12a"}), {}, 1, "12a"},
      {linesOf({"1", "1e40"}), {}, 2, "1e40"},  // beyond what a record stores
  };
  for (const Case& c : cases) {
    const DataSetImport r = parseDataSetLines(c.lines);
    EXPECT_EQ(r.badLine.value_or(0), c.badLine);
    if (c.badLine) {
      EXPECT_EQ(r.badText, c.badText);
      EXPECT_TRUE(r.values.empty());
    } else {
      EXPECT_EQ(r.values, c.values);
    }
    EXPECT_FALSE(r.cut);
  }
  std::vector<PString> many;
  for (int i = 1; i <= 105; ++i) many.push_back(PString(std::to_string(i)));
  many.push_back(PString("kein Wert"));  // after the hundredth value: not read
  const DataSetImport cut = parseDataSetLines(many);
  EXPECT_FALSE(cut.badLine);
  EXPECT_TRUE(cut.cut);
  ASSERT_EQ(cut.values.size(), 100u);
  EXPECT_EQ(cut.values.back(), 100);
}

class DataSetFile : public testing::TempDirTest {};

TEST_F(DataSetFile, StoreAppendsReadsBackAndSkipsAPartialRecord) {
  RecordStore<DataSetRecord> store(kDataSetFile);
  EXPECT_EQ(store.count(), 0);
  ASSERT_TRUE(store.write(0, recordOf({1, 2, 3, 4}, "eins")));
  ASSERT_TRUE(store.write(1, recordOf({1e9L, 1e9L + 1}, "zwei")));
  EXPECT_EQ(slurp("DATEN/rmssdat.dat").size(), 2u * 863);
  DataSetRecord r;
  ASSERT_TRUE(store.read(1, r));
  EXPECT_EQ(r.anzahl, 2);
  EXPECT_EQ(r.value(2), 1e9L + 1);
  EXPECT_EQ(r.name, "zwei");
  // A file cut short in its third record: two whole records remain readable.
  spit("DATEN/rmssdat.dat", slurp("DATEN/rmssdat.dat") + std::string(100, '\x7f'));
  EXPECT_EQ(store.count(), 2);
}

// ---- chi-square ---------------------------------------------------------------------

ChiSquareData chiData(const std::vector<long double>& samples, const std::vector<long double>& probabilities) {
  ChiSquareData d;
  d.n = static_cast<int>(samples.size());
  for (std::size_t i = 0; i < samples.size(); ++i) {
    d.stichproben.slots[i + 1] = samples[i];
    d.wahrscheinlichkeit.slots[i + 1] = probabilities[i];
  }
  return d;
}

TEST(ChiSquare, PearsonStatistic) {
  // A die thrown 60 times: expected 10 each; (25 + 4 + 1 + 4 + 0 + 100) / 10.
  const std::vector<long double> sixth(6, 0.5L / 3);
  EXPECT_NEAR(*chiSquare(chiData({5, 8, 9, 8, 10, 20}, sixth)), 13.4L, 1e-10L);
  EXPECT_NEAR(*chiSquare(chiData({10, 10, 10, 10, 10, 10}, sixth)), 0.0L, 1e-10L);
  // A second method: sum of S^2 / (N p) - N when the probabilities add up to 1.
  const std::vector<long double> s{12, 30, 41, 17}, p{0.125L, 0.25L, 0.5L, 0.125L};
  const long double total = 100;
  long double second = -total;
  for (std::size_t i = 0; i < s.size(); ++i) second += s[i] * s[i] / (total * p[i]);
  EXPECT_NEAR(*chiSquare(chiData(s, p)), second, 1e-9L);
  // A class of probability 0 with nothing observed adds nothing.
  EXPECT_NEAR(*chiSquare(chiData({5, 5, 0}, {0.5L, 0.5L, 0})), 0.0L, 1e-15L);
}

TEST(ChiSquare, UndefinedCases) {
  EXPECT_FALSE(chiSquare(ChiSquareData{}));                          // no classes
  EXPECT_FALSE(chiSquare(chiData({0, 0}, {0.5L, 0.5L})));            // nothing observed
  EXPECT_FALSE(chiSquare(chiData({3, 1}, {1, 0})));                  // observed where p = 0
  EXPECT_FALSE(chiSquare(chiData({3, -1}, {0.5L, 0.5L})));           // a negative count
}

class ChiSquareFile : public testing::TempDirTest {};

TEST_F(ChiSquareFile, PairsOfRecordsAsStored) {
  EXPECT_EQ(chiSquareSetCount(), 0);
  EXPECT_FALSE(loadChiSquare(0).data);
  EXPECT_TRUE(loadChiSquare(0).message.empty());  // a missing file is no error
  const ChiSquareData first = chiData({5, 6}, {0.25L, 0.75L});
  const ChiSquareData second = chiData({1, 2, 3}, {0.5L, 0.25L, 0.25L});
  ASSERT_TRUE(saveChiSquare(0, first));
  ASSERT_TRUE(saveChiSquare(1, second));
  EXPECT_FALSE(saveChiSquare(3, second));  // not one past the end
  const std::string bytes = slurp("DATEN/chiquad.dat");
  ASSERT_EQ(bytes.size(), 4u * 606);
  // Record 2: the samples of set 1; slot i at 6 i; n = 3 in slot 100 as a real.
  EXPECT_EQ(bytes.substr(2 * 606 + 6, 6), std::string("\x81\0\0\0\0\0", 6));     // 1
  EXPECT_EQ(bytes.substr(2 * 606 + 600, 6), std::string("\x82\0\0\0\0\x40", 6));  // 3 = 2 * 1.5
  EXPECT_EQ(bytes.substr(3 * 606 + 6, 6), std::string("\x80\0\0\0\0\0", 6));     // 0.5
  EXPECT_EQ(chiSquareSetCount(), 2);
  const ChiSquareLoad back = loadChiSquare(1);
  ASSERT_TRUE(back.data);
  EXPECT_EQ(back.data->n, 3);
  EXPECT_EQ(back.data->sample(3), 3);
  EXPECT_EQ(back.data->probability(1), 0.5L);
  // Replacing set 0 leaves set 1 as it was.
  ASSERT_TRUE(saveChiSquare(0, chiData({7, 8}, {0.5L, 0.5L})));
  const std::string after = slurp("DATEN/chiquad.dat");
  EXPECT_EQ(after.substr(2 * 606), bytes.substr(2 * 606));
  EXPECT_EQ(loadChiSquare(0).data->sample(1), 7);
}

TEST_F(ChiSquareFile, DamagedAndShortFilesAreRefusedWithoutHarm) {
  ASSERT_TRUE(saveChiSquare(0, chiData({5, 6}, {0.25L, 0.75L})));
  std::string bytes = slurp("DATEN/chiquad.dat");
  // A second set whose count slot says 70.
  std::string bad(2 * 606, '\0');
  const real6 seventy = 70.0L;
  std::memcpy(bad.data() + 600, seventy.bytes().data(), 6);
  spit("DATEN/chiquad.dat", bytes + bad);
  const ChiSquareLoad damaged = loadChiSquare(1);
  EXPECT_FALSE(damaged.data);
  EXPECT_EQ(damaged.message, "Datei DATEN\\chiquad.dat : Datensatz 1 ist beschädigt");
  // A probability above 1.
  std::string wrongP = bytes;
  const real6 two = 2.0L;
  std::memcpy(wrongP.data() + 606 + 6, two.bytes().data(), 6);
  spit("DATEN/chiquad.dat", wrongP);
  EXPECT_FALSE(loadChiSquare(0).data);
  // Cut inside the probability record: no whole set, nothing to load.
  spit("DATEN/chiquad.dat", bytes.substr(0, 900));
  EXPECT_EQ(chiSquareSetCount(), 0);
  EXPECT_FALSE(loadChiSquare(0).data);
  EXPECT_EQ(loadChiSquare(0).message, "Datei DATEN\\chiquad.dat : Falscher Index!");
  // Saving over the torn file appends a whole pair in place of the fragment.
  ASSERT_TRUE(saveChiSquare(0, chiData({1, 1}, {0.5L, 0.5L})));
  EXPECT_EQ(slurp("DATEN/chiquad.dat").size(), 2u * 606);
  EXPECT_NEAR(*chiSquare(*loadChiSquare(0).data), 0.0L, 1e-15L);
}

}  // namespace
}  // namespace zw
