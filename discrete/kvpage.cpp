/*
 * Builds the KV page of one record as lines of texts at fixed columns. The lines are the heading,
 * the truth table, the map in the fixed layout, the merge sequence and the minimal form. The page
 * line of map row 0 and the minimal form are kept beside the lines, so the groups can be outlined
 * on the map.
 */
#include "discrete/kvpage.h"

#include "discrete/kvterms.h"
#include "support/numtext.h"

namespace zw {
namespace {

constexpr int kTextColumn = 2;

// Don't cares count as set, so the truth table lists them with the ones; a zero or any invalid
// value leaves the row out.
bool isSet(std::uint8_t v) { return v == kKvTrue || v == kKvDontCare; }

PString valueText(std::uint8_t v) {
  if (v == kKvTrue) return "1";
  if (v == kKvDontCare) return "X";
  return "0";
}

PageLine textLine(const PString& text) { return {{kTextColumn, text}}; }

// Texts in consecutive fields of equal width from `column` on.
PageLine fields(int column, int width, std::initializer_list<PString> texts) {
  PageLine line;
  for (const PString& t : texts) {
    line.push_back({column, t});
    column += width;
  }
  return line;
}

}  // namespace

KvPage kvPage(int recordNumber, const KvRecord& record) {
  KvPage page;
  auto& lines = page.lines;
  lines.push_back(textLine("DS=" + intToStr(recordNumber) + " " + record.name));

  lines.push_back(textLine("Wahrheitstabelle:"));
  lines.push_back({{2, "Nr"}, {5, "abcd"}, {10, "W"}});
  for (int n = 0; n < kKvCombinations; ++n) {
    const std::uint8_t v = record.values[static_cast<std::size_t>(n)];
    if (!isSet(v)) continue;
    lines.push_back({{2, intToStr(n, 2)}, {5, kvCombinationDigits(n)}, {10, kvCombinationLabel(n)}, {15, valueText(v)}});
  }

  lines.push_back(textLine("KV-Diagramm:"));
  lines.push_back(fields(kKvMapFirstColumn, kKvMapCellWidth, {"A", "A", "a", "a"}));
  static constexpr const char* kRowLetters[4][2] = {{"B", "D"}, {"B", "d"}, {"b", "d"}, {"b", "D"}};
  const KvGrid grid = kvGrid(record);
  page.mapFirstLine = kKvPageFirstLine + static_cast<int>(lines.size());
  for (int r = 0; r < kKvMapSize; ++r) {
    const auto& g = grid[static_cast<std::size_t>(r)];
    // The row letter goes at column 2. Each step of width 3 then puts the four values at columns
    // 5, 8, 11 and 14, which matches kKvMapFirstColumn + c * kKvMapCellWidth, and the second
    // letter at 17.
    lines.push_back(fields(kTextColumn, kKvMapCellWidth,
                           {kRowLetters[r][0], valueText(g[0]), valueText(g[1]), valueText(g[2]), valueText(g[3]),
                            kRowLetters[r][1]}));
  }
  lines.push_back(fields(kKvMapFirstColumn, kKvMapCellWidth, {"C", "c", "c", "C"}));

  lines.push_back({});
  lines.push_back({});
  lines.push_back(textLine("Logikterme:"));
  for (const KvTermList& terms : kvMergeSequence(record)) lines.push_back(textLine(kvTermListText(terms)));

  page.minimalForm = kvMinimalForm(kvFunctionOf(record));
  lines.push_back(textLine("Minimalform: " + kvMinimalFormText(page.minimalForm)));
  return page;
}

}  // namespace zw
