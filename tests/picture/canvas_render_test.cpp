#include "picture/canvas_render.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <iterator>

#include <climits>

#include <memory>
#include <vector>

#include "composed_image.h"
#include "fake_toolkit.h"
#include "picture/view_commands.h"

namespace tessary {
namespace {

constexpr Pixel kWhite = PackPixel({255, 255, 255});

class CanvasRenderTest : public testing::Test {
 protected:
  CanvasRenderTest() {
    PaintMixedSwatches(workspace->SwatchImage);
    for (int y = 0; y < kRows; ++y) {
      for (int x = 0; x < kColumns; ++x) {
        SetCell(workspace->model, x, y, (x * 7 + y * 3) % kPaletteSize);
      }
    }
  }

  Pixel CellColor(int px, int py) const {
    return workspace->SwatchImage[workspace->model.CellAt(px / 16, py / 16)].At(px % 16, py % 16);
  }

  std::unique_ptr<Workspace> workspace = std::make_unique<Workspace>();
  FakeToolkit toolkit;
};

TEST_F(CanvasRenderTest, EveryBlockOfTheComposedImageIsItsCellsSwatch) {
  PaintZxSwatches(workspace->SwatchImage);
  RedrawCanvas(*workspace, toolkit, {6, 6});
  const auto composed = ComposedImageOf(*workspace);
  for (int py = 0; py < kCanvasHeight; ++py) {
    for (int px = 0; px < kCanvasWidth; ++px) {
      ASSERT_EQ(composed->At(px, py), CellColor(px, py)) << px << "," << py;
    }
  }
  EXPECT_EQ(toolkit.canvasShows, 1);
}

struct GridCase {
  int x;
  int y;
  bool onGrid;
};

class GridPixelTest : public CanvasRenderTest, public testing::WithParamInterface<GridCase> {};

TEST_P(GridPixelTest, GridMarksTheTopAndLeftEdgeOfEveryCell) {
  toolkit.SetMark(CmdGrid, true);
  RedrawCanvas(*workspace, toolkit, {12, 12});  // cursor box well away from the probes
  const auto [x, y, onGrid] = GetParam();
  EXPECT_EQ(workspace->canvas.At(x, y), onGrid ? kGridColor : CellColor(x, y));
  EXPECT_EQ(ComposedImageOf(*workspace)->At(x, y), CellColor(x, y))
      << "composed image holds no grid";
}

INSTANTIATE_TEST_SUITE_P(Pixels, GridPixelTest,
                         testing::Values(GridCase{0, 0, true}, GridCase{511, 0, true},
                                         GridCase{0, 383, true}, GridCase{511, 383, false},
                                         GridCase{96, 370, true}, GridCase{100, 370, false},
                                         GridCase{496, 5, true}, GridCase{5, 368, true},
                                         GridCase{17, 17, false}));

TEST_F(CanvasRenderTest, CursorBoxOutlinesTheHoveredCell) {
  RedrawCanvas(*workspace, toolkit, {2, 3});  // cell (2, 3)
  for (int py = 0; py < kCanvasHeight; ++py) {
    for (int px = 0; px < kCanvasWidth; ++px) {
      const bool inCell = px >= 32 && px < 48 && py >= 48 && py < 64;
      const bool onEdge = inCell && (px == 32 || px == 47 || py == 48 || py == 63);
      ASSERT_EQ(workspace->canvas.At(px, py), onEdge ? kWhite : CellColor(px, py))
          << px << "," << py;
    }
  }
  EXPECT_EQ(ComposedImageOf(*workspace)->At(32, 48), CellColor(32, 48));
}

struct ClipCase {
  int pointerX;
  int pointerY;
  int marked;  // white pixels expected on the canvas
};

class CursorClipTest : public CanvasRenderTest, public testing::WithParamInterface<ClipCase> {};

TEST_P(CursorClipTest, BoxOutsideTheCanvasIsClipped) {
  FillPicture(workspace->model, 0);
  RedrawCanvas(*workspace, toolkit,
               {PixelToCell(GetParam().pointerX), PixelToCell(GetParam().pointerY)});
  EXPECT_EQ(
      std::count(std::begin(workspace->canvas.pixels), std::end(workspace->canvas.pixels), kWhite),
      GetParam().marked);
  if (GetParam().marked) {
    EXPECT_EQ(workspace->canvas.At(0, 0), kWhite);
    EXPECT_EQ(workspace->canvas.At(15, 15), kWhite);
  }
}

INSTANTIATE_TEST_SUITE_P(Positions, CursorClipTest,
                         testing::Values(ClipCase{-5, 10, 60}, ClipCase{-20, 10, 0},
                                         ClipCase{600, 10, 0}, ClipCase{10, -3, 60},
                                         ClipCase{10, 400, 0},
                                         // Boxes at the ends of int: clipped without overflow.
                                         ClipCase{2147483632, 2147483632, 0},
                                         ClipCase{INT_MAX, 10, 0}, ClipCase{INT_MIN, INT_MIN, 0}));

TEST_F(CanvasRenderTest, ViewSwitchRepaintsSwatchesAndCanvasAndMarksTheView) {
  SetCell(workspace->model, 0, 0, 3);
  ShowView(*workspace, toolkit, ViewMode::Zx);
  EXPECT_TRUE(toolkit.IsMarked(CmdViewZx));
  EXPECT_FALSE(toolkit.IsMarked(CmdViewMixed));
  EXPECT_EQ(toolkit.swatchShows, 1);
  EXPECT_EQ(toolkit.canvasShows, 1);
  EXPECT_EQ(ComposedImageOf(*workspace)->At(0, 0), PackPixel({0, 0, 192}));
  EXPECT_EQ(ComposedImageOf(*workspace)->At(2, 0), PackPixel({192, 192, 0}));

  ShowView(*workspace, toolkit, ViewMode::Mixed);
  EXPECT_TRUE(toolkit.IsMarked(CmdViewMixed));
  EXPECT_FALSE(toolkit.IsMarked(CmdViewZx));
  EXPECT_EQ(ComposedImageOf(*workspace)->At(2, 0), PackPixel({96, 96, 96}));
}

CanvasCells Cells(std::initializer_list<CellPos> cells) {
  CanvasCells set;
  for (const CellPos cell : cells) set.Add(cell);
  return set;
}

// A redraw names the cells it changed, not the rectangle around them: only the cells the box
// left and entered, or the cells painted; a redraw that changes nothing names nothing.
TEST_F(CanvasRenderTest, ARedrawShowsOnlyTheCellsItChanged) {
  RedrawCanvas(*workspace, toolkit, {2, 3});
  EXPECT_EQ(toolkit.shownCells.back(), CanvasCells::Whole()) << "the first redraw draws everything";
  RedrawCanvas(*workspace, toolkit, {3, 3});
  EXPECT_EQ(toolkit.shownCells.back(), Cells({{2, 3}, {3, 3}}));
  RedrawCanvas(*workspace, toolkit, {3, 3});
  EXPECT_TRUE(toolkit.shownCells.back().IsEmpty()) << "the box stayed in its cell";
  SetCell(workspace->model, 10, 20, 40);
  RedrawCanvas(*workspace, toolkit, {3, 3});
  EXPECT_EQ(toolkit.shownCells.back(), Cells({{10, 20}}));
  SetCell(workspace->model, 31, 0, 41);
  SetCell(workspace->model, 0, 23, 41);
  RedrawCanvas(*workspace, toolkit, {30, 22});
  EXPECT_EQ(toolkit.shownCells.back(), Cells({{31, 0}, {0, 23}, {3, 3}, {30, 22}}))
      << "cells in opposite corners, and the box's two, are four cells of the canvas";
}

// When most cells change, the picture is drawn once and shown whole.
TEST_F(CanvasRenderTest, ARedrawOfMostCellsShowsTheWholeCanvas) {
  RedrawCanvas(*workspace, toolkit, {2, 3});
  FillPicture(workspace->model, 5);
  RedrawCanvas(*workspace, toolkit, {2, 3});
  EXPECT_EQ(toolkit.shownCells.back(), CanvasCells::Whole());
  EXPECT_EQ(workspace->canvas.At(17 * 16 + 5, 9 * 16 + 5), workspace->SwatchImage[5].At(5, 5));
}

// The areas a set of cells is shown as cover exactly its cells, each once, in the bands a
// window system's region keeps.
TEST(CanvasCellsTest, AreasCoverExactlyTheCells) {
  struct Case {
    const char* what;
    CanvasCells cells;
    std::vector<CanvasArea> areas;
  };
  CanvasCells stairs = Cells({{0, 0}, {1, 0}, {1, 1}, {2, 1}});
  CanvasCells rightEdge = Cells({{30, 5}, {31, 5}, {30, 6}, {31, 6}});
  const Case cases[] = {
      {"none", {}, {}},
      {"the whole canvas is one area", CanvasCells::Whole(), {kWholeCanvas}},
      {"one cell", Cells({{4, 2}}), {{64, 32, 16, 16}}},
      {"a run in a row", Cells({{4, 2}, {5, 2}, {6, 2}}), {{64, 32, 48, 16}}},
      {"two runs in a row", Cells({{0, 2}, {2, 2}}), {{0, 32, 16, 16}, {32, 32, 16, 16}}},
      {"rows alike join", rightEdge, {{480, 80, 32, 32}}},
      {"rows unlike stay apart", stairs, {{0, 0, 32, 16}, {16, 16, 32, 16}}},
  };
  for (const Case& c : cases) {
    std::vector<CanvasArea> areas;
    c.cells.ForEachArea([&areas](const CanvasArea& area) { areas.push_back(area); });
    EXPECT_EQ(areas, c.areas) << c.what;
  }
}

TEST_F(CanvasRenderTest, GridToggledTwiceGivesTheSameCanvas) {
  RedrawCanvas(*workspace, toolkit);
  const auto before = std::make_unique<CanvasPixels>(workspace->canvas);
  ToggleGrid(*workspace, toolkit);
  EXPECT_TRUE(toolkit.IsMarked(CmdGrid));
  EXPECT_EQ(workspace->canvas.At(96, 370), kGridColor);
  ToggleGrid(*workspace, toolkit);
  EXPECT_FALSE(toolkit.IsMarked(CmdGrid));
  EXPECT_EQ(workspace->canvas.pixels, before->pixels);
  EXPECT_EQ(toolkit.canvasShows, 3);
}

}  // namespace
}  // namespace tessary
