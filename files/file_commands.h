#pragma once

#include <optional>
#include <span>
#include <string>

#include "files/file_state.h"
#include "picture/geometry.h"
#include "picture/toolkit.h"
#include "picture/workspace.h"

namespace tessary {

// The types of file each command reads or writes, in its dialog's order.
std::span<const FileType> OpenTypes();
std::span<const FileType> SaveTypes();

// The type among types whose extension name has, in any letter case; nothing when it has none.
std::optional<int> TypeOfName(std::span<const FileType> types, const std::string& name);

// Open reads only files of one picture's size: a shell that copies a file in before it is read
// needs no more than this many bytes of it to let Open tell a file of the wrong size.
inline constexpr int kOpenBytesNeeded = kCellCount + 1;

// Each command is its dialog's request, asked with what the run remembers, and the reading or
// writing of the chosen file.
FileDialogRequest OpenRequest(const FileState& files);
FileDialogRequest SaveRequest(const FileState& files);

// The selected type, not the typed extension, decides the format. True when the picture was
// read; a cancelled choice does nothing, and a failure is said in a message.
bool OpenChosen(FileState& files, Workspace& workspace, Toolkit& toolkit, const FileChoice& choice);
// Models are written as they stand; BMP and PNG hold the composed image of the last redraw.
// True when the file was written.
bool SaveChosen(FileState& files, Workspace& workspace, Toolkit& toolkit, const FileChoice& choice);

// The messages of a file that could not be read, and of one the picture could not be written to.
void ShowCannotRead(Toolkit& toolkit, const std::string& path);
void ShowCannotWrite(Toolkit& toolkit, const std::string& path);

// Both halves with the toolkit's dialog between them.
void OpenPicture(FileState& files, Workspace& workspace, Toolkit& toolkit);
void SavePicture(FileState& files, Workspace& workspace, Toolkit& toolkit);

}  // namespace tessary
