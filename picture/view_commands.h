#pragma once

#include "picture/swatches.h"
#include "picture/toolkit.h"
#include "picture/workspace.h"

namespace tessary {

// Marks the view, repaints all 72 swatches for it and redraws the canvas.
void ShowView(Workspace& workspace, Toolkit& toolkit, ViewMode view);

// Flips the Grid item's check mark and redraws.
void ToggleGrid(Workspace& workspace, Toolkit& toolkit);

}  // namespace tessary
