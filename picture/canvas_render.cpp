#include "picture/canvas_render.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace tessary {
namespace {

// The grid's share of one cell: its top row and its left column.
void DrawCellGrid(CellPos cell, CanvasPixels& canvas) {
  const int left = cell.x * kCellPixels;
  const int top = cell.y * kCellPixels;
  std::fill_n(canvas.Row(top) + left, kCellPixels, kGridColor);
  for (int row = 1; row < kCellPixels; ++row) canvas.Row(top + row)[left] = kGridColor;
}

// The grid over the whole canvas is the share of every cell.
void DrawGrid(CanvasPixels& canvas) {
  for (int y = 0; y < kRows; ++y) {
    for (int x = 0; x < kColumns; ++x) DrawCellGrid({x, y}, canvas);
  }
}

// One pixel row of a cell, copied by a copy of known size, which the compiler writes out in
// place: a call per 64 bytes took most of a whole redraw.
void CopyCellRow(const Pixel* from, Pixel* to) {
  std::memcpy(to, from, sizeof(Pixel) * kCellPixels);
}

void DrawSwatch(const Swatch& swatch, CellPos cell, CanvasPixels& image) {
  for (int row = 0; row < kCellPixels; ++row) {
    CopyCellRow(swatch.Row(row), image.Row(cell.y * kCellPixels + row) + cell.x * kCellPixels);
  }
}

// Every cell drawn as the swatch of the index indexAt(x, y) gives it.
template <typename IndexAt>
void ComposeCells(IndexAt indexAt, const SwatchImages& swatches, CanvasPixels& composed) {
  for (int cellY = 0; cellY < kRows; ++cellY) {
    for (int cellX = 0; cellX < kColumns; ++cellX) {
      DrawSwatch(swatches[indexAt(cellX, cellY)], {cellX, cellY}, composed);
    }
  }
}

void DrawCursorBox(CellPos cell, CanvasPixels& canvas) {
  const int left = cell.x * kCellPixels;
  const int top = cell.y * kCellPixels;
  const int last = kCellPixels - 1;
  canvas.FillBox(left, top, kCellPixels, 1, kCursorBoxColor);
  canvas.FillBox(left, top + last, kCellPixels, 1, kCursorBoxColor);
  canvas.FillBox(left, top + 1, 1, last - 1, kCursorBoxColor);
  canvas.FillBox(left + last, top + 1, 1, last - 1, kCursorBoxColor);
}

// ComposePicture and DrawCanvas in one pass, pixel row by pixel row, straight into the canvas.
void DrawWholeCanvas(const PictureModel& model, const SwatchImages& swatches, bool gridShown,
                     CellPos box, CanvasPixels& canvas) {
  for (int y = 0; y < kCanvasHeight; ++y) {
    const int cellY = y / kCellPixels;
    const int row = y % kCellPixels;
    Pixel* canvasRow = canvas.Row(y);
    for (int cellX = 0; cellX < kColumns; ++cellX) {
      CopyCellRow(swatches[model.CellAt(cellX, cellY)].Row(row), canvasRow + cellX * kCellPixels);
    }
    if (!gridShown) continue;
    if (row == 0) {
      std::fill_n(canvasRow, kCanvasWidth, kGridColor);
    } else {
      for (int left = 0; left < kCanvasWidth; left += kCellPixels) canvasRow[left] = kGridColor;
    }
  }
  DrawCursorBox(box, canvas);
}

// The cells whose index differs from what the canvas shows, in index order, and how many; once
// more than limit have, only that more did. Eight compared at a time, since a movement changes
// one cell or none, and a browser's code would otherwise compare the picture byte by byte on
// every movement.
using CellIndices = std::array<std::uint16_t, kCellCount>;
int FindChangedCells(std::span<const std::uint8_t, kCellCount> now, const std::uint8_t* drawn,
                     int limit, CellIndices& changed) {
  static_assert(kCellCount % 8 == 0);
  int count = 0;
  for (int i = 0; i < kCellCount; i += 8) {
    std::uint64_t shown = 0, wanted = 0;
    std::memcpy(&wanted, now.data() + i, sizeof wanted);
    std::memcpy(&shown, drawn + i, sizeof shown);
    if (shown == wanted) continue;
    for (int j = i; j < i + 8; ++j) {
      if (now[j] != drawn[j]) changed[count++] = static_cast<std::uint16_t>(j);
    }
    if (count > limit) break;
  }
  return count;
}

}  // namespace

void ComposePicture(const PictureModel& model, const SwatchImages& swatches,
                    CanvasPixels& composed) {
  ComposeCells([&](int x, int y) { return model.CellAt(x, y); }, swatches, composed);
}

void DrawComposedImage(const Workspace& workspace, CanvasPixels& composed) {
  const auto& drawnCells = workspace.drawn.cells;
  ComposeCells([&](int x, int y) { return drawnCells[static_cast<std::size_t>(y) * kColumns + x]; },
               workspace.SwatchImage, composed);
}

void DrawCanvas(const CanvasPixels& composed, bool gridShown, CellPos box, CanvasPixels& canvas) {
  canvas.pixels = composed.pixels;
  if (gridShown) DrawGrid(canvas);
  DrawCursorBox(box, canvas);
}

void RedrawCanvas(Workspace& workspace, Toolkit& toolkit, CellPos box) {
  Workspace::DrawnState& drawn = workspace.drawn;
  const bool grid = toolkit.IsMarked(CmdGrid);
  const auto cells = workspace.model.Cells();
  // A fill, an undo or a new picture changes most cells: drawing them one by one would cost
  // more than drawing the whole picture once.
  constexpr int kMostChanged = kCellCount / 2;
  const bool drawWhole = !drawn.upToDate || drawn.grid != grid;
  CellIndices changedCells;
  const int changedCount =
      drawWhole ? 0 : FindChangedCells(cells, drawn.cells.data(), kMostChanged, changedCells);
  if (drawWhole || changedCount > kMostChanged) {
    DrawWholeCanvas(workspace.model, workspace.SwatchImage, grid, box, workspace.canvas);
    drawn.upToDate = true;
    std::copy(cells.begin(), cells.end(), drawn.cells.begin());
    drawn.grid = grid;
    drawn.box = box;
    toolkit.ShowCanvas(CanvasCells::Whole());
    return;
  }

  // Only the cells whose index changed, and the cells the box leaves and enters, are drawn
  // again: the result is the same as a whole redraw.
  CanvasCells changed;
  const auto redrawCell = [&](CellPos cell) {
    const PaletteIndex index = drawn.cells[static_cast<std::size_t>(cell.y) * kColumns + cell.x];
    DrawSwatch(workspace.SwatchImage[index], cell, workspace.canvas);
    if (grid) DrawCellGrid(cell, workspace.canvas);
    changed.Add(cell);
  };
  bool boxCovered = false;
  for (int k = 0; k < changedCount; ++k) {
    const int i = changedCells[k];
    drawn.cells[i] = cells[i];
    const CellPos cell{i % kColumns, i / kColumns};
    redrawCell(cell);
    boxCovered = boxCovered || cell == box;
  }
  if (box != drawn.box) {
    if (IsInGrid(drawn.box)) redrawCell(drawn.box);
    drawn.box = box;
    boxCovered = true;
  }
  if (boxCovered && IsInGrid(box)) {
    DrawCursorBox(box, workspace.canvas);
    changed.Add(box);
  }
  toolkit.ShowCanvas(changed);
}

}  // namespace tessary
