#pragma once

#include "commands/session.h"
#include "picture/toolkit.h"

namespace tessary {

enum class AfterCommand { Continue, Quit };

// The one place every menu item, toolbar button and shortcut arrives; ids not in the command
// table are ignored.
AfterCommand DispatchCommand(Session& session, Toolkit& toolkit, int id);

}  // namespace tessary
