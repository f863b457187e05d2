// The polynomial files "DATEN\RPOL2.DAT" and "DATEN\CPOL.DAT": every record
// read and shown as the list page shows it.
#include "numeric/polyfile.h"
#include "tests/fuzz/fuzzfile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zw;
  fuzz::writeInput("DATEN/RPOL2.DAT", data, size);
  fuzz::writeInput("DATEN/CPOL.DAT", data, size);
  const RPolDatei real(kRPolFile);
  for (int k = 0; k < real.count(); ++k) {
    RPolSatz s;
    if (real.read(k, s)) (void)rpolToStr(s.koeff);
  }
  const CPolDatei complex(kCPolFile);
  for (int k = 0; k < complex.count(); ++k) {
    CPolSatz s;
    if (complex.read(k, s)) (void)cpolToStr(s.koeff);
  }
  return 0;
}
