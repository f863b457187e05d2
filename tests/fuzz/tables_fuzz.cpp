// The data files of the reference collections and the dimension chains:
// "DATEN\ANAINTFM.DAT", "DATEN\ANAISUBF.DAT" and "MASSKETTE2.DAT".
#include "discrete/formulatables.h"
#include "tables/masskette.h"
#include "tests/fuzz/fuzzfile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zw;
  fuzz::writeInput("DATEN/ANAINTFM.DAT", data, size);
  const auto integrals = loadIntegralFormulas(kIntegralFormulaFile);
  (void)searchIntegralFormulas(integrals, "x");
  fuzz::writeInput("DATEN/ANAISUBF.DAT", data, size);
  (void)loadSubstitutions(kSubstitutionFile);
  fuzz::writeInput("MASSKETTE2.DAT", data, size);
  std::vector<ChainLink> chain;
  if (readChain(kChainFile, chain)) (void)closingDimension(chain);
  return 0;
}
