#include "discrete/kvminimal.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <utility>

namespace zw {
namespace {

struct Cost {
  int terms = INT_MAX;
  int literals = INT_MAX;
  auto operator<=>(const Cost&) const = default;
};

// Branch and bound over the prime implicants: branch on the uncovered one
// with the fewest primes covering it (an essential prime is taken at once),
// and cut a branch as soon as a lower bound reaches the best cover found.
class CoverSearch {
 public:
  CoverSearch(const std::vector<KvTerm>& primes, std::uint16_t ones) : primes_(primes) {
    for (const KvTerm& p : primes_) {
      cells_.push_back(kvTermCells(p));
      minLiterals_ = std::min(minLiterals_, kvTermLiterals(p));
    }
    for (int m = 0; m < kKvCombinations; ++m) {
      if (!((ones >> m) & 1)) continue;
      for (std::size_t k = 0; k < primes_.size(); ++k) {
        if (!((cells_[k] >> m) & 1)) continue;
        covering_[static_cast<std::size_t>(m)].push_back(static_cast<int>(k));
        reach_[static_cast<std::size_t>(m)] = static_cast<std::uint16_t>(reach_[static_cast<std::size_t>(m)] | cells_[k]);
      }
    }
    search(ones, 0, 0);
  }

  const std::vector<int>& best() const { return bestChoice_; }

 private:
  // Ones that pairwise share no prime each need a term of their own.
  int termsStillNeeded(std::uint16_t uncovered) const {
    int needed = 0;
    while (uncovered) {
      const int m = std::countr_zero(static_cast<unsigned>(uncovered));
      uncovered = static_cast<std::uint16_t>(uncovered & ~reach_[static_cast<std::size_t>(m)]);
      ++needed;
    }
    return needed;
  }

  void search(std::uint16_t uncovered, int terms, int literals) {
    if (!uncovered) {
      const Cost cost{terms, literals};
      if (cost < best_) {
        best_ = cost;
        bestChoice_ = choice_;
      }
      return;
    }
    const int needed = termsStillNeeded(uncovered);
    if (!(Cost{terms + needed, literals + needed * minLiterals_} < best_)) return;
    int branch = -1;
    for (unsigned rest = uncovered; rest; rest &= rest - 1) {
      const int m = std::countr_zero(rest);
      if (branch < 0 || covering_[static_cast<std::size_t>(m)].size() < covering_[static_cast<std::size_t>(branch)].size())
        branch = m;
    }
    for (int k : covering_[static_cast<std::size_t>(branch)]) {
      choice_.push_back(k);
      search(static_cast<std::uint16_t>(uncovered & ~cells_[static_cast<std::size_t>(k)]), terms + 1,
             literals + kvTermLiterals(primes_[static_cast<std::size_t>(k)]));
      choice_.pop_back();
    }
  }

