#include "app/cell_field.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPaintEvent>
#include <QPainter>

namespace tessary {

CellField::CellField(QWidget* parent) : QLabel(parent) {
  // Never rich text: no guessing at each new text.
  setTextFormat(Qt::PlainText);
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
  setAutoFillBackground(true);
}

void CellField::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange) {
    font_ = QRawFont();
    glyphs_.clear();
    origin_.reset();
  }
  QLabel::changeEvent(event);
}

void CellField::resizeEvent(QResizeEvent* event) {
  origin_.reset();
  QLabel::resizeEvent(event);
}

std::optional<CellField::Line> CellField::GlyphsOf(const QString& text) {
  if (text.size() > kMaxGlyphs) return std::nullopt;
  if (!font_.isValid()) font_ = QRawFont::fromFont(font());
  Line line;
  QPointF position;
  for (const QChar character : text) {
    auto found = glyphs_.constFind(character.unicode());
    if (found == glyphs_.constEnd()) {
      const QList<quint32> index = font_.glyphIndexesForString(QString(character));
      if (index.size() != 1 || index[0] == 0) return std::nullopt;
      found =
          glyphs_.insert(character.unicode(), {index[0], font_.advancesForGlyphIndexes(index)[0]});
    }
    line.indexes[line.count] = found->index;
    line.positions[line.count] = position;
    ++line.count;
    position += found->advance;
  }
  return line;
}

QPointF CellField::Origin() const {
  const QFontMetricsF metrics(font());
  const QRect contents = contentsRect();
  const qreal left = contents.left() + fontMetrics().horizontalAdvance(u'x') / 2;
  const qreal top =
      contents.top() + (contents.height() - (metrics.ascent() + metrics.descent())) / 2;
  return {left, top + metrics.ascent()};
}

void CellField::paintEvent(QPaintEvent* event) {
  const std::optional<Line> line = GlyphsOf(text());
  if (!line) {
    QLabel::paintEvent(event);
    return;
  }
  QPainter painter(this);
  // A new text repaints the contents alone.
  if (!contentsRect().contains(event->rect())) drawFrame(&painter);
  if (line->count == 0) return;
  if (!origin_) origin_ = Origin();
  QGlyphRun run;
  run.setRawFont(font_);
  run.setRawData(line->indexes.data(), line->positions.data(), line->count);
  painter.setPen(palette().color(foregroundRole()));
  painter.drawGlyphRun(*origin_, run);
}

}  // namespace tessary
