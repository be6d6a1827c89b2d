#pragma once

#include <optional>

#include "tools/tool_handlers.h"

namespace tessary {

// The keys a focused palette button takes; every other key is Other.
enum class PaletteKey { Enter, Space, Left, Right, Up, Down, Other };

// The modifiers held with a key: Shift, and whether any other is (Ctrl, Alt, Meta, a layout's
// switch). A keypad key is its plain key: the shells leave that out.
struct KeyModifiers {
  bool shift = false;
  bool others = false;
};

// What a key does on the palette button of an entry (0..71).
struct PaletteKeyResult {
  // False when the button leaves the key to the window (a shortcut, Tab).
  bool taken = false;
  // The colour it sets, as a left or right click of the button would.
  std::optional<PaletteEventKind> choose;
  // The entry whose button has the keyboard focus afterwards: the strip's one stop of the Tab
  // key. The same entry where an arrow leads out of the strip.
  int focus = 0;
};

// Enter or Space sets the left colour, with Shift the right one; the arrows move the focus
// through the strip's rows and columns, stopping at its edges. Shift alone may be held; with
// any other modifier the key is not the palette's.
PaletteKeyResult PaletteKeyRule(PaletteKey key, KeyModifiers modifiers, int entry);

}  // namespace tessary
