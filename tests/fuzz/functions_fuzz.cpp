// The rational-function files "DATEN\RRFK.DAT" and "DATEN\CRFK.DAT" (every
// record read and shown as the list shows it) and the graph settings files
// "grafpar.dat" and "grafpar3d.dat" as start-up reads them.
#include "numeric/chart.h"
#include "numeric/rationalfn.h"
#include "support/files.h"
#include "support/recordstore.h"
#include "tests/fuzz/fuzzfile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zw;
  fuzz::writeInput("DATEN/RRFK.DAT", data, size);
  fuzz::writeInput("DATEN/CRFK.DAT", data, size);
  const RecordStore<RRfkSatz> real(kRRfkFile);
  for (int k = 0; k < real.count(); ++k) {
    RRfkSatz s;
    if (real.read(k, s)) (void)(rpolToStr(s.zaehler) + rpolToStr(s.nenner));
  }
  const RecordStore<CRfkSatz> complex(kCRfkFile);
  for (int k = 0; k < complex.count(); ++k) {
    CRfkSatz s;
    if (complex.read(k, s)) (void)(cpolToStr(s.zaehler) + cpolToStr(s.nenner));
  }
  fuzz::writeInput("grafpar.dat", data, size);
  const RecordStore<chart::GraphSettings> settings(chart::kGraphSettingsFile);
  for (int k = 0; k < settings.count(); ++k) {
    chart::GraphSettings s;
    if (settings.read(k, s)) (void)(s.name() + s.secondName()), (void)s.curveCount(), (void)s.minTicks();
  }
  fuzz::writeInput("grafpar3d.dat", data, size);
  RecordFile file(chart::kGraph3dFile, sizeof(chart::Graph3dParams));
  chart::Graph3dParams p;
  if (file.count() > 0 && file.read(0, p.bytes.data())) (void)(p.reMin() + p.reMax() + p.imMin() + p.imMax());
  return 0;
}
