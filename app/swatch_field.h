#pragma once

#include <QFrame>

#include "picture/image.h"

namespace tessary {

// A raised status-bar field showing a swatch image itself, right-aligned and centred vertically.
class SwatchField : public QFrame {
  Q_OBJECT
 public:
  SwatchField(const Swatch& swatch, QWidget* parent);
  void SetSwatch(const Swatch& swatch);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const Swatch* swatch_;
};

}  // namespace tessary
