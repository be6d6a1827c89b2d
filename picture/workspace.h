#pragma once

#include <array>

#include "picture/image.h"
#include "picture/picture_model.h"
#include "picture/swatches.h"

namespace tessary {

// What the picture layer owns for the whole run.
struct Workspace {
  PictureModel model;
  SwatchImages SwatchImage;
  // What the canvas shows: the composed picture with grid and cursor box.
  CanvasPixels canvas;
  // What the canvas was last drawn from, so that a redraw touches only the cells that changed
  // (and the picture as last composed, DrawComposedImage). A view switch repaints the swatches
  // and sets upToDate to false.
  struct DrawnState {
    bool upToDate = false;
    std::array<PaletteIndex, kCellCount> cells{};
    bool grid = false;
    CellPos box{};
  } drawn;
};

}  // namespace tessary
