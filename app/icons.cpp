#include "app/icons.h"

#include "app/pixel_art_icon.h"
#include "commands/toolbar_icons.h"

#include "resources/window_icon_16.xpm"
#include "resources/window_icon_32.xpm"

namespace tessary {
namespace {

// A drawing of resources/, compiled into the program as a Qt resource.
QImage Drawing(const char* file) {
  return QImage(QStringLiteral(":/drawings/%1.xpm").arg(QLatin1String(file)));
}

}  // namespace

QIcon ToolbarIcon(int number) {
  const NumberedIcon* icon = FindToolbarIcon(number);
  if (!icon) return {};
  std::vector<QImage> pictures{Drawing(icon->file)};
  if (icon->smallFile) pictures.push_back(Drawing(icon->smallFile));
  return PixelArtIcon(std::move(pictures));
}

QIcon WindowIcon() {
  return PixelArtIcon({QImage(window_icon_16), QImage(window_icon_32)});
}

}  // namespace tessary
