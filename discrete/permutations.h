#pragma once
// The permutation list ("Genperm", command 459): every permutation of
// 1 … n in lexicographic order, with its parity.
#include <vector>

namespace zw {

inline constexpr int kMaxPermutationDegree = 7;  // 5040 lines

// All permutations of 1..n (n from 1 to kMaxPermutationDegree; empty
// otherwise), the identity first.
std::vector<std::vector<int>> permutations(int n);

// +1 for an even permutation (an even number of inversions), -1 for an odd one.
int permutationSign(const std::vector<int>& p);

}  // namespace zw
