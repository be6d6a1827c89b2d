#pragma once

#include "picture/picture_model.h"

namespace tessary {

// Paints with color the 4-connected region of cells holding target that contains (x, y).
// (x, y) must be in the grid and hold target, and color must differ from target.
void FloodFill(PictureModel& model, int x, int y, PaletteIndex target, PaletteIndex color);

}  // namespace tessary
