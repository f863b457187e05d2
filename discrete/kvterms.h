#pragma once
// Logic terms of a KV data set and the KV map.  A term is a product of
// literals: `mask` says which variables take part (bit 3 = A … bit 0 = D),
// `minterm` gives their values; it covers every combination n with
// (n & mask) == (minterm & mask).
#include <array>
#include <cstdint>
#include <vector>

#include "discrete/kvrecord.h"
#include "support/pstring.h"

namespace zw {

struct KvTerm {
  std::uint8_t mask = 15;
  std::uint8_t minterm = 0;
  std::uint8_t kind = kKvTrue;  // the value of the row the term came from
  bool operator==(const KvTerm&) const = default;
};
using KvTermList = std::vector<KvTerm>;

// The combinations a term covers, as a set of bits 0..15.
std::uint16_t kvTermCells(const KvTerm& term);
// The number of variables that take part.
int kvTermLiterals(const KvTerm& term);

// One term of mask 15 per combination with a non-zero value, in the order
// of the combinations, kind = that value.  Don't cares take part like ones.
// Values other than 0, 1, 2 (refused on loading) count as 0 here and on the
// page.
KvTermList kvInitialTerms(const KvRecord& record);

// One merge step: the first pair (a, b), a < b, with equal masks whose
// minterms differ in exactly one bit becomes term a without that variable;
// term b is removed.  False (and the list unchanged) when no pair merges.
bool kvMergeStep(KvTermList& terms);

inline constexpr int kKvMaxMergeSteps = 9;
// The initial list followed by the list after every merge, at most nine
// merges; the merging stops at the first step that merges nothing.
std::vector<KvTermList> kvMergeSequence(const KvRecord& record);

// "aBc": the letters of the variables in the mask, A first, capital when the
// variable is 1.  A term without variables prints as the empty text.
PString kvTermText(const KvTerm& term);
// The terms joined by " v ".
PString kvTermListText(const KvTermList& terms);

// The fixed KV layout: the combination shown in row r, column c (from 0).
// Columns 1-2 have A = 1, rows 1-2 B = 1, columns 1 and 4 C = 1, rows 1 and
// 4 D = 1; neighbouring cells (also across the edges) differ in one variable.
inline constexpr int kKvMapSize = 4;
inline constexpr std::array<std::array<std::uint8_t, 4>, 4> kKvLayout{{
    {15, 13, 5, 7},
    {14, 12, 4, 6},
    {10, 8, 0, 2},
    {11, 9, 1, 3},
}};
struct KvCell {
  int row = 0;     // 0..3
  int column = 0;  // 0..3
};
KvCell kvCellOf(int combination);

// The values of the record in the fixed layout: grid[r][c] is the value of
// combination kKvLayout[r][c].
using KvGrid = std::array<std::array<std::uint8_t, 4>, 4>;
KvGrid kvGrid(const KvRecord& record);

}  // namespace zw
