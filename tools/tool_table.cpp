#include "tools/tool_table.h"

#include <array>

#include "tools/shapes.h"

namespace tessary {
namespace {

void PaintLine(PictureModel& model, CellPos anchor, CellPos hover, PaletteIndex color) {
  DrawLine(anchor.x, anchor.y, hover.x, hover.y,
           [&](int x, int y) { SetCell(model, x, y, color); });
}

void PaintCircle(PictureModel& model, CellPos anchor, CellPos hover, PaletteIndex color) {
  const int radius = CircleRadius(anchor.x, anchor.y, hover.x, hover.y);
  // A circle wider than the grid paints nothing; drawing it would only take time.
  if (!CircleCanReachGrid(anchor.x, anchor.y, radius)) return;
  DrawCircle(anchor.x, anchor.y, radius, [&](int x, int y) { SetCell(model, x, y, color); });
}

constexpr std::array kTools = {
    Tool{CmdPen, ToolKind::Freehand, nullptr, "Pen", 202, "Pen Tool", 3, nullptr},
    Tool{CmdPickColor, ToolKind::Pick, nullptr, "Pick Color", 201, "Pick Color", 2, nullptr},
    Tool{CmdLine, ToolKind::TwoClickShape, PaintLine, "Line", 203, "Draw Line", 0, nullptr},
    Tool{CmdFill, ToolKind::Fill, nullptr, "Fill", 200, "Flood Fill", 4, nullptr},
    Tool{CmdCircle, ToolKind::TwoClickShape, PaintCircle, "Circle", 204, "Draw Circle", 1, nullptr},
};

}  // namespace

std::span<const Tool> ToolTable() {
  return kTools;
}

const Tool* FindTool(CommandId id) {
  for (const Tool& tool : kTools) {
    if (tool.id == id) return &tool;
  }
  return nullptr;
}

}  // namespace tessary
