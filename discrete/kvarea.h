#pragma once
// "KV-Diagramme" (mode 78, menu 150, title "KV"): Boolean functions of four
// variables kept in "DATEN\kv-vekt.dat".  The page shows the truth table, the
// KV map with the groups of the minimal form outlined, and the term list
// merged step by step.  Every completed input is written at once, so leaving
// the area saves nothing.
#include <array>
#include <optional>
#include <vector>

#include "discrete/kvminimal.h"
#include "discrete/kvworkspace.h"
#include "platform/canvas.h"
#include "shell/area.h"

namespace zw {

// Where the map lies in the window: column c (0..3) spans the pixels
// columnX[c] .. columnX[c + 1], row r spans rowY[r] .. rowY[r + 1].
struct KvMapPixels {
  std::array<int, kKvMapSize + 1> columnX{};
  std::array<int, kKvMapSize + 1> rowY{};
};

// One piece of a group's outline: its box in pixels (an open side reaches
// past the map's edge and is not drawn) and the group's colour.
struct KvOutline {
  int group = 0;  // index into the minimal form's groups
  platform::Rect box;
  KvRect piece;
  platform::Color colour = platform::kBlack;
};

// The outlines of the minimal form's groups.  Each group lies a little inside
// its cells, by an inset that differs for the groups next to it in the list,
// so that groups sharing an edge keep separate lines.
std::vector<KvOutline> kvGroupOutlines(const KvMinimalForm& form, const KvMapPixels& map);

class KvArea final : public shell::Area {
 public:
  void registerWith(shell::AreaRegistrar& r) override;

 private:
  void enter(shell::TAW& w);
  void loadData(shell::TAW& w);
  void saveData(shell::TAW& w);
  void changeData(shell::TAW& w);
  void newData(shell::TAW& w);
  void paint(shell::TAW& w, shell::PageWriter& page);

  // The 16 values and the name, starting from `start`; only a completed
  // input reaches the buffer, which is then written at the current record.
  void runInput(shell::TAW& w, const KvRecord& start);
  // Shows a failed load and remembers a record that was found damaged.
  void reportLoad(const KvLoadResult& result);
  // Writing at `target` would replace a record found damaged: asks first.
  bool mayOverwrite(int target) const;
  // Where the input writes: the current record, or the end when that lies beyond.
  int inputTarget() const;

  KvWorkspace workspace_;
  std::optional<int> damaged_;  // a record that could not be read (bad values, cut short)
};

}  // namespace zw
