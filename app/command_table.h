#pragma once

#include <array>
#include <span>

#include "picture/commands.h"

namespace tessary {

// A menu item, or a separator where label is null.
struct MenuItem {
  CommandId id;
  const char* label;
  // What a screen reader says, where the label reads badly aloud; the label otherwise.
  const char* spokenName = nullptr;
};

struct Menu {
  const char* title;
  std::span<const MenuItem> items;
};

struct ToolbarButton {
  CommandId id;
  int icon;
  const char* tooltip;
  // What a screen reader says, where the tooltip reads badly aloud; the tooltip otherwise.
  const char* spokenName = nullptr;
};

// Left to right. A tab in a label puts the rest right-aligned as the shortcut text, and that
// text is the item's key too ("New\tCtrl+N"): the one place a shortcut is given.
std::span<const Menu> MenuTable();
// Top to bottom.
std::span<const ToolbarButton> ToolbarTable();

// Items whose check or radio mark the core sets.
bool IsMarkedCommand(CommandId id);
bool IsRadioCommand(CommandId id);

}  // namespace tessary
