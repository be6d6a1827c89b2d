#include "app/color_tooltip.h"

#include <QEvent>
#include <QMouseEvent>
#include <QWidget>

namespace tessary {

ColorTooltip::ColorTooltip(QWidget* window, QWidget* statusBar, const EditingState& editing)
    : QObject(window), window_(window), statusBar_(statusBar), editing_(editing) {
  restTimer_.setSingleShot(true);
  restTimer_.setInterval(kColorTooltipRestMs);
  connect(&restTimer_, &QTimer::timeout, this, &ColorTooltip::ShowIfResting);
  showTimer_.setSingleShot(true);
  showTimer_.setInterval(kColorTooltipShowMs);
  connect(&showTimer_, &QTimer::timeout, this, &ColorTooltip::Hide);
  // Every movement over any widget of the window, before the widget has it; the window's
  // widgets are all made by now. Events of other objects do not pass here.
  window->installEventFilter(this);
  for (QWidget* widget : window->findChildren<QWidget*>()) widget->installEventFilter(this);
}

void ColorTooltip::Follow(QPoint inWindow, QPoint pointer) {
  const int x = window_->rect().contains(inWindow) ? inWindow.x() : -1;
  // Only the content is kept here, on every pointer movement; the text is built when shown.
  if (const std::optional<TooltipContent> content =
          ColorTooltipRule(x, editing_.LeftColor, editing_.RightColor)) {
    content_ = *content;
  }
  pointer_ = pointer;
  if (OverStatusBar(inWindow)) {
    restTimer_.start();
  } else {
    restTimer_.stop();
    Hide();
  }
}

QString ColorTooltip::Text() const {
  return QString::fromStdString(TooltipText(content_));
}

bool ColorTooltip::eventFilter(QObject* watched, QEvent* event) {
  // The window's menus are widgets of it too, but windows of their own. A movement a widget
  // leaves to its parents reaches them as Qt's own copy; only the window system's counts.
  if (event->type() == QEvent::MouseMove && event->spontaneous() &&
      static_cast<QWidget*>(watched)->window() == window_) {
    const auto* move = static_cast<QMouseEvent*>(event);
    Follow(move->scenePosition().toPoint(), move->globalPosition().toPoint());
  }
  if (watched == window_ &&
      (event->type() == QEvent::WindowDeactivate || event->type() == QEvent::Hide)) {
    restTimer_.stop();
    Hide();
  }
  return QObject::eventFilter(watched, event);
}

bool ColorTooltip::OverStatusBar(QPoint inWindow) const {
  return statusBar_->isVisible() && statusBar_->geometry().contains(inWindow);
}

void ColorTooltip::ShowIfResting() {
  if (!window_->isActiveWindow() || !OverStatusBar(window_->mapFromGlobal(pointer_))) return;
  const QString text = Text();
  if (text.isEmpty()) {
    Hide();
    return;
  }
  // Each rest shows the tip afresh for its whole time.
  tip_.ShowAt(pointer_, text);
  showTimer_.start();
}

void ColorTooltip::Hide() {
  showTimer_.stop();
  if (tip_.isVisible()) tip_.hide();
}

}  // namespace tessary
