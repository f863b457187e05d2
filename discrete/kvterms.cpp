/*
 * Works with product terms over A..D. A precomputed table turns a term into its set of covered
 * combinations. Initial terms come from the record's ones and don't cares, and repeated merge
 * steps build the printed sequence of term lists. A second table maps each combination to its cell
 * in the fixed layout.
 */
#include "discrete/kvterms.h"

#include <bit>

namespace zw {

std::uint16_t kvTermCells(const KvTerm& term) {
  // By mask * 16 + minterm; the combinations in which variable bit b is 1
  // are D = 0xAAAA, C = 0xCCCC, B = 0xF0F0, A = 0xFF00.
  static constexpr std::array<std::uint16_t, 256> kCells = [] {
    constexpr unsigned kVariableOnes[4] = {0xAAAA, 0xCCCC, 0xF0F0, 0xFF00};
    std::array<std::uint16_t, 256> cells{};
    for (unsigned mask = 0; mask < 16; ++mask) {
      for (unsigned minterm = 0; minterm < 16; ++minterm) {
        // Starts from all 16 cells and keeps, for each variable in the mask, only the cells where
        // that variable has the minterm's value. Mask 1010 with minterm 1010 (A and C) gives
        // 0xFF00 & 0xCCCC = 0xCC00, which is combinations 10, 11, 14 and 15.
        unsigned c = 0xFFFF;
        for (int bit = 0; bit < 4; ++bit)
          if ((mask >> bit) & 1) c &= ((minterm >> bit) & 1) ? kVariableOnes[bit] : ~kVariableOnes[bit];
        cells[mask * 16 + minterm] = static_cast<std::uint16_t>(c);
      }
    }
    return cells;
  }();
  // Both fields are cut to four bits, so higher bits never select another entry.
  return kCells[(term.mask & 15u) * 16 + (term.minterm & 15u)];
}

int kvTermLiterals(const KvTerm& term) { return std::popcount(static_cast<unsigned>(term.mask & 15u)); }

KvTermList kvInitialTerms(const KvRecord& record) {
  KvTermList terms;
  terms.reserve(kKvCombinations);
  for (int n = 0; n < kKvCombinations; ++n) {
    const std::uint8_t v = record.values[static_cast<std::size_t>(n)];
    if (v == kKvTrue || v == kKvDontCare) terms.push_back({15, static_cast<std::uint8_t>(n), v});
  }
  return terms;
}

bool kvMergeStep(KvTermList& terms) {
  for (std::size_t a = 0; a + 1 < terms.size(); ++a) {
    for (std::size_t b = a + 1; b < terms.size(); ++b) {
      if (terms[a].mask != terms[b].mask) continue;
      const unsigned differing = (terms[a].minterm ^ terms[b].minterm) & 15u;
      if (std::popcount(differing) != 1) continue;
      // Term a keeps its kind and minterm; only the differing variable leaves its mask. Merging 0
      // and 1 (both mask 15) leaves mask 14, minterm 0.
      terms[a].mask = static_cast<std::uint8_t>(terms[a].mask & ~differing);
      terms.erase(terms.begin() + static_cast<std::ptrdiff_t>(b));
      return true;
    }
  }
  return false;
}

std::vector<KvTermList> kvMergeSequence(const KvRecord& record) {
  std::vector<KvTermList> lines{kvInitialTerms(record)};
  for (int step = 0; step < kKvMaxMergeSteps; ++step) {
    // Each step works on a copy, so every earlier list stays as printed; nine merges give at most
    // ten lists.
    KvTermList next = lines.back();
    if (!kvMergeStep(next)) break;
    lines.push_back(std::move(next));
  }
  return lines;
}

PString kvTermText(const KvTerm& term) {
  static constexpr char kUpper[] = "ABCD", kLower[] = "abcd";
  PString text;
  for (int i = 0; i < 4; ++i) {
    const int bit = 3 - i;
    if ((term.mask >> bit) & 1) text += ((term.minterm >> bit) & 1) ? kUpper[i] : kLower[i];
  }
  return text;
}

PString kvTermListText(const KvTermList& terms) {
  PString text;
  for (std::size_t k = 0; k < terms.size(); ++k) {
    if (k > 0) text += " v ";
    text += kvTermText(terms[k]);
  }
  return text;
}

KvCell kvCellOf(int combination) {
  static constexpr std::array<KvCell, 16> kCells = [] {
    std::array<KvCell, 16> cells{};
    for (int r = 0; r < kKvMapSize; ++r)
      for (int c = 0; c < kKvMapSize; ++c) cells[kKvLayout[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]] = {r, c};
    return cells;
  }();
  return kCells[static_cast<std::size_t>(combination & 15)];
}

KvGrid kvGrid(const KvRecord& record) {
  KvGrid grid{};
  for (int r = 0; r < kKvMapSize; ++r)
    for (int c = 0; c < kKvMapSize; ++c)
      grid[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] =
          record.values[kKvLayout[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]];
  return grid;
}

}  // namespace zw