  const std::vector<KvTerm>& primes_;
  std::vector<std::uint16_t> cells_;
  int minLiterals_ = 4;
  std::array<std::vector<int>, kKvCombinations> covering_{};
  std::array<std::uint16_t, kKvCombinations> reach_{};
  std::vector<int> choice_, bestChoice_;
  Cost best_;
};

bool printsBefore(const KvTerm& x, const KvTerm& y) {
  const int lx = kvTermLiterals(x), ly = kvTermLiterals(y);
  if (lx != ly) return lx < ly;
  if (x.mask != y.mask) return x.mask > y.mask;
  return x.minterm > y.minterm;
}

// Maximal runs of set bits in a 4-bit set of rows or columns, as (first, count).
std::vector<std::pair<int, int>> runs(unsigned set) {
  std::vector<std::pair<int, int>> result;
  for (int i = 0; i < kKvMapSize;) {
    if (!((set >> i) & 1)) {
      ++i;
      continue;
    }
    int j = i;
    while (j < kKvMapSize && ((set >> j) & 1)) ++j;
    result.emplace_back(i, j - i);
    i = j;
  }
  return result;
}

}  // namespace

KvFunction kvFunctionOf(const KvRecord& record) {
  KvFunction f;
  for (int n = 0; n < kKvCombinations; ++n) {
    const std::uint8_t v = record.values[static_cast<std::size_t>(n)];
    if (v == kKvTrue) f.ones = static_cast<std::uint16_t>(f.ones | (1u << n));
    if (v == kKvDontCare) f.dontCares = static_cast<std::uint16_t>(f.dontCares | (1u << n));
  }
  f.dontCares = static_cast<std::uint16_t>(f.dontCares & ~f.ones);
  return f;
}

std::vector<KvTerm> kvPrimeImplicants(const KvFunction& f) {
  const unsigned allowed = static_cast<unsigned>(f.ones | f.dontCares);
  auto isImplicant = [&](std::uint8_t mask, std::uint8_t minterm) {
    return (kvTermCells({mask, minterm, kKvTrue}) & ~allowed) == 0;
  };
  std::vector<KvTerm> primes;
  for (unsigned mask = 0; mask < 16; ++mask) {
    for (unsigned minterm = 0; minterm < 16; ++minterm) {
      if (minterm & ~mask) continue;
      const auto m = static_cast<std::uint8_t>(mask), v = static_cast<std::uint8_t>(minterm);
      if (!isImplicant(m, v) || !(kvTermCells({m, v, kKvTrue}) & f.ones)) continue;
      bool prime = true;
      for (unsigned rest = mask; rest && prime; rest &= rest - 1) {
        const unsigned bit = rest & (~rest + 1);
        prime = !isImplicant(static_cast<std::uint8_t>(mask & ~bit), static_cast<std::uint8_t>(minterm & ~bit));
      }
      if (prime) primes.push_back({m, v, kKvTrue});
    }
  }
  std::sort(primes.begin(), primes.end(), printsBefore);
  return primes;
}

std::vector<KvRect> kvGroupPieces(const KvTerm& term) {
  const std::uint16_t cells = kvTermCells(term);
  unsigned rows = 0, columns = 0;
  for (int n = 0; n < kKvCombinations; ++n) {
    if (!((cells >> n) & 1)) continue;
    const KvCell cell = kvCellOf(n);
    rows |= 1u << cell.row;
    columns |= 1u << cell.column;
  }
  // A block across an edge continues on the opposite side of the map.
  const bool rowsWrap = rows != 15 && (rows & 1) && (rows & 8);
  const bool columnsWrap = columns != 15 && (columns & 1) && (columns & 8);
  std::vector<KvRect> pieces;
  for (const auto& [row, rowCount] : runs(rows)) {
    for (const auto& [column, columnCount] : runs(columns)) {
      KvRect r;
      r.row = row;
      r.rows = rowCount;
      r.column = column;
      r.columns = columnCount;
      r.openTop = rowsWrap && row == 0;
      r.openBottom = rowsWrap && row + rowCount == kKvMapSize;
      r.openLeft = columnsWrap && column == 0;
      r.openRight = columnsWrap && column + columnCount == kKvMapSize;
      pieces.push_back(r);
    }
  }
  return pieces;
}

KvMinimalForm kvMinimalForm(const KvFunction& f) {
  KvMinimalForm form;
  if (!f.ones) return form;
  const std::vector<KvTerm> primes = kvPrimeImplicants(f);
  const CoverSearch search(primes, f.ones);
  std::vector<KvTerm> chosen;
  for (int k : search.best()) chosen.push_back(primes[static_cast<std::size_t>(k)]);
  std::sort(chosen.begin(), chosen.end(), printsBefore);
  for (const KvTerm& t : chosen) {
    form.groups.push_back({t, kvTermCells(t), kvGroupPieces(t)});
    form.literals += kvTermLiterals(t);
  }
  return form;
}

PString kvMinimalFormText(const KvMinimalForm& form) {
  if (form.groups.empty()) return "0";
  if (form.groups.size() == 1 && form.groups.front().term.mask == 0) return "1";
  KvTermList terms;
  for (const KvGroup& g : form.groups) terms.push_back(g.term);
  return kvTermListText(terms);
}

}  // namespace zw
