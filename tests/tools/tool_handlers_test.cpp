/*
 * Drives the tool, palette, New and Undo handlers with the events a shell would send, and checks
 * the picture, the editing state and what a fake toolkit recorded. Each test gets its own
 * workspace, state and toolkit from the fixture, and every handler reaches them through Context().
 * Line and circle take two left clicks, the first setting an anchor and the second committing the
 * shape. The count of canvas shows is checked throughout, since it tells which actions redraw and
 * which must not.
 */
#include "tools/tool_handlers.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <iterator>

#include <memory>

#include "composed_image.h"
#include "fake_toolkit.h"
#include "picture/canvas_render.h"

namespace tessary {
namespace {

constexpr MouseButtons kNoButton{};
constexpr MouseButtons kLeft{true, false};
constexpr MouseButtons kRight{false, true};
constexpr MouseButtons kBoth{true, true};

class ToolsTest : public testing::Test {
 protected:
  ToolsTest() {
    // Swatch 11 becomes solid white here, the colour the line preview test looks for.
    PaintMixedSwatches(workspace->SwatchImage);
    SelectTool(Context(), CmdPen);
  }

  ToolContext Context() { return {*workspace, state, toolkit}; }
  PictureModel& Model() { return workspace->model; }

  void MoveTo(int px, int py, MouseButtons held = kNoButton) {
    HandleCanvasEvent(Context(), CanvasEventKind::PointerMove, px, py, held);
  }
  // Cells are 16 pixels wide and high, so this aims at the middle: column 5 gives pixel 88.
  void MoveToCell(int x, int y, MouseButtons held = kNoButton) {
    MoveTo(x * 16 + 8, y * 16 + 8, held);
  }
  // The click passes no held button, so the colour has to come from the kind of event.
  void ClickCell(int x, int y, bool left = true) {
    HandleCanvasEvent(Context(), left ? CanvasEventKind::LeftClick : CanvasEventKind::RightClick,
                      x * 16 + 8, y * 16 + 8, kNoButton);
  }
  // Palette buttons count from 1, so index 11 is button 12.
  void PickLeft(PaletteIndex index) {
    HandlePaletteEvent(Context(), index + 1, PaletteEventKind::LeftClick);
  }
  void Use(CommandId tool) { SelectTool(Context(), tool); }

  int CountCells(PaletteIndex index) const {
    return static_cast<int>(std::count(std::begin(workspace->model.Cells()),
                                       std::end(workspace->model.Cells()), index));
  }
  // The attributes are stored beside the cells, so a change that updated one and not the other
  // would show here.
  bool AttributesFollowCells() const {
    for (int i = 0; i < kCellCount; ++i) {
      if (workspace->model.Attributes()[i] != AttributeTable[workspace->model.CellMap[i]]) {
        return false;
      }
    }
    return true;
  }

