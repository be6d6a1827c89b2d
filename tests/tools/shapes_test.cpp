/*
 * Checks the line, circle and flood fill algorithms cell by cell. DrawLine and DrawCircle hand
 * each cell to a callback, so most tests collect the cells in a vector and compare them, with no
 * picture involved. The others pass SetCell as the callback and then read the model, which shows
 * that cells off the grid are dropped there and not by the shape. The fill tests build a region in
 * a fresh model, whose cells start at 0, and fill it from one cell.
 */
#include "tools/shapes.h"

#include <gtest/gtest.h>
#include <iterator>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <vector>

#include "picture/picture_model.h"
#include "tools/flood_fill.h"

namespace tessary {
namespace {

using Cells = std::vector<CellPos>;

Cells LineCells(int x0, int y0, int x1, int y1) {
  Cells cells;
  DrawLine(x0, y0, x1, y1, [&](int x, int y) { cells.push_back({x, y}); });
  return cells;
}

Cells CircleCells(int cx, int cy, int r) {
  Cells cells;
  DrawCircle(cx, cy, r, [&](int x, int y) { cells.push_back({x, y}); });
  return cells;
}

// Row by row, the order in which PaintedCells scans. Duplicates are kept, so a cell plotted twice
// still fails a comparison.
Cells Sorted(Cells cells) {
  std::sort(std::begin(cells), std::end(cells),
            [](CellPos a, CellPos b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
  return cells;
}

// Cells of the picture that no longer hold index 0.
Cells PaintedCells(const PictureModel& model) {
  Cells cells;
  for (int y = 0; y < kRows; ++y) {
    for (int x = 0; x < kColumns; ++x) {
      if (model.CellAt(x, y) != 0) cells.push_back({x, y});
    }
  }
  return cells;
}

struct LineCase {
  int x0, y0, x1, y1;
  Cells cells;
};

// The instance prefix makes this run as Cases/DrawLineTest, apart from the plain TEST cases that
// share the name.
class DrawLineTest : public testing::TestWithParam<LineCase> {};

TEST_P(DrawLineTest, PlotsTheCellsInOrderFromTheFirstEnd) {
  const LineCase& c = GetParam();
  EXPECT_EQ(LineCells(c.x0, c.y0, c.x1, c.y1), c.cells);
}

// The last step of (0, 0) to (2, 1) shows how ties fall: err starts at 2 - 1 = 1, and e2 = 2 is
// not below dx = 2, so only x moves and (1, 0) follows. From (2, 1) back to (0, 0) the same rule
// gives (1, 1), so a line and its reverse can differ.
INSTANTIATE_TEST_SUITE_P(
    Cases, DrawLineTest,
    testing::Values(LineCase{3, 4, 3, 4, {{3, 4}}},
                    LineCase{0, 0, 5, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}}},
                    LineCase{0, 0, 2, 5, {{0, 0}, {0, 1}, {1, 2}, {1, 3}, {2, 4}, {2, 5}}},
                    LineCase{0, 0, 6, 4, {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 3}, {5, 3}, {6, 4}}},
                    LineCase{0, 0, -4, 1, {{0, 0}, {-1, 0}, {-2, 0}, {-3, 1}, {-4, 1}}},
                    LineCase{0, 0, 2, 1, {{0, 0}, {1, 0}, {2, 1}}},
                    LineCase{2, 1, 0, 0, {{2, 1}, {1, 1}, {0, 0}}},
                    LineCase{5, 5, 5, 1, {{5, 5}, {5, 4}, {5, 3}, {5, 2}, {5, 1}}}));

// Each step moves one cell along the longer axis, so (12, -30) takes 30 steps and plots 31 cells.
TEST(DrawLineTest, PlotsMaxDistancePlusOneCells) {
  for (const auto& [x1, y1] : {std::pair{31, 23}, {-7, 12}, {12, -30}, {0, 0}, {-31, -23}}) {
    const Cells cells = LineCells(0, 0, x1, y1);
    EXPECT_EQ(static_cast<int>(cells.size()), std::max(std::abs(x1), std::abs(y1)) + 1);
    EXPECT_EQ(cells.back(), (CellPos{x1, y1}));
  }
}

// Lines whose 16-bit error term would wrap: each still ends, after max(dx, dy) + 1 cells.
TEST(DrawLineTest, EveryLineEndsHoweverLong) {
  struct Long {
    int x0, y0, x1, y1;
  };
  // For (20000, 3) err starts at 19997, and doubling it gives 39994, above the 16-bit limit of
  // 32767.
  for (const Long& l : {Long{0, 0, 10900, 10899}, Long{0, 0, 20000, 3}, Long{0, 0, 32767, 1},
                        Long{-32768, 0, 32767, 5}, Long{5, -32768, 0, 32767}}) {
    const std::int64_t expected = std::max(std::abs(l.x1 - l.x0), std::abs(l.y1 - l.y0)) + 1;
    std::int64_t plotted = 0;
    CellPos last{};
    DrawLine(l.x0, l.y0, l.x1, l.y1, [&](int x, int y) {
      // Without this a line that missed its end would hang the test instead of failing it.
      if (++plotted > expected) throw std::runtime_error("the line runs on");
      last = {x, y};
    });
    EXPECT_EQ(plotted, expected) << l.x1 << ", " << l.y1;
    EXPECT_EQ(last, (CellPos{l.x1, l.y1}));
  }
}

TEST(DrawLineTest, CellsOutsideTheGridAreIgnoredByThePicture) {
  auto model = std::make_unique<PictureModel>();
  // Eleven cells are plotted, but the last column is 31, so only x = 30 and 31 land.
  DrawLine(30, 5, 40, 5, [&](int x, int y) { SetCell(*model, x, y, 9); });
  EXPECT_EQ(PaintedCells(*model), (Cells{{30, 5}, {31, 5}}));
  DrawLine(0, 0, -4, 1, [&](int x, int y) { SetCell(*model, x, y, 9); });
  EXPECT_EQ(PaintedCells(*model), (Cells{{0, 0}, {30, 5}, {31, 5}}));
}

// Skipping circles that cannot reach the grid changes no picture: for every centre on the grid,
// a circle is skipped exactly when none of its cells would land on the grid.
TEST(DrawCircleTest, ACircleIsSkippedOnlyWhenItMissesTheGrid) {
  for (int cy = 0; cy < kRows; ++cy) {
    for (int cx = 0; cx < kColumns; ++cx) {
      for (int r = 0; r <= 60; ++r) {
        const Cells cells = CircleCells(cx, cy, r);
        const bool onGrid = std::any_of(std::begin(cells), std::end(cells), [](CellPos c) {
          return c.x >= 0 && c.x < kColumns && c.y >= 0 && c.y < kRows;
        });
        // Only this direction is asserted: a circle with a cell on the grid must never be skipped.
        // The two-cell margin in CircleCanReachGrid can let a circle through that misses.
        if (onGrid) {
          ASSERT_TRUE(CircleCanReachGrid(cx, cy, r)) << cx << ", " << cy << " r " << r;
        }
      }
      // The farthest any cell lies from a centre is corner to corner, 31 * 31 + 23 * 23 = 1490
      // squared; radius 42 less the margin of 2 gives 1600. The huge radius needs the 64-bit
      // square.
      EXPECT_FALSE(CircleCanReachGrid(cx, cy, 42));
      EXPECT_FALSE(CircleCanReachGrid(cx, cy, 2000000000));
    }
  }
}

TEST(CircleRadiusTest, IsTheTruncatedDistance) {
  EXPECT_EQ(CircleRadius(10, 10, 13, 14), 5);
  // The square root of 18 is about 4.24.
  EXPECT_EQ(CircleRadius(0, 0, 3, 3), 4);
  EXPECT_EQ(CircleRadius(0, 0, 31, 23), 38);
  EXPECT_EQ(CircleRadius(7, 7, 7, 7), 0);
}

struct CircleCase {
  int r;
  Cells offsets;
};

class DrawCircleTest : public testing::TestWithParam<CircleCase> {};

TEST_P(DrawCircleTest, PaintsExactlyTheseCells) {
  const Cells cells = CircleCells(0, 0, GetParam().r);
  EXPECT_EQ(Sorted(cells), Sorted(GetParam().offsets));
}

// Reflects each cell in both axes. A cell on an axis is its own mirror image in one of them, so
// the search keeps (3, 0) to two cells while (2, 1) gives four.
Cells Mirrored(std::initializer_list<CellPos> quarter) {
  Cells cells;
  for (const CellPos c : quarter) {
    for (const int sx : {1, -1}) {
      for (const int sy : {1, -1}) {
        const CellPos p{sx * c.x, sy * c.y};
        if (std::find(std::begin(cells), std::end(cells), p) == cells.end()) cells.push_back(p);
      }
    }
  }
  return cells;
}

// Radius 0 never enters the loop. Radius 2 takes two passes: x = -2, y = 0 plots the four
// extremes, then both step and x = -1, y = 1 plots the four diagonal cells.
INSTANTIATE_TEST_SUITE_P(
    Radii, DrawCircleTest,
    testing::Values(CircleCase{0, {}}, CircleCase{1, Mirrored({{1, 0}, {0, 1}})},
                    CircleCase{2, Mirrored({{2, 0}, {0, 2}, {1, 1}})},
                    CircleCase{3, Mirrored({{3, 0}, {0, 3}, {2, 1}, {1, 2}})},
                    CircleCase{4, Mirrored({{4, 0}, {0, 4}, {3, 1}, {1, 3}, {2, 2}})},
                    CircleCase{
                        5, Mirrored({{5, 0}, {0, 5}, {4, 1}, {1, 4}, {4, 2}, {2, 4}, {3, 3}})}));

// Each pass plots one cell and its three quarter turns, so radius 3 takes three passes.
TEST(DrawCircleTest, PlotsEachCellOnceInQuarterTurnOrder) {
  EXPECT_EQ(CircleCells(0, 0, 3), (Cells{{3, 0},
                                         {0, 3},
                                         {-3, 0},
                                         {0, -3},
                                         {2, 1},
                                         {-1, 2},
                                         {-2, -1},
                                         {1, -2},
                                         {1, 2},
                                         {-2, 1},
                                         {-1, -2},
                                         {2, -1}}));
}

TEST(DrawCircleTest, AtTheCornerOnlyCellsInsideTheGridChange) {
  auto model = std::make_unique<PictureModel>();
  DrawCircle(0, 0, 3, [&](int x, int y) { SetCell(*model, x, y, 9); });
  EXPECT_EQ(Sorted(PaintedCells(*model)), Sorted({{3, 0}, {0, 3}, {2, 1}, {1, 2}}));
}

TEST(FloodFillTest, DiamondInteriorIsFiveCells) {
  auto model = std::make_unique<PictureModel>();
  // The ring's cells (12, 10) and (11, 11) touch only at a corner. A fill that moved diagonally
  // would leak out there, and the count over the whole grid would show it.
  DrawCircle(10, 10, 2, [&](int x, int y) { SetCell(*model, x, y, 5); });
  FloodFill(*model, 10, 10, 0, 7);
  int filled = 0;
  for (int y = 0; y < kRows; ++y) {
    for (int x = 0; x < kColumns; ++x) filled += model->CellAt(x, y) == 7;
  }
  EXPECT_EQ(filled, 5);
  for (const auto& [x, y] : {std::pair{10, 10}, {9, 10}, {11, 10}, {10, 9}, {10, 11}}) {
    EXPECT_EQ(model->CellAt(x, y), 7);
  }
}

TEST(FloodFillTest, OneColourPictureFillsFromAnyCorner) {
  // The corners exercise the edge checks in FloodFill. Each start needs a new model, because the
  // cell filled from must still hold 0.
  for (const auto& [x, y] : {std::pair{0, 0}, {31, 0}, {0, 23}, {31, 23}, {15, 12}}) {
    auto model = std::make_unique<PictureModel>();
    FloodFill(*model, x, y, 0, 42);
    EXPECT_TRUE(std::all_of(std::begin(model->Cells()), std::end(model->Cells()),
                            [](std::uint8_t b) { return b == 42; }));
    EXPECT_TRUE(std::all_of(std::begin(model->Attributes()), std::end(model->Attributes()),
                            [](std::uint8_t b) { return b == AttributeTable[42]; }));
  }
}

TEST(FloodFillTest, RegionsTouchingOnlyAtACornerStayApart) {
  auto model = std::make_unique<PictureModel>();
  FillPicture(*model, 1);
  SetCell(*model, 4, 4, 0);
  SetCell(*model, 5, 5, 0);
  FloodFill(*model, 4, 4, 0, 2);
  EXPECT_EQ(model->CellAt(4, 4), 2);
  EXPECT_EQ(model->CellAt(5, 5), 0);
}

}  // namespace
}  // namespace tessary
