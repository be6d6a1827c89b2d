#include "app/icons.h"

#include "app/pixel_art_icon.h"
#include "commands/toolbar_icons.h"

#include "resources/window_icon_16.xpm"
#include "resources/window_icon_32.xpm"

namespace tessary {

QIcon ToolbarIcon(int number) {
  const NumberedIcon* icon = FindToolbarIcon(number);
  if (!icon) return {};
  std::vector<QImage> pictures{QImage(icon->xpm)};
  if (icon->smallXpm) pictures.emplace_back(icon->smallXpm);
  return PixelArtIcon(std::move(pictures));
}

QIcon WindowIcon() {
  return PixelArtIcon({QImage(window_icon_16), QImage(window_icon_32)});
}

}  // namespace tessary
