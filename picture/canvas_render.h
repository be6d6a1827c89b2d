#pragma once

#include "picture/image.h"
#include "picture/picture_model.h"
#include "picture/swatches.h"
#include "picture/toolkit.h"
#include "picture/workspace.h"

namespace tessary {

inline constexpr Pixel kGridColor = PackPixel({127, 127, 127});
inline constexpr Pixel kCursorBoxColor = PackPixel({255, 255, 255});

// Every cell drawn as the swatch of its palette index.
void ComposePicture(const PictureModel& model, const SwatchImages& swatches,
                    CanvasPixels& composed);

// The composed picture, the grid lines on the top and left edge of every cell when asked for,
// and the cursor box on the box cell, clipped to the canvas.
void DrawCanvas(const CanvasPixels& composed, bool gridShown, CellPos box, CanvasPixels& canvas);

// The ComposedImage: the picture as the last redraw showed it, every cell the swatch of the index
// it was drawn with (a preview shape included until the next redraw), never the grid or the box;
// what BMP and PNG export save. Drawn when asked for, from the cells the redraw keeps, so that
// the canvas is the one picture-sized buffer that lives for the whole run.
void DrawComposedImage(const Workspace& workspace, CanvasPixels& composed);

// Brings the canvas up to date with the picture, the grid setting and the cursor box on the
// box cell, exactly as ComposePicture and DrawCanvas would, but drawing only
// the cells that changed since the last redraw; then shows the changed cells. The box is on the
// cell under the pointer of the canvas event being handled (HoverCell, which may lie off the
// grid); anything else redraws with the box on cell (0, 0).
void RedrawCanvas(Workspace& workspace, Toolkit& toolkit, CellPos box = {0, 0});

}  // namespace tessary
