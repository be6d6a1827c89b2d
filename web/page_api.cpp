// The calls the page makes into the core: one painter per page, started by tessary_start.
#include <emscripten.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "commands/color_tooltip_rule.h"
#include "commands/command_dispatch.h"
#include "commands/command_table.h"
#include "commands/session.h"
#include "commands/toolbar_icons.h"
#include "files/file_commands.h"
#include "picture/palette.h"
#include "tools/tool_handlers.h"
#include "web/json_text.h"
#include "web/web_toolkit.h"

namespace tessary {
namespace {

// Where the page puts an opened file and finds a saved one; the painter's working directory.
constexpr const char* kPictureFolder = "/pictures";

struct Painter {
  Session session;
  WebToolkit toolkit;
  TooltipContent tooltip;
  std::string text;  // what the last call that gives text returned
};

std::unique_ptr<Painter> painter;

ToolContext Tools() {
  return {*painter->session.workspace, painter->session.editing, painter->toolkit};
}

const char* Returned(std::string text) {
  painter->text = std::move(text);
  return painter->text.c_str();
}

}  // namespace
}  // namespace tessary

using namespace tessary;

extern "C" {

EMSCRIPTEN_KEEPALIVE void tessary_start() {
  // Emscripten's umask starts at 0777, so that whatever asks for it would create files no one
  // may read; the in-memory file system itself applies none (files come as 0666).
  umask(022);
  mkdir(kPictureFolder, 0755);
  chdir(kPictureFolder);
  painter = std::make_unique<Painter>();
  ShowStart(painter->session, painter->toolkit);
}

// 1 when the command is Quit.
EMSCRIPTEN_KEEPALIVE int tessary_command(int id) {
  return DispatchCommand(painter->session, painter->toolkit, id) == AfterCommand::Quit;
}

EMSCRIPTEN_KEEPALIVE void tessary_canvas_event(int kind, int x, int y, bool left, bool right) {
  HandleCanvasEvent(Tools(), static_cast<CanvasEventKind>(kind), x, y, {left, right});
}

EMSCRIPTEN_KEEPALIVE void tessary_palette_event(int buttonId, int kind) {
  HandlePaletteEvent(Tools(), buttonId, static_cast<PaletteEventKind>(kind));
}

// Every pointer movement over the window, at inner x (-1 outside it).
EMSCRIPTEN_KEEPALIVE void tessary_follow_pointer(int x) {
  const EditingState& editing = painter->session.editing;
  if (auto content = ColorTooltipRule(x, editing.LeftColor, editing.RightColor)) {
    painter->tooltip = *content;
  }
}

EMSCRIPTEN_KEEPALIVE const char* tessary_tooltip_text() {
  return Returned(TooltipText(painter->tooltip));
}

// The answers to the Open and Save dialogs the core asked for: the chosen file in the picture
// folder and its type. 1 when the picture was read or the file written.
EMSCRIPTEN_KEEPALIVE int tessary_open_chosen(const char* path, int typeIndex) {
  Session& session = painter->session;
  return OpenChosen(session.files, *session.workspace, painter->toolkit, {path, typeIndex});
}

EMSCRIPTEN_KEEPALIVE int tessary_save_chosen(const char* path, int typeIndex) {
  Session& session = painter->session;
  return SaveChosen(session.files, *session.workspace, painter->toolkit, {path, typeIndex});
}

// The Open (0) or Save (1) type of a chosen name's extension; otherwise where it has none.
EMSCRIPTEN_KEEPALIVE int tessary_type_of_name(int save, const char* name, int otherwise) {
  return TypeOfName(save ? SaveTypes() : OpenTypes(), name).value_or(otherwise);
}

// How much of a file the page copies in for Open.
EMSCRIPTEN_KEEPALIVE int tessary_open_bytes_needed() {
  return kOpenBytesNeeded;
}

// A chosen file the page could not read, and a saved one it could not hand on to its place.
EMSCRIPTEN_KEEPALIVE void tessary_show_cannot_read(const char* name) {
  ShowCannotRead(painter->toolkit, name);
}

EMSCRIPTEN_KEEPALIVE void tessary_show_cannot_write(const char* name) {
  ShowCannotWrite(painter->toolkit, name);
}

// Fills area with x, y, width and height; gives the new cell text, or null.
EMSCRIPTEN_KEEPALIVE const char* tessary_take_frame(int* area) {
  const WebToolkit::Frame frame = painter->toolkit.TakeFrame();
  area[0] = frame.area.x;
  area[1] = frame.area.y;
  area[2] = frame.area.width;
  area[3] = frame.area.height;
  return frame.cellText ? Returned(*frame.cellText) : nullptr;
}

// 0xFFRRGGBB pixels, rows top to bottom.
EMSCRIPTEN_KEEPALIVE const Pixel* tessary_canvas_pixels() {
  return painter->session.workspace->canvas.pixels.data();
}

EMSCRIPTEN_KEEPALIVE const Pixel* tessary_swatch_pixels(int index) {
  return painter->session.workspace->SwatchImage[index].pixels.data();
}

EMSCRIPTEN_KEEPALIVE const char* tessary_describe_entry(int index) {
  return Returned(DescribeEntry(static_cast<PaletteIndex>(index)));
}

EMSCRIPTEN_KEEPALIVE const char* tessary_color_name(int index) {
  return Returned(ColorName(static_cast<PaletteIndex>(index)));
}

// [{"title", "items": [{"id", "label", "spoken", "marked", "radio"} or null]}]
EMSCRIPTEN_KEEPALIVE const char* tessary_menus() {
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
      const char* spoken = SpokenName(item.id);
      json += "{\"id\":" + std::to_string(item.id) + ",\"label\":" + JsonString(item.label) +
              ",\"spoken\":" + (spoken ? JsonString(spoken) : "null") +
              ",\"marked\":" + (IsMarkedCommand(item.id) ? "true" : "false") +
              ",\"radio\":" + (IsRadioCommand(item.id) ? "true" : "false") + '}';
    }
    json += "]}";
  }
  return Returned(json + ']');
}

// [{"id", "icon", "tooltip", "spoken"}], top to bottom; icon names a file of resources/.
EMSCRIPTEN_KEEPALIVE const char* tessary_toolbar() {
  std::string json = "[";
  for (const ToolbarButton& button : ToolbarTable()) {
    if (json.size() > 1) json += ',';
    const NumberedIcon* icon = FindToolbarIcon(button.icon);
    const char* spoken = SpokenName(button.id);
    json += "{\"id\":" + std::to_string(button.id) +
            ",\"icon\":" + JsonString(icon ? icon->FileAtToolbarSize() : "") +
            ",\"tooltip\":" + JsonString(button.tooltip) +
            ",\"spoken\":" + (spoken ? JsonString(spoken) : "null") + '}';
  }
  return Returned(json + ']');
}

}  // extern "C"
