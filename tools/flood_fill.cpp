#include "tools/flood_fill.h"

#include <array>
#include <cstdint>

namespace tessary {

void FloodFill(PictureModel& model, int x, int y, PaletteIndex target, PaletteIndex color) {
  // A cell is painted as it is pushed, so it never holds target again and is pushed at most
  // once: the stack never needs more than one slot per cell.
  std::array<std::uint16_t, kCellCount> pending;
  int count = 0;
  const auto visit = [&](int cellX, int cellY) {
    SetCell(model, cellX, cellY, color);
    pending[count++] = static_cast<std::uint16_t>(cellY * kColumns + cellX);
  };
  visit(x, y);
  while (count > 0) {
    const int cell = pending[--count];
    const int cellX = cell % kColumns;
    const int cellY = cell / kColumns;
    if (cellY > 0 && model.CellAt(cellX, cellY - 1) == target) visit(cellX, cellY - 1);
    if (cellY < kRows - 1 && model.CellAt(cellX, cellY + 1) == target) visit(cellX, cellY + 1);
    if (cellX > 0 && model.CellAt(cellX - 1, cellY) == target) visit(cellX - 1, cellY);
    if (cellX < kColumns - 1 && model.CellAt(cellX + 1, cellY) == target) visit(cellX + 1, cellY);
  }
}

}  // namespace tessary
