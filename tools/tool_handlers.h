#pragma once

#include "picture/toolkit.h"
#include "picture/workspace.h"
#include "tools/editing_state.h"

namespace tessary {

enum class CanvasEventKind { PointerMove, LeftClick, RightClick, Other };
enum class PaletteEventKind { LeftClick, RightClick, Other };

struct MouseButtons {
  bool left = false;
  bool right = false;
};

// What the tool handlers read and change.
struct ToolContext {
  Workspace& workspace;
  EditingState& state;
  Toolkit& toolkit;
};

// pointerX/pointerY are canvas pixels and may lie outside the canvas while a drag is held.
void HandleCanvasEvent(ToolContext context, CanvasEventKind kind, int pointerX, int pointerY,
                       MouseButtons held);
// buttonId 1..72 is the button of palette index buttonId - 1.
void HandlePaletteEvent(ToolContext context, int buttonId, PaletteEventKind kind);
void SelectTool(ToolContext context, CommandId tool);
void NewPicture(ToolContext context);
void UndoLastEdit(ToolContext context);

}  // namespace tessary
