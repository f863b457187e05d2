#pragma once
// Data sets of measured values ("Varianz etc."): up to 100 reals with a
// name, one fixed-size record each in "DATEN\rmssdat.dat" (no header,
// record numbers from 0, shown from 1):
//
//   offset  size  field
//        0   606  werte[0..100]: real6; entry k (1 .. anzahl) is the k-th value, entry 0 unused
//      606     1  anzahl: number of values, 2 .. 100
//      607   256  name: length-prefixed, at most 250 characters entered
//
// and their mean, variance and standard deviation.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <random>
#include <vector>

#include "support/pstring.h"
#include "support/real6.h"

namespace zw {

inline constexpr const char* kDataSetFile = "DATEN\\rmssdat.dat";
inline constexpr int kMinDataValues = 2;
inline constexpr int kMaxDataValues = 100;
inline constexpr std::size_t kDataSetNameLimit = 250;
inline constexpr long double kDefaultRandomBound = 1000;  // the random-value bound M

struct DataSetRecord {
  std::array<real6, kMaxDataValues + 1> werte{};
  std::uint8_t anzahl = 0;
  PString name;

  long double value(int k) const { return werte[static_cast<std::size_t>(k)]; }  // k = 1 .. anzahl
};
static_assert(sizeof(DataSetRecord) == 863 && offsetof(DataSetRecord, anzahl) == 606 &&
                  offsetof(DataSetRecord, name) == 607,
              "an rmssdat.dat record is 863 bytes");

// The count lies in 2 .. 100; a record that fails this is damaged and is
// neither shown nor computed.
bool dataSetCountValid(const DataSetRecord& r);

// Mean, variance (divided by the count) and standard deviation.
struct DataSetResults {
  long double mean = 0, variance = 0, deviation = 0;
};

// Two passes over the values in extended precision: the mean from a
// compensated sum, then the squared deviations from it, again summed with
// compensation and corrected by the (compensated) sum of the deviations,
// which removes the error of the mean itself.  The data's magnitude thus
// does not cancel the spread: 1e9 + small differences keep their variance
// to the last bits of the extended format.  No values give zeros.
DataSetResults dataSetResults(const std::vector<long double>& values);
DataSetResults dataSetResults(const DataSetRecord& r);
std::vector<long double> dataSetValues(const DataSetRecord& r);

// Smallest and largest value of a record (the list of data sets).
struct DataSetSummary {
  long double minimum = 0, maximum = 0;
  int count = 0;
  PString name;
};
DataSetSummary dataSetSummary(const DataSetRecord& r);

// `count` uniformly distributed values in [-bound, bound] into entries 1 .. count.
void fillRandomValues(DataSetRecord& r, int count, long double bound, std::mt19937_64& generator);

// Reading a text of one number a line.  Blank lines at the end are ignored;
// any other line that is no number, or a number beyond the stored range,
// stops the reading at that line (numbered from 1).  At most 100 values are
// taken; `cut` tells that the text held more.
struct DataSetImport {
  std::vector<long double> values;
  std::optional<int> badLine;  // the first line that is no number
  PString badText;             // its text
  bool cut = false;
};
DataSetImport parseDataSetLines(const std::vector<PString>& lines);

}  // namespace zw
