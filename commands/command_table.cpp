/*
 * Holds the menus and the toolbar as tables and answers lookups on them. The Draw menu and the
 * tool buttons are built from the tool table on first use and then kept, so the spans handed out
 * stay valid while the program runs. An incoming id counts as a command only if one of these
 * tables carries it.
 */
#include "commands/command_table.h"

#include <algorithm>
#include <vector>

#include "tools/tool_table.h"

namespace tessary {
namespace {

// The id is filler; the null label marks a separator, so test the label before using either.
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

// Undo, then every tool in the tool table's order.
std::vector<MenuItem> MakeDrawItems() {
  std::vector<MenuItem> items = {MenuItem{CmdUndo, "Undo\tCtrl+Z"}, kSeparator};
  for (const Tool& tool : ToolTable()) items.push_back({tool.id, tool.menuLabel});
  return items;
}

// The tools in their toolbar places, then Undo and the views.
std::vector<ToolbarButton> MakeToolbar() {
  std::vector<const Tool*> tools;
  for (const Tool& tool : ToolTable()) tools.push_back(&tool);
  std::sort(tools.begin(), tools.end(),
            [](const Tool* a, const Tool* b) { return a->toolbarPlace < b->toolbarPlace; });
  std::vector<ToolbarButton> buttons;
  for (const Tool* tool : tools) buttons.push_back({tool->id, tool->icon, tool->tooltip});
  buttons.push_back({CmdUndo, 205, "Undo"});
  buttons.push_back({CmdViewZx, 206, "view ZX"});
  buttons.push_back({CmdViewMixed, 207, "view tsy"});
  return buttons;
}

}  // namespace

std::span<const Menu> MenuTable() {
  static const std::vector<MenuItem> drawItems = MakeDrawItems();
  // The Draw entry is a view into drawItems, which therefore has to be static and built first.
  static const std::array menus = {
      Menu{"File", kFileItems},
      Menu{"View", kViewItems},
      Menu{"Draw", drawItems},
  };
  return menus;
}

std::span<const ToolbarButton> ToolbarTable() {
  static const std::vector<ToolbarButton> buttons = MakeToolbar();
  return buttons;
}

std::string_view ItemText(const MenuItem& item) {
  // A separator must not get here: a string_view cannot be made from a null label.
  const std::string_view label = item.label;
  return label.substr(0, label.find('\t'));
}

std::string_view ItemShortcut(const MenuItem& item) {
  const std::string_view label = item.label;
  const std::size_t tab = label.find('\t');
  // Without the npos test, npos + 1 would wrap to 0 and "Grid" would come back as its own
  // shortcut.
  return tab == std::string_view::npos ? std::string_view() : label.substr(tab + 1);
}

std::optional<CommandId> CommandFromId(int id) {
  for (const Menu& menu : MenuTable()) {
    for (const MenuItem& item : menu.items) {
      // The label test keeps a separator from matching as CmdNew.
      if (item.label && item.id == id) return item.id;
    }
  }
  for (const ToolbarButton& button : ToolbarTable()) {
    if (button.id == id) return button.id;
  }
  return std::nullopt;
}

const char* SpokenName(CommandId id) {
  // Tools carry their own words; of the other commands only the two views have any.
  if (const Tool* tool = FindTool(id)) return tool->spokenName;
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
