// The matrix files "DATEN\ANAMATRIX.DAT" and "DATEN\CMATRIX.DAT" (every
// record read and summarised as the lists show it) and the matrix text
// import with each separator.
#include "numeric/matrix.h"
#include "numeric/matrixfile.h"
#include "numeric/matrixtext.h"
#include "tests/fuzz/fuzzfile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zw;
  for (const char* name : {"DATEN/ANAMATRIX.DAT", "DATEN/CMATRIX.DAT"}) fuzz::writeInput(name, data, size);
  for (const char* stored : {kRMatrixFile, kCMatrixFile}) {
    const MatrixFile file(stored);
    for (int k = 0; k < file.count(); ++k) {
      MatrixFileRecord record;
      PString error;
      if (file.read(k, record, error)) (void)summarize(realMatrixOf(record.matrix));
    }
  }
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (MatrixSeparator s : {MatrixSeparator::Blank, MatrixSeparator::Comma, MatrixSeparator::Tab})
    (void)parseMatrixText(text, s);
  return 0;
}
