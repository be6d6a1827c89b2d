#include "app/swatch_button.h"

#include <QMouseEvent>
#include <QPainter>

#include "app/pixels_image.h"
#include "picture/palette.h"

namespace tessary {

SwatchButton::SwatchButton(int buttonId, const Swatch& swatch, EventHandler handler,
                           QWidget* parent)
    : QWidget(parent),
      buttonId_(buttonId),
      image_(WrapPixels(swatch)),
      handler_(std::move(handler)) {
  setFixedSize(Swatch::kWidth, Swatch::kHeight);
  setToolTip(QString::fromStdString(ColorName(static_cast<PaletteIndex>(buttonId - 1))));
}

void SwatchButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawImage(0, 0, image_);
}

void SwatchButton::mousePressEvent(QMouseEvent* event) {
  clicks_.Press(event->button());
}

// A double click is no second click on a palette button.
void SwatchButton::mouseDoubleClickEvent(QMouseEvent*) {
  handler_(buttonId_, PaletteEventKind::Other);
}

void SwatchButton::mouseReleaseEvent(QMouseEvent* event) {
  if (!clicks_.Release(event->button(), rect().contains(event->position().toPoint()))) return;
  if (event->button() == Qt::LeftButton) handler_(buttonId_, PaletteEventKind::LeftClick);
  if (event->button() == Qt::RightButton) handler_(buttonId_, PaletteEventKind::RightClick);
}

}  // namespace tessary
