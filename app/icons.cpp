#include "app/icons.h"

#include <QPixmap>

#include "resources/icon_circle.xpm"
#include "resources/icon_fill.xpm"
#include "resources/icon_line.xpm"
#include "resources/icon_pen.xpm"
#include "resources/icon_pick.xpm"
#include "resources/icon_undo.xpm"
#include "resources/icon_view_tsy.xpm"
#include "resources/icon_view_zx.xpm"
#include "resources/window_icon_16.xpm"
#include "resources/window_icon_32.xpm"

namespace tessary {

namespace {

struct NumberedIcon {
  int number;
  const char* const* xpm;
};

constexpr NumberedIcon kToolbarIcons[] = {
    {200, icon_fill},   {201, icon_pick}, {202, icon_pen},     {203, icon_line},
    {204, icon_circle}, {205, icon_undo}, {206, icon_view_zx}, {207, icon_view_tsy},
};

}  // namespace

QIcon ToolbarIcon(int number) {
  for (const NumberedIcon& icon : kToolbarIcons) {
    if (icon.number == number) return QIcon(QPixmap(icon.xpm));
  }
  return {};
}

QIcon WindowIcon() {
  QIcon icon;
  icon.addPixmap(QPixmap(window_icon_32));
  icon.addPixmap(QPixmap(window_icon_16));
  return icon;
}

}  // namespace tessary
