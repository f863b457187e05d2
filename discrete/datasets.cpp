#include "discrete/datasets.h"

#include <algorithm>
#include <cmath>

#include "support/numtext.h"

namespace zw {

namespace {

// Neumaier's compensated sum: the rounding error of every addition is kept
// apart and added at the end.
class CompensatedSum {
 public:
  void add(long double x) {
    const long double t = sum_ + x;
    if (std::fabs(sum_) >= std::fabs(x)) correction_ += (sum_ - t) + x;
    else correction_ += (x - t) + sum_;
    sum_ = t;
  }
  long double value() const { return sum_ + correction_; }

 private:
  long double sum_ = 0, correction_ = 0;
};

bool blank(const PString& line) { return line.view().find_first_not_of(" \t") == std::string_view::npos; }

}  // namespace

bool dataSetCountValid(const DataSetRecord& r) {
  return r.anzahl >= kMinDataValues && r.anzahl <= kMaxDataValues;
}

DataSetResults dataSetResults(const std::vector<long double>& values) {
  DataSetResults res;
  if (values.empty()) return res;
  const auto c = static_cast<long double>(values.size());
  CompensatedSum sum;
  for (long double x : values) sum.add(x);
  res.mean = sum.value() / c;
  CompensatedSum squares, deviations;
  for (long double x : values) {
    const long double d = x - res.mean;
    squares.add(d * d);
    deviations.add(d);
  }
  const long double dsum = deviations.value();
  res.variance = std::max(0.0L, (squares.value() - dsum * dsum / c) / c);
  res.deviation = std::sqrt(res.variance);
  return res;
}

std::vector<long double> dataSetValues(const DataSetRecord& r) {
  std::vector<long double> values;
  const int count = std::min<int>(r.anzahl, kMaxDataValues);
  for (int k = 1; k <= count; ++k) values.push_back(r.value(k));
  return values;
}

DataSetResults dataSetResults(const DataSetRecord& r) { return dataSetResults(dataSetValues(r)); }

// Minimum and maximum start from the first value: any fixed start (such as
// +-1e8) would be wrong for data that all lie beyond it.
DataSetSummary dataSetSummary(const DataSetRecord& r) {
  DataSetSummary s;
  s.count = r.anzahl;
  s.name = r.name;
  const std::vector<long double> values = dataSetValues(r);
  if (!values.empty()) {
    const auto [lo, hi] = std::minmax_element(values.begin(), values.end());
    s.minimum = *lo;
    s.maximum = *hi;
  }
  return s;
}

void fillRandomValues(DataSetRecord& r, int count, long double bound, std::mt19937_64& generator) {
  count = std::clamp(count, 0, kMaxDataValues);
  std::uniform_real_distribution<long double> draw(-bound, bound);
  for (int k = 1; k <= count; ++k) r.werte[static_cast<std::size_t>(k)] = draw(generator);
  r.anzahl = static_cast<std::uint8_t>(count);
}

DataSetImport parseDataSetLines(const std::vector<PString>& lines) {
  DataSetImport result;
  std::size_t used = lines.size();
  while (used > 0 && blank(lines[used - 1])) --used;
  for (std::size_t i = 0; i < used; ++i) {
    if (result.values.size() == static_cast<std::size_t>(kMaxDataValues)) {
      result.cut = true;
      break;
    }
    long double v = 0;
    // An empty line would read as 0; in a list of measured values it is a gap, not a value.
    if (blank(lines[i]) || !strToReal(lines[i], v) || std::fabs(v) > real6::maxValue()) {
      result.badLine = static_cast<int>(i) + 1;
      result.badText = lines[i];
      result.values.clear();
      return result;
    }
    result.values.push_back(v);
  }
  return result;
}

}  // namespace zw
