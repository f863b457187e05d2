#pragma once
// The matrix and vector records of the "Algebra" area and the network
// analysis, byte for byte as they lie in the matrix files (little-endian,
// length-prefixed texts padded to their capacity, reals as real6).  Every
// member has alignment 1, so the structs have exactly the stored layout.
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

#include "numeric/komplex.h"
#include "support/pstring.h"
#include "support/real6.h"

namespace zw {

static_assert(std::endian::native == std::endian::little,
              "the matrix records are stored little-endian as they lie in memory");

inline constexpr int kMaxMatrixDim = 20;  // rows and columns

// An element label: at most 20 characters (21 bytes).  The entry dialogs use
// the labels of the matrix record as their text slots.
using ElementLabel = PStr<20>;
using ElementLabels = std::array<std::array<ElementLabel, kMaxMatrixDim>, kMaxMatrixDim>;  // row-major
using RMatrix = std::array<std::array<real6, kMaxMatrixDim>, kMaxMatrixDim>;
using CMatrix = std::array<std::array<Komplex, kMaxMatrixDim>, kMaxMatrixDim>;

static_assert(sizeof(ElementLabels) == 8400 && sizeof(ElementLabels::value_type) == 420);
static_assert(sizeof(RMatrix) == 2400 && sizeof(CMatrix) == 4800);

// One matrix with its name and element labels; the real and the complex
// matrix lie side by side, and each area uses one of them.
struct MatrixRecord {
  std::uint8_t spa = 0;       // number of columns
  std::uint8_t zei = 0;       // number of rows
  PStr<40> name;
  ElementLabels labels{};
  CMatrix cmat{};
  RMatrix rmat{};
  // Bytes that no operation interprets, carried unchanged (zero in a new
  // record); the 16-bit word is kept as bytes so that it needs no alignment.
  std::array<std::uint8_t, 797> carried{};
  std::array<std::uint8_t, 2> carriedWord{};
  std::uint8_t carriedByte = 0;
};
static_assert(sizeof(MatrixRecord) == 16443, "the matrix record is stored as 16443 bytes");
static_assert(offsetof(MatrixRecord, name) == 2 && offsetof(MatrixRecord, labels) == 43 &&
              offsetof(MatrixRecord, cmat) == 8443 && offsetof(MatrixRecord, rmat) == 13243 &&
              offsetof(MatrixRecord, carried) == 15643 &&
              offsetof(MatrixRecord, carriedWord) == 16440 && offsetof(MatrixRecord, carriedByte) == 16442);

// A right-hand side or solution vector.
struct VektorRecord {
  std::uint8_t n = 0;  // number of entries
  std::array<ElementLabel, kMaxMatrixDim> labels{};
  std::array<Komplex, kMaxMatrixDim> cwerte{};
  std::array<real6, kMaxMatrixDim> rwerte{};
  std::array<std::uint8_t, 40> carried{};  // carried unchanged
};
static_assert(sizeof(VektorRecord) == 821, "the vector record is stored as 821 bytes");
static_assert(offsetof(VektorRecord, labels) == 1 && offsetof(VektorRecord, cwerte) == 421 &&
              offsetof(VektorRecord, rwerte) == 661 && offsetof(VektorRecord, carried) == 781);

}  // namespace zw
