#pragma once

#include <optional>

namespace tessary {

// Every menu item, toolbar button and shortcut carries one of these ids. There is no id 7.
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

// The command of an id, or nothing for an id not in the table.
constexpr std::optional<CommandId> CommandFromId(int id) {
  if (id < CmdNew || id > CmdUndo || id == 7) return std::nullopt;
  return static_cast<CommandId>(id);
}

constexpr bool IsToolCommand(CommandId id) {
  return id >= CmdPen && id <= CmdCircle;
}

}  // namespace tessary
