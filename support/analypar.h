#pragma once
// The analysis parameters of "ANALYPAR.DAT": one record of 30 bytes beside
// the program, one unsigned byte per parameter.  They steer the narration and
// output of the formula engine.  Read once at start-up, written at the end.
#include <array>
#include <cstdint>
#include <string>

namespace zw {

inline constexpr int kAnalysisParameterBytes = 30;
inline constexpr int kAutomaticLevelBase = 15;  // "automatisch Umformen" v is stored as v + 15
inline constexpr int kCommandSwitchCount = 11;  // bytes 12..22

struct AnalysisParameters {
  std::uint8_t unused0 = 0;              // byte 0, kept as read
  std::uint8_t termCountTest = 0;        // "Termzahl-Test", stored only
  std::uint8_t bracketsOnOutput = 0;     // "Einklammern(Ausgabe)"
  std::uint8_t unequalExponents = 0;     // "ungl. Expos auskl." 0..2
  std::uint8_t steerIntegration = 1;     // "Integrallösung steuern"
  std::uint8_t automaticLevel = kAutomaticLevelBase + 2;  // "automatisch Umformen" as stored
  std::uint8_t bracketsOnInput = 0;      // "Einklammern(Eingabe)", stored only
  std::uint8_t showStatistics = 0;       // "Statistikzeigen", stored only
  std::uint8_t stepDetail = 0;           // "Rechenschrittdarst." 0..2
  std::uint8_t normaliseSums = 0;        // "Summe normalisieren"
  std::uint8_t yOffset = 0;              // "YOffset" 0..100
  std::uint8_t digits = 6;               // "Stellenzahl" 2..8, used as stored
  std::array<std::uint8_t, kCommandSwitchCount> commandSwitches{};  // the main window's switches

  // The dialog value of "automatisch Umformen" (0..12); a hand-edited byte
  // below 15 reads as 0.
  int automaticDialogValue() const;
  void setAutomaticDialogValue(int v);  // clamped to 0..12

  using Record = std::array<std::uint8_t, kAnalysisParameterBytes>;
  Record toRecord() const;  // bytes 23..29 zero
  static AnalysisParameters fromRecord(const Record& record);

  bool operator==(const AnalysisParameters&) const = default;
};

AnalysisParameters& analysisParameters();

// Reads the first 30 bytes of the file into analysisParameters().  A missing,
// unreadable or shorter file leaves the parameters as they are (the defaults
// at start-up) and returns false, without a message; bytes after the 30th
// are ignored.
bool loadAnalysisParameters(const std::string& path = "ANALYPAR.DAT");
// Writes the 30-byte record as the whole file (created or replaced).
bool saveAnalysisParameters(const std::string& path = "ANALYPAR.DAT");

}  // namespace zw
