#pragma once

#include "picture/commands.h"
#include "picture/geometry.h"
#include "picture/palette.h"

namespace tessary {

struct EditingState {
  CommandId ActiveTool = CmdPen;
  PaletteIndex LeftColor = 0;
  PaletteIndex RightColor = 0;
  // First cell of a pending line, centre of a pending circle.
  CellPos AnchorCell = kNoCell;
  // Taken afresh from every canvas event; may lie outside the grid.
  CellPos HoverCell = kNoCell;
  bool UndoAvailable = false;
};

}  // namespace tessary
