#include "app/tooltip_window.h"

#include <QStyleOptionFrame>
#include <QStylePainter>
#include <QToolTip>

#include "app/platform_quirks.h"

namespace tessary {

TooltipWindow::TooltipWindow()
    : QLabel(nullptr, Qt::ToolTip | Qt::WindowTransparentForInput | Qt::BypassGraphicsProxyWidget) {
  setForegroundRole(QPalette::ToolTipText);
  setBackgroundRole(QPalette::ToolTipBase);
  setPalette(QToolTip::palette());
  setFont(QToolTip::font());
  ensurePolished();
  setMargin(1 + style()->pixelMetric(QStyle::PM_ToolTipLabelFrameWidth, nullptr, this));
  setFrameStyle(QFrame::NoFrame);
  setIndent(1);
  setTextFormat(Qt::PlainText);
}

void TooltipWindow::ShowAt(const QPoint& pointer, const QString& text) {
  setText(text);
  adjustSize();
  move(quirks::TooltipPlace(pointer, size()));
  show();
  raise();
}

void TooltipWindow::paintEvent(QPaintEvent* event) {
  QStylePainter painter(this);
  QStyleOptionFrame option;
  option.initFrom(this);
  painter.drawPrimitive(QStyle::PE_PanelTipLabel, option);
  painter.end();
  QLabel::paintEvent(event);
}

}  // namespace tessary
