#include "picture/canvas_render.h"

#include <algorithm>

namespace tessary {
namespace {

void DrawGrid(CanvasPixels& canvas) {
  for (int y = 0; y < kCanvasHeight; y += kCellPixels) {
    std::fill_n(canvas.Row(y), kCanvasWidth, kGridColor);
  }
  for (int y = 0; y < kCanvasHeight; ++y) {
    Pixel* row = canvas.Row(y);
    for (int x = 0; x < kCanvasWidth; x += kCellPixels) row[x] = kGridColor;
  }
}

void DrawCursorBox(int left, int top, CanvasPixels& canvas) {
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
      const Swatch& swatch = swatches[model.CellAt(cellX, cellY)];
      for (int row = 0; row < kCellPixels; ++row) {
        std::copy_n(swatch.Row(row), kCellPixels,
                    composed.Row(cellY * kCellPixels + row) + cellX * kCellPixels);
      }
    }
  }
}

void DrawCanvas(const CanvasPixels& composed, bool gridShown, int pointerX, int pointerY,
                CanvasPixels& canvas) {
  canvas.pixels = composed.pixels;
  if (gridShown) DrawGrid(canvas);
  DrawCursorBox(PixelToCell(pointerX) * kCellPixels, PixelToCell(pointerY) * kCellPixels, canvas);
}

void RedrawCanvas(Workspace& workspace, Toolkit& toolkit, int pointerX, int pointerY) {
  ComposePicture(workspace.model, workspace.SwatchImage, workspace.ComposedImage);
  DrawCanvas(workspace.ComposedImage, toolkit.IsMarked(CmdGrid), pointerX, pointerY,
             workspace.canvas);
  toolkit.ShowCanvas();
}

}  // namespace tessary
