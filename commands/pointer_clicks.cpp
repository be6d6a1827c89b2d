#include "commands/pointer_clicks.h"

namespace tessary {

bool ClickTracker::Release(PointerButton button, bool overControl) {
  const bool wasPressed = pressed_[Index(button)];
  pressed_[Index(button)] = false;
  return wasPressed && overControl;
}

CanvasEventKind CanvasClicks::Release(PointerButton button, bool overCanvas) {
  if (!tracker_.Release(button, overCanvas)) return CanvasEventKind::Other;
  if (button == PointerButton::Left) return CanvasEventKind::LeftClick;
  if (button == PointerButton::Right) return CanvasEventKind::RightClick;
  return CanvasEventKind::Other;
}

std::optional<PaletteEventKind> PaletteClicks::Press(int buttonId, PointerButton button,
                                                     bool doubleClick) {
  if (buttonId < 1 || buttonId > kPaletteSize) return std::nullopt;
  const bool secondOfDoubleClick = doubleClick && buttonId == lastPressed_;
  lastPressed_ = buttonId;
  if (secondOfDoubleClick) return PaletteEventKind::Other;
  trackers_[buttonId - 1].Press(button);
  return std::nullopt;
}

std::optional<PaletteEventKind> PaletteClicks::Release(int buttonId, PointerButton button,
                                                       bool overButton) {
  if (buttonId < 1 || buttonId > kPaletteSize) return std::nullopt;
  if (!trackers_[buttonId - 1].Release(button, overButton)) return std::nullopt;
  if (button == PointerButton::Left) return PaletteEventKind::LeftClick;
  if (button == PointerButton::Right) return PaletteEventKind::RightClick;
  return std::nullopt;
}

}  // namespace tessary
