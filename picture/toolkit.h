#pragma once

#include <span>
#include <string>
#include <string_view>

#include "picture/canvas_area.h"
#include "picture/commands.h"
#include "picture/palette.h"

namespace tessary {

// A type of file a dialog offers: "tsy indexed(*.tsy)", "*.tsy", "tsy".
struct FileType {
  const char* label;
  const char* pattern;
  const char* extension;  // without its dot
};

struct FileDialogRequest {
  std::string title;
  std::string defaultPath;          // split at its last separator into folder and file name
  std::span<const FileType> types;  // in the dialog's order
  int patternIndex = 0;             // 0-based type pre-selected
};

struct FileChoice {
  std::string path;  // empty when cancelled
  int patternIndex = 0;
};

enum class ColorField { Left, Right };

// The window services the core calls: each shell implements it, tests fake it.
class Toolkit {
 public:
  virtual ~Toolkit() = default;

  // Check and radio marks of menu items; the Grid item's mark is the grid setting.
  virtual bool IsMarked(CommandId id) const = 0;
  virtual void SetMark(CommandId id, bool marked) = 0;

  // The canvas pixels of these cells have changed and are to be shown; the rest is as shown.
  virtual void ShowCanvas(const CanvasCells& cells) = 0;
  // The swatch images have been repainted: palette buttons and colour fields show them again.
  virtual void ShowSwatches() = 0;

  virtual void ShowColorField(ColorField field, PaletteIndex index) = 0;
  virtual void ShowCellText(const std::string& text) = 0;

  // Modal, OK button only.
  virtual void ShowMessage(std::string_view title, std::string_view text) = 0;
  // The chosen file, or a cancel. A shell whose dialogs answer later asks and returns a cancel,
  // and gives the answer to the command's second half (OpenChosen, SaveChosen) when it comes.
  virtual FileChoice ChooseFileToOpen(const FileDialogRequest& request) = 0;
  virtual FileChoice ChooseFileToSave(const FileDialogRequest& request) = 0;
};

}  // namespace tessary
