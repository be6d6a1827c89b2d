#include "app/swatch_field.h"

#include <QPainter>

#include "app/pixels_image.h"

namespace tessary {

SwatchField::SwatchField(PaletteIndex color, const Swatch& swatch, QWidget* parent)
    : QFrame(parent), color_(color), swatch_(&swatch) {
  setFrameStyle(QFrame::Panel | QFrame::Raised);
}

void SwatchField::SetColor(PaletteIndex color, const Swatch& swatch) {
  color_ = color;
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
