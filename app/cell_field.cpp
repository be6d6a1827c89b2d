/*
 * Draws a short, often changing text from cached glyphs. setText turns the text into a Line of
 * glyph indexes and positions through GlyphsOf, compares it with the previous one and repaints
 * only the span that differs; paintEvent then draws the stored Line. When GlyphsOf gives nothing,
 * the text is drawn by the style instead and the whole contents are repainted. The raw font,
 * glyphs and line depend on the font, the origin on font and size, so those changes reset them.
 */
#include "app/cell_field.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <algorithm>
#include <cmath>

namespace tessary {

CellField::CellField(QWidget* parent) : QFrame(parent) {
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
  setAutoFillBackground(true);
}

void CellField::setText(const QString& text) {
  if (text == text_) return;
  const std::optional<Line> before = line_;
  line_ = GlyphsOf(text);
  const std::optional<Line>& after = line_;
  text_ = text;
  const QRect contents = contentsRect();
  if (!before || !after) {
    update(contents);
    return;
  }
  const auto [from, to] = ChangedSpan(*before, *after);
  // A glyph may reach a pixel past its advance on either side.
  const int left = static_cast<int>(std::floor(Origin().x() + from)) - 2;
  // Rounding outwards and adding the margin keeps the edges of old glyphs from being left behind.
  const int right = static_cast<int>(std::ceil(Origin().x() + to)) + 2;
  update(contents.intersected(QRect(left, contents.top(), right - left, contents.height())));
}

std::pair<qreal, qreal> CellField::ChangedSpan(const Line& before, const Line& after) {
  // The glyphs before the first difference stand where they stood.
  int first = 0;
  while (first < before.count && first < after.count &&
         before.indexes[first] == after.indexes[first]) {
    ++first;
  }
  // The index one past the last glyph stands for the end of the line.
  const auto startOf = [](const Line& line, int i) {
    return i < line.count ? line.positions[i].x() : line.width;
  };
  // So do the glyphs after the last difference, where both texts put them in the same place.
  int endBefore = before.count;
  int endAfter = after.count;
  // Stopping at first keeps the two matches from overlapping: from "11" to "111" the prefix takes
  // two glyphs, and only the third is left as changed.
  while (endBefore > first && endAfter > first &&
         before.indexes[endBefore - 1] == after.indexes[endAfter - 1]) {
    --endBefore;
    --endAfter;
  }
  const qreal tail = startOf(before, endBefore);
  // With digits 7 wide and a comma 3, "12,5" to "13,5" has its tail at 14 in both, so only 7 to 14
  // is repainted. From "9,5" to "10,5" the tail moves from 7 to 14, so everything up to the larger
  // width, 24, is.
  const qreal to = tail == startOf(after, endAfter) ? tail : std::max(before.width, after.width);
  return {startOf(before, first), to};
}

void CellField::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange) {
    // Glyph indexes and advances mean nothing in another font. The invalid font_ makes GlyphsOf
    // fetch the new one, so it must be reset before that call.
    font_ = QRawFont();
    glyphs_.clear();
    origin_.reset();
    line_ = GlyphsOf(text_);
  }
  QFrame::changeEvent(event);
}

void CellField::resizeEvent(QResizeEvent* event) {
  origin_.reset();
  QFrame::resizeEvent(event);
}

std::optional<CellField::Line> CellField::GlyphsOf(const QString& text) {
  // The arrays in Line have a fixed size; this check keeps the loop within them.
  if (text.size() > kMaxGlyphs) return std::nullopt;
  if (!font_.isValid()) font_ = QRawFont::fromFont(font());
  Line line;
  for (const QChar character : text) {
    auto found = glyphs_.constFind(character.unicode());
    if (found == glyphs_.constEnd()) {
      const QList<quint32> index = font_.glyphIndexesForString(QString(character));
      // Index 0 is the font's missing-glyph mark.
      if (index.size() != 1 || index[0] == 0) return std::nullopt;
      found =
          glyphs_.insert(character.unicode(), {index[0], font_.advancesForGlyphIndexes(index)[0]});
    }
    line.indexes[line.count] = found->index;
    line.positions[line.count] = {line.width, 0};
    ++line.count;
    line.width += found->advance.x();
  }
  return line;
}

int CellField::LabelIndent() const {
  return fontMetrics().horizontalAdvance(u'x') / 2;
}

QPointF CellField::Origin() {
  if (!origin_) {
    const QFontMetricsF metrics(font());
    const QRect contents = contentsRect();
    const qreal left = contents.left() + LabelIndent();
    const qreal top =
        contents.top() + (contents.height() - (metrics.ascent() + metrics.descent())) / 2;
    // Glyphs are placed by their baseline, hence the ascent: in contents 20 high, ascent 11 and
    // descent 3 leave 3 above, putting the baseline at 14.
    origin_ = QPointF(left, top + metrics.ascent());
  }
  return *origin_;
}

void CellField::ShapeAsALabel(QPainter& painter) {
  QRect place = contentsRect();
  place.setLeft(place.left() + LabelIndent());
  style()->drawItemText(&painter, place,
                        Qt::AlignLeft | Qt::AlignVCenter | Qt::TextForceLeftToRight, palette(),
                        isEnabled(), text_, foregroundRole());
}

void CellField::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  // A new text repaints the contents alone.
  if (!contentsRect().contains(event->rect())) drawFrame(&painter);
  if (!line_) {
    ShapeAsALabel(painter);
    return;
  }
  if (line_->count == 0) return;
  QGlyphRun run;
  run.setRawFont(font_);
  // The run refers to these arrays without copying them, so line_ must stay unchanged until the
  // drawing is done.
  run.setRawData(line_->indexes.data(), line_->positions.data(), line_->count);
  painter.setPen(palette().color(foregroundRole()));
  painter.drawGlyphRun(Origin(), run);
}

}  // namespace tessary
