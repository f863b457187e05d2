// The formula parser: any text either parses (and prints) or is refused
// with its message.
#include "engine/parser.h"
#include "engine/printer.h"
#include "engine/termstore.h"
#include "tests/fuzz/fuzzfile.h"


extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zw;
  fuzz::enterWorkFolder();
  initTermStore();
  std::uint16_t root = 0;
  if (parseFormula(std::string_view(reinterpret_cast<const char*>(data), size), root))
    (void)formulaText(Formula(root));
  return 0;
}
