// The settings files read at start-up: "ANAFONT.DAT", "ANALYPAR.DAT",
// "ANALYPAR2.DAT" and the user's "zahlwerk.ini" (the input serves as each in
// turn).
#include "shell/fontfile.h"
#include "shell/usersettings.h"
#include "support/analypar.h"
#include "support/analypar2.h"
#include "tests/fuzz/fuzzfile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zw;
  fuzz::writeInput("ANAFONT.DAT", data, size);
  shell::FontRecords records;
  const int read = shell::readFonts("ANAFONT.DAT", records);
  for (int k = 0; k < read; ++k) (void)shell::makeFont(records[static_cast<std::size_t>(k)]);
  fuzz::writeInput("ANALYPAR.DAT", data, size);
  loadAnalysisParameters("ANALYPAR.DAT");
  fuzz::writeInput("ANALYPAR2.DAT", data, size);
  loadAnalysisParameters2("ANALYPAR2.DAT");
  fuzz::writeInput("zahlwerk.ini", data, size);
  shell::UserSettings kept;
  kept.load("zahlwerk.ini");
  (void)kept.integer("Stellenzahl", 4, 14);
  (void)kept.integers("Hauptfenster", 4);
  (void)shell::UserSettings::parse(kept.text());  // what it writes it reads again
  return 0;
}
