/*
 * Builds a list of primes by trial division and lays it out as page lines.
 */
#include "discrete/primelist.h"

namespace zw {

std::vector<std::uint32_t> primeList(std::size_t maxCount, std::uint32_t limit) {
  std::vector<std::uint32_t> primes;
  for (std::uint32_t p : {2u, 3u, 5u, 7u, 11u, 13u})
    if (primes.size() < maxCount && p <= limit) primes.push_back(p);
  // c is 64-bit, so c += 2 cannot wrap when limit is near the top of the 32-bit range. For 15, 2
  // fails and 3 divides; for 17, 2, 3 and 5 fail and 5 * 5 > 17 ends the test.
  for (std::uint64_t c = 15; primes.size() < maxCount && c <= limit; c += 2) {
    bool divided = false;
    for (std::uint32_t p : primes) {
      if (c % p == 0) {
        divided = true;
        break;
      }
      if (static_cast<std::uint64_t>(p) * p > c) break;
    }
    if (!divided) primes.push_back(static_cast<std::uint32_t>(c));
  }
  return primes;
}

std::vector<std::string> primeListLines(const std::vector<std::uint32_t>& primes,
                                        std::size_t width) {
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t i = 0; i < primes.size(); ++i) {
    const std::string entry = std::to_string(i + 1) + ":" + std::to_string(primes[i]) + "; ";
    // An entry is never split: on an empty line it is placed even when it is longer than width.
    if (!line.empty() && line.size() + entry.size() > width) {
      lines.push_back(line);
      line.clear();
    }
    line += entry;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

}  // namespace zw
