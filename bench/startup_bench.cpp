// Start-up of the program up to its first painted page, headless.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <sstream>

#include "app/areas.h"
#include "platform/recording_host.h"
#include "shell/hostsink.h"
#include "shell/taw.h"

namespace {

void BM_StartupToFirstPage(benchmark::State& state) {
  // Settings files are read and written in the current directory.
  const auto dir = std::filesystem::temp_directory_path() / "zahlwerk-bench-startup";
  std::filesystem::create_directories(dir);
  const auto keep = std::filesystem::current_path();
  std::filesystem::current_path(dir);
  for (auto _ : state) {
    std::ostringstream out;
    zw::platform::RecordingHost host(out);
    zw::shell::HostMessageSink sink(host);
    zw::setMessageSink(&sink);
    zw::app::Session session;
    zw::shell::TAW window(host, session.registry());
    window.start();
    auto ops = host.paintMain();
    benchmark::DoNotOptimize(ops);
    zw::setMessageSink(nullptr);
  }
  std::filesystem::current_path(keep);
}
BENCHMARK(BM_StartupToFirstPage);

}  // namespace
