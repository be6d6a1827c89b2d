#pragma once

#include <span>

#include "picture/commands.h"
#include "picture/geometry.h"
#include "picture/palette.h"
#include "picture/picture_model.h"

namespace tessary {

// How a tool answers the pointer: freehand paints each cell the pointer passes with a button
// held, pick takes a clicked cell's colour, a two-click shape is anchored by a first left click,
// previewed while the pointer moves and painted by a second one, fill floods a clicked region.
enum class ToolKind { Freehand, Pick, TwoClickShape, Fill };

// Paints a two-click shape from the anchor to the hovered cell with color; cells outside the
// grid are ignored.
using ShapeFunction = void (*)(PictureModel& model, CellPos anchor, CellPos hover,
                               PaletteIndex color);

struct Tool {
  CommandId id;
  ToolKind kind;
  ShapeFunction shape;  // a two-click shape's; null for the other kinds
  const char* menuLabel;
  int icon;  // the toolbar icon's number
  const char* tooltip;
  // The tool's place among the toolbar's tool buttons, top first: it differs from the menu's.
  int toolbarPlace;
  // The words a screen reader adds to the label where it says little; null where it says enough.
  const char* spokenName;
};

// In the Draw menu's order.
std::span<const Tool> ToolTable();
// The tool of a command, or null for a command that is no tool.
const Tool* FindTool(CommandId id);

inline bool IsToolCommand(CommandId id) {
  return FindTool(id) != nullptr;
}

}  // namespace tessary
