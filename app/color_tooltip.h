#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <optional>

#include "picture/palette.h"

class QWidget;

namespace tessary {

// What the colour tooltip says: nothing, or a side's colour.
struct TooltipContent {
  enum class Side { None, Left, Right } side = Side::None;
  PaletteIndex color = 0;
  friend bool operator==(const TooltipContent&, const TooltipContent&) = default;
};

// The content for a pointer at inner x (-1 outside the window): the left colour over status
// field 0, the right colour over field 1, nothing past field 1. Nothing returned means the
// content stays as it was.
std::optional<TooltipContent> ColorTooltipRule(int x, PaletteIndex left, PaletteIndex right);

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
  QString Text() const;

 private:
  void ShowIfResting();

  QWidget* window_;
  QWidget* statusBar_;
  QTimer restTimer_;
  TooltipContent content_;
};

}  // namespace tessary
