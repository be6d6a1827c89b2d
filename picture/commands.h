#pragma once

namespace tessary {

// Every menu item, toolbar button and shortcut carries one of these ids. There is no id 7; the menu
// and toolbar tables say which ids there are (CommandFromId).
enum CommandId : int {
  CmdNew = 0,
  CmdOpen = 1,
  CmdSave = 2,
  CmdQuit = 3,
  CmdViewZx = 4,
  CmdViewMixed = 5,
  CmdGrid = 6,
  CmdPen = 8,
  CmdPickColor = 9,
  CmdLine = 10,
  CmdFill = 11,
  CmdCircle = 12,
  CmdUndo = 13,
};

}  // namespace tessary
