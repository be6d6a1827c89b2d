#pragma once

#include "files/file_state.h"
#include "picture/toolkit.h"
#include "picture/workspace.h"

namespace tessary {

inline constexpr const char* kOpenFilter = "tsy indexed(*.tsy)|*.tsy|ZX attributes(*.atr)|*.atr";
inline constexpr const char* kSaveFilter =
    "tsy indexed (*.tsy)|*.tsy|ZX attributes(*.atr)|*.atr|ZX 6912 screen(*.scr)|*.scr|"
    "Bitmap image(*.bmp)|*.bmp|Portable Network Graphics(*.png)|*.png|ZX tape(*.tap)|*.tap";

// The selected pattern, not the typed extension, decides the format.
void OpenPicture(FileState& files, Workspace& workspace, Toolkit& toolkit);
// Models are written as they stand; BMP and PNG hold the composed image of the last redraw.
void SavePicture(FileState& files, Workspace& workspace, Toolkit& toolkit);

}  // namespace tessary
