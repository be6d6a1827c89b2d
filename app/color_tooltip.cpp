#include "app/color_tooltip.h"

#include <QCursor>
#include <QToolTip>
#include <QWidget>

namespace tessary {

std::optional<QString> ColorTooltipText(int x, PaletteIndex left, PaletteIndex right) {
  if (x >= 1 && x <= 15) return QStringLiteral("Left:%1").arg(left);
  if (x >= 17 && x <= 31) return QStringLiteral("Right:%1").arg(right);
  if (x >= 33) return QString();
  return std::nullopt;
}

ColorTooltip::ColorTooltip(QWidget* window, QWidget* statusBar)
    : QObject(window), window_(window), statusBar_(statusBar) {
  restTimer_.setSingleShot(true);
  restTimer_.setInterval(kRestDelayMs);
  connect(&restTimer_, &QTimer::timeout, this, &ColorTooltip::ShowIfResting);
}

void ColorTooltip::UpdateColorTooltip(int x, PaletteIndex left, PaletteIndex right) {
  if (const std::optional<QString> text = ColorTooltipText(x, left, right)) text_ = *text;
  if (statusBar_->underMouse()) {
    restTimer_.start();
  } else {
    restTimer_.stop();
  }
}

void ColorTooltip::ShowIfResting() {
  if (!window_->isActiveWindow() || !statusBar_->underMouse()) return;
  if (text_.isEmpty()) {
    QToolTip::hideText();
    return;
  }
  QToolTip::showText(QCursor::pos(), text_, statusBar_, QRect(), kShowTimeMs);
}

}  // namespace tessary
