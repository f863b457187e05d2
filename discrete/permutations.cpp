/*
 * Lists the permutations of 1..n and gives each one's sign by counting inversions.
 */
#include "discrete/permutations.h"

#include <algorithm>
#include <numeric>

namespace zw {

std::vector<std::vector<int>> permutations(int n) {
  std::vector<std::vector<int>> all;
  if (n < 1 || n > kMaxPermutationDegree) return all;
  std::vector<int> p(static_cast<std::size_t>(n));
  std::iota(p.begin(), p.end(), 1);
  // Starting from the sorted identity, next_permutation yields each permutation once in
  // lexicographic order, so n = 3 gives 6 lists.
  do all.push_back(p);
  while (std::next_permutation(p.begin(), p.end()));
  return all;
}

int permutationSign(const std::vector<int>& p) {
  int inversions = 0;
  for (std::size_t i = 0; i < p.size(); ++i)
    for (std::size_t j = i + 1; j < p.size(); ++j)
      if (p[i] > p[j]) ++inversions;
  // {2, 1, 3} has one inversion and gives -1.
  return inversions % 2 == 0 ? 1 : -1;
}

}  // namespace zw