  std::unique_ptr<Workspace> workspace = std::make_unique<Workspace>();
  EditingState state;
  FakeToolkit toolkit;
};

TEST_F(ToolsTest, StartsWithPenBlackColoursAndNothingToUndo) {
  EXPECT_EQ(state.ActiveTool, CmdPen);
  EXPECT_TRUE(toolkit.IsMarked(CmdPen));
  EXPECT_EQ(state.LeftColor, 0);
  EXPECT_EQ(state.RightColor, 0);
  EXPECT_EQ(state.AnchorCell, kNoCell);
  // With no undo pending, this direct change must survive and nothing be redrawn.
  SetCell(Model(), 1, 1, 5);
  UndoLastEdit(Context());
  EXPECT_EQ(Model().CellAt(1, 1), 5);
  EXPECT_EQ(toolkit.canvasShows, 0);
}

TEST_F(ToolsTest, CanvasEventShowsTheHoveredCellOnlyInsideTheGrid) {
  HandleCanvasEvent(Context(), CanvasEventKind::Other, 5 * 16 + 3, 12 * 16, kNoButton);
  EXPECT_EQ(toolkit.cellText, "5:12");
  EXPECT_EQ(state.HoverCell, (CellPos{5, 12}));
  MoveTo(-20, 40);
  EXPECT_EQ(toolkit.cellText, "5:12");
  EXPECT_EQ(state.HoverCell, (CellPos{-1, 2}));
  // Cell numbers are truncated towards zero: -5 / 16 is 0, inside the grid, while -20 / 16 is -1
  // and leaves the old text standing.
  MoveTo(-5, 40);
  EXPECT_EQ(toolkit.cellText, "0:2");
}

TEST_F(ToolsTest, PenPaintsWithTheHeldButtonLeftWinning) {
  state.LeftColor = 12;
  state.RightColor = 30;
  MoveToCell(1, 1);
  EXPECT_EQ(CountCells(0), kCellCount) << "a move without a button paints nothing";
  EXPECT_EQ(toolkit.canvasShows, 1) << "but redraws so the cursor box follows";
  MoveToCell(2, 2, kLeft);
  MoveToCell(3, 3, kRight);
  MoveToCell(4, 4, kBoth);
  EXPECT_EQ(Model().CellAt(2, 2), 12);
  EXPECT_EQ(Model().CellAt(3, 3), 30);
  EXPECT_EQ(Model().CellAt(4, 4), 12);
  ClickCell(5, 5, false);
  ClickCell(6, 6, true);
  EXPECT_EQ(Model().CellAt(5, 5), 30);
  EXPECT_EQ(Model().CellAt(6, 6), 12);
  // Four moves and two clicks, each redrawing once.
  EXPECT_EQ(toolkit.canvasShows, 6);
  EXPECT_FALSE(state.UndoAvailable);
  EXPECT_TRUE(AttributesFollowCells());
}

TEST_F(ToolsTest, PenDragOutsideTheCanvasPaintsOnlyWithinFifteenPixels) {
  state.LeftColor = 12;
  MoveTo(-1, 40, kLeft);
  MoveTo(40, -15, kLeft);
  EXPECT_EQ(Model().CellAt(0, 2), 12);
  EXPECT_EQ(Model().CellAt(2, 0), 12);
  // The nearest pixels that miss on each side: -16 gives cell -1, 512 gives column 32 and 384
  // gives row 24.
  for (const auto& [px, py] :
       {std::pair{-16, 100}, {100, -16}, {512, 100}, {100, 384}, {-500, -500}}) {
    MoveTo(px, py, kLeft);
  }
  EXPECT_EQ(CountCells(12), 2);
}

TEST_F(ToolsTest, PickColorCopiesTheCellIntoTheClickedButtonsColour) {
  SetCell(Model(), 3, 4, 44);
  SetCell(Model(), 5, 6, 55);
  Use(CmdPickColor);
  ClickCell(3, 4, true);
  ClickCell(5, 6, false);
  EXPECT_EQ(state.LeftColor, 44);
  EXPECT_EQ(state.RightColor, 55);
  EXPECT_EQ(toolkit.colorFields, (std::array<int, 2>{44, 55}));
  EXPECT_EQ(toolkit.canvasShows, 0) << "picking does not redraw";
}

TEST_F(ToolsTest, PaletteClicksChooseColoursWithoutRedrawing) {
  HandlePaletteEvent(Context(), 72, PaletteEventKind::LeftClick);
  HandlePaletteEvent(Context(), 1, PaletteEventKind::RightClick);
  // Neither a left nor a right click, so index 12 must reach neither colour.
  HandlePaletteEvent(Context(), 13, PaletteEventKind::Other);
  EXPECT_EQ(state.LeftColor, 71);
  EXPECT_EQ(state.RightColor, 0);
  EXPECT_EQ(toolkit.colorFields, (std::array<int, 2>{71, 0}));
  EXPECT_EQ(toolkit.canvasShows, 0);
}

TEST_F(ToolsTest, LinePreviewShowsTheShapeWhileTheModelHoldsNoTrace) {
  PickLeft(11);
  Use(CmdLine);
  ClickCell(0, 0);
  EXPECT_EQ(state.AnchorCell, (CellPos{0, 0}));
  EXPECT_EQ(toolkit.canvasShows, 0) << "setting the anchor does not redraw";
  // The preview is meant for the display only, so both the cells and the screen image are copied
  // to prove the move left them as they were.
  const auto cellsBefore = Model().CellMap;
  const auto screenBefore = Model().ScreenImage;
  MoveToCell(5, 2);
  EXPECT_TRUE(
      std::equal(cellsBefore.begin(), cellsBefore.begin() + kCellCount, Model().CellMap.begin()));
  EXPECT_TRUE(std::equal(screenBefore.begin(), screenBefore.begin() + kScreenFileSize,
                         Model().ScreenImage.begin()));
  const Pixel white = PackPixel({255, 255, 255});
  EXPECT_EQ(ComposedImageOf(*workspace)->At(3 * 16 + 4, 1 * 16 + 4), white)
      << "(3, 1) is on the line";
  EXPECT_EQ(workspace->canvas.At(3 * 16 + 4, 1 * 16 + 4), white);
  // The pointer leaves: the preview stays on screen and out of the model.
  HandleCanvasEvent(Context(), CanvasEventKind::Other, -100, -100, kNoButton);
  // A line from (0, 0) towards this pointer would not pass through (3, 1), so white here means the
  // last preview was kept.
  EXPECT_EQ(ComposedImageOf(*workspace)->At(3 * 16 + 4, 1 * 16 + 4), white);
  EXPECT_EQ(CountCells(11), 0);
}

TEST_F(ToolsTest, LineCommitIsUndoableOnce) {
  PickLeft(11);
  Use(CmdLine);
  ClickCell(0, 0);
  ClickCell(2, 1, false);  // right clicks do nothing to a pending line
  EXPECT_EQ(state.AnchorCell, (CellPos{0, 0}));
  ClickCell(2, 1);
  EXPECT_EQ(state.AnchorCell, kNoCell);
  EXPECT_TRUE(state.UndoAvailable);
  // The line holds (0, 0), (1, 0) and (2, 1).
  EXPECT_EQ(CountCells(11), 3);
  EXPECT_EQ(Model().CellAt(1, 0), 11);
  // Only the commit redraws; neither setting the anchor nor the right click does.
  EXPECT_EQ(toolkit.canvasShows, 1);
  UndoLastEdit(Context());
  EXPECT_EQ(CountCells(11), 0);
  EXPECT_TRUE(AttributesFollowCells());
  SetCell(Model(), 9, 9, 3);
  UndoLastEdit(Context());
  EXPECT_EQ(Model().CellAt(9, 9), 3) << "the second undo does nothing";
  EXPECT_EQ(toolkit.canvasShows, 2);
}

TEST_F(ToolsTest, LineOnItsAnchorPaintsOneCell) {
  PickLeft(11);
  Use(CmdLine);
  ClickCell(2, 3);
  ClickCell(2, 3);
  // DrawLine plots its first cell before testing for the end, so equal ends still give one.
  EXPECT_EQ(CountCells(11), 1);
  EXPECT_EQ(Model().CellAt(2, 3), 11);
  EXPECT_TRUE(state.UndoAvailable);
}

TEST_F(ToolsTest, CircleWithRadiusZeroPaintsNothingButIsUndoable) {
  PickLeft(11);
  Use(CmdCircle);
  MoveToCell(4, 4);
  EXPECT_EQ(toolkit.canvasShows, 1) << "the cursor box follows the pointer without an anchor";
  ClickCell(10, 10);
  ClickCell(10, 10);
  // Radius 0 plots no cell, yet the second click counts as a commit: it takes the undo copy and
  // clears the anchor.
  EXPECT_EQ(CountCells(11), 0);
  EXPECT_TRUE(state.UndoAvailable);
  EXPECT_EQ(state.AnchorCell, kNoCell);
}

TEST_F(ToolsTest, CircleRadiusComesFromTheSecondClick) {
  PickLeft(11);
  Use(CmdCircle);
  ClickCell(10, 10);
  MoveToCell(13, 14);
  EXPECT_EQ(CountCells(11), 0) << "preview only";
  ClickCell(13, 14);
  // The offset (3, 4) gives radius 5, whose 24 cells all fit on the grid; (15, 10) is the
  // rightmost.
  EXPECT_EQ(CountCells(11), 24) << "radius 5";
  EXPECT_EQ(Model().CellAt(15, 10), 11);
  EXPECT_EQ(Model().CellAt(10, 10), 0);
}

TEST_F(ToolsTest, SelectingAToolForgetsTheAnchor) {
  PickLeft(11);
  Use(CmdLine);
  ClickCell(1, 1);
  // Choosing the tool already active also clears the anchor, so the next click starts a line
  // instead of ending one.
  Use(CmdLine);
  EXPECT_EQ(state.AnchorCell, kNoCell);
  ClickCell(5, 5);
  EXPECT_EQ(state.AnchorCell, (CellPos{5, 5}));
  EXPECT_EQ(CountCells(11), 0);
  Use(CmdFill);
  EXPECT_TRUE(toolkit.IsMarked(CmdFill));
  for (const CommandId other : {CmdPen, CmdPickColor, CmdLine, CmdCircle}) {
    EXPECT_FALSE(toolkit.IsMarked(other));
  }
  EXPECT_EQ(toolkit.canvasShows, 0);
}

TEST_F(ToolsTest, AnchorSurvivesNewUndoAndColourChoice) {
  PickLeft(11);
  Use(CmdLine);
  ClickCell(1, 1);
  // New fills the picture with 11, and the undo has nothing to restore. The line from (1, 1) to
  // (3, 1) then stands out as three cells of 12.
  NewPicture(Context());
  UndoLastEdit(Context());
  PickLeft(12);
  ClickCell(3, 1);
  EXPECT_EQ(CountCells(12), 3) << "drawn in the colour current at the commit";
}

TEST_F(ToolsTest, FillOfTheLeftColourIsRefusedAndKeepsTheUndoState) {
  Use(CmdFill);
  // The cell and the left colour are both 0. FloodFill needs them to differ, because its stack
  // bound rests on a painted cell no longer matching the target.
  ClickCell(3, 3);
  EXPECT_EQ(toolkit.messages, (std::vector<FakeToolkit::Message>{{"Fill", "try another color"}}));
  EXPECT_FALSE(state.UndoAvailable);
  EXPECT_EQ(toolkit.canvasShows, 0);

  PickLeft(20);
  ClickCell(3, 3);
  EXPECT_EQ(CountCells(20), kCellCount);
  EXPECT_TRUE(state.UndoAvailable);
  // The whole picture is 20 by now, the left colour, so this is the second refusal.
  ClickCell(0, 0);
  EXPECT_EQ(toolkit.messages.size(), 2u);
  EXPECT_TRUE(state.UndoAvailable) << "a refusal keeps a pending undo";
  ClickCell(0, 0, false);
  EXPECT_EQ(toolkit.messages.size(), 2u) << "right clicks do nothing";
}

TEST_F(ToolsTest, UndoAfterFillDropsTheLaterPenStrokes) {
  PickLeft(20);
  Use(CmdFill);
  ClickCell(0, 0);
  Use(CmdPen);
  PickLeft(30);
  MoveToCell(4, 4, kLeft);
  // The undo copy is the whole picture from before the fill, all 0, so the stroke made since goes
  // with it.
  UndoLastEdit(Context());
  EXPECT_EQ(CountCells(0), kCellCount);
  // That undo used up the copy, and a pen stroke takes none of its own.
  MoveToCell(4, 4, kLeft);
  UndoLastEdit(Context());
  EXPECT_EQ(Model().CellAt(4, 4), 30) << "without a pending undo the stroke stays";
}

TEST_F(ToolsTest, NewFillsWithTheLeftColourAndKeepsThePendingUndo) {
  PickLeft(20);
  Use(CmdFill);
  ClickCell(0, 0);  // all 20; the undo copy is all 0
  PickLeft(5);
  NewPicture(Context());
  EXPECT_EQ(CountCells(5), kCellCount);
  EXPECT_TRUE(std::all_of(std::begin(Model().Attributes()), std::end(Model().Attributes()),
                          [](std::uint8_t b) { return b == AttributeTable[5]; }));
  EXPECT_TRUE(state.UndoAvailable);
  // New neither takes a copy nor drops the pending one, so this goes back past the fill to 0, not
  // to 20.
  UndoLastEdit(Context());
  EXPECT_EQ(CountCells(0), kCellCount);
  EXPECT_TRUE(AttributesFollowCells());
}

}  // namespace
}  // namespace tessary
