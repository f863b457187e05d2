// The statistics files "DATEN\rmssdat.dat" and "DATEN\chiquad.dat", the
// data-set text import, and the shape-function file "DATEN\formfkt.dat".
#include "discrete/chisquare.h"
#include "discrete/datasets.h"
#include "discrete/shapefunctions.h"
#include "numeric/matrixfile.h"
#include "support/recordstore.h"
#include "tests/fuzz/fuzzfile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zw;
  fuzz::writeInput("DATEN/rmssdat.dat", data, size);
  const RecordStore<DataSetRecord> sets(kDataSetFile);
  for (int k = 0; k < sets.count(); ++k) {
    DataSetRecord r;
    if (sets.read(k, r) && dataSetCountValid(r)) (void)dataSetResults(r);
  }
  fuzz::writeInput("DATEN/chiquad.dat", data, size);
  // k runs from 0 up to and including the count, one more index than there are sets. Only a load
  // that returns data is evaluated.
  for (int k = 0; k <= chiSquareSetCount(kChiSquareFile); ++k) {
    const ChiSquareLoad load = loadChiSquare(k, kChiSquareFile);
    if (load.data) (void)chiSquare(*load.data);
  }
  std::vector<PString> lines;
  std::string line;
  // Splits the input at newlines into lines of at most 255 bytes, and any further bytes of an
  // over-long line are dropped. Bytes after the last newline never become a line.
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == '\n') {
      lines.push_back(PString::fromCp1252(line));
      line.clear();
    } else if (line.size() < 255) {
      line += static_cast<char>(data[i]);
    }
  }
  (void)parseDataSetLines(lines);
  fuzz::writeInput("DATEN/formfkt.dat", data, size);
  const MatrixFile shapes(shape::kFile);
  for (int k = 0; k < shapes.count(); ++k) {
    MatrixFileRecord record;
    PString error;
    if (!shapes.read(k, record, error)) continue;
    const shape::DataSet set = shape::dataSetOf(record.matrix);
    // A set for which coincidingPair reports a pair is not interpolated.
    if (!shape::coincidingPair(set)) (void)shape::interpolate(set);
  }
  return 0;
}
