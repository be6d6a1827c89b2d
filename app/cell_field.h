#pragma once

#include <QHash>
#include <QLabel>
#include <QPointF>
#include <QRawFont>

namespace tessary {

// The status bar's cell field: a sunken label whose text changes on nearly every frame of a
// stroke. It draws its text where and as the label would, but from glyphs looked up once per
// character instead of shaping each new text, and paints its own background, so that the
// status bar under it is not painted with it.
class CellField : public QLabel {
  Q_OBJECT
 public:
  explicit CellField(QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  struct Glyph {
    quint32 index = 0;
    QPointF advance;
  };
  // False when the font has no glyph of its own for a character: the label then shapes the
  // text, finding a font that has one.
  bool FindGlyphs(const QString& text, QList<quint32>& indexes, QList<QPointF>& positions);

  QRawFont font_;
  QHash<char16_t, Glyph> glyphs_;
};

}  // namespace tessary
