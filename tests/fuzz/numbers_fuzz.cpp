// The number texts of every input field: real, whole and complex numbers.
#include "numeric/komplex.h"
#include "support/numtext.h"
#include "tests/fuzz/fuzzfile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zw;
  const PString text = PString::fromCp1252(std::string(reinterpret_cast<const char*>(data), size));
  long double real = 0;
  if (strToReal(text, real)) (void)realToStr(real);
  Komplex z;
  if (strToKomplex(text, z)) (void)komplexToStr(z);
  return 0;
}
