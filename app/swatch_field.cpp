#include "app/swatch_field.h"

#include <QPainter>

#include "app/pixels_image.h"

namespace tessary {

SwatchField::SwatchField(const Swatch& swatch, QWidget* parent) : QFrame(parent), swatch_(&swatch) {
  setFrameStyle(QFrame::Panel | QFrame::Raised);
}

void SwatchField::SetSwatch(const Swatch& swatch) {
  swatch_ = &swatch;
  update();
}

void SwatchField::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  QPainter painter(this);
  painter.drawImage(width() - Swatch::kWidth, (height() - Swatch::kHeight) / 2,
                    WrapPixels(*swatch_));
}

}  // namespace tessary
