/*
 * Turns a raw command id into one call on the tool, file or view code, handing on the session's
 * state. The id is checked against the command table first, then tools are split off, and the
 * switch takes the rest. Quit closes nothing here: it is only reported to the caller through the
 * return value.
 */
#include "commands/command_dispatch.h"

#include "commands/command_table.h"
#include "files/file_commands.h"
#include "picture/view_commands.h"
#include "tools/tool_handlers.h"
#include "tools/tool_table.h"

namespace tessary {

AfterCommand DispatchCommand(Session& session, Toolkit& toolkit, int id) {
  const std::optional<CommandId> command = CommandFromId(id);
  if (!command) return AfterCommand::Continue;
  Workspace& workspace = *session.workspace;
  const ToolContext tools{workspace, session.editing, toolkit};
  // Tools share this one path, so they need no cases in the switch.
  if (IsToolCommand(*command)) {
    SelectTool(tools, *command);
    return AfterCommand::Continue;
  }
  switch (*command) {
    case CmdNew:
      NewPicture(tools);
      break;
    case CmdOpen:
      OpenPicture(session.files, workspace, toolkit);
      break;
    case CmdSave:
      SavePicture(session.files, workspace, toolkit);
      break;
    case CmdQuit:
      return AfterCommand::Quit;
    case CmdViewZx:
      ShowView(workspace, toolkit, ViewMode::Zx);
      break;
    case CmdViewMixed:
      ShowView(workspace, toolkit, ViewMode::Mixed);
      break;
    case CmdGrid:
      ToggleGrid(workspace, toolkit);
      break;
    case CmdUndo:
      UndoLastEdit(tools);
      break;
    default:  // the tools, selected above
      break;
  }
  return AfterCommand::Continue;
}

}  // namespace tessary
