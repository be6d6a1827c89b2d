#include "commands/color_tooltip_rule.h"

#include <gtest/gtest.h>

#include "commands/window_layout.h"

namespace tessary {
namespace {

// The pointer's inner x across the status bar, and what the tooltip then says: a colour over
// its field, nothing past the fields, and the content kept on the fields' edge lines and
// outside the window.
TEST(ColorTooltipRuleTest, EachFieldSaysItsColourAndTheEdgesKeepTheContent) {
  const struct {
    int x;
    const char* says;  // null: the content stays
  } cases[] = {
      {-1, nullptr}, {0, nullptr},     {1, "Left:12"},   {15, "Left:12"},
      {16, nullptr}, {17, "Right:71"}, {31, "Right:71"}, {32, nullptr},
      {33, ""},      {48, ""},         {64, ""},         {kWindowWidth - 1, ""},
  };
  for (const auto& each : cases) {
    const std::optional<TooltipContent> content = ColorTooltipRule(each.x, 12, 71);
    ASSERT_EQ(content.has_value(), each.says != nullptr) << each.x;
    if (content) {
      EXPECT_EQ(TooltipText(*content), each.says) << each.x;
    }
  }
}

}  // namespace
}  // namespace tessary
