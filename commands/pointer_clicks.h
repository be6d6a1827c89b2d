#pragma once

#include <array>
#include <optional>

#include "picture/palette.h"
#include "tools/tool_handlers.h"

namespace tessary {

// The mouse buttons the clicks tell apart; every further button is Other.
enum class PointerButton { Left, Middle, Right, Other };

// A click is a press and a release of the same button over the same control.
class ClickTracker {
 public:
  void Press(PointerButton button) { pressed_[Index(button)] = true; }
  // True when this release completes a click.
  bool Release(PointerButton button, bool overControl);

 private:
  static int Index(PointerButton button) { return static_cast<int>(button); }

  std::array<bool, 4> pressed_{};
};

// The canvas's presses and releases as canvas events: a release that completes a left or right
// click is that click, any other press or release is Other. The second press of a double
// click is a press like any other.
class CanvasClicks {
 public:
  void Press(PointerButton button) { tracker_.Press(button); }
  CanvasEventKind Release(PointerButton button, bool overCanvas);

 private:
  ClickTracker tracker_;
};

// The palette buttons' presses and releases (buttons 1..72) as palette events, where there is
// one: a left or right click chooses a colour, and a double click's second press is no second
// click. The platform tells a double click by time and distance alone; it is one only on the
// button pressed last, since the strip's buttons stand closer together than a double click may
// move.
class PaletteClicks {
 public:
  std::optional<PaletteEventKind> Press(int buttonId, PointerButton button, bool doubleClick);
  std::optional<PaletteEventKind> Release(int buttonId, PointerButton button, bool overButton);

 private:
  std::array<ClickTracker, kPaletteSize> trackers_;
  int lastPressed_ = 0;
};

}  // namespace tessary
