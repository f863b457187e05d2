#pragma once
// Eigenvalues, eigenvectors and the characteristic polynomial of square real
// and complex matrices up to 20 x 20.
//
// Eigenpairs come from the Hessenberg reduction and the shifted QR iteration
// (Eigen's EigenSolver and ComplexEigenSolver), for any square matrix, as
// entered: a matrix whose mean entry magnitude exceeds the scaling limit is
// scaled for the iteration and its eigenvalues scaled back.  Each pair is
// judged by its relative residual |A v - lambda v| / |A|_F with |v| = 1.
//
// The characteristic polynomial det(A - x I) comes from the same Hessenberg
// form (Householder reflections in extended precision) and the recurrence
// over its leading principal submatrices, never from an expansion over
// permutations.
#include <array>

#include "numeric/matrix.h"
#include "numeric/polynom.h"

namespace zw {

// Status and message texts of the eigenvalue commands.
inline constexpr const char* kEigenwerteWerdenBerechnet = "Die Eigenwerte werden berechnet";
inline constexpr const char* kMatrixWirdSkaliert = "Die Matrix wird skaliert:";
inline constexpr const char* kMatrixWurdeSkaliert = "Die Matrix wurde skaliert";
inline constexpr const char* kCharPolynomWirdBerechnet = "Das charakteristische Polynom wird berechnet";
inline constexpr const char* kCharPolynomWurdeBerechnet = "Das charakteristische Polynom wurde berechnet";
inline constexpr const char* kEigenwerteWurdenBerechnet = "Die Eigenwerte wurden berechnet";
inline constexpr const char* kEigenvektorenWurdenBerechnet = "Die Eigenvektoren wurden berechnet";
inline constexpr const char* kEigenvektorenRechenfehler = "Rechenfehler: Eigenvektoren konnten nicht berechnet werden";
inline constexpr const char* kEigenvektorenNichtBerechnet = " Eigenvektoren konnten nicht berechnet werden";

// An eigenvector counts as not computed when its relative residual exceeds this.
inline constexpr double kEigenResidualLimit = 1e-8;

struct EigenResult {
  int n = 0;
  // Sorted by magnitude ascending (then real part, then imaginary part).
  std::array<Cplx, kMaxMatrixDim> values{};
  // Column k is the eigenvector of values[k], of Euclidean norm 1, its
  // largest component real and positive.  Empty (0 x 0) when only the
  // values were asked for.
  ComplexMatrix vectors;
  std::array<double, kMaxMatrixDim> residuals{};  // |A v - lambda v| / |A|_F
  double scale = 1;     // the mean entry magnitude
  bool scaled = false;  // it exceeded the limit, so the iteration ran on A / scale
  int failed = 0;       // vectors with a residual above kEigenResidualLimit
};

// "quad. Matrix erforderlich" for a matrix that is not square (or empty);
// "Rechenfehler" when the iteration fails or leaves the number range.
MatrixOutcome<EigenResult> eigenpairs(const RealMatrix& a);
MatrixOutcome<EigenResult> eigenpairs(const ComplexMatrix& a);
MatrixOutcome<EigenResult> eigenvaluesOnly(const RealMatrix& a);
MatrixOutcome<EigenResult> eigenvaluesOnly(const ComplexMatrix& a);
// The status texts after a computation: "f/n Eigenvektoren konnten nicht
// berechnet werden" when f > 0, else "Die Eigenvektoren wurden berechnet".
PString eigenvectorStatus(const EigenResult& r);

// det(A - x I), of degree n with leading coefficient (-1)^n.  "quad. Matrix
// erforderlich" for a non-square matrix; "Rechenfehler" when a coefficient
// lies beyond the stored range.
MatrixOutcome<RPol> characteristicPolynomial(const RealMatrix& a);
MatrixOutcome<CPol> characteristicPolynomial(const ComplexMatrix& a);

}  // namespace zw
