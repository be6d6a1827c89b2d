#pragma once

#include <QLabel>

namespace tessary {

// A tooltip window that only its owner shows and hides. Qt's shared tooltip hides itself when
// the pointer leaves whichever widget is under it, which is no use for a tip that belongs to a
// whole bar of widgets.
class TooltipWindow : public QLabel {
  Q_OBJECT
 public:
  TooltipWindow();

  // Shows text below and right of the global pointer position, kept on its screen.
  void ShowAt(const QPoint& pointer, const QString& text);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace tessary
