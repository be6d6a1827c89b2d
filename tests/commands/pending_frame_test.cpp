/*
 * Follows one PendingFrame through two rounds of changes: the first real change asks for a frame,
 * later ones join it silently, and Take hands them over and starts afresh. Each call depends on
 * those before it, so their order matters.
 */
#include "commands/pending_frame.h"

#include <gtest/gtest.h>

namespace tessary {
namespace {

CanvasCells Cells(std::initializer_list<CellPos> cells) {
  CanvasCells set;
  for (const CellPos cell : cells) set.Add(cell);
  return set;
}

// The calls a shell makes between two frames, and whether each asks for a frame.
TEST(PendingFrameTest, OnlyTheFirstChangeAfterAFrameAsksForOne) {
  PendingFrame pending;
  EXPECT_FALSE(pending.AddCells({})) << "no cells change nothing";
  EXPECT_FALSE(pending.SetCellText("")) << "the text shown at the start";
  EXPECT_TRUE(pending.AddCells(Cells({{1, 1}})));
  EXPECT_FALSE(pending.AddCells(Cells({{4, 2}})));
  EXPECT_FALSE(pending.SetCellText("4:2"));

  PendingFrame::Frame frame = pending.Take();
  EXPECT_TRUE(frame.cells.Contains({1, 1}));
  EXPECT_TRUE(frame.cells.Contains({4, 2}));
  EXPECT_EQ(frame.cells, Cells({{1, 1}, {4, 2}})) << "the two cells, not the rectangle around them";
  ASSERT_NE(frame.cellText, nullptr);
  EXPECT_EQ(*frame.cellText, "4:2");

  // Nothing came in since the last Take, so the null text means unchanged, not empty.
  frame = pending.Take();
  EXPECT_TRUE(frame.cells.IsEmpty());
  EXPECT_EQ(frame.cellText, nullptr);
  // Take clears the pending text but the shown one is remembered, so repeating it asks for
  // nothing.
  EXPECT_FALSE(pending.SetCellText("4:2")) << "the text the frame showed";
  EXPECT_TRUE(pending.SetCellText("5:2")) << "a text first asks";
  EXPECT_FALSE(pending.AddCells(Cells({{5, 2}})));
  EXPECT_EQ(*pending.Take().cellText, "5:2");
}

}  // namespace
}  // namespace tessary
