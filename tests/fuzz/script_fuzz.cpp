// The driver's script reader.
#include <sstream>

#include "tests/fuzz/fuzzfile.h"
#include "tools/scriptreader.h"

// Every line readScript returns must have a number of at least 1 and a non-empty verb, or the
// target aborts.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  for (const auto& line : zw::tools::readScript(in))
    if (line.number < 1 || line.verb.empty()) std::abort();
  return 0;
}
