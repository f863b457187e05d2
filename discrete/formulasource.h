#pragma once
// The readable source of the formula tables that ship with the program
// (discrete/data/*.txt), from which the tool zahlwerk-formulas builds
// "DATEN\ANAINTFM.DAT" and "DATEN\ANAISUBF.DAT".
//
// One formula a line; blank lines and lines starting with "#" are skipped.
// Fields are separated by " | ":
//   integral formulas:  pattern | solution | conditions
//   substitutions:      condition | t= | x= | conditions
// The conditions (may be empty) are items separated by ";":
//   y>=B, y<=B, y<>B   a relation with bound B for y, z, w, R, S (integrals)
//                      or a, b, c, d, expo (substitutions)
//   ydef=N ...         the default of a pattern variable (0..255)
//   bed=FORMULA        the condition formula of an integral (must be >= 0)
//   art=N              the integrand kind of an integral
#include <string>
#include <vector>

#include "discrete/formulatables.h"

namespace zw {

struct SourceError {
  int line = 0;
  std::string text;
};

// Parses the source text (UTF-8).  On the first fault the result is false
// and `error` names the line.
bool parseIntegralSource(const std::string& source, std::vector<IntegralFormula>& table, SourceError& error);
bool parseSubstitutionSource(const std::string& source, std::vector<SubstitutionFormula>& table,
                             SourceError& error);

}  // namespace zw
