#pragma once
// The second parameter file "ANALYPAR2.DAT" beside the program: one block of
// 20 real6 values (120 bytes).  The first three are used: the root finder's
// step count ("Schrittzahl", stored as a real, a byte in memory), its
// function tolerance ("Betragfehler") and the scale of the network picture.
// Read at start-up, written at the close query.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "support/real6.h"

namespace zw {

inline constexpr int kAnalysisParameters2Values = 20;
inline constexpr std::size_t kAnalysisParameters2Bytes = kAnalysisParameters2Values * sizeof(real6);
inline constexpr const char* kAnalysisParameters2File = "ANALYPAR2.DAT";

// The ranges the parameter dialog allows.
inline constexpr int kMinSteps = 50, kMaxSteps = 200;
inline constexpr long double kMinMagnitudeError = 1e-16L, kMaxMagnitudeError = 0.21L;
inline constexpr long double kDefaultPictureScale = 2.5L;

struct AnalysisParameters2 {
  std::uint8_t steps = 100;              // "Schrittzahl": Newton steps per root
  long double magnitudeError = 1e-6L;    // "Betragfehler": |P(z)| that accepts a zero
  long double pictureScale = kDefaultPictureScale;
  // Values 4..20, kept as read so that a file read and written stays the same.
  std::array<real6, kAnalysisParameters2Values - 3> rest{};

  std::string toBytes() const;
  // False (and `out` untouched) for a block that is not 120 bytes.  A value
  // outside its range keeps its default: the steps outside 50..200 after
  // rounding, the error bound outside 1e-16..0.21, a scale that is not
  // positive (0 is the stored form of the default 2.5).
  static bool fromBytes(std::string_view bytes, AnalysisParameters2& out);

  bool operator==(const AnalysisParameters2&) const = default;
};

AnalysisParameters2& analysisParameters2();

// A missing or damaged file leaves the parameters as they are and returns
// false, without a message.
bool loadAnalysisParameters2(const std::string& path = kAnalysisParameters2File);
// Writes the block as the whole file (created or replaced, never half-written).
bool saveAnalysisParameters2(const std::string& path = kAnalysisParameters2File);

}  // namespace zw
