#pragma once

#include <optional>
#include <string>

#include "picture/palette.h"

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

// "Left:12", "Right:71", or empty.
std::string TooltipText(TooltipContent content);

// The tooltip shows this long after the pointer comes to rest over the status bar, for so long.
inline constexpr int kColorTooltipRestMs = 10;
inline constexpr int kColorTooltipShowMs = 1000;

}  // namespace tessary
