#pragma once

#include <string>

#include "picture/canvas_area.h"

namespace tessary {

// What the core has named to be shown since the shell last painted: the canvas cells and the
// cell text. A shell paints at most once a display frame; it asks for a frame when the first
// change arrives and takes all of them when the frame comes.
class PendingFrame {
 public:
  // True when nothing waited before: the moment to ask for a frame. No cells, or the text
  // already shown, change nothing.
  bool AddCells(const CanvasCells& cells);
  bool SetCellText(const std::string& text);

  struct Frame {
    CanvasCells cells;
    const std::string* cellText = nullptr;  // null when the shell shows it already
  };
  // Everything that waits; afterwards nothing does.
  Frame Take();

 private:
  bool IsEmpty() const { return cells_.IsEmpty() && !cellTextPending_; }

  CanvasCells cells_;
  std::string cellText_;
  bool cellTextPending_ = false;
};

}  // namespace tessary
