#pragma once
// The dimension chains "Maßkette" (mode 67): the links of "MASSKETTE2.DAT"
// as a table with the closing dimension below; a click on a link edits it,
// a click on the line after the last link adds one.
#include <vector>

#include "shell/area.h"
#include "tables/masskette.h"

namespace zw {

class DimensionChain final : public shell::Area {
 public:
  void registerWith(shell::AreaRegistrar& r) override;

 private:
  void show(shell::TAW& w);
  void paint(shell::TAW& w, shell::PageWriter& page);
  bool editLink(shell::TAW& w, int line);
  std::vector<ChainLink> chain_;
};

}  // namespace zw
