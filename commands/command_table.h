#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "picture/commands.h"

namespace tessary {

// A menu item, or a separator where label is null.
struct MenuItem {
  CommandId id;
  const char* label;
};

struct Menu {
  const char* title;
  std::span<const MenuItem> items;
};

struct ToolbarButton {
  CommandId id;
  int icon;
  const char* tooltip;
};

// Left to right. A tab in a label puts the rest right-aligned as the shortcut text, and that
// text is the item's key too ("New\tCtrl+N"): the one place a shortcut is given.
std::span<const Menu> MenuTable();
// Top to bottom.
std::span<const ToolbarButton> ToolbarTable();

// A menu item's label without its shortcut text, and that text ("Ctrl+N"; empty where the item
// has no shortcut).
std::string_view ItemText(const MenuItem& item);
std::string_view ItemShortcut(const MenuItem& item);

// The command of an id that a menu item or toolbar button carries; nothing for another id.
std::optional<CommandId> CommandFromId(int id);

// The words a screen reader adds to the label of a command's menu item and toolbar button
// where the label alone says little ("tsy"); null where it says enough.
const char* SpokenName(CommandId id);

// Items whose check or radio mark the core sets.
bool IsMarkedCommand(CommandId id);
bool IsRadioCommand(CommandId id);

}  // namespace tessary
