/*
 * Paints the canvas image and reports mouse activity on it. Each Qt handler reduces its event to a
 * kind, a whole pixel and the held buttons, and passes them through Report to the handler given at
 * construction. Presses and releases also go through clicks_, which names the kind of event a
 * release makes.
 */
#include "app/canvas_widget.h"

#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <cmath>

#include "app/pixels_image.h"
#include "app/pointer_button.h"

namespace tessary {
namespace {

QPoint Floor(const QPointF& position) {
  // Rounds down, not towards zero: 10.7 becomes 10, but -0.3 becomes -1, so a point just left of
  // the canvas stays outside it.
  return {static_cast<int>(std::floor(position.x())), static_cast<int>(std::floor(position.y()))};
}

}  // namespace

QPoint CanvasWidget::PixelAt(const QSinglePointEvent& event) const {
  return Floor(event.position());
}

CanvasWidget::CanvasWidget(const CanvasPixels& pixels, EventHandler handler, QWidget* parent)
    : QWidget(parent), image_(WrapPixels(pixels)), handler_(std::move(handler)) {
  setFixedSize(kCanvasWidth, kCanvasHeight);
  // Without tracking, Qt sends moves only while a button is held.
  setMouseTracking(true);
  setCursor(Qt::ArrowCursor);
  // Qt then skips erasing the background, so paintEvent must cover every exposed pixel itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void CanvasWidget::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  for (const QRect& area : event->region()) painter.drawImage(area.topLeft(), image_, area);
}

void CanvasWidget::Report(CanvasEventKind kind, QPoint position, Qt::MouseButtons buttons) {
  handler_(kind, position.x(), position.y(),
           {buttons.testFlag(Qt::LeftButton), buttons.testFlag(Qt::RightButton)});
}

void CanvasWidget::ReportOther() {
  // A leave event carries no position, so the pointer and buttons are asked for directly.
  Report(CanvasEventKind::Other, mapFromGlobal(QCursor::pos()), QGuiApplication::mouseButtons());
}

void CanvasWidget::mouseMoveEvent(QMouseEvent* event) {
  Report(CanvasEventKind::PointerMove, PixelAt(*event), event->buttons());
}

void CanvasWidget::mousePressEvent(QMouseEvent* event) {
  clicks_.Press(ButtonOf(event->button()));
  Report(CanvasEventKind::Other, PixelAt(*event), event->buttons());
}

void CanvasWidget::mouseDoubleClickEvent(QMouseEvent* event) {
  // Qt sends a double click in place of the second press. Unless it is recorded as one, the
  // release after it would have no press to match.
  mousePressEvent(event);
}

void CanvasWidget::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint position = PixelAt(*event);
  // During a drag Qt keeps sending events to the pressed widget, so the release may lie outside
  // and has to be checked.
  Report(clicks_.Release(ButtonOf(event->button()), rect().contains(position)), position,
         event->buttons());
}

void CanvasWidget::enterEvent(QEnterEvent* event) {
  Report(CanvasEventKind::Other, PixelAt(*event), QGuiApplication::mouseButtons());
}

void CanvasWidget::leaveEvent(QEvent*) {
  ReportOther();
}

void CanvasWidget::wheelEvent(QWheelEvent* event) {
  Report(CanvasEventKind::Other, PixelAt(*event), event->buttons());
}

}  // namespace tessary
