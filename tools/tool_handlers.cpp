#include "tools/tool_handlers.h"

#include <string>

#include "picture/canvas_render.h"
#include "tools/flood_fill.h"
#include "tools/tool_table.h"

namespace tessary {
namespace {

PictureModel& Model(ToolContext& context) {
  return context.workspace.model;
}

// The box goes on the cell under the pointer of the event being handled.
void Redraw(ToolContext& context) {
  RedrawCanvas(context.workspace, context.toolkit, context.state.HoverCell);
}

// A two-click shape paints with the left colour.
void DrawShape(ToolContext& context, const Tool& tool) {
  tool.shape(Model(context), context.state.AnchorCell, context.state.HoverCell,
             context.state.LeftColor);
}

// The shape is drawn, shown and taken out again: the model ends as it was.
void PreviewShape(ToolContext& context, const Tool& tool) {
  SavePreviewBackup(Model(context));
  DrawShape(context, tool);
  Redraw(context);
  RestorePreviewBackup(Model(context));
}

void CommitShape(ToolContext& context, const Tool& tool) {
  TakeUndoSnapshot(Model(context));
  DrawShape(context, tool);
  context.state.AnchorCell = kNoCell;
  context.state.UndoAvailable = true;
  Redraw(context);
}

void CommitFill(ToolContext& context) {
  const CellPos cell = context.state.HoverCell;
  const PaletteIndex target = Model(context).CellAt(cell.x, cell.y);
  if (target == context.state.LeftColor) {
    context.toolkit.ShowMessage("Fill", "try another color");
    return;
  }
  TakeUndoSnapshot(Model(context));
  FloodFill(Model(context), cell.x, cell.y, target, context.state.LeftColor);
  Redraw(context);
  context.state.UndoAvailable = true;
}

void HandlePointerMove(ToolContext& context, const Tool& tool, MouseButtons held) {
  EditingState& state = context.state;
  switch (tool.kind) {
    case ToolKind::Freehand:
      if (held.left || held.right) {
        SetCell(Model(context), state.HoverCell.x, state.HoverCell.y,
                held.left ? state.LeftColor : state.RightColor);
      }
      break;
    case ToolKind::TwoClickShape:
      if (state.AnchorCell != kNoCell) {
        PreviewShape(context, tool);
        return;
      }
      break;
    case ToolKind::Pick:
    case ToolKind::Fill:
      break;
  }
  Redraw(context);
}

void HandleClick(ToolContext& context, const Tool& tool, bool left) {
  EditingState& state = context.state;
  const CellPos cell = state.HoverCell;
  switch (tool.kind) {
    case ToolKind::Freehand:
      SetCell(Model(context), cell.x, cell.y, left ? state.LeftColor : state.RightColor);
      Redraw(context);
      break;
    case ToolKind::Pick: {
      const PaletteIndex picked = Model(context).CellAt(cell.x, cell.y);
      (left ? state.LeftColor : state.RightColor) = picked;
      context.toolkit.ShowColorField(left ? ColorField::Left : ColorField::Right, picked);
      break;
    }
    case ToolKind::TwoClickShape:
      if (!left) break;
      if (state.AnchorCell == kNoCell) {
        state.AnchorCell = cell;
      } else {
        CommitShape(context, tool);
      }
      break;
    case ToolKind::Fill:
      if (left) CommitFill(context);
      break;
  }
}

}  // namespace

void HandleCanvasEvent(ToolContext context, CanvasEventKind kind, int pointerX, int pointerY,
                       MouseButtons held) {
  EditingState& state = context.state;
  state.HoverCell = {PixelToCell(pointerX), PixelToCell(pointerY)};
  const bool inGrid = IsInGrid(state.HoverCell);
  if (inGrid) {
    context.toolkit.ShowCellText(std::to_string(state.HoverCell.x) + ":" +
                                 std::to_string(state.HoverCell.y));
  }
  // The active tool is always one of the table; SelectTool takes no other.
  const Tool& tool = *FindTool(state.ActiveTool);
  switch (kind) {
    case CanvasEventKind::PointerMove:
      HandlePointerMove(context, tool, held);
      break;
    case CanvasEventKind::LeftClick:
    case CanvasEventKind::RightClick:
      // The shell reports clicks over the canvas only; anything else has no cell to act on.
      if (inGrid) HandleClick(context, tool, kind == CanvasEventKind::LeftClick);
      break;
    case CanvasEventKind::Other:
      break;
  }
}

void HandlePaletteEvent(ToolContext context, int buttonId, PaletteEventKind kind) {
  if (buttonId < 1 || buttonId > kPaletteSize || kind == PaletteEventKind::Other) return;
  const auto index = static_cast<PaletteIndex>(buttonId - 1);
  if (kind == PaletteEventKind::LeftClick) {
    context.state.LeftColor = index;
    context.toolkit.ShowColorField(ColorField::Left, index);
  } else {
    context.state.RightColor = index;
    context.toolkit.ShowColorField(ColorField::Right, index);
  }
}

void SelectTool(ToolContext context, CommandId tool) {
  if (!IsToolCommand(tool)) return;
  for (const Tool& each : ToolTable()) context.toolkit.SetMark(each.id, false);
  context.state.ActiveTool = tool;
  context.toolkit.SetMark(tool, true);
  context.state.AnchorCell = kNoCell;
}

void NewPicture(ToolContext context) {
  FillPicture(Model(context), context.state.LeftColor);
  RedrawCanvas(context.workspace, context.toolkit);
}

void UndoLastEdit(ToolContext context) {
  if (!context.state.UndoAvailable) return;
  context.state.UndoAvailable = false;
  RestoreUndoSnapshot(Model(context));
  RedrawCanvas(context.workspace, context.toolkit);
}

}  // namespace tessary
