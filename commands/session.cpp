#include "commands/session.h"

#include "picture/view_commands.h"
#include "tools/tool_handlers.h"

namespace tessary {

void ShowStart(Session& session, Toolkit& toolkit) {
  // The view command's redraw puts the box on (0, 0).
  ShowView(*session.workspace, toolkit, ViewMode::Mixed);
  SelectTool({*session.workspace, session.editing, toolkit}, CmdPen);
  // The colour fields say their colours from the start, to a screen reader too.
  toolkit.ShowColorField(ColorField::Left, session.editing.LeftColor);
  toolkit.ShowColorField(ColorField::Right, session.editing.RightColor);
}

}  // namespace tessary
