#include "picture/canvas_render.h"

#include <algorithm>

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

void CopyCell(const CanvasPixels& from, CellPos cell, CanvasPixels& to) {
  const int left = cell.x * kCellPixels;
  for (int row = cell.y * kCellPixels; row < (cell.y + 1) * kCellPixels; ++row) {
    std::copy_n(from.Row(row) + left, kCellPixels, to.Row(row) + left);
  }
}

void DrawSwatch(const Swatch& swatch, CellPos cell, CanvasPixels& composed) {
  for (int row = 0; row < kCellPixels; ++row) {
    std::copy_n(swatch.Row(row), kCellPixels,
                composed.Row(cell.y * kCellPixels + row) + cell.x * kCellPixels);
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

}  // namespace

void ComposePicture(const PictureModel& model, const SwatchImages& swatches,
                    CanvasPixels& composed) {
  for (int cellY = 0; cellY < kRows; ++cellY) {
    for (int cellX = 0; cellX < kColumns; ++cellX) {
      DrawSwatch(swatches[model.CellAt(cellX, cellY)], {cellX, cellY}, composed);
    }
  }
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
  if (!drawn.upToDate || drawn.grid != grid) {
    ComposePicture(workspace.model, workspace.SwatchImage, workspace.ComposedImage);
    DrawCanvas(workspace.ComposedImage, grid, box, workspace.canvas);
    drawn.upToDate = true;
    std::copy(cells.begin(), cells.end(), drawn.cells.begin());
    drawn.grid = grid;
    drawn.box = box;
    toolkit.ShowCanvas(kWholeCanvas);
    return;
  }

  // Only the cells whose index changed, and the cells the box leaves and enters, are drawn
  // again: the result is the same as a whole redraw.
  CanvasArea changed;
  const auto redrawCell = [&](CellPos cell) {
    CopyCell(workspace.ComposedImage, cell, workspace.canvas);
    if (grid) DrawCellGrid(cell, workspace.canvas);
    changed = changed.United(CellArea(cell));
  };
  bool boxCovered = false;
  for (int i = 0; i < kCellCount; ++i) {
    if (cells[i] == drawn.cells[i]) continue;
    drawn.cells[i] = cells[i];
    const CellPos cell{i % kColumns, i / kColumns};
    DrawSwatch(workspace.SwatchImage[cells[i]], cell, workspace.ComposedImage);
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
    changed = changed.United(CellArea(box));
  }
  toolkit.ShowCanvas(changed);
}

}  // namespace tessary
