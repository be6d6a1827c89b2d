#pragma once

#include <string>

#include "files/file_state.h"
#include "picture/toolkit.h"
#include "picture/workspace.h"

namespace tessary {

// The dialogs' filter strings, "label|pattern|label|pattern...", made from the tables of the
// file types that each command reads or writes.
const std::string& OpenFilter();
const std::string& SaveFilter();

// The selected pattern, not the typed extension, decides the format.
void OpenPicture(FileState& files, Workspace& workspace, Toolkit& toolkit);
// Models are written as they stand; BMP and PNG hold the composed image of the last redraw.
void SavePicture(FileState& files, Workspace& workspace, Toolkit& toolkit);

}  // namespace tessary
