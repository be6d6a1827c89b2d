#include "tools/tool_handlers.h"

#include <string>

#include "picture/canvas_render.h"
#include "tools/flood_fill.h"
#include "tools/shapes.h"

namespace tessary {
namespace {

PictureModel& Model(ToolContext& context) {
  return context.workspace.model;
}

// The box goes on the cell under the pointer of the event being handled.
void Redraw(ToolContext& context) {
  RedrawCanvas(context.workspace, context.toolkit, context.state.HoverCell);
}

// Line, circle and fill paint with the left colour; cells outside the grid are ignored.
void PlotCell(ToolContext& context, int x, int y) {
  SetCell(Model(context), x, y, context.state.LeftColor);
}

void DrawShape(ToolContext& context) {
  const CellPos anchor = context.state.AnchorCell;
  const CellPos hover = context.state.HoverCell;
  const auto plot = [&context](int x, int y) { PlotCell(context, x, y); };
  if (context.state.ActiveTool == CmdLine) {
    DrawLine(anchor.x, anchor.y, hover.x, hover.y, plot);
  } else {
    const int radius = CircleRadius(anchor.x, anchor.y, hover.x, hover.y);
    // A circle wider than the grid paints nothing; drawing it would only take time.
    if (CircleCanReachGrid(anchor.x, anchor.y, radius)) {
      DrawCircle(anchor.x, anchor.y, radius, plot);
    }
  }
}

// The shape is drawn, shown and taken out again: the model ends as it was.
void PreviewShape(ToolContext& context) {
  SavePreviewBackup(Model(context));
  DrawShape(context);
  Redraw(context);
  RestorePreviewBackup(Model(context));
}

void CommitShape(ToolContext& context) {
  TakeUndoSnapshot(Model(context));
  DrawShape(context);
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

void HandlePointerMove(ToolContext& context, MouseButtons held) {
  EditingState& state = context.state;
  switch (state.ActiveTool) {
    case CmdPen:
      if (held.left || held.right) {
        SetCell(Model(context), state.HoverCell.x, state.HoverCell.y,
                held.left ? state.LeftColor : state.RightColor);
      }
      break;
    case CmdLine:
    case CmdCircle:
      if (state.AnchorCell != kNoCell) {
        PreviewShape(context);
        return;
      }
      break;
    default:
      break;
  }
  Redraw(context);
}

void HandleClick(ToolContext& context, bool left) {
  EditingState& state = context.state;
  const CellPos cell = state.HoverCell;
  switch (state.ActiveTool) {
    case CmdPen:
      SetCell(Model(context), cell.x, cell.y, left ? state.LeftColor : state.RightColor);
      Redraw(context);
      break;
    case CmdPickColor: {
      const PaletteIndex picked = Model(context).CellAt(cell.x, cell.y);
      (left ? state.LeftColor : state.RightColor) = picked;
      context.toolkit.ShowColorField(left ? ColorField::Left : ColorField::Right, picked);
      break;
    }
    case CmdLine:
    case CmdCircle:
      if (!left) break;
      if (state.AnchorCell == kNoCell) {
        state.AnchorCell = cell;
      } else {
        CommitShape(context);
      }
      break;
    case CmdFill:
      if (left) CommitFill(context);
      break;
    default:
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
  switch (kind) {
    case CanvasEventKind::PointerMove:
      HandlePointerMove(context, held);
      break;
    case CanvasEventKind::LeftClick:
    case CanvasEventKind::RightClick:
      // The shell reports clicks over the canvas only; anything else has no cell to act on.
      if (inGrid) HandleClick(context, kind == CanvasEventKind::LeftClick);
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
  for (const CommandId id : {CmdPen, CmdPickColor, CmdLine, CmdFill, CmdCircle}) {
    context.toolkit.SetMark(id, false);
  }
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
