#include "app/cell_field.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QGlyphRun>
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
  }
  QLabel::changeEvent(event);
}

bool CellField::FindGlyphs(const QString& text, QList<quint32>& indexes,
                           QList<QPointF>& positions) {
  if (!font_.isValid()) font_ = QRawFont::fromFont(font());
  QPointF position;
  for (const QChar character : text) {
    auto found = glyphs_.constFind(character.unicode());
    if (found == glyphs_.constEnd()) {
      const QList<quint32> index = font_.glyphIndexesForString(QString(character));
      if (index.size() != 1 || index[0] == 0) return false;
      found =
          glyphs_.insert(character.unicode(), {index[0], font_.advancesForGlyphIndexes(index)[0]});
    }
    indexes.append(found->index);
    positions.append(position);
    position += found->advance;
  }
  return true;
}

void CellField::paintEvent(QPaintEvent* event) {
  QList<quint32> indexes;
  QList<QPointF> positions;
  if (!FindGlyphs(text(), indexes, positions)) {
    QLabel::paintEvent(event);
    return;
  }
  QPainter painter(this);
  drawFrame(&painter);
  if (indexes.isEmpty()) return;
  // The label's place for a line of text: half an x in from the left of its contents, the
  // line's height centred.
  const QFontMetricsF metrics(font());
  const QRect contents = contentsRect();
  const qreal left = contents.left() + fontMetrics().horizontalAdvance(u'x') / 2;
  const qreal top =
      contents.top() + (contents.height() - (metrics.ascent() + metrics.descent())) / 2;
  QGlyphRun run;
  run.setRawFont(font_);
  run.setGlyphIndexes(indexes);
  run.setPositions(positions);
  painter.setPen(palette().color(foregroundRole()));
  painter.drawGlyphRun(QPointF(left, top + metrics.ascent()), run);
}

}  // namespace tessary
