#pragma once

#include <memory>

#include "fake_toolkit.h"
#include "picture/canvas_render.h"
#include "picture/workspace.h"

namespace tessary {

// At every redraw, compares the canvas and the composed picture with a whole redraw of the
// picture as it is at that moment (a preview included), and checks that nothing changed
// outside the cells the redraw reports.
class CheckingToolkit : public FakeToolkit {
 public:
  explicit CheckingToolkit(const Workspace& workspace) : workspace_(workspace) {}

  void ShowCanvas(const CanvasCells& cells) override {
    FakeToolkit::ShowCanvas(cells);
    ComposePicture(workspace_.model, workspace_.SwatchImage, reference_->composed);
    DrawCanvas(reference_->composed, IsMarked(CmdGrid), box, reference_->canvas);
    DrawComposedImage(workspace_, reference_->lastComposed);
    if (reference_->lastComposed.pixels != reference_->composed.pixels) ++mismatches;
    if (workspace_.canvas.pixels != reference_->canvas.pixels) ++mismatches;
    // Cell by cell, so that a cell the redraw reports is passed over whole.
    for (int cellY = 0; cellY < kRows; ++cellY) {
      for (int cellX = 0; cellX < kColumns; ++cellX) {
        if (cells.Contains({cellX, cellY})) continue;
        for (int y = cellY * kCellPixels; y < (cellY + 1) * kCellPixels; ++y) {
          for (int x = cellX * kCellPixels; x < (cellX + 1) * kCellPixels; ++x) {
            if (workspace_.canvas.At(x, y) != reference_->shown.At(x, y)) ++outsideArea;
          }
        }
      }
    }
    reference_->shown = workspace_.canvas;
  }

  CellPos box{0, 0};  // under the pointer of the event being handled; (0, 0) for commands
  int mismatches = 0;
  int outsideArea = 0;

 private:
  struct Reference {
    CanvasPixels composed, canvas, shown, lastComposed;
  };
  const Workspace& workspace_;
  std::unique_ptr<Reference> reference_ = std::make_unique<Reference>();
};

}  // namespace tessary
