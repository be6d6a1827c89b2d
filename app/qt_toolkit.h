#pragma once

#include <QAction>
#include <array>
#include <map>
#include <vector>

#include "app/canvas_widget.h"
#include "app/cell_field.h"
#include "app/file_dialog.h"
#include "app/frame_pacer.h"
#include "app/swatch_button.h"
#include "app/swatch_field.h"
#include "commands/pending_frame.h"
#include "picture/toolkit.h"
#include "picture/workspace.h"

namespace tessary {

// The window services of the core, on the main window's widgets.
class QtToolkit : public Toolkit {
 public:
  struct Controls {
    QWidget* window = nullptr;
    CanvasWidget* canvas = nullptr;
    std::vector<SwatchButton*> palette;
    std::array<SwatchField*, 2> colorFields{};
    CellField* cellField = nullptr;
    std::map<CommandId, QAction*> markedItems;
  };

  QtToolkit(const Workspace& workspace, Controls controls);

  bool IsMarked(CommandId id) const override;
  void SetMark(CommandId id, bool marked) override;
  void ShowCanvas(const CanvasCells& cells) override;
  void ShowSwatches() override;
  void ShowColorField(ColorField field, PaletteIndex index) override;
  void ShowCellText(const std::string& text) override;
  void ShowMessage(std::string_view title, std::string_view text) override;
  FileChoice ChooseFileToOpen(const FileDialogRequest& request) override;
  FileChoice ChooseFileToSave(const FileDialogRequest& request) override;

 private:
  // The canvas cells and cell text that changed since they were last put on the screen.
  void ShowPendingChanges();

  const Workspace& workspace_;
  Controls controls_;
  PendingFrame pending_;
  FramePacer pacer_;
  FileDialogs fileDialogs_;
};

}  // namespace tessary
