#include "commands/toolbar_icons.h"

namespace tessary {
namespace {

constexpr NumberedIcon kToolbarIcons[] = {
    {200, "icon_fill"},    {201, "icon_pick"},
    {202, "icon_pen"},     {203, "icon_line"},
    {204, "icon_circle"},  {205, "icon_undo"},
    {206, "icon_view_zx"}, {207, "icon_view_tsy", "icon_view_tsy_16"},
};

}  // namespace

const NumberedIcon* FindToolbarIcon(int number) {
  for (const NumberedIcon& icon : kToolbarIcons) {
    if (icon.number == number) return &icon;
  }
  return nullptr;
}

}  // namespace tessary
