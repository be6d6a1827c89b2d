#include "app/tooltip_window.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyleOptionFrame>
#include <QStylePainter>
#include <QToolTip>

namespace tessary {
namespace {

// Where Qt puts its own tooltips relative to the pointer on X11.
constexpr QPoint kOffset{2, 16};
constexpr int kPointerHeight = 24;

}  // namespace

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
  QPoint place = pointer + kOffset;
  if (const QScreen* screen = QGuiApplication::screenAt(pointer)) {
    const QRect area = screen->geometry();
    if (place.x() + width() > area.right()) place.setX(area.right() - width());
    if (place.y() + height() > area.bottom()) place.setY(pointer.y() - kPointerHeight - height());
    place.setX(std::max(place.x(), area.left()));
  }
  move(place);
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
