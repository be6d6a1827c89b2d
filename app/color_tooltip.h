#pragma once

#include <QObject>
#include <QPoint>
#include <QString>
#include <QTimer>

#include "app/tooltip_window.h"
#include "commands/color_tooltip_rule.h"
#include "tools/editing_state.h"

class QWidget;

namespace tessary {

// One tooltip over the whole status bar, whichever of its fields is under the pointer: shown
// a moment after the pointer comes to rest there, for a while (the rule's times), only while the
// window is active. It follows every pointer movement over the window itself and reads the colours
// from the editing state.
class ColorTooltip : public QObject {
  Q_OBJECT
 public:
  ColorTooltip(QWidget* window, QWidget* statusBar, const EditingState& editing);

  QString Text() const;
  bool IsShown() const { return tip_.isVisible(); }
  QString ShownText() const { return tip_.text(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Runs on every pointer movement over the window, with the pointer's position in the window
  // (as the event has it, with no mapping) and on the screen.
  void Follow(QPoint inWindow, QPoint pointer);
  // The status bar is the window's own child: its geometry is in the window's coordinates.
  bool OverStatusBar(QPoint inWindow) const;
  void ShowIfResting();
  void Hide();

  QWidget* window_;
  QWidget* statusBar_;
  const EditingState& editing_;
  QTimer restTimer_;
  QTimer showTimer_;
  TooltipWindow tip_;
  TooltipContent content_;
  QPoint pointer_;
};

}  // namespace tessary
