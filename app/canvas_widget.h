/*
 * Declares a fixed-size widget that is both the view of the canvas and its source of input. The
 * protected overrides receive Qt's events, and the private helpers bring them to one form for a
 * single callback.
 */
#pragma once

#include <QSinglePointEvent>
#include <QWidget>
#include <functional>

#include "commands/pointer_clicks.h"
#include "picture/image.h"
#include "tools/tool_handlers.h"

namespace tessary {

// Shows the core's canvas pixels 1:1 and turns Qt's mouse events into canvas events.
class CanvasWidget : public QWidget {
  Q_OBJECT
 public:
  using EventHandler = std::function<void(CanvasEventKind, int x, int y, MouseButtons)>;

  CanvasWidget(const CanvasPixels& pixels, EventHandler handler, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  QPoint PixelAt(const QSinglePointEvent& event) const;
  void Report(CanvasEventKind kind, QPoint position, Qt::MouseButtons buttons);
  void ReportOther();

  QImage image_;
  // Called without a check for each reported event, so it must not be empty.
  EventHandler handler_;
  // Lasts from one event to the next, as a press and its release arrive separately.
  CanvasClicks clicks_;
};

}  // namespace tessary
