// The one caller of painter.wasm: each call the page makes into the core, and the core's file
// system in memory, where the page puts an opened file and finds a saved one. The core's own
// calls to the page reach the calls given to startCore.
import createPainter from "./painter.js";

let module = null;
let frameAreas = 0;  // ints the core fills with a frame's count of areas, then each's x, y, width, height
let canvasImageData = null;
// The canvas's and a cell's pixels, as layout.css has them from the core.
let canvasWidth = 0, canvasHeight = 0, cellPixels = 0;

// The calls, bound once the core runs.
export let canvasEvent, paletteEvent, followPointer, tooltipText, showCannotRead, showCannotWrite;
let openCall, saveCall, typeCall;
export let canvasPress, canvasRelease, palettePress, paletteRelease, paletteKey;
// The kinds of the canvas events the page sends itself and the keys of paletteKey, by name.
export let eventKinds = null;
// How long after the pointer rests over the status bar the colour tooltip shows, and for how
// long, in milliseconds.
export let colorTooltipTimes = null;
export let openBytesNeeded = 0;
// Where the page puts an opened file and finds a saved one, with its closing "/".
export let pictureFolder = "";
let commandCall, swatchCall;

// layoutNumber reads a number of the page's layout.css, which has them from the core.
export async function startCore(page, layoutNumber) {
  [canvasWidth, canvasHeight, cellPixels] = ["--canvas-width", "--canvas-height", "--cell-pixels"].map(layoutNumber);
  // The code index.html began to compile as the page was read, where it did.
  const code = self.painterCode;
  const instantiateWasm = code && ((imports, receive) => {
    code.then((compiled) => WebAssembly.instantiate(compiled, imports)).then((instance) => receive(instance));
    return {};
  });
  module = await createPainter({ page, instantiateWasm });
  const cwrap = module.cwrap;
  commandCall = cwrap("tessary_command", "number", ["number"]);
  canvasEvent = cwrap("tessary_canvas_event", null, ["number", "number", "number", "boolean", "boolean"]);
  paletteEvent = cwrap("tessary_palette_event", null, ["number", "number"]);
  canvasPress = cwrap("tessary_canvas_press", null, ["number", "number", "number", "boolean", "boolean"]);
  canvasRelease = cwrap("tessary_canvas_release", null, ["number", "boolean", "number", "number", "boolean", "boolean"]);
  palettePress = cwrap("tessary_palette_press", null, ["number", "number", "boolean"]);
  paletteRelease = cwrap("tessary_palette_release", null, ["number", "number", "boolean"]);
  // (entry, key, shift, others) -> the entry whose button has the focus after it, or -1.
  paletteKey = cwrap("tessary_palette_key", "number", ["number", "number", "boolean", "boolean"]);
  eventKinds = JSON.parse(module.ccall("tessary_event_kinds", "string", [], []));
  colorTooltipTimes = { rest: module._tessary_color_tooltip_rest_ms(), show: module._tessary_color_tooltip_show_ms() };
  followPointer = cwrap("tessary_follow_pointer", null, ["number"]);
  tooltipText = cwrap("tessary_tooltip_text", "string", []);
  openCall = cwrap("tessary_open_chosen", "number", ["string", "number"]);
  saveCall = cwrap("tessary_save_chosen", "number", ["string", "number"]);
  typeCall = cwrap("tessary_type_of_name", "number", ["number", "string", "number"]);
  showCannotRead = cwrap("tessary_show_cannot_read", null, ["string"]);
  showCannotWrite = cwrap("tessary_show_cannot_write", null, ["string"]);
  openBytesNeeded = module._tessary_open_bytes_needed();
  pictureFolder = module.UTF8ToString(module._tessary_picture_folder()) + "/";
  swatchCall = cwrap("tessary_swatch_pixels", "number", ["number"]);
  frameAreas = module._malloc(4 * (1 + 4 * module._tessary_most_frame_areas()));
}

// The painter itself, once the page has given the window's controls their events.
export function start() {
  module._tessary_start();
}

// True when the command is Quit.
export const command = (id) => commandCall(id) !== 0;

// The answers to the Open and Save dialogs the core asked for; true when the picture was read
// or the file written.
export const openChosen = (path, typeIndex) => openCall(path, typeIndex) !== 0;
export const saveChosen = (path, typeIndex) => saveCall(path, typeIndex) !== 0;
// The type of kind ("open" or "save") of a name's extension; otherwise where it has none.
export const typeOfName = (kind, name, otherwise) => typeCall(kind === "save" ? 1 : 0, name, otherwise);

// What changed since the last frame: the canvas's areas, x, y, width and height of each in
// turn, brought up to date in canvasImage(); and the new cell text, or null.
export function takeFrame() {
  const text = module._tessary_take_frame(frameAreas);
  const at = frameAreas >> 2;
  const areas = module.HEAP32.slice(at + 1, at + 1 + 4 * module.HEAP32[at]);
  return { areas, cellText: text ? module.UTF8ToString(text) : null };
}

// An image over the core's memory, as a canvas takes it: nothing is copied until it is put on a
// canvas. Made again only when the memory has grown.
function imageAt(pointer, width, height) {
  return new ImageData(new Uint8ClampedArray(module.HEAPU8.buffer, pointer, width * height * 4), width, height);
}

// The canvas as the frames taken left it.
export function canvasImage() {
  if (!canvasImageData || canvasImageData.data.buffer !== module.HEAPU8.buffer) {
    canvasImageData = imageAt(module._tessary_canvas_rgba(), canvasWidth, canvasHeight);
  }
  return canvasImageData;
}

// A swatch's pixels, a cell's size, valid until the next call into the core.
export const swatchImage = (index) => imageAt(module._tessary_swatch_rgba(index), cellPixels, cellPixels);

// The core's 0xFFRRGGBB pixels, rows top to bottom: the canvas's and a swatch's.
export function canvasPixels() {
  const start = module._tessary_canvas_pixels() >> 2;
  return module.HEAPU32.subarray(start, start + canvasWidth * canvasHeight);
}

export function swatchPixels(index) {
  const start = swatchCall(index) >> 2;
  return module.HEAPU32.subarray(start, start + cellPixels * cellPixels);
}

export const fileNames = (folder) => module.FS.readdir(folder).filter((name) => name !== "." && name !== "..");
export const readFile = (path) => module.FS.readFile(path);
export const writeFile = (path, bytes) => module.FS.writeFile(path, bytes);
export const removeFile = (path) => module.FS.unlink(path);
