/*
 * Tests two things about a matrix file record: how normaliseRecord clamps damaged dimension bytes,
 * and which facts the describe functions put into the list text. realRecord builds a stored real
 * matrix record, and contains checks for a fragment in the resulting text.
 */
#include "numeric/matrixarea.h"

#include <gtest/gtest.h>

#include <string>

namespace zw {
namespace {

// Fills the matrix row by row from entries, which must hold at least rows times cols values.
// EXPECT is used because ASSERT cannot return from a function that returns a value.
MatrixFileRecord realRecord(int rows, int cols, std::initializer_list<double> entries) {
  MatrixFileRecord r;
  RealMatrix m(rows, cols);
  auto it = entries.begin();
  for (int i = 0; i < rows; ++i)
    for (int j = 0; j < cols; ++j) m(i, j) = *it++;
  EXPECT_TRUE(storeRealMatrix(m, r.matrix));
  r.matrix.name = PStr<40>("M");
  return r;
}

// A plain substring test, so one fragment may match anywhere in the line.
bool contains(const PString& text, const char* part) { return text.view().find(part) != std::string_view::npos; }

TEST(MatrixArea, DamagedDimensionsAreReadAsTwenty) {
  struct Case {
    std::uint8_t spa, zei, n, wantSpa, wantZei, wantN;
  };
  // Any count above 20 becomes 20, and smaller counts, including zero, are kept. For example, 21,
  // 200 and 99 all read as 20.
  for (const Case& c : {Case{3, 2, 2, 3, 2, 2}, Case{20, 20, 20, 20, 20, 20}, Case{21, 200, 99, 20, 20, 20},
                        Case{255, 0, 255, 20, 0, 20}}) {
    MatrixFileRecord r;
    r.matrix.spa = c.spa;
    r.matrix.zei = c.zei;
    r.vektor.n = c.n;
    r.matrix.carriedByte = 0x5a;
    normaliseRecord(r);
    EXPECT_EQ(r.matrix.spa, c.wantSpa);
    EXPECT_EQ(r.matrix.zei, c.wantZei);
    EXPECT_EQ(r.vektor.n, c.wantN);
    EXPECT_EQ(r.matrix.carriedByte, 0x5a);  // the carried bytes stay
  }
}

TEST(MatrixArea, ListLinesCountZerosAndMarkSymmetry) {
  // [[1, 2], [2, 0]]: one zero, symmetric, entries from 0 to 2.
  const PString sym = describeRealMatrixRecord(realRecord(2, 2, {1, 2, 2, 0}));
  EXPECT_TRUE(contains(sym, "Spa=2 Zei=2")) << sym.utf8();
  EXPECT_TRUE(contains(sym, "Null=1")) << sym.utf8();
  EXPECT_TRUE(contains(sym, "Min=0 Max=2")) << sym.utf8();
  EXPECT_TRUE(contains(sym, "Symmetrisch")) << sym.utf8();
  // [[1, 2, 3], [4, 5, -6]]: not square, so neither mark; the minimum is -6.
  const PString rect = describeRealMatrixRecord(realRecord(2, 3, {1, 2, 3, 4, 5, -6}));
  EXPECT_TRUE(contains(rect, "Spa=3 Zei=2")) << rect.utf8();
  EXPECT_TRUE(contains(rect, "Min=-6 Max=5")) << rect.utf8();
  EXPECT_FALSE(contains(rect, "Symmetrisch")) << rect.utf8();

  // Complex [[1, j], [-j, 2]] is Hermitian and not symmetric.
  MatrixFileRecord c;
  ComplexMatrix h(2, 2);
  h(0, 0) = 1;
  h(0, 1) = Cplx(0, 1);
  h(1, 0) = Cplx(0, -1);
  h(1, 1) = 2;
  ASSERT_TRUE(storeComplexMatrix(h, c.matrix));
  const PString herm = describeComplexMatrixRecord(c);
  EXPECT_TRUE(contains(herm, "Hermitisch")) << herm.utf8();
  EXPECT_FALSE(contains(herm, "Symmetrisch")) << herm.utf8();
}

}  // namespace
}  // namespace zw
