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

std::optional<PaletteEventKind> PaletteClicks::Press(PointerButton button,
                                                     bool secondOfDoubleClick) {
  if (secondOfDoubleClick) return PaletteEventKind::Other;
  tracker_.Press(button);
  return std::nullopt;
}

std::optional<PaletteEventKind> PaletteClicks::Release(PointerButton button, bool overButton) {
  if (!tracker_.Release(button, overButton)) return std::nullopt;
  if (button == PointerButton::Left) return PaletteEventKind::LeftClick;
  if (button == PointerButton::Right) return PaletteEventKind::RightClick;
  return std::nullopt;
}

}  // namespace tessary
