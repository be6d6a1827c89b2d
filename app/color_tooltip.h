#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <optional>

#include "picture/palette.h"

class QWidget;

namespace tessary {

// The text the colour tooltip takes for a pointer at inner x (-1 outside the window): the left
// colour over status field 0, the right colour over field 1, nothing past field 1. Nothing
// returned means the text stays as it was.
std::optional<QString> ColorTooltipText(int x, PaletteIndex left, PaletteIndex right);

// One tooltip over the whole status bar, shown 10 ms after the pointer rests there, for 1 s,
// only while the window is active.
class ColorTooltip : public QObject {
  Q_OBJECT
 public:
  static constexpr int kRestDelayMs = 10;
  static constexpr int kShowTimeMs = 1000;

  ColorTooltip(QWidget* window, QWidget* statusBar);

  // Runs on every pointer movement over the window.
  void UpdateColorTooltip(int x, PaletteIndex left, PaletteIndex right);
  const QString& Text() const { return text_; }

 private:
  void ShowIfResting();

  QWidget* window_;
  QWidget* statusBar_;
  QTimer restTimer_;
  QString text_;
};

}  // namespace tessary
