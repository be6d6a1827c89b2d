#include "app/swatch_button.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "app/pixels_image.h"
#include "app/pointer_button.h"
#include "commands/palette_keys.h"
#include "picture/palette.h"

namespace tessary {
namespace {

PaletteKey KeyOf(int key) {
  switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return PaletteKey::Enter;
    case Qt::Key_Space:
      return PaletteKey::Space;
    case Qt::Key_Left:
      return PaletteKey::Left;
    case Qt::Key_Right:
      return PaletteKey::Right;
    case Qt::Key_Up:
      return PaletteKey::Up;
    case Qt::Key_Down:
      return PaletteKey::Down;
    default:
      return PaletteKey::Other;
  }
}

}  // namespace

SwatchButton::SwatchButton(int buttonId, const Swatch& swatch, PaletteClicks& clicks,
                           EventHandler handler, FocusMover mover, QWidget* parent)
    : QWidget(parent),
      buttonId_(buttonId),
      image_(WrapPixels(swatch)),
      handler_(std::move(handler)),
      mover_(std::move(mover)),
      clicks_(clicks) {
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
  if (const auto kind = clicks_.Press(buttonId_, ButtonOf(event->button()), false)) {
    handler_(buttonId_, *kind);
  }
}

void SwatchButton::mouseDoubleClickEvent(QMouseEvent* event) {
  if (const auto kind = clicks_.Press(buttonId_, ButtonOf(event->button()), true)) {
    handler_(buttonId_, *kind);
  }
}

void SwatchButton::mouseReleaseEvent(QMouseEvent* event) {
  const bool over = rect().contains(event->position().toPoint());
  if (const auto kind = clicks_.Release(buttonId_, ButtonOf(event->button()), over)) {
    handler_(buttonId_, *kind);
  }
}

void SwatchButton::keyPressEvent(QKeyEvent* event) {
  const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
  const PaletteKeyResult result =
      PaletteKeyRule(KeyOf(event->key()),
                     {modifiers.testFlag(Qt::ShiftModifier), (modifiers & ~Qt::ShiftModifier) != 0},
                     buttonId_ - 1);
  if (!result.taken) {
    QWidget::keyPressEvent(event);
    return;
  }
  ShowFocus(true);
  if (result.choose) Choose(*result.choose);
  if (result.focus != buttonId_ - 1) mover_(buttonId_, result.focus + 1);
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
