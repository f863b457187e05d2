#include "discrete/kvminimal.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <compare>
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
// Sets of primes are bit sets: a function of four variables has at most 13
// prime implicants.
class CoverSearch {
 public:
  static constexpr std::size_t kMaxPrimes = 64;

  CoverSearch(const std::vector<KvTerm>& primes, std::uint16_t ones) {
    count_ = std::min(primes.size(), kMaxPrimes);
    for (std::size_t k = 0; k < count_; ++k) {
      cells_[k] = kvTermCells(primes[k]);
      literals_[k] = kvTermLiterals(primes[k]);
      minLiterals_ = std::min(minLiterals_, literals_[k]);
    }
    for (int m = 0; m < kKvCombinations; ++m) {
      if (!((ones >> m) & 1)) continue;
      const auto i = static_cast<std::size_t>(m);
      for (std::size_t k = 0; k < count_; ++k) {
        if (!((cells_[k] >> m) & 1)) continue;
        covering_[i] |= std::uint64_t{1} << k;
        reach_[i] = static_cast<std::uint16_t>(reach_[i] | cells_[k]);
      }
    }
    search(ones, 0, 0);
  }

  // The primes of the best cover, by index.
  std::uint64_t best() const { return bestChoice_; }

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
    std::uint64_t candidates = 0;
    int fewest = INT_MAX;
    for (unsigned rest = uncovered; rest; rest &= rest - 1) {
      const std::uint64_t c = covering_[static_cast<std::size_t>(std::countr_zero(rest))];
      const int n = std::popcount(c);
      if (n < fewest) {
        fewest = n;
        candidates = c;
      }
    }
    for (; candidates; candidates &= candidates - 1) {
      const auto k = static_cast<std::size_t>(std::countr_zero(candidates));
      choice_ |= std::uint64_t{1} << k;
      search(static_cast<std::uint16_t>(uncovered & ~cells_[k]), terms + 1, literals + literals_[k]);
      choice_ &= ~(std::uint64_t{1} << k);
    }
  }

  std::size_t count_ = 0;
  std::array<std::uint16_t, kMaxPrimes> cells_{};
  std::array<int, kMaxPrimes> literals_{};
  int minLiterals_ = 4;
  std::array<std::uint64_t, kKvCombinations> covering_{};
  std::array<std::uint16_t, kKvCombinations> reach_{};
  std::uint64_t choice_ = 0, bestChoice_ = 0;
  Cost best_;
};

bool printsBefore(const KvTerm& x, const KvTerm& y) {
  const int lx = kvTermLiterals(x), ly = kvTermLiterals(y);
  if (lx != ly) return lx < ly;
  if (x.mask != y.mask) return x.mask > y.mask;
  return x.minterm > y.minterm;
}

// Maximal runs of set bits in a 4-bit set of rows or columns.  A block's
// rows (and columns) are one run, or two when it wraps around the edge.
struct Runs {
  std::array<std::pair<int, int>, 2> run{};  // first, count
  int count = 0;
};

Runs runs(unsigned set) {
  Runs result;
  for (int i = 0; i < kKvMapSize && result.count < 2;) {
    if (!((set >> i) & 1)) {
      ++i;
      continue;
    }
    int j = i;
    while (j < kKvMapSize && ((set >> j) & 1)) ++j;
    result.run[static_cast<std::size_t>(result.count++)] = {i, j - i};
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
  primes.reserve(16);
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
  const Runs rowRuns = runs(rows), columnRuns = runs(columns);
  for (int i = 0; i < rowRuns.count; ++i) {
    const auto [row, rowCount] = rowRuns.run[static_cast<std::size_t>(i)];
    for (int j = 0; j < columnRuns.count; ++j) {
      const auto [column, columnCount] = columnRuns.run[static_cast<std::size_t>(j)];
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
  // The primes come in print order, so the chosen ones do too.
  for (std::uint64_t chosen = search.best(); chosen; chosen &= chosen - 1) {
    const KvTerm& t = primes[static_cast<std::size_t>(std::countr_zero(chosen))];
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
