#include "commands/toolbar_icons.h"

#include <iterator>

#include "resources/icon_circle.xpm"
#include "resources/icon_fill.xpm"
#include "resources/icon_line.xpm"
#include "resources/icon_pen.xpm"
#include "resources/icon_pick.xpm"
#include "resources/icon_undo.xpm"
#include "resources/icon_view_tsy.xpm"
#include "resources/icon_view_tsy_16.xpm"
#include "resources/icon_view_zx.xpm"

namespace tessary {
namespace {

constexpr NumberedIcon kToolbarIcons[] = {
    {200, icon_fill, "icon_fill"},
    {201, icon_pick, "icon_pick"},
    {202, icon_pen, "icon_pen"},
    {203, icon_line, "icon_line"},
    {204, icon_circle, "icon_circle"},
    {205, icon_undo, "icon_undo"},
    {206, icon_view_zx, "icon_view_zx"},
    {207, icon_view_tsy, "icon_view_tsy", icon_view_tsy_16, "icon_view_tsy_16"},
};

}  // namespace

const NumberedIcon* FindToolbarIcon(int number) {
  for (const NumberedIcon& icon : kToolbarIcons) {
    if (icon.number == number) return &icon;
  }
  return nullptr;
}

}  // namespace tessary
