// zahlwerk-formulas [--missing] SOURCE_DIR TARGET_DIR
//
// Builds the formula tables that ship with Zahlwerk from their readable
// source (SOURCE_DIR/integralformeln.txt and SOURCE_DIR/substitutionen.txt)
// into TARGET_DIR/DATEN/ANAINTFM.DAT and TARGET_DIR/DATEN/ANAISUBF.DAT.  With
// --missing a file that is already there is left alone (the user's own
// tables are never overwritten).  Exit status 0 on success, 1 on a fault in
// the source or a file that cannot be written.
#include <iostream>
#include <string>

#include "discrete/formulasource.h"
#include "discrete/formulatables.h"
#include "support/files.h"

namespace {

bool readSource(const std::string& path, std::string& text) {
  if (zw::readWholeFile(path, text)) return true;
  std::cerr << path << ": cannot be read\n";
  return false;
}

template <class Table, class Parse, class Write>
bool build(const std::string& source, const std::string& target, bool onlyMissing, Parse parse, Write write) {
  if (onlyMissing && zw::fileExists(target)) return true;
  std::string text;
  if (!readSource(source, text)) return false;
  Table table;
  zw::SourceError error;
  if (!parse(text, table, error)) {
    std::cerr << source << ":" << error.line << ": " << error.text << "\n";
    return false;
  }
  if (!zw::ensureFolder(target.substr(0, target.rfind('/'))) || !write(target, table)) {
    std::cerr << target << ": cannot be written\n";
    return false;
  }
  std::cout << target << ": " << table.size() << " formulas\n";
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  int arg = 1;
  const bool onlyMissing = argc > 1 && std::string(argv[1]) == "--missing";
  if (onlyMissing) ++arg;
  if (argc - arg != 2) {
    std::cerr << "usage: zahlwerk-formulas [--missing] SOURCE_DIR TARGET_DIR\n";
    return 1;
  }
  const std::string source = argv[arg], target = std::string(argv[arg + 1]) + "/DATEN/";
  const bool integrals = build<std::vector<zw::IntegralFormula>>(
      source + "/integralformeln.txt", target + "ANAINTFM.DAT", onlyMissing, zw::parseIntegralSource,
      [](const std::string& path, const auto& t) { return zw::writeIntegralFormulas(path, t); });
  const bool substitutions = build<std::vector<zw::SubstitutionFormula>>(
      source + "/substitutionen.txt", target + "ANAISUBF.DAT", onlyMissing, zw::parseSubstitutionSource,
      [](const std::string& path, const auto& t) { return zw::writeSubstitutions(path, t); });
  return integrals && substitutions ? 0 : 1;
}
