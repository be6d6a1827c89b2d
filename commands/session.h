#pragma once

#include <memory>

#include "files/file_state.h"
#include "picture/workspace.h"
#include "tools/editing_state.h"

namespace tessary {

// Everything one run of the painter owns.
struct Session {
  std::unique_ptr<Workspace> workspace = std::make_unique<Workspace>();
  EditingState editing;
  FileState files = MakeFileState();
};

}  // namespace tessary
