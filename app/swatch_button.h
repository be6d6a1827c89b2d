#pragma once

#include <QImage>
#include <QWidget>
#include <functional>

#include "commands/pointer_clicks.h"
#include "picture/image.h"
#include "tools/tool_handlers.h"

namespace tessary {

// A palette button: shows its swatch image itself and reports left and right clicks, and the
// keys that do the same; the arrows ask to move the keyboard focus through the strip. The keys
// are the core's palette rule (commands/palette_keys.h).
class SwatchButton : public QWidget {
  Q_OBJECT
 public:
  using EventHandler = std::function<void(int buttonId, PaletteEventKind)>;
  using FocusMover = std::function<void(int fromButtonId, int toButtonId)>;

  // clicks: the strip's, which all its buttons share.
  SwatchButton(int buttonId, const Swatch& swatch, PaletteClicks& clicks, EventHandler handler,
               FocusMover mover, QWidget* parent);

  // What a click with that button does, for the keyboard and screen readers.
  void Choose(PaletteEventKind kind);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void ShowFocus(bool shown);

  int buttonId_;
  QImage image_;
  EventHandler handler_;
  FocusMover mover_;
  PaletteClicks& clicks_;
  // The focus frame is drawn once the keyboard is used here, not for the focus the window
  // gives its first control when it opens.
  bool focusShown_ = false;
};

}  // namespace tessary
