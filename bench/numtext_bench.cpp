/*
 * Times the conversions between long double and text: standard formatting, formatting to six
 * significant digits, and parsing. Each loop steps through a fixed list, so successive iterations
 * meet different magnitudes and inputs. The standard-format run resets and then sets the shared
 * number format first, because realToStr takes no format argument.
 */
#include "support/numtext.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace zw {
namespace {

// A spread of magnitudes so that both the plain and the exponent path run.
const std::vector<long double>& sampleValues() {
  static const std::vector<long double> values = {3.14159265L, -1234.5678L, 0.5L,    1.2345678e6L,
                                                  0.01234L,    -1e-30L,     0.0L,    2.5e17L,
                                                  99999.95L,   -7.0L,       1e-50L,  6.02214076e23L};
  return values;
}

void BM_StandardRealToText(benchmark::State& state) {
  resetNumberFormat();
  applyStartupNumberFormat(6);
  const auto& values = sampleValues();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(realToStr(values[i]));
    // Wrapping the index keeps every value in turn, so the timing is an average over the whole
    // list.
    i = (i + 1) % values.size();
  }
}
BENCHMARK(BM_StandardRealToText);

void BM_PrinterRealToText(benchmark::State& state) {
  const auto& values = sampleValues();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(realToSigDigits(6, values[i]));
    i = (i + 1) % values.size();
  }
}
BENCHMARK(BM_PrinterRealToText);

void BM_TextToReal(benchmark::State& state) {
  // Blanks, a comma, letters and an empty string sit among the numbers, so unusual inputs are
  // timed alongside plain ones.
  const std::vector<PString> texts = {"3.14159", " -1234,57 ", "1.234E6", "1.23E-2", "0",
                                      "2.5e17", "abc", "-7", "6.02214076E23", ""};
  std::size_t i = 0;
  long double value = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(strToReal(texts[i], value));
    benchmark::DoNotOptimize(value);
    i = (i + 1) % texts.size();
  }
}
BENCHMARK(BM_TextToReal);

}  // namespace
}  // namespace zw
