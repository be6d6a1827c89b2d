#pragma once

#include <map>
#include <string>

#include "commands/pending_frame.h"
#include "picture/toolkit.h"

namespace tessary {

// The window services of the core, for the page (site/page.js). Marks, swatches, colour
// fields and messages reach the page at once; the canvas area and the cell text wait for the
// page's next animation frame, which takes them.
class WebToolkit : public Toolkit {
 public:
  bool IsMarked(CommandId id) const override;
  void SetMark(CommandId id, bool marked) override;
  void ShowCanvas(const CanvasCells& cells) override;
  void ShowSwatches() override;
  void ShowColorField(ColorField field, PaletteIndex index) override;
  void ShowCellText(const std::string& text) override;
  void ShowMessage(std::string_view title, std::string_view text) override;
  // A browser's pickers answer later: the page is asked and the dialog ends cancelled. The page
  // puts the chosen file into the in-memory file system and gives the answer to the command's
  // second half (OpenChosen, SaveChosen, through page_api.cpp).
  FileChoice ChooseFileToOpen(const FileDialogRequest& request) override;
  FileChoice ChooseFileToSave(const FileDialogRequest& request) override;

  // What changed since the page's last frame: the canvas cells (empty when none) and the cell
  // text (null when the page shows it already).
  using Frame = PendingFrame::Frame;
  Frame TakeFrame() { return pending_.Take(); }

 private:
  FileChoice Choose(const char* kind, const FileDialogRequest& request);

  std::map<CommandId, bool> marks_;
  PendingFrame pending_;
};

}  // namespace tessary
