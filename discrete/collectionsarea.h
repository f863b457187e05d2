#pragma once
// The "Formeln" collections: the four identity lists (modes 12-15), the
// integral formulas with their text search (mode 16, menu 145) and the
// integral substitutions (mode 10, menu 104), with the detail views of a
// formula on the auxiliary window (modes 11 and 10 there).  The two formula
// tables are loaded once at start-up and only read afterwards.
#include <cstdint>
#include <vector>

#include "discrete/formulatables.h"
#include "discrete/identities.h"
#include "shell/area.h"

namespace zw {

class FormulaCollections final : public shell::Area {
 public:
  void registerWith(shell::AreaRegistrar& r) override;

  // Start-up (engine set-up): reads "DATEN\ANAINTFM.DAT" and "DATEN\ANAISUBF.DAT".
  void loadTables();

  const std::vector<IntegralFormula>& integralFormulas() const { return integrals_; }
  const std::vector<SubstitutionFormula>& substitutions() const { return substitutions_; }

 private:
  void showTableA(shell::TAW& w);
  void showTableB(shell::TAW& w);
  void showTableC(shell::TAW& w);
  void showTableD(shell::TAW& w);
  void showIdentities(shell::TAW& w, IdentityTable t);
  void paintIdentities(shell::TAW& w, shell::PageWriter& page);

  void showIntegralList(shell::TAW& w);    // "Integral-Formeln"
  void chooseSearchText(shell::TAW& w);    // "Auswahl"
  void showIntegralDetails(shell::TAW& w); // "Details" of menu 145
  void paintIntegralList(shell::TAW& w, shell::PageWriter& page);
  bool clickIntegral(shell::TAW& w, int line);
  void paintIntegralDetails(shell::TAW& w, shell::PageWriter& page) const;

  void showSubstitutionList(shell::TAW& w);     // "Integral-Subst.-Formeln"
  void showSubstitutionDetails(shell::TAW& w);  // "Details" of menu 104
  void paintSubstitutionList(shell::TAW& w, shell::PageWriter& page);
  bool clickSubstitution(shell::TAW& w, int line);
  void paintSubstitutionDetails(shell::TAW& w, shell::PageWriter& page) const;

  // The first list position (from 1) the page shows.
  static int firstShown(const shell::TAW& w, int count);

  std::vector<IntegralFormula> integrals_;
  std::vector<SubstitutionFormula> substitutions_;
  PStr<20> searchText_;
  std::vector<std::uint8_t> filter_;  // indices of the matching integral formulas
  int detailFormula_ = 0;             // the integral formula of the detail view
  int selectedSubstitution_ = -1;     // clicked in the list; -1: none yet
  int detailSubstitution_ = 0;
};

}  // namespace zw
