#pragma once

#include <QHash>
#include <QLabel>
#include <QPointF>
#include <QRawFont>
#include <array>
#include <optional>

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
  void resizeEvent(QResizeEvent* event) override;

 private:
  struct Glyph {
    quint32 index = 0;
    QPointF advance;
  };
  // A text of at most this many characters is drawn from the glyphs.
  static constexpr int kMaxGlyphs = 16;
  struct Line {
    std::array<quint32, kMaxGlyphs> indexes;
    std::array<QPointF, kMaxGlyphs> positions;
    int count = 0;
  };
  // Nothing when the text is longer than that or the font has no glyph of its own for a
  // character: the label then shapes the text, finding a font that has one.
  std::optional<Line> GlyphsOf(const QString& text);
  // Where the label puts the baseline's start: half an x in from the left of its contents,
  // the line's height centred.
  QPointF Origin() const;

  QRawFont font_;
  QHash<char16_t, Glyph> glyphs_;
  std::optional<QPointF> origin_;
};

}  // namespace tessary
