#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "picture/geometry.h"
#include "picture/palette.h"

namespace tessary {

inline constexpr int kPixelAreaSize = 6144;
inline constexpr int kAttributeOffset = kPixelAreaSize;
inline constexpr int kScreenFileSize = kPixelAreaSize + kCellCount;
inline constexpr int kAttributeBackupOffset = kScreenFileSize;

// The picture being edited: cell indices, a ZX screen kept in step with them, the one-level undo
// copy and the backups a preview restores. Invariant: every attribute byte is the
// AttributeTable entry of its cell (an .atr byte no entry holds is the one exception).
struct PictureModel {
  PictureModel();

  // Bytes 0..767 the picture, 768..1535 the preview backup.
  std::array<std::uint8_t, 2 * kCellCount> CellMap{};
  std::array<std::uint8_t, kCellCount> UndoMap{};
  // Pixel area (fixed chequer), attribute area, attribute backup.
  std::array<std::uint8_t, kScreenFileSize + kCellCount> ScreenImage{};

  PaletteIndex CellAt(int x, int y) const { return CellMap[y * kColumns + x]; }
  std::span<std::uint8_t, kCellCount> Cells() { return std::span(CellMap).first<kCellCount>(); }
  std::span<const std::uint8_t, kCellCount> Cells() const {
    return std::span(CellMap).first<kCellCount>();
  }
  std::span<std::uint8_t, kCellCount> Attributes() {
    return std::span(ScreenImage).subspan<kAttributeOffset, kCellCount>();
  }
  std::span<const std::uint8_t, kCellCount> Attributes() const {
    return std::span(ScreenImage).subspan<kAttributeOffset, kCellCount>();
  }
  // Pixel and attribute areas: the 6912 bytes of a ZX screen file.
  std::span<const std::uint8_t, kScreenFileSize> ScreenFile() const {
    return std::span(ScreenImage).first<kScreenFileSize>();
  }
};

// Paints one cell and its attribute byte; cells outside the grid are ignored.
void SetCell(PictureModel& model, int x, int y, PaletteIndex index);
void FillPicture(PictureModel& model, PaletteIndex index);
void TakeUndoSnapshot(PictureModel& model);
// Does not swap: restoring twice gives the same picture.
void RestoreUndoSnapshot(PictureModel& model);
void SavePreviewBackup(PictureModel& model);
void RestorePreviewBackup(PictureModel& model);

}  // namespace tessary
