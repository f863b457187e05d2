#pragma once
// The prime list of command 432 "primfaktliste".
#include <cstdint>
#include <string>
#include <vector>

namespace zw {

// At most `maxCount` primes not above `limit`, by trial division: starting
// from 2, 3, 5, 7, 11, 13, each odd number from 15 on is divided by the
// listed primes in order until one divides it, the list ends, or the prime
// just tried exceeds its square root; a number without divisor is appended.
std::vector<std::uint32_t> primeList(std::size_t maxCount = 200, std::uint32_t limit = 100000000);

// The list as page lines: the entries "index:prime; " (index from 1) one
// after another; an entry that would make a line longer than `width`
// characters begins the next line.
std::vector<std::string> primeListLines(const std::vector<std::uint32_t>& primes,
                                        std::size_t width = 80);

}  // namespace zw
