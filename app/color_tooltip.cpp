#include "app/color_tooltip.h"

#include <QCursor>
#include <QToolTip>
#include <QWidget>

namespace tessary {

std::optional<TooltipContent> ColorTooltipRule(int x, PaletteIndex left, PaletteIndex right) {
  using Side = TooltipContent::Side;
  if (x >= 1 && x <= 15) return TooltipContent{Side::Left, left};
  if (x >= 17 && x <= 31) return TooltipContent{Side::Right, right};
  if (x >= 33) return TooltipContent{};
  return std::nullopt;
}

namespace {

QString TextOf(TooltipContent content) {
  switch (content.side) {
    case TooltipContent::Side::Left:
      return QStringLiteral("Left:%1").arg(content.color);
    case TooltipContent::Side::Right:
      return QStringLiteral("Right:%1").arg(content.color);
    case TooltipContent::Side::None:
      break;
  }
  return {};
}

}  // namespace

ColorTooltip::ColorTooltip(QWidget* window, QWidget* statusBar)
    : QObject(window), window_(window), statusBar_(statusBar) {
  restTimer_.setSingleShot(true);
  restTimer_.setInterval(kRestDelayMs);
  connect(&restTimer_, &QTimer::timeout, this, &ColorTooltip::ShowIfResting);
}

void ColorTooltip::UpdateColorTooltip(int x, PaletteIndex left, PaletteIndex right) {
  // Only the content is kept here, on every pointer movement; the text is built when shown.
  if (const std::optional<TooltipContent> content = ColorTooltipRule(x, left, right)) {
    content_ = *content;
  }
  if (statusBar_->underMouse()) {
    restTimer_.start();
  } else {
    restTimer_.stop();
  }
}

QString ColorTooltip::Text() const {
  return TextOf(content_);
}

void ColorTooltip::ShowIfResting() {
  if (!window_->isActiveWindow() || !statusBar_->underMouse()) return;
  const QString text = Text();
  if (text.isEmpty()) {
    QToolTip::hideText();
    return;
  }
  QToolTip::showText(QCursor::pos(), text, statusBar_, QRect(), kShowTimeMs);
}

}  // namespace tessary
