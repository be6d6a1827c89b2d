#pragma once

#include <string>
#include <vector>

#include "picture/toolkit.h"

namespace tessary {

// The window services for a shell without a window: nothing is shown, no dialog is asked, and
// the core's messages are kept for the shell to report.
class MessageToolkit : public Toolkit {
 public:
  bool IsMarked(CommandId) const override { return false; }
  void SetMark(CommandId, bool) override {}
  void ShowCanvas(const CanvasCells&) override {}
  void ShowSwatches() override {}
  void ShowColorField(ColorField, PaletteIndex) override {}
  void ShowCellText(const std::string&) override {}
  // "title: text", the text's line breaks as spaces.
  void ShowMessage(std::string_view title, std::string_view text) override;
  FileChoice ChooseFileToOpen(const FileDialogRequest&) override { return {}; }
  FileChoice ChooseFileToSave(const FileDialogRequest&) override { return {}; }

  // The messages since the last call, oldest first.
  std::vector<std::string> TakeMessages();

 private:
  std::vector<std::string> messages_;
};

}  // namespace tessary
