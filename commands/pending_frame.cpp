#include "commands/pending_frame.h"

namespace tessary {

bool PendingFrame::AddCells(const CanvasCells& cells) {
  // A movement within the cell under the box changes nothing.
  if (cells.IsEmpty()) return false;
  const bool first = IsEmpty();
  cells_.Add(cells);
  return first;
}

bool PendingFrame::SetCellText(const std::string& text) {
  // Most pointer movements stay within one cell.
  if (text == cellText_) return false;
  const bool first = IsEmpty();
  cellText_ = text;
  cellTextPending_ = true;
  return first;
}

PendingFrame::Frame PendingFrame::Take() {
  Frame frame{cells_, cellTextPending_ ? &cellText_ : nullptr};
  cells_ = CanvasCells();
  cellTextPending_ = false;
  return frame;
}

}  // namespace tessary
