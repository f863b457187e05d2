// Cost of the KV page: the whole page is rebuilt on every repaint, so the
// minimal form (prime implicants and an exact cover) must stay far below a
// frame.  Measured over all 65 536 functions without don't cares and on one
// page with don't cares.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "discrete/kvminimal.h"
#include "discrete/kvpage.h"

namespace {

void BM_KvMinimalFormAllFunctions(benchmark::State& state) {
  for (auto _ : state) {
    int literals = 0;
    for (unsigned ones = 0; ones < (1u << 16); ++ones)
      literals += zw::kvMinimalForm({static_cast<std::uint16_t>(ones), 0}).literals;
    benchmark::DoNotOptimize(literals);
  }
  state.SetItemsProcessed(state.iterations() * (1 << 16));
}
BENCHMARK(BM_KvMinimalFormAllFunctions)->Unit(benchmark::kMillisecond);

void BM_KvPage(benchmark::State& state) {
  zw::KvRecord record;
  const char* values = "1x01x0110x01x011";  // ones, zeros and don't cares spread over the map
  for (int n = 0; n < 16; ++n) record.values[static_cast<std::size_t>(n)] = values[n] == 'x' ? 2 : values[n] - '0';
  record.name = "Beispiel";
  for (auto _ : state) benchmark::DoNotOptimize(zw::kvPage(1, record));
}
BENCHMARK(BM_KvPage)->Unit(benchmark::kMicrosecond);

}  // namespace
