#pragma once
// Chi-square data ("ChiQuad"): n sample counts ("Stichproben") and n
// probabilities ("Wahrscheinlichkeit"), kept in pairs of 606-byte records in
// "DATEN\chiquad.dat": data set k occupies records 2k (the samples) and
// 2k + 1 (the probabilities).  A record is 101 real6 slots; slot i (1 .. n)
// holds entry i, slot 0 is unused, and the sample record holds n as a real
// in its last slot (offset 600).
#include <array>
#include <optional>
#include <string>

#include "support/pstring.h"
#include "support/real6.h"

namespace zw {

inline constexpr const char* kChiSquareFile = "DATEN\\chiquad.dat";
inline constexpr int kMinChiValues = 2;
inline constexpr int kMaxChiValues = 60;
inline constexpr int kChiSlots = 101;
inline constexpr int kChiCountSlot = 100;
// Record numbers are held in a byte: 255 records, 127 whole data sets.
inline constexpr int kMaxChiSets = 127;

struct ChiSquareRecord {
  std::array<real6, kChiSlots> slots{};
};
static_assert(sizeof(ChiSquareRecord) == 606, "a chiquad.dat record is 606 bytes");

struct ChiSquareData {
  int n = 0;
  ChiSquareRecord stichproben, wahrscheinlichkeit;

  long double sample(int i) const { return stichproben.slots[static_cast<std::size_t>(i)]; }
  long double probability(int i) const { return wahrscheinlichkeit.slots[static_cast<std::size_t>(i)]; }
};

// Pearson's statistic of the observed counts S_i against the expected
// counts N p_i, N = S_1 + ... + S_n:  sum of (S_i - N p_i)^2 / (N p_i).
// A class with p_i = 0 and no observation adds nothing.  Undefined (none)
// when n < 1, when no sample was observed, when a count or probability is
// negative, or when a class with p_i = 0 was observed (the statistic is
// infinite then).
std::optional<long double> chiSquare(const ChiSquareData& d);

// Whole data sets in the file (half the whole records); 0 when it is missing.
int chiSquareSetCount(const std::string& path = kChiSquareFile);

struct ChiSquareLoad {
  std::optional<ChiSquareData> data;
  PString message;  // why nothing was loaded (empty for a missing file)
};
// Data set k.  A set whose count does not round to 2 .. 60, or that holds a
// negative count or a probability outside 0 .. 1, is refused as damaged.
ChiSquareLoad loadChiSquare(int k, const std::string& path = kChiSquareFile);

// Writes data set k (k = count appends): both records in one safe write of
// the whole file, so the pair is never torn; other bytes stay as they were.
// The count goes into slot 100 of the sample record.
bool saveChiSquare(int k, const ChiSquareData& d, const std::string& path = kChiSquareFile);

}  // namespace zw
