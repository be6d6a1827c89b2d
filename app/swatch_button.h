#pragma once

#include <QImage>
#include <QWidget>
#include <functional>

#include "app/click_tracker.h"
#include "picture/image.h"
#include "tools/tool_handlers.h"

namespace tessary {

// A palette button: shows its swatch image itself and reports left and right clicks.
class SwatchButton : public QWidget {
  Q_OBJECT
 public:
  using EventHandler = std::function<void(int buttonId, PaletteEventKind)>;

  SwatchButton(int buttonId, const Swatch& swatch, EventHandler handler, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  int buttonId_;
  QImage image_;
  EventHandler handler_;
  ClickTracker clicks_;
};

}  // namespace tessary
