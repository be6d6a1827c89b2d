#pragma once

#include <QFrame>

#include "picture/image.h"
#include "picture/palette.h"

namespace tessary {

// A raised status-bar field showing a colour's swatch image itself, right-aligned and centred
// vertically; the colour it shows is its value for screen readers.
class SwatchField : public QFrame {
  Q_OBJECT
 public:
  SwatchField(PaletteIndex color, const Swatch& swatch, QWidget* parent);
  void SetColor(PaletteIndex color, const Swatch& swatch);
  PaletteIndex color() const { return color_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  PaletteIndex color_;
  const Swatch* swatch_;
};

}  // namespace tessary
