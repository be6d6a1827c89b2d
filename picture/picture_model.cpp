/*
 * Changes cell indices and attribute bytes together, so that the ZX screen stays in step with the
 * picture. Undo stores indices alone and looks the attributes up again, while a preview backs up
 * both in the rear of their own arrays. Each has a single slot, to be filled before the change it
 * must reverse.
 */
#include "picture/picture_model.h"

#include <algorithm>

namespace tessary {
namespace {

constexpr int kPixelBlockSize = 256;

}  // namespace

PictureModel::PictureModel() {
  // Block k of the display file holds pixel line k mod 8 of every character row of its third,
  // so alternating 0x55 and 0xAA blocks give a one-pixel chequer with paper top-left.
  for (int block = 0; block < kPixelAreaSize / kPixelBlockSize; ++block) {
    const std::uint8_t pattern = (block % 2 == 0) ? 0x55 : 0xAA;
    std::fill_n(ScreenImage.begin() + block * kPixelBlockSize, kPixelBlockSize, pattern);
  }
}

void SetCell(PictureModel& model, int x, int y, PaletteIndex index) {
  if (!IsInGrid(x, y)) return;
  const int cell = y * kColumns + x;
  model.CellMap[cell] = index;
  // Cell (3, 2) is 2 * 32 + 3 = 67, so its attribute is byte 6144 + 67 = 6211.
  model.ScreenImage[kAttributeOffset + cell] = AttributeTable[index];
}

void FillPicture(PictureModel& model, PaletteIndex index) {
  const auto attributes = model.Attributes();
  const auto cells = model.Cells();
  std::fill(attributes.begin(), attributes.end(), AttributeTable[index]);
  std::fill(cells.begin(), cells.end(), index);
}

void TakeUndoSnapshot(PictureModel& model) {
  const auto cells = model.Cells();
  std::copy(cells.begin(), cells.end(), model.UndoMap.begin());
}

void RestoreUndoSnapshot(PictureModel& model) {
  for (int i = 0; i < kCellCount; ++i) {
    // Before any snapshot UndoMap is all zero, and a restore gives a picture of entry 0.
    model.CellMap[i] = model.UndoMap[i];
    model.ScreenImage[kAttributeOffset + i] = AttributeTable[model.UndoMap[i]];
  }
}

void SavePreviewBackup(PictureModel& model) {
  const auto attributes = model.Attributes();
  const auto cells = model.Cells();
  std::copy(attributes.begin(), attributes.end(),
            model.ScreenImage.begin() + kAttributeBackupOffset);
  std::copy(cells.begin(), cells.end(), model.CellMap.begin() + kCellCount);
}

void RestorePreviewBackup(PictureModel& model) {
  // Copied back rather than looked up, so an .atr byte that no entry holds survives a preview.
  std::copy_n(model.ScreenImage.begin() + kAttributeBackupOffset, kCellCount,
              model.Attributes().begin());
  std::copy_n(model.CellMap.begin() + kCellCount, kCellCount, model.CellMap.begin());
}

}  // namespace tessary
