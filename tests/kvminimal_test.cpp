// The merged terms and the minimal form against brute force: every one of
// the 65 536 functions without don't cares, and a sample with don't cares.
// The reference minimum is computed here independently of the code under
// test: once for all sets of combinations, the fewest blocks (then fewest
// literals) whose union is exactly that set; and, for a sample, by trying
// every subset of the prime implicants in order of size.
#include "discrete/kvminimal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <compare>
#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "discrete/kvterms.h"

namespace zw {
namespace {

// A block of the map: variables in `mask` fixed to the bits of `value`.
struct Cube {
  unsigned mask = 0, value = 0;
  unsigned cells = 0;
  int literals = 0;
};

bool satisfies(unsigned mask, unsigned value, int n) {
  for (int bit = 0; bit < 4; ++bit)
    if (((mask >> bit) & 1) && (((static_cast<unsigned>(n) >> bit) & 1) != ((value >> bit) & 1))) return false;
  return true;
}

unsigned cellsOf(unsigned mask, unsigned value) {
  unsigned cells = 0;
  for (int n = 0; n < 16; ++n)
    if (satisfies(mask, value, n)) cells |= 1u << n;
  return cells;
}

// cellsOf for every mask and value, worked out once.
const std::array<std::uint16_t, 256>& cellTable() {
  static const std::array<std::uint16_t, 256> table = [] {
    std::array<std::uint16_t, 256> t{};
    for (unsigned mask = 0; mask < 16; ++mask)
      for (unsigned value = 0; value < 16; ++value)
        t[mask * 16 + value] = static_cast<std::uint16_t>(cellsOf(mask, value & mask));
    return t;
  }();
  return table;
}

struct Cost {
  int terms = 1000, literals = 1000;
  auto operator<=>(const Cost&) const = default;
};

struct Reference {
  std::vector<Cube> cubes;                    // all 81 blocks
  std::vector<std::vector<int>> supercubes;   // per block: the blocks that strictly contain it
  std::vector<Cost> exact;                    // per set: fewest blocks with exactly that union
  std::array<int, 256> cubeIndex{};           // by mask * 16 + value; -1 for no block

  Reference() {
    for (unsigned mask = 0; mask < 16; ++mask)
      for (unsigned value = 0; value < 16; ++value)
        if ((value & ~mask) == 0) cubes.push_back({mask, value, cellsOf(mask, value), std::popcount(mask)});
    cubeIndex.fill(-1);
    for (std::size_t i = 0; i < cubes.size(); ++i) cubeIndex[cubes[i].mask * 16 + cubes[i].value] = static_cast<int>(i);
    supercubes.resize(cubes.size());
    for (std::size_t i = 0; i < cubes.size(); ++i)
      for (std::size_t j = 0; j < cubes.size(); ++j)
        if (i != j && (cubes[i].cells & ~cubes[j].cells) == 0) supercubes[i].push_back(static_cast<int>(j));

    // Level by level: a union of k + 1 blocks is a union of k blocks plus one.
    exact.assign(1u << 16, Cost{});
    exact[0] = {0, 0};
    std::vector<unsigned> level{0};
    for (int k = 0; !level.empty(); ++k) {
      std::vector<unsigned> next;
      for (unsigned set : level) {
        for (const Cube& c : cubes) {
          const unsigned u = set | c.cells;
          const Cost cost{k + 1, exact[set].literals + c.literals};
          if (exact[u].terms <= k) continue;  // reached with fewer blocks
          if (exact[u].terms > k + 1) next.push_back(u);
          exact[u] = std::min(exact[u], cost);
        }
      }
      level = std::move(next);
    }
  }

  // Fewest terms, then literals, over all covers of `ones` by blocks inside
  // ones + don't cares: the best exact union between those two sets.
  Cost minimum(unsigned ones, unsigned dontCares) const {
    Cost best = exact[ones];
    for (unsigned sub = dontCares; sub; sub = (sub - 1) & dontCares) best = std::min(best, exact[ones | sub]);
    return best;
  }

  bool isImplicant(const Cube& c, unsigned allowed) const { return (c.cells & ~allowed) == 0; }

  bool isPrime(std::size_t i, unsigned allowed) const {
    if (!isImplicant(cubes[i], allowed)) return false;
    for (int j : supercubes[i])
      if (isImplicant(cubes[static_cast<std::size_t>(j)], allowed)) return false;
    return true;
  }

