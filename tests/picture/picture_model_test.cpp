#include "picture/picture_model.h"

#include <gtest/gtest.h>
#include <iterator>

#include <algorithm>
#include <set>

namespace tessary {
namespace {

TEST(AttributeTableTest, EntriesAreDistinctAndNeverFlash) {
  EXPECT_EQ(std::set(AttributeTable.begin(), AttributeTable.end()).size(), AttributeTable.size());
  EXPECT_TRUE(std::none_of(std::begin(AttributeTable), std::end(AttributeTable),
                           [](std::uint8_t a) { return a & 0x80; }));
}

TEST(PictureModelTest, StartsBlackOverTheChequer) {
  const PictureModel model;
  EXPECT_TRUE(std::all_of(std::begin(model.CellMap), std::end(model.CellMap),
                          [](std::uint8_t b) { return b == 0; }));
  EXPECT_TRUE(std::all_of(std::begin(model.UndoMap), std::end(model.UndoMap),
                          [](std::uint8_t b) { return b == 0; }));
  EXPECT_TRUE(std::all_of(std::begin(model.Attributes()), std::end(model.Attributes()),
                          [](std::uint8_t b) { return b == 0; }));
  EXPECT_EQ(model.ScreenImage[0], 0x55);
  EXPECT_EQ(model.ScreenImage[255], 0x55);
  EXPECT_EQ(model.ScreenImage[256], 0xAA);
  EXPECT_EQ(model.ScreenImage[6143], 0xAA);
  EXPECT_EQ(model.ScreenImage[6144], 0);
}

// The display file shows ink exactly where x + y is odd, read back through the ZX screen layout.
TEST(PictureModelTest, PixelAreaIsAOnePixelChequerWithPaperTopLeft) {
  const PictureModel model;
  for (int y = 0; y < 192; ++y) {
    const int rowStart = ((y & 0xC0) << 5) | ((y & 7) << 8) | ((y & 0x38) << 2);
    for (int x = 0; x < 256; ++x) {
      const bool ink = (model.ScreenImage[rowStart | (x / 8)] >> (7 - x % 8)) & 1;
      ASSERT_EQ(ink, (x + y) % 2 == 1) << x << "," << y;
    }
  }
}

TEST(PictureModelTest, SetCellPaintsCellAndAttribute) {
  PictureModel model;
  SetCell(model, 31, 23, 11);
  EXPECT_EQ(model.CellMap[767], 11);
  EXPECT_EQ(model.ScreenImage[6911], 0x7F);
}

TEST(PictureModelTest, SetCellOutsideTheGridChangesNothing) {
  for (const auto& [x, y] : {std::pair{32, 0}, {0, 24}, {-1, 5}, {5, -1}}) {
    PictureModel model;
    const PictureModel before = model;
    SetCell(model, x, y, 11);
    EXPECT_EQ(model.CellMap, before.CellMap) << x << "," << y;
    EXPECT_EQ(model.ScreenImage, before.ScreenImage) << x << "," << y;
  }
}

TEST(PictureModelTest, FillPictureLeavesUndoCopyAlone) {
  PictureModel model;
  model.UndoMap[3] = 9;
  FillPicture(model, 11);
  EXPECT_TRUE(std::all_of(std::begin(model.Cells()), std::end(model.Cells()),
                          [](std::uint8_t b) { return b == 11; }));
  EXPECT_TRUE(std::all_of(std::begin(model.Attributes()), std::end(model.Attributes()),
                          [](std::uint8_t b) { return b == 0x7F; }));
  EXPECT_EQ(model.UndoMap[3], 9);
  EXPECT_EQ(model.CellMap[kCellCount], 0) << "preview half untouched";
}

TEST(PictureModelTest, UndoRestoresCellsAndAttributesAndDoesNotSwap) {
  PictureModel model;
  SetCell(model, 4, 5, 20);
  const PictureModel before = model;
  TakeUndoSnapshot(model);
  FillPicture(model, 14);
  RestoreUndoSnapshot(model);
  EXPECT_TRUE(std::equal(std::begin(model.Cells()), std::end(model.Cells()),
                         std::begin(before.Cells()), std::end(before.Cells())));
  EXPECT_TRUE(std::equal(std::begin(model.Attributes()), std::end(model.Attributes()),
                         std::begin(before.Attributes()), std::end(before.Attributes())));
  FillPicture(model, 14);
  RestoreUndoSnapshot(model);
  EXPECT_TRUE(std::equal(std::begin(model.Cells()), std::end(model.Cells()),
                         std::begin(before.Cells()), std::end(before.Cells())));
}

TEST(PictureModelTest, PreviewLeavesThePictureByteForByte) {
  PictureModel model;
  SetCell(model, 1, 1, 30);
  const PictureModel before = model;
  SavePreviewBackup(model);
  FillPicture(model, 50);
  SetCell(model, 40, 40, 3);
  RestorePreviewBackup(model);
  EXPECT_TRUE(std::equal(std::begin(model.Cells()), std::end(model.Cells()),
                         std::begin(before.Cells()), std::end(before.Cells())));
  EXPECT_TRUE(std::equal(std::begin(model.ScreenFile()), std::end(model.ScreenFile()),
                         std::begin(before.ScreenFile()), std::end(before.ScreenFile())));
  EXPECT_TRUE(std::equal(model.CellMap.begin(), model.CellMap.begin() + kCellCount,
                         model.CellMap.begin() + kCellCount));
  EXPECT_TRUE(std::equal(model.Attributes().begin(), model.Attributes().end(),
                         model.ScreenImage.begin() + kAttributeBackupOffset));
}

}  // namespace
}  // namespace tessary
