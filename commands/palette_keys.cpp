#include "commands/palette_keys.h"

#include "commands/window_layout.h"
#include "picture/palette.h"

namespace tessary {
namespace {

// The entry that many columns and rows away, or the same where that is outside the strip.
int Moved(int entry, int columns, int rows) {
  const int column = entry % kPaletteColumns + columns;
  const int row = entry / kPaletteColumns + rows;
  const int moved = row * kPaletteColumns + column;
  if (column < 0 || column >= kPaletteColumns || row < 0 || moved >= kPaletteSize) return entry;
  return moved;
}

}  // namespace

PaletteKeyResult PaletteKeyRule(PaletteKey key, KeyModifiers modifiers, int entry) {
  PaletteKeyResult result;
  result.focus = entry;
  if (modifiers.others) return result;
  result.taken = true;
  switch (key) {
    case PaletteKey::Enter:
    case PaletteKey::Space:
      result.choose = modifiers.shift ? PaletteEventKind::RightClick : PaletteEventKind::LeftClick;
      break;
    case PaletteKey::Left:
      result.focus = Moved(entry, -1, 0);
      break;
    case PaletteKey::Right:
      result.focus = Moved(entry, 1, 0);
      break;
    case PaletteKey::Up:
      result.focus = Moved(entry, 0, -1);
      break;
    case PaletteKey::Down:
      result.focus = Moved(entry, 0, 1);
      break;
    case PaletteKey::Other:
      result.taken = false;
      break;
  }
  return result;
}

}  // namespace tessary
