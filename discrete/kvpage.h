#pragma once
// The KV page as lines of texts placed in character columns, so that the
// window, the export and the script driver print the same page.  The page
// starts at line 2; its texts start at column 2.
#include <cstdint>
#include <vector>

#include "discrete/kvminimal.h"
#include "discrete/kvrecord.h"
#include "support/pstring.h"

namespace zw {

struct PageText {
  int column = 1;  // from 1
  PString text;
  bool operator==(const PageText&) const = default;
};
// An empty line has no texts.
using PageLine = std::vector<PageText>;

inline constexpr int kKvPageFirstLine = 2;
// The map's cells: row r (0..3) lies on page line mapFirstLine + r, column c
// (0..3) starts at kKvMapFirstColumn + c * kKvMapCellWidth.
inline constexpr int kKvMapFirstColumn = 5;
inline constexpr int kKvMapCellWidth = 3;

struct KvPage {
  std::vector<PageLine> lines;  // lines[0] goes on page line kKvPageFirstLine
  int mapFirstLine = 0;         // the page line of map row 0
  KvMinimalForm minimalForm;    // its groups are outlined on the map
};

// "DS=" with the record number and name; the truth table of the rows with
// non-zero values; "KV-Diagramm:" with the 4 × 4 map; "Logikterme:" with the
// term list and one line per merge (at most nine); "Minimalform:".
KvPage kvPage(int recordNumber, const KvRecord& record);

}  // namespace zw
