#pragma once

#include <QFrame>
#include <QHash>
#include <QPointF>
#include <QRawFont>
#include <QString>
#include <array>
#include <optional>
#include <utility>

namespace tessary {

// The status bar's cell field: a sunken field whose text changes on nearly every frame of a
// stroke. It looks as a plain-text label would, but draws the text from glyphs looked up once
// per character instead of shaping each new text, repaints only where the old and the new text
// differ, and paints its own background, so that the status bar under it is not painted with it.
class CellField : public QFrame {
  Q_OBJECT
 public:
  explicit CellField(QWidget* parent);

  QString text() const { return text_; }
  void setText(const QString& text);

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
    qreal width = 0;
  };
  // Nothing when the text is longer than that or the font has no glyph of its own for a
  // character: the text is then shaped as a label shapes it, finding a font that has one.
  std::optional<Line> GlyphsOf(const QString& text);
  // From where to where along the baseline the two lines differ: a cell text mostly changes in
  // one or two digits.
  static std::pair<qreal, qreal> ChangedSpan(const Line& before, const Line& after);
  // How far in from the left of its contents a label starts its text: half an x.
  int LabelIndent() const;
  // Where a label puts the start of the baseline: LabelIndent in, the line's height centred.
  QPointF Origin();
  void ShapeAsALabel(QPainter& painter);

  QString text_;
  // The glyphs of text_, as GlyphsOf gives them: worked out once for each text and font.
  std::optional<Line> line_ = Line{};
  QRawFont font_;
  QHash<char16_t, Glyph> glyphs_;
  std::optional<QPointF> origin_;
};

}  // namespace tessary
