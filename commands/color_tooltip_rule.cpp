#include "commands/color_tooltip_rule.h"

#include "commands/window_layout.h"

namespace tessary {

std::optional<TooltipContent> ColorTooltipRule(int x, PaletteIndex left, PaletteIndex right) {
  using Side = TooltipContent::Side;
  if (x > 2 * kColorFieldWidth) return TooltipContent{};
  // Outside the window, and on the lines at the fields' edges, the content stays.
  if (x <= 0 || x % kColorFieldWidth == 0) return std::nullopt;
  if (x < kColorFieldWidth) return TooltipContent{Side::Left, left};
  return TooltipContent{Side::Right, right};
}

std::string TooltipText(TooltipContent content) {
  switch (content.side) {
    case TooltipContent::Side::Left:
      return "Left:" + std::to_string(content.color);
    case TooltipContent::Side::Right:
      return "Right:" + std::to_string(content.color);
    case TooltipContent::Side::None:
      break;
  }
  return {};
}

}  // namespace tessary
