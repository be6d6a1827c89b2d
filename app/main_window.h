#pragma once

#include <QMainWindow>
#include <memory>

#include "app/color_tooltip.h"
#include "app/platform_quirks.h"
#include "app/qt_toolkit.h"
#include "commands/pointer_clicks.h"
#include "commands/session.h"
#include "tools/tool_handlers.h"

class QStatusBar;
class QStyle;
class QToolBar;

namespace tessary {

// The painter's one window: a fixed frame (commands/window_layout.h) with menus, toolbar, canvas,
// palette strip and status bar. It wires Qt's events to the core and holds no picture logic.
class MainWindow : public QMainWindow {
  Q_OBJECT
 public:
  MainWindow();

  // Shows the window in its normal state, centred on the screen, and activates it.
  void ShowCentred();

  Session& session() { return session_; }
  QtToolkit& toolkit() { return *toolkit_; }
  ColorTooltip& colorTooltip() { return *colorTooltip_; }

 protected:
  bool event(QEvent* event) override;

 private:
  void BuildCanvasAndPalette(QWidget* inner, QtToolkit::Controls& controls);
  // Gives the keyboard focus, and the strip's stop of the Tab key, to another palette button.
  void MovePaletteFocus(int fromButtonId, int toButtonId);
  void BuildMenus(QtToolkit::Controls& controls);
  // style: the window's controls' (window_controls_style.h), for the menu bar and the toolbar.
  void BuildMenuKeyboard(QStyle* style);
  void BuildToolbar(QWidget* inner, QStyle* style);
  QStatusBar* BuildStatusBar(QtToolkit::Controls& controls);
  ToolContext Tools();
  void RunCommand(int id);

  Session session_;
  std::unique_ptr<QtToolkit> toolkit_;
  ColorTooltip* colorTooltip_ = nullptr;
  std::vector<SwatchButton*> palette_;
  PaletteClicks paletteClicks_;
  quirks::FrameCentring centring_;
};

}  // namespace tessary