  int indexOf(unsigned mask, unsigned value) const {
    return mask < 16 && value < 16 ? cubeIndex[mask * 16 + value] : -1;
  }
};

const Reference& reference() {
  static const Reference r;
  return r;
}

KvRecord recordOf(unsigned ones, unsigned dontCares) {
  KvRecord r;
  for (int n = 0; n < 16; ++n)
    r.values[static_cast<std::size_t>(n)] = ((ones >> n) & 1) ? 1 : ((dontCares >> n) & 1) ? 2 : 0;
  return r;
}

// Reads a printed form back: "0", "1", or terms like "aBD" joined by " v ".
// False for anything else.
bool parseForm(const std::string& text, std::vector<Cube>& terms) {
  terms.clear();
  if (text == "0") return true;
  if (text == "1") {
    terms.push_back({0, 0, 0xFFFF, 0});
    return true;
  }
  std::size_t pos = 0;
  while (true) {
    const std::size_t end = text.find(" v ", pos);
    const std::string t = text.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
    if (t.empty()) return false;
    Cube c;
    int lastVariable = -1;
    for (char ch : t) {
      const int variable = ch >= 'a' ? ch - 'a' : ch - 'A';  // 0 = A
      if (variable <= lastVariable || variable > 3 || (ch > 'D' && ch < 'a') || ch > 'd') return false;
      lastVariable = variable;
      const unsigned bit = 1u << (3 - variable);
      c.mask |= bit;
      if (ch <= 'D') c.value |= bit;
      ++c.literals;
    }
    c.cells = cellTable()[c.mask * 16 + c.value];
    terms.push_back(c);
    if (end == std::string::npos) break;
    pos = end + 3;
  }
  return true;
}

unsigned unionOf(const KvTermList& terms) {
  const auto& table = cellTable();
  unsigned u = 0;
  for (const KvTerm& t : terms) u |= table[(t.mask & 15u) * 16 + (t.minterm & 15u)];
  return u;
}

bool hasMergeablePair(const KvTermList& terms) {
  for (std::size_t a = 0; a < terms.size(); ++a)
    for (std::size_t b = a + 1; b < terms.size(); ++b)
      if (terms[a].mask == terms[b].mask &&
          std::popcount(static_cast<unsigned>((terms[a].minterm ^ terms[b].minterm) & terms[a].mask)) == 1)
        return true;
  return false;
}

// Checks the merged lists and the minimal form of one function; returns
// false at the first failure (reported with the function).
::testing::AssertionResult checkFunction(unsigned ones, unsigned dontCares) {
  const Reference& ref = reference();
  const unsigned allowed = ones | dontCares;
  const KvRecord record = recordOf(ones, dontCares);
  auto fail = [&](const std::string& why) {
    return ::testing::AssertionFailure() << "ones=" << ones << " dontCares=" << dontCares << ": " << why;
  };

  // The merged lists: every list covers exactly the ones and don't cares,
  // each merge removes one term, at most nine merges, and merging stops
  // early only when no pair is left.
  const std::vector<KvTermList> lists = kvMergeSequence(record);
  if (lists.empty() || lists.size() > 10) return fail("number of merge lines");
  if (lists.front().size() != static_cast<std::size_t>(std::popcount(allowed))) return fail("initial list");
  for (std::size_t k = 0; k < lists.size(); ++k) {
    if (unionOf(lists[k]) != allowed) return fail("merge line " + std::to_string(k) + " changes the function");
    if (k > 0 && lists[k].size() + 1 != lists[k - 1].size()) return fail("merge removes more than one term");
  }
  if (lists.size() < 10 && hasMergeablePair(lists.back())) return fail("merging stopped early");

  // The minimal form as printed.
  const KvMinimalForm form = kvMinimalForm(kvFunctionOf(record));
  std::vector<Cube> terms;
  const std::string text = kvMinimalFormText(form).utf8();
  if (!parseForm(text, terms)) return fail("unreadable form " + text);
  unsigned covered = 0;
  Cost cost{0, 0};
  for (const Cube& t : terms) {
    covered |= t.cells;
    cost.terms += 1;
    cost.literals += t.literals;
  }
  if ((covered & ones) != ones) return fail(text + " misses a one");
  if ((covered & ~allowed) != 0) return fail(text + " covers a zero");
  if (cost != ref.minimum(ones, dontCares)) return fail(text + " is not minimal");
  if (form.literals != cost.literals) return fail("literal count");

  // Groups: the printed terms, prime, outlined by pieces that tile exactly
  // their cells.
  if (form.groups.size() != terms.size()) return fail("groups");
  for (std::size_t g = 0; g < terms.size(); ++g) {
    const KvGroup& group = form.groups[g];
    if (group.cells != terms[g].cells) return fail("group cells");
    const int i = ref.indexOf(terms[g].mask, terms[g].value);
    if (i < 0 || !ref.isPrime(static_cast<std::size_t>(i), allowed)) return fail(text + " uses a non-prime term");
    unsigned tiled = 0;
    int area = 0;
    for (const KvRect& p : group.pieces) {
      for (int r = p.row; r < p.row + p.rows; ++r)
        for (int c = p.column; c < p.column + p.columns; ++c)
          tiled |= 1u << kKvLayout[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
      area += p.rows * p.columns;
    }
    if (tiled != group.cells || area != std::popcount(tiled)) return fail("outline pieces");
  }
  return ::testing::AssertionSuccess();
}

TEST(KvMinimalForm, EveryFunctionWithoutDontCares) {
  for (unsigned ones = 0; ones < (1u << 16); ++ones) {
    const auto result = checkFunction(ones, 0);
    ASSERT_TRUE(result);
  }
}

// A fixed sample: uniform values, and many don't cares.
std::vector<std::pair<unsigned, unsigned>> dontCareSample() {
  std::mt19937 random(20261212);
  std::vector<std::pair<unsigned, unsigned>> sample;
  // Percent don't cares, and how many functions: the reference tries every
  // subset of the don't cares, so the dense ones are fewer.
  for (const auto& [density, count] : {std::pair{33, 1500}, std::pair{60, 1000}, std::pair{85, 300}}) {
    for (int k = 0; k < count; ++k) {
      unsigned ones = 0, dc = 0;
      for (int n = 0; n < 16; ++n) {
        const unsigned roll = random() % 100;
        if (roll < static_cast<unsigned>(density)) dc |= 1u << n;
        else if (roll % 2) ones |= 1u << n;
      }
      sample.emplace_back(ones, dc);
    }
  }
  sample.emplace_back(0, 0xFFFF);              // only don't cares: "0"
  sample.emplace_back(1, 0xFFFE);              // one 1, the rest free: "1"
  sample.emplace_back(0x8001, 0x6996 & ~0x8001u);
  return sample;
}

TEST(KvMinimalForm, SampleWithDontCares) {
  for (const auto& [ones, dc] : dontCareSample()) ASSERT_TRUE(checkFunction(ones, dc));
}

// Every subset of the prime implicants, smallest first.
Cost minimumOverPrimeSubsets(const std::vector<Cube>& primes, unsigned ones) {
  const int p = static_cast<int>(primes.size());
  for (int k = 0; k <= p; ++k) {
    Cost best;
    std::vector<int> pick(static_cast<std::size_t>(k));
    for (int i = 0; i < k; ++i) pick[static_cast<std::size_t>(i)] = i;
    while (true) {
      unsigned covered = 0;
      int literals = 0;
      for (int i : pick) {
        covered |= primes[static_cast<std::size_t>(i)].cells;
        literals += primes[static_cast<std::size_t>(i)].literals;
      }
      if ((covered & ones) == ones) best = std::min(best, Cost{k, literals});
      int i = k - 1;
      while (i >= 0 && pick[static_cast<std::size_t>(i)] == p - k + i) --i;
      if (i < 0) break;
      ++pick[static_cast<std::size_t>(i)];
      for (int j = i + 1; j < k; ++j) pick[static_cast<std::size_t>(j)] = pick[static_cast<std::size_t>(j - 1)] + 1;
    }
    if (best.terms == k) return best;
  }
  return {};
}

TEST(KvMinimalForm, PrimeImplicantsAndSubsetSearch) {
  const Reference& ref = reference();
  std::mt19937 random(4711);
  std::vector<std::pair<unsigned, unsigned>> sample = dontCareSample();
  sample.resize(1500);
  for (int k = 0; k < 1500; ++k) sample.emplace_back(random() & 0xFFFF, 0);
  sample.emplace_back(0x6996, 0);  // parity: eight single cells
  sample.emplace_back(0xFFFF, 0);
  for (const auto& [ones, dc] : sample) {
    const unsigned allowed = ones | dc;
    std::vector<Cube> primes;
    for (std::size_t i = 0; i < ref.cubes.size(); ++i)
      if ((ref.cubes[i].cells & ones) && ref.isPrime(i, allowed)) primes.push_back(ref.cubes[i]);

    std::vector<KvTerm> found = kvPrimeImplicants({static_cast<std::uint16_t>(ones), static_cast<std::uint16_t>(dc)});
    ASSERT_EQ(found.size(), primes.size()) << ones << " " << dc;
    for (const KvTerm& t : found)
      EXPECT_TRUE(std::any_of(primes.begin(), primes.end(), [&](const Cube& c) {
        return c.mask == t.mask && c.value == t.minterm;
      }));

    const KvMinimalForm form = kvMinimalForm({static_cast<std::uint16_t>(ones), static_cast<std::uint16_t>(dc)});
    const Cost expected = minimumOverPrimeSubsets(primes, ones);
    EXPECT_EQ(static_cast<int>(form.groups.size()), expected.terms) << ones << " " << dc;
    EXPECT_EQ(form.literals, expected.literals) << ones << " " << dc;
  }
}

// Forms a student can check by hand on the map.
TEST(KvMinimalForm, KnownForms) {
  const struct {
    unsigned ones, dontCares;
    const char* form;
  } cases[] = {
      {0, 0, "0"},
      {0xFFFF, 0, "1"},
      {0x0003, 0, "abc"},
      {0x000F, 0, "ab"},
      {0x0F0F, 0, "b"},               // B = 0: combinations 0-3 and 8-11
      {0xA5A5, 0, "BD v bd"},         // B equals D
      {0x00FF, 0xFF00, "1"},          // the upper half is free
      {0x0001, 0x0002, "abc"},        // a don't care enlarges the block
      {0x8000 | 0x0001, 0, "ABCD v abcd"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(kvMinimalFormText(kvMinimalForm({static_cast<std::uint16_t>(c.ones),
                                               static_cast<std::uint16_t>(c.dontCares)})).utf8(),
              c.form);
}

}  // namespace
}  // namespace zw
