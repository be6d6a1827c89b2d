#include "commands/color_tooltip_rule.h"

namespace tessary {

std::optional<TooltipContent> ColorTooltipRule(int x, PaletteIndex left, PaletteIndex right) {
  using Side = TooltipContent::Side;
  if (x >= 1 && x <= 15) return TooltipContent{Side::Left, left};
  if (x >= 17 && x <= 31) return TooltipContent{Side::Right, right};
  if (x >= 33) return TooltipContent{};
  return std::nullopt;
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
