// The KV file "DATEN\kv-vekt.dat": every record loaded and its page built.
#include "discrete/kvpage.h"
#include "discrete/kvrecord.h"
#include "tests/fuzz/fuzzfile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zw;
  fuzz::writeInput("DATEN/kv-vekt.dat", data, size);
  const int count = kvRecordCount(kKvFile);
  for (int k = 1; k <= count + 1; ++k) {
    KvRecord record;
    if (loadKvRecord(k, record, kKvFile).status == KvLoadStatus::ok) (void)kvPage(k, record);
  }
  return 0;
}
