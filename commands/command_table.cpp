#include "commands/command_table.h"

namespace tessary {
namespace {

constexpr MenuItem kSeparator{CmdNew, nullptr};

constexpr std::array kFileItems = {
    MenuItem{CmdNew, "New\tCtrl+N"},   MenuItem{CmdOpen, "Open\tCtrl+O"},
    MenuItem{CmdSave, "Save\tCtrl+S"}, kSeparator,
    MenuItem{CmdQuit, "Quit\tCtrl+Q"},
};
constexpr std::array kViewItems = {
    MenuItem{CmdViewZx, "ZX"},
    MenuItem{CmdViewMixed, "tsy"},
    kSeparator,
    MenuItem{CmdGrid, "Grid"},
};
constexpr std::array kDrawItems = {
    MenuItem{CmdUndo, "Undo\tCtrl+Z"}, kSeparator,
    MenuItem{CmdPen, "Pen"},           MenuItem{CmdPickColor, "Pick Color"},
    MenuItem{CmdLine, "Line"},         MenuItem{CmdFill, "Fill"},
    MenuItem{CmdCircle, "Circle"},
};
constexpr std::array kMenus = {
    Menu{"File", kFileItems},
    Menu{"View", kViewItems},
    Menu{"Draw", kDrawItems},
};

constexpr std::array kToolbar = {
    ToolbarButton{CmdLine, 203, "Draw Line"},       ToolbarButton{CmdCircle, 204, "Draw Circle"},
    ToolbarButton{CmdPickColor, 201, "Pick Color"}, ToolbarButton{CmdPen, 202, "Pen Tool"},
    ToolbarButton{CmdFill, 200, "Flood Fill"},      ToolbarButton{CmdUndo, 205, "Undo"},
    ToolbarButton{CmdViewZx, 206, "view ZX"},       ToolbarButton{CmdViewMixed, 207, "view tsy"},
};

}  // namespace

std::span<const Menu> MenuTable() {
  return kMenus;
}
std::span<const ToolbarButton> ToolbarTable() {
  return kToolbar;
}

const char* SpokenName(CommandId id) {
  switch (id) {
    case CmdViewZx:
      return "ZX Spectrum view";
    case CmdViewMixed:
      return "Mixed colour view";
    default:
      return nullptr;
  }
}

bool IsMarkedCommand(CommandId id) {
  return IsToolCommand(id) || id == CmdGrid || IsRadioCommand(id);
}
bool IsRadioCommand(CommandId id) {
  return id == CmdViewZx || id == CmdViewMixed;
}

}  // namespace tessary
