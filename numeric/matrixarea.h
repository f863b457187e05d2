#pragma once
// The two matrix areas of "Algebra":
//
//   "Reelle Matrizen"    mode 32, menu 110 with the pull-down 79, title
//                        "R-Matrizen"; list mode 47 under menu 144 (load),
//                        162 (second factor) and 164 (second summand);
//                        file "DATEN\ANAMATRIX.DAT"
//   "komplexe Matrizen"  mode 33, menu 111, title "C-Matrizen"; list mode
//                        48 under menu 143; file "DATEN\CMATRIX.DAT"
//
// Each keeps one current matrix equation (the file record: matrix and
// right-hand side) and what the last command computed from it (inverse,
// product, sum, solution, eigenpairs).  A command computes aside and adopts
// its result only when everything succeeded, so a failure leaves the
// current matrix and the files as they were.
#include <cstdint>
#include <random>
#include <type_traits>

#include "numeric/matrix.h"
#include "numeric/matrixeigen.h"
#include "numeric/matrixfile.h"
#include "shell/area.h"
#include "shell/recordlist.h"
#include "support/pstring.h"

namespace zw {

// A record read from a damaged file: dimensions and the vector count beyond
// 20 are taken as 20.
void normaliseRecord(MatrixFileRecord& r);

// What the list pages show of a record: "Spa", "Zei", the name, "Null",
// "Min", "Max" and "Symmetrisch" / " Hermitisch".
PString describeRealMatrixRecord(const MatrixFileRecord& r);
PString describeComplexMatrixRecord(const MatrixFileRecord& r);

template <class M>
struct MatrixWorkspace {
  using Entry = std::remove_cvref_t<decltype(M{}(0, 0))>;
  using Vector = Vec<Entry>;
  using Det = decltype(eliminate(M{}).det);

  MatrixFileRecord record;  // the current matrix equation as a file holds it
  M a;                      // its matrix in working form
  int rank = 0;
  Det det{};
  Conditioning norms;

  // What the page shows below the equation.
  enum class Result { None, Inverse, Product, Sum, Eigen };
  Result result = Result::None;
  M second;   // "Matrix2:"
  M outcome;  // the inverse, M1*M2 or M1+M2
  M check;    // the check product A * A^-1
  EigenResult eigen;
  bool hasSolution = false;
  Vector solution;
  double residual = 0;  // of a rectangular complex system
};

template <class M>
class MatrixArea final : public shell::Area {
 public:
  static constexpr bool kReal = std::is_same_v<M, RealMatrix>;
  using Workspace = MatrixWorkspace<M>;

  MatrixArea();
  void registerWith(shell::AreaRegistrar& r) override;
  const Workspace& workspace() const { return current_; }

 private:
  void enter(shell::TAW& w);
  void paint(shell::TAW& w, shell::PageWriter& page);
  void create(shell::TAW& w);          // "Matrix-Gl. Neu" / "Neu"
  void edit(shell::TAW& w);            // "Matrix Ändern" / "Ändern", then "Speichern?"
  void editOnly(shell::TAW& w);        // "Ändern0"
  void editVector(shell::TAW& w);      // "R-Seite ändern" / "RS-Eingabe"
  void invert(shell::TAW& w);          // "Invertieren"
  void solve(shell::TAW& w);           // "Lösung" / "Berechnen"
  void eigenvalues(shell::TAW& w);     // "Eigenwerte"
  void chooseFactor(shell::TAW& w);    // "Mat-Multiplikation"
  void chooseSummand(shell::TAW& w);   // "Mat-Addition"
  void multiply(shell::TAW& w);        // "2. Matrix Laden" under menu 162
  void add(shell::TAW& w);             // "2. Matrix Laden" under menu 164
  void exportText(shell::TAW& w);      // "Matrix Exportieren"
  void importText(shell::TAW& w);      // "Matrix Importieren"

  bool editMatrix(shell::TAW& w);
  void combine(shell::TAW& w, bool product);
  // Makes the record the current one and recomputes rank, determinant and norms.
  void adopt(const MatrixFileRecord& record);
  void adoptNew(const MatrixFileRecord& record);
  void offerSave(shell::TAW& w);  // "Speichern?"
  // Appends a result under a name asked for; false when not stored.
  bool storeResult(shell::TAW& w, const PString& question, const M& m, const PString& proposedName);
  int gridWidth() const;

  Workspace current_;
  bool touched_ = false;
  bool showResult_ = false;  // the next paint scrolls a new result into view
  shell::RecordList<MatrixFileRecord> list_;
  std::mt19937_64 generator_{std::random_device{}()};
};

using RealMatrices = MatrixArea<RealMatrix>;
using ComplexMatrices = MatrixArea<ComplexMatrix>;

extern template class MatrixArea<RealMatrix>;
extern template class MatrixArea<ComplexMatrix>;

}  // namespace zw
