#include "app/swatch_button.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "app/pixels_image.h"
#include "app/pointer_button.h"
#include "picture/palette.h"

namespace tessary {

SwatchButton::SwatchButton(int buttonId, const Swatch& swatch, EventHandler handler,
                           FocusMover mover, QWidget* parent)
    : QWidget(parent),
      buttonId_(buttonId),
      image_(WrapPixels(swatch)),
      handler_(std::move(handler)),
      mover_(std::move(mover)) {
  setFixedSize(Swatch::kWidth, Swatch::kHeight);
  setToolTip(QString::fromStdString(ColorName(static_cast<PaletteIndex>(buttonId - 1))));
}

void SwatchButton::Choose(PaletteEventKind kind) {
  handler_(buttonId_, kind);
}

void SwatchButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawImage(0, 0, image_);
  if (!focusShown_ || !hasFocus()) return;
  // White around black: seen on every swatch.
  painter.setPen(Qt::white);
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
  painter.setPen(Qt::black);
  painter.drawRect(rect().adjusted(1, 1, -2, -2));
}

void SwatchButton::mousePressEvent(QMouseEvent* event) {
  if (const auto kind = clicks_.Press(ButtonOf(event->button()), false)) handler_(buttonId_, *kind);
}

void SwatchButton::mouseDoubleClickEvent(QMouseEvent* event) {
  if (const auto kind = clicks_.Press(ButtonOf(event->button()), true)) handler_(buttonId_, *kind);
}

void SwatchButton::mouseReleaseEvent(QMouseEvent* event) {
  const bool over = rect().contains(event->position().toPoint());
  if (const auto kind = clicks_.Release(ButtonOf(event->button()), over)) {
    handler_(buttonId_, *kind);
  }
}

void SwatchButton::keyPressEvent(QKeyEvent* event) {
  const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
  if (modifiers & ~Qt::ShiftModifier) {
    QWidget::keyPressEvent(event);
    return;
  }
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
      ShowFocus(true);
      Choose(modifiers ? PaletteEventKind::RightClick : PaletteEventKind::LeftClick);
      return;
    case Qt::Key_Left:
      ShowFocus(true);
      mover_(buttonId_, -1, 0);
      return;
    case Qt::Key_Right:
      ShowFocus(true);
      mover_(buttonId_, 1, 0);
      return;
    case Qt::Key_Up:
      ShowFocus(true);
      mover_(buttonId_, 0, -1);
      return;
    case Qt::Key_Down:
      ShowFocus(true);
      mover_(buttonId_, 0, 1);
      return;
    default:
      QWidget::keyPressEvent(event);
  }
}

void SwatchButton::focusInEvent(QFocusEvent* event) {
  const Qt::FocusReason reason = event->reason();
  if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
      reason == Qt::OtherFocusReason) {
    ShowFocus(true);
  }
  QWidget::focusInEvent(event);
}

// A menu or another window taking the focus for a while keeps the frame for its return.
void SwatchButton::focusOutEvent(QFocusEvent* event) {
  const Qt::FocusReason reason = event->reason();
  if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) ShowFocus(false);
  QWidget::focusOutEvent(event);
}

void SwatchButton::ShowFocus(bool shown) {
  if (focusShown_ == shown) return;
  focusShown_ = shown;
  update();
}

}  // namespace tessary
