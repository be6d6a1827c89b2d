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

QIcon ToolbarIcon(int number) {
  switch (number) {
    case 200:
      return QIcon(QPixmap(icon_fill));
    case 201:
      return QIcon(QPixmap(icon_pick));
    case 202:
      return QIcon(QPixmap(icon_pen));
    case 203:
      return QIcon(QPixmap(icon_line));
    case 204:
      return QIcon(QPixmap(icon_circle));
    case 205:
      return QIcon(QPixmap(icon_undo));
    case 206:
      return QIcon(QPixmap(icon_view_zx));
    case 207:
      return QIcon(QPixmap(icon_view_tsy));
    default:
      return {};
  }
}

QIcon WindowIcon() {
  QIcon icon;
  icon.addPixmap(QPixmap(window_icon_32));
  icon.addPixmap(QPixmap(window_icon_16));
  return icon;
}

}  // namespace tessary
