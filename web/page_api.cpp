// The calls the page makes into the core: one painter per page, started by tessary_start.
#include <emscripten.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "commands/color_tooltip_rule.h"
#include "commands/command_dispatch.h"
#include "commands/palette_keys.h"
#include "commands/pointer_clicks.h"
#include "commands/session.h"
#include "files/file_commands.h"
#include "picture/palette.h"
#include "tools/tool_handlers.h"
#include "web/web_toolkit.h"

namespace tessary {
namespace {

// Where the page puts an opened file and finds a saved one; the painter's working directory.
constexpr const char* kPictureFolder = "/pictures";

// The byte order a browser's canvas takes: R, G, B, A.
using RgbaPixel = std::uint32_t;

struct Painter {
  Session session;
  WebToolkit toolkit;
  CanvasClicks canvasClicks;
  PaletteClicks paletteClicks;
  TooltipContent tooltip;
  // The canvas as the page shows it, brought up to date by the frames taken.
  std::array<RgbaPixel, kCanvasWidth * kCanvasHeight> canvasRgba{};
  std::array<RgbaPixel, kCellPixels * kCellPixels> swatchRgba{};
};

// The areas one frame can name: every other cell of a row, in every row.
constexpr int kMostFrameAreas = kRows * kColumns / 2;

// 0xFFRRGGBB, stored B, G, R, A, to R, G, B, A: red and blue change places.
void CopyAsRgba(const Pixel* from, int stride, const CanvasArea& area, RgbaPixel* to) {
  for (int y = area.y; y < area.y + area.height; ++y) {
    for (int x = area.x; x < area.x + area.width; ++x) {
      const Pixel p = from[y * stride + x];
      to[y * stride + x] = (p & 0xFF00FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16);
    }
  }
}

std::unique_ptr<Painter> painter;
// What the last call that gives text returned. Apart from the painter: the page reads the
// tables and the colours' names before it starts the painter.
std::string returnedText;

ToolContext Tools() {
  return {*painter->session.workspace, painter->session.editing, painter->toolkit};
}

// A pointer event's button number: 0 left, 1 middle, 2 right, then the others.
PointerButton ButtonOf(int number) {
  switch (number) {
    case 0:
      return PointerButton::Left;
    case 1:
      return PointerButton::Middle;
    case 2:
      return PointerButton::Right;
    default:
      return PointerButton::Other;
  }
}

const char* Returned(std::string text) {
  returnedText = std::move(text);
  return returnedText.c_str();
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

// Presses and releases of a pointer event's button, which the core makes clicks of.
EMSCRIPTEN_KEEPALIVE void tessary_canvas_press(int button, int x, int y, bool left, bool right) {
  painter->canvasClicks.Press(ButtonOf(button));
  HandleCanvasEvent(Tools(), CanvasEventKind::Other, x, y, {left, right});
}

EMSCRIPTEN_KEEPALIVE void tessary_canvas_release(int button, bool overCanvas, int x, int y,
                                                 bool left, bool right) {
  const CanvasEventKind kind = painter->canvasClicks.Release(ButtonOf(button), overCanvas);
  HandleCanvasEvent(Tools(), kind, x, y, {left, right});
}

// buttonId 1..72, as for tessary_palette_event.
EMSCRIPTEN_KEEPALIVE void tessary_palette_press(int buttonId, int button, bool doubleClick) {
  if (const auto kind = painter->paletteClicks.Press(buttonId, ButtonOf(button), doubleClick)) {
    HandlePaletteEvent(Tools(), buttonId, *kind);
  }
}

EMSCRIPTEN_KEEPALIVE void tessary_palette_release(int buttonId, int button, bool overButton) {
  if (const auto kind = painter->paletteClicks.Release(buttonId, ButtonOf(button), overButton)) {
    HandlePaletteEvent(Tools(), buttonId, *kind);
  }
}

// {"canvas": {"pointerMove", "other"}, "palette": {"rightClick"}, "paletteKey": {"enter",
// "space", "left", "right", "up", "down", "other"}}: the kinds of the canvas events the page
// sends itself, for movements, the palette event it sends for a button's second action, and the
// keys of tessary_palette_key.
EMSCRIPTEN_KEEPALIVE const char* tessary_event_kinds() {
  const auto number = [](auto kind) { return std::to_string(static_cast<int>(kind)); };
  return Returned(
      "{\"canvas\":{\"pointerMove\":" + number(CanvasEventKind::PointerMove) +
      ",\"other\":" + number(CanvasEventKind::Other) +
      "},\"palette\":{\"rightClick\":" + number(PaletteEventKind::RightClick) +
      "},\"paletteKey\":{\"enter\":" + number(PaletteKey::Enter) +
      ",\"space\":" + number(PaletteKey::Space) + ",\"left\":" + number(PaletteKey::Left) +
      ",\"right\":" + number(PaletteKey::Right) + ",\"up\":" + number(PaletteKey::Up) +
      ",\"down\":" + number(PaletteKey::Down) + ",\"other\":" + number(PaletteKey::Other) + "}}");
}

// A key on the palette button of an entry (0..71), by the core's palette rule: sets the colour
// the key chooses and gives the entry whose button has the focus afterwards, or -1 where the
// key is not the palette's.
EMSCRIPTEN_KEEPALIVE int tessary_palette_key(int entry, int key, bool shift, bool others) {
  if (entry < 0 || entry >= kPaletteSize) return -1;
  const int other = static_cast<int>(PaletteKey::Other);
  const auto which = static_cast<PaletteKey>(key >= 0 && key < other ? key : other);
  const PaletteKeyResult result = PaletteKeyRule(which, {shift, others}, entry);
  if (!result.taken) return -1;
  if (result.choose) HandlePaletteEvent(Tools(), entry + 1, *result.choose);
  return result.focus;
}

// Every pointer movement over the window, at inner x (-1 outside it).
EMSCRIPTEN_KEEPALIVE void tessary_follow_pointer(int x) {
  const EditingState& editing = painter->session.editing;
  if (auto content = ColorTooltipRule(x, editing.LeftColor, editing.RightColor)) {
    painter->tooltip = *content;
  }
}

EMSCRIPTEN_KEEPALIVE int tessary_color_tooltip_rest_ms() {
  return kColorTooltipRestMs;
}

EMSCRIPTEN_KEEPALIVE int tessary_color_tooltip_show_ms() {
  return kColorTooltipShowMs;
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

// The folder where the page puts an opened file and finds a saved one.
EMSCRIPTEN_KEEPALIVE const char* tessary_picture_folder() {
  return kPictureFolder;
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

// Brings tessary_canvas_rgba up to date in the areas that changed since the last frame and
// fills areas with their count, then x, y, width and height of each (at most
// tessary_most_frame_areas); gives the new cell text, or null.
EMSCRIPTEN_KEEPALIVE const char* tessary_take_frame(int* areas) {
  const WebToolkit::Frame frame = painter->toolkit.TakeFrame();
  const Pixel* canvas = painter->session.workspace->canvas.pixels.data();
  int count = 0;
  frame.cells.ForEachArea([&](const CanvasArea& area) {
    CopyAsRgba(canvas, kCanvasWidth, area, painter->canvasRgba.data());
    int* each = areas + 1 + 4 * count++;
    each[0] = area.x;
    each[1] = area.y;
    each[2] = area.width;
    each[3] = area.height;
  });
  areas[0] = count;
  return frame.cellText ? Returned(*frame.cellText) : nullptr;
}

EMSCRIPTEN_KEEPALIVE int tessary_most_frame_areas() {
  return kMostFrameAreas;
}

// R, G, B, A bytes, rows top to bottom: the canvas as the frames taken showed it.
EMSCRIPTEN_KEEPALIVE const RgbaPixel* tessary_canvas_rgba() {
  return painter->canvasRgba.data();
}

// R, G, B, A bytes of the swatch's 16 by 16 pixels.
EMSCRIPTEN_KEEPALIVE const RgbaPixel* tessary_swatch_rgba(int index) {
  CopyAsRgba(painter->session.workspace->SwatchImage[index].pixels.data(), kCellPixels,
             {0, 0, kCellPixels, kCellPixels}, painter->swatchRgba.data());
  return painter->swatchRgba.data();
}

// 0xFFRRGGBB pixels, rows top to bottom.
EMSCRIPTEN_KEEPALIVE const Pixel* tessary_canvas_pixels() {
  return painter->session.workspace->canvas.pixels.data();
}

EMSCRIPTEN_KEEPALIVE const Pixel* tessary_swatch_pixels(int index) {
  return painter->session.workspace->SwatchImage[index].pixels.data();
}

}  // extern "C"
