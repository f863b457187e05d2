// The outlines the KV page draws for the minimal form's groups, checked
// against the map layout itself: the cells whose centres a group's outline
// encloses are exactly the cells where the group's term is true, open sides
// lie at the map's edges and come in pairs, and groups that could share an
// edge never share a line.
#include "discrete/kvarea.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <set>
#include <vector>

#include "discrete/kvminimal.h"
#include "discrete/kvterms.h"

namespace zw {
namespace {

// The grid of the window: cells of 3 digit widths by one line height.
KvMapPixels mapPixels(int left, int top, int charWidth, int lineHeight) {
  KvMapPixels map;
  for (int i = 0; i <= kKvMapSize; ++i) {
    map.columnX[static_cast<std::size_t>(i)] = left + 3 * charWidth * i;
    map.rowY[static_cast<std::size_t>(i)] = top + lineHeight * i;
  }
  return map;
}

// Whether combination n satisfies the term, straight from its letters.
bool termTrue(const KvTerm& t, int n) {
  for (int bit = 0; bit < 4; ++bit) {
    if (!((t.mask >> bit) & 1)) continue;
    if (((n >> bit) & 1) != ((t.minterm >> bit) & 1)) return false;
  }
  return true;
}

bool inside(const platform::Rect& b, int x, int y) { return x > b.left && x < b.right && y > b.top && y < b.bottom; }

// Checks every rule for one function.
void checkOutlines(const KvFunction& f, const KvMapPixels& map) {
  const KvMinimalForm form = kvMinimalForm(f);
  const std::vector<KvOutline> outlines = kvGroupOutlines(form, map);
  const int mapLeft = map.columnX.front(), mapRight = map.columnX.back();
  const int mapTop = map.rowY.front(), mapBottom = map.rowY.back();
  for (std::size_t g = 0; g < form.groups.size(); ++g) {
    const KvTerm& term = form.groups[g].term;
    std::vector<const KvOutline*> mine;
    for (const KvOutline& o : outlines)
      if (o.group == static_cast<int>(g)) mine.push_back(&o);
    ASSERT_FALSE(mine.empty()) << "ones " << f.ones << " group " << g;
    // The enclosed cells are the term's cells, each in one piece only.
    for (int r = 0; r < kKvMapSize; ++r) {
      for (int c = 0; c < kKvMapSize; ++c) {
        const int cx = (map.columnX[static_cast<std::size_t>(c)] + map.columnX[static_cast<std::size_t>(c) + 1]) / 2;
        const int cy = (map.rowY[static_cast<std::size_t>(r)] + map.rowY[static_cast<std::size_t>(r) + 1]) / 2;
        const int n = kKvLayout[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
        const auto hits =
            std::count_if(mine.begin(), mine.end(), [&](const KvOutline* o) { return inside(o->box, cx, cy); });
        EXPECT_EQ(hits, termTrue(term, n) ? 1 : 0)
            << "ones " << f.ones << " group " << kvTermText(term).utf8() << " cell " << r << "," << c;
      }
    }
    int openLeft = 0, openRight = 0, openTop = 0, openBottom = 0;
    for (const KvOutline* o : mine) {
      const platform::Rect& b = o->box;
      // An open side reaches past the map's edge; a closed one stays inside.
      EXPECT_EQ(b.left < mapLeft, o->piece.openLeft);
      EXPECT_EQ(b.right > mapRight, o->piece.openRight);
      EXPECT_EQ(b.top < mapTop, o->piece.openTop);
      EXPECT_EQ(b.bottom > mapBottom, o->piece.openBottom);
      openLeft += o->piece.openLeft;
      openRight += o->piece.openRight;
      openTop += o->piece.openTop;
      openBottom += o->piece.openBottom;
      EXPECT_EQ(o->colour, mine.front()->colour) << "all pieces of a group in one colour";
    }
    // A group that leaves the map on one side comes back on the other.
    EXPECT_EQ(openLeft, openRight) << "ones " << f.ones;
    EXPECT_EQ(openTop, openBottom) << "ones " << f.ones;
  }
  // The first four groups never draw the same line where their boxes run
  // side by side.
  for (const KvOutline& a : outlines) {
    for (const KvOutline& b : outlines) {
      if (a.group >= b.group || b.group >= 4) continue;
      const bool rowsMeet = a.box.top < b.box.bottom && b.box.top < a.box.bottom;
      const bool columnsMeet = a.box.left < b.box.right && b.box.left < a.box.right;
      // Open sides are not drawn.
      if (rowsMeet && !a.piece.openLeft && !b.piece.openLeft) {
        EXPECT_NE(a.box.left, b.box.left) << "ones " << f.ones;
      }
      if (rowsMeet && !a.piece.openRight && !b.piece.openRight) {
        EXPECT_NE(a.box.right, b.box.right) << "ones " << f.ones;
      }
      if (columnsMeet && !a.piece.openTop && !b.piece.openTop) {
        EXPECT_NE(a.box.top, b.box.top) << "ones " << f.ones;
      }
      if (columnsMeet && !a.piece.openBottom && !b.piece.openBottom) {
        EXPECT_NE(a.box.bottom, b.box.bottom) << "ones " << f.ones;
      }
    }
  }
  // Up to six groups, every group has its own colour.
  std::set<platform::Color> colours;
  for (const KvOutline& o : outlines)
    if (o.group < 6) colours.insert(o.colour);
  EXPECT_EQ(colours.size(), std::min<std::size_t>(form.groups.size(), 6));
}

TEST(KvOutlines, EnclosedCellsAreTheTermsCellsForEveryFunction) {
  const KvMapPixels map = mapPixels(40, 200, 8, 15);  // the smallest grid: 8-pixel digits, 15-pixel lines
  for (unsigned ones = 0; ones < 65536; ++ones) {
    checkOutlines({static_cast<std::uint16_t>(ones), 0}, map);
    if (::testing::Test::HasFailure()) return;  // one function's report is enough
  }
}

TEST(KvOutlines, DontCaresAndALargerGrid) {
  const KvMapPixels map = mapPixels(60, 500, 14, 32);
  std::mt19937 random(20261212);
  for (int i = 0; i < 5000 && !::testing::Test::HasFailure(); ++i) {
    const auto ones = static_cast<std::uint16_t>(random());
    const auto dontCares = static_cast<std::uint16_t>(random() & random() & ~ones);
    checkOutlines({ones, dontCares}, map);
  }
}

// Known groups: the four corners (C = D = 1) are one group in four corner
// pieces, each open towards the two edges it touches; the middle block
// (B = 1, C = 0) is one closed piece.
TEST(KvOutlines, CornersAndMiddleBlock) {
  const KvMapPixels map = mapPixels(0, 0, 10, 20);
  struct Case {
    std::uint16_t ones;
    int pieces;
    int openSides;  // over all pieces
  };
  const Case cases[] = {
      {(1u << 3) | (1u << 7) | (1u << 11) | (1u << 15), 4, 8},  // CD
      {(1u << 4) | (1u << 5) | (1u << 12) | (1u << 13), 1, 0},   // Bc
      {(1u << 10) | (1u << 2), 2, 2},                            // bCd: row 3, columns 1 and 4
      {(1u << 13) | (1u << 9), 2, 2},                            // AcD: column 2, rows 1 and 4
      {0xFFFF, 1, 0},                                            // 1: the whole map
  };
  for (const Case& c : cases) {
    const KvMinimalForm form = kvMinimalForm({c.ones, 0});
    ASSERT_EQ(form.groups.size(), 1u) << c.ones;
    const std::vector<KvOutline> outlines = kvGroupOutlines(form, map);
    EXPECT_EQ(static_cast<int>(outlines.size()), c.pieces) << c.ones;
    int open = 0;
    for (const KvOutline& o : outlines)
      open += o.piece.openLeft + o.piece.openRight + o.piece.openTop + o.piece.openBottom;
    EXPECT_EQ(open, c.openSides) << c.ones;
  }
}

}  // namespace
}  // namespace zw
