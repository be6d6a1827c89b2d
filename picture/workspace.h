#pragma once

#include "picture/image.h"
#include "picture/picture_model.h"
#include "picture/swatches.h"

namespace tessary {

// What the picture layer owns for the whole run.
struct Workspace {
  PictureModel model;
  SwatchImages SwatchImage;
  // The picture alone as last composed: what BMP and PNG export save.
  CanvasPixels ComposedImage;
  // What the canvas shows: the composed picture with grid and cursor box.
  CanvasPixels canvas;
};

}  // namespace tessary
