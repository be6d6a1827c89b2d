#include "app/icons.h"

#include "app/pixel_art_icon.h"

#include "resources/icon_circle.xpm"
#include "resources/icon_fill.xpm"
#include "resources/icon_line.xpm"
#include "resources/icon_pen.xpm"
#include "resources/icon_pick.xpm"
#include "resources/icon_undo.xpm"
#include "resources/icon_view_tsy.xpm"
#include "resources/icon_view_tsy_16.xpm"
#include "resources/icon_view_zx.xpm"
#include "resources/window_icon_16.xpm"
#include "resources/window_icon_32.xpm"

namespace tessary {

namespace {

struct NumberedIcon {
  int number;
  const char* const* xpm;
  // A 16 x 16 drawing of a larger icon, so that the toolbar's size needs no blurring scale.
  const char* const* smallXpm = nullptr;
};

constexpr NumberedIcon kToolbarIcons[] = {
    {200, icon_fill},    {201, icon_pick},
    {202, icon_pen},     {203, icon_line},
    {204, icon_circle},  {205, icon_undo},
    {206, icon_view_zx}, {207, icon_view_tsy, icon_view_tsy_16},
};

}  // namespace

QIcon ToolbarIcon(int number) {
  for (const NumberedIcon& icon : kToolbarIcons) {
    if (icon.number != number) continue;
    std::vector<QImage> pictures{QImage(icon.xpm)};
    if (icon.smallXpm) pictures.emplace_back(icon.smallXpm);
    return PixelArtIcon(std::move(pictures));
  }
  return {};
}

QIcon WindowIcon() {
  return PixelArtIcon({QImage(window_icon_16), QImage(window_icon_32)});
}

}  // namespace tessary
