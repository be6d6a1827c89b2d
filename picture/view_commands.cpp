#include "picture/view_commands.h"

#include "picture/canvas_render.h"

namespace tessary {

void ShowView(Workspace& workspace, Toolkit& toolkit, ViewMode view) {
  const bool zx = view == ViewMode::Zx;
  toolkit.SetMark(zx ? CmdViewZx : CmdViewMixed, true);
  toolkit.SetMark(zx ? CmdViewMixed : CmdViewZx, false);
  if (zx) {
    PaintZxSwatches(workspace.SwatchImage);
  } else {
    PaintMixedSwatches(workspace.SwatchImage);
  }
  toolkit.ShowSwatches();
  workspace.drawn.upToDate = false;  // every cell's swatch is new
  RedrawCanvas(workspace, toolkit);
}

void ToggleGrid(Workspace& workspace, Toolkit& toolkit) {
  toolkit.SetMark(CmdGrid, !toolkit.IsMarked(CmdGrid));
  RedrawCanvas(workspace, toolkit);
}

}  // namespace tessary
