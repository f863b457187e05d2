/*
 * Converts the process-wide second parameter block to and from its 20 real6 values and reads or
 * writes it as a file. fromBytes starts from the defaults and takes each of the first three values
 * only when it lies in its range. The other seventeen values are copied as they stand.
 */
#include "support/analypar2.h"

#include <cmath>

#include "support/files.h"

namespace zw {
namespace {
AnalysisParameters2 gParameters2;

real6 valueAt(std::string_view bytes, int k) {
  // Value k starts k·sizeof(real6) bytes into the block; fromBytes checks the block's length
  // before any call and keeps k below 20.
  return real6::fromBytes(reinterpret_cast<const std::uint8_t*>(bytes.data()) + k * sizeof(real6));
}
}  // namespace

std::string AnalysisParameters2::toBytes() const {
  std::array<real6, kAnalysisParameters2Values> values{};
  values[0] = static_cast<long double>(steps);
  values[1] = magnitudeError;
  values[2] = pictureScale;
  std::copy(rest.begin(), rest.end(), values.begin() + 3);
  std::string bytes;
  for (const real6& v : values) bytes.append(reinterpret_cast<const char*>(v.bytes().data()), sizeof(real6));
  return bytes;
}

bool AnalysisParameters2::fromBytes(std::string_view bytes, AnalysisParameters2& out) {
  // A longer file is read from its first block, as the other settings files are.
  if (bytes.size() < kAnalysisParameters2Bytes) return false;
  AnalysisParameters2 p;
  const long double steps = std::round(static_cast<long double>(valueAt(bytes, 0)));
  // Rounding comes first: a stored 49.6 becomes 50 and is taken, while 200.5 becomes 201 and
  // leaves the default 100.
  if (steps >= kMinSteps && steps <= kMaxSteps) p.steps = static_cast<std::uint8_t>(steps);
  const long double error = valueAt(bytes, 1);
  // The bounds as a real6 holds them: 0.21 itself is stored a little above 0.21.
  if (error >= roundToReal6(kMinMagnitudeError) && error <= roundToReal6(kMaxMagnitudeError))
    p.magnitudeError = error;
  const long double scale = valueAt(bytes, 2);
  // A comparison with NaN is false, so a stored NaN scale also keeps the default.
  if (scale > 0) p.pictureScale = scale;
  for (int k = 3; k < kAnalysisParameters2Values; ++k) p.rest[k - 3] = valueAt(bytes, k);
  out = p;
  return true;
}

AnalysisParameters2& analysisParameters2() { return gParameters2; }

bool loadAnalysisParameters2(const std::string& path) {
  std::string bytes;
  return readFileStart(path, kAnalysisParameters2Bytes, bytes) && AnalysisParameters2::fromBytes(bytes, gParameters2);
}

bool saveAnalysisParameters2(const std::string& path) {
  return writeFileIfChanged(path, gParameters2.toBytes());
}

}  // namespace zw
