#pragma once

#include <memory>

#include "files/file_state.h"
#include "picture/toolkit.h"
#include "picture/workspace.h"
#include "tools/editing_state.h"

namespace tessary {

// Everything one run of the painter owns.
struct Session {
  std::unique_ptr<Workspace> workspace = std::make_unique<Workspace>();
  EditingState editing;
  FileState files = MakeFileState();
};

// What a new window shows: the mixed view, the Pen, no anchor, the box on cell (0, 0).
void ShowStart(Session& session, Toolkit& toolkit);

}  // namespace tessary
