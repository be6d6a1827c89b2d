// Prints the window's tables as JSON, for the page's build to write the window's controls into
// its markup (window_markup.js), so that a browser lays them out as it reads the page instead of
// after the core has started:
// {"names": {"canvas", "colorFields": [left, right], "cellField"},
//  "menus": [{"title", "items": [{"id", "label", "shortcut", "spoken", "marked", "radio"} or
//            null]}],
//  "toolbar": [{"id", "icon", "tooltip", "spoken"}],
//  "palette": {"swatchSize", "entries": [{"name", "description", "x", "y"}]}}
// A shortcut or a spoken name is null where there is none; an icon names a file of resources/.
#include <cstdio>
#include <string>

#include "commands/accessible_names.h"
#include "commands/command_table.h"
#include "commands/toolbar_icons.h"
#include "commands/window_layout.h"
#include "picture/geometry.h"
#include "picture/palette.h"
#include "web/json_text.h"

namespace tessary {
namespace {

std::string OrNull(const char* text) {
  return text ? JsonString(text) : "null";
}

std::string Names() {
  return "{\"canvas\":" + JsonString(CanvasName()) + ",\"colorFields\":[" +
         JsonString(ColorFieldName(0)) + ',' + JsonString(ColorFieldName(1)) +
         "],\"cellField\":" + JsonString(kCellFieldName) + '}';
}

std::string Menus() {
  std::string json = "[";
  for (const Menu& menu : MenuTable()) {
    if (json.size() > 1) json += ',';
    json += "{\"title\":" + JsonString(menu.title) + ",\"items\":[";
    bool first = true;
    for (const MenuItem& item : menu.items) {
      if (!first) json += ',';
      first = false;
      if (!item.label) {
        json += "null";
        continue;
      }
      const std::string_view shortcut = ItemShortcut(item);
      json += "{\"id\":" + std::to_string(item.id) + ",\"label\":" + JsonString(ItemText(item)) +
              ",\"shortcut\":" + (shortcut.empty() ? "null" : JsonString(shortcut)) +
              ",\"spoken\":" + OrNull(SpokenName(item.id)) +
              ",\"marked\":" + (IsMarkedCommand(item.id) ? "true" : "false") +
              ",\"radio\":" + (IsRadioCommand(item.id) ? "true" : "false") + '}';
    }
    json += "]}";
  }
  return json + ']';
}

std::string Toolbar() {
  std::string json = "[";
  for (const ToolbarButton& button : ToolbarTable()) {
    if (json.size() > 1) json += ',';
    const NumberedIcon* icon = FindToolbarIcon(button.icon);
    json += "{\"id\":" + std::to_string(button.id) +
            ",\"icon\":" + JsonString(icon ? icon->FileAtToolbarSize() : "") +
            ",\"tooltip\":" + JsonString(button.tooltip) +
            ",\"spoken\":" + OrNull(SpokenName(button.id)) + '}';
  }
  return json + ']';
}

std::string Palette() {
  std::string json = "{\"swatchSize\":" + std::to_string(kCellPixels) + ",\"entries\":[";
  for (int entry = 0; entry < kPaletteSize; ++entry) {
    const auto index = static_cast<PaletteIndex>(entry);
    const SwatchPlace place = SwatchPlaceOf(entry);
    if (entry > 0) json += ',';
    json += "{\"name\":" + JsonString(ColorName(index)) +
            ",\"description\":" + JsonString(DescribeEntry(index)) +
            ",\"x\":" + std::to_string(place.x) + ",\"y\":" + std::to_string(place.y) + '}';
  }
  return json + "]}";
}

}  // namespace
}  // namespace tessary

int main() {
  using namespace tessary;
  const std::string json = "{\"names\":" + Names() + ",\"menus\":" + Menus() +
                           ",\"toolbar\":" + Toolbar() + ",\"palette\":" + Palette() + "}\n";
  std::fputs(json.c_str(), stdout);
  return 0;
}
