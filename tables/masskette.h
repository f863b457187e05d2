#pragma once
// Dimension chains ("Maßkette", command 445): a chain of dimensions, each
// adding to or subtracting from the closing dimension, with its nominal size
// and its upper and lower deviation.  The chain lives in "MASSKETTE2.DAT"
// beside the program: records of 40 bytes without a header,
//
//   offset  0  name, length-prefixed, at most 20 characters (21 bytes)
//   offset 21  direction: 0 adds, 1 subtracts
//   offset 22  nominal size, real6
//   offset 28  upper deviation, real6
//   offset 34  lower deviation, real6
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "support/pstring.h"

namespace zw {

inline constexpr std::size_t kChainRecordSize = 40;
inline constexpr std::size_t kMaxChainLinks = 50;
inline constexpr const char* kChainFile = "MASSKETTE2.DAT";

struct ChainLink {
  PStr<20> name;
  bool subtracts = false;
  long double nominal = 0, upper = 0, lower = 0;
};

std::array<std::uint8_t, kChainRecordSize> encodeChainLink(const ChainLink& link);
ChainLink decodeChainLink(const std::uint8_t* record);

// The links of the file, at most kMaxChainLinks; a missing file is an empty
// chain.  False when the file is there but cannot be read.
bool readChain(const std::string& path, std::vector<ChainLink>& links);
// Replaces the file; the old file stays when writing fails.
bool writeChain(const std::string& path, const std::vector<ChainLink>& links);

// The closing dimension of a chain.  Deviations are taken as the larger and
// the smaller of the two values given, whichever field holds them.
struct ClosingDimension {
  long double nominal = 0;
  long double maximum = 0, minimum = 0;   // worst case
  long double upper = 0, lower = 0;       // maximum and minimum minus nominal
  long double tolerance = 0;              // sum of the links' tolerances
  long double centre = 0;                 // mean of the links' tolerance zones
  long double statisticalTolerance = 0;   // root of the sum of squared tolerances
};
ClosingDimension closingDimension(const std::vector<ChainLink>& links);

}  // namespace zw
