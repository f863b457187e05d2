/*
 * Converts the process-wide analysis parameters to and from their 30-byte record and reads or
 * writes that record as a file. The twelve single-byte fields map to bytes 0..11 through one
 * shared pointer list, so both directions keep the same order. The command switches follow from
 * byte 12 on.
 */
#include "support/analypar.h"

#include <algorithm>
#include <string_view>

#include "support/files.h"

namespace zw {
namespace {
AnalysisParameters gParameters;

// The bytes 0..11 in file order.
template <typename P>
auto byteFields(P& p) {
  // A template so that it yields const pointers for toRecord and writable ones for fromRecord.
  return std::array{&p.unused0,        &p.termCountTest,   &p.bracketsOnOutput, &p.unequalExponents,
                    &p.steerIntegration, &p.automaticLevel, &p.bracketsOnInput, &p.showStatistics,
                    &p.stepDetail,     &p.normaliseSums,   &p.yOffset,          &p.digits};
}
constexpr std::size_t kSwitchOffset = 12;
}  // namespace

int AnalysisParameters::automaticDialogValue() const {
  // A stored 17 gives 2; a stored 10 gives -5 and reads as 0; a stored 40 gives 25 and reads as
  // 12.
  return std::clamp(automaticLevel - kAutomaticLevelBase, 0, 12);
}

void AnalysisParameters::setAutomaticDialogValue(int v) {
  automaticLevel = static_cast<std::uint8_t>(kAutomaticLevelBase + std::clamp(v, 0, 12));
}

AnalysisParameters::Record AnalysisParameters::toRecord() const {
  Record r{};
  const auto fields = byteFields(*this);
  for (std::size_t i = 0; i < fields.size(); ++i) r[i] = *fields[i];
  std::copy(commandSwitches.begin(), commandSwitches.end(), r.begin() + kSwitchOffset);
  return r;
}

AnalysisParameters AnalysisParameters::fromRecord(const Record& r) {
  AnalysisParameters p;
  const auto fields = byteFields(p);
  for (std::size_t i = 0; i < fields.size(); ++i) *fields[i] = r[i];
  std::copy_n(r.begin() + kSwitchOffset, kCommandSwitchCount, p.commandSwitches.begin());
  return p;
}

AnalysisParameters& analysisParameters() { return gParameters; }

bool loadAnalysisParameters(const std::string& path) {
  std::string bytes;
  // A file of fewer than 30 bytes is refused before gParameters is touched.
  if (!readFileStart(path, kAnalysisParameterBytes, bytes) || bytes.size() < kAnalysisParameterBytes) return false;
  AnalysisParameters::Record r;
  std::copy_n(bytes.begin(), kAnalysisParameterBytes, r.begin());
  gParameters = AnalysisParameters::fromRecord(r);
  return true;
}

bool saveAnalysisParameters(const std::string& path) {
  const auto r = gParameters.toRecord();
  return writeFileIfChanged(path, std::string_view(reinterpret_cast<const char*>(r.data()), r.size()));
}

}  // namespace zw
