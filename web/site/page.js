// The browser's side of the painter: starts the core (painter.wasm), builds the window from
// its tables, and shows what the core names, once an animation frame. The menus (menus.js),
// the controls (controls.js) and the files (files.js) turn the page's events into the core's
// calls. No picture logic lives here: every change comes from the core.
"use strict";

const $ = (id) => document.getElementById(id);

let core = null;  // the core's calls, once painter.wasm runs
const swatchCanvases = [];
const colorFieldIndex = [0, 0];
let framePointer = 0;

// ---- Calls the core makes (web_toolkit.cpp) ----

const page = {
  setMark(id, marked) {
    const item = menuItems.get(id);
    if (!item) return;
    item.setAttribute("aria-checked", String(marked));
    item.querySelector(".mark").textContent = marked ? (item.dataset.radio ? "\u25cf" : "\u2713") : "";
  },
  // Once for all the changes until the frame takes them.
  requestFrame() {
    requestAnimationFrame(showFrame);
  },
  showSwatches() {
    for (let index = 0; index < swatchCanvases.length; ++index) drawSwatch(swatchCanvases[index], index);
    drawColorFields();
  },
  showColorField(field, index, description) {
    colorFieldIndex[field] = index;
    const element = $(field === 0 ? "left-color" : "right-color");
    element.setAttribute("aria-description", description);
    drawSwatch(element.querySelector("canvas"), index);
  },
  showMessage(title, text) {
    messages.push({ title, text: text.replace(/\r\n/g, "\n") });
    if (!$("message").open) showNextMessage();
  },
  chooseFile(kind, title, defaultPath, filter, patternIndex) {
    const patterns = parseFilter(filter);
    if (kind === "open") chooseFileToOpen(patterns, patternIndex);
    else chooseFileToSave(title, defaultPath, patterns, patternIndex);
  },
};

// ---- Painting ----

// The core's pixels are 0xFFRRGGBB; a canvas wants the bytes R, G, B, A.
function copyPixels(source, sourceWidth, x, y, width, height) {
  const image = new ImageData(width, height);
  const target = new Uint32Array(image.data.buffer);
  for (let row = 0; row < height; ++row) {
    let from = (y + row) * sourceWidth + x;
    let to = row * width;
    for (let column = 0; column < width; ++column, ++from, ++to) {
      const p = source[from];
      target[to] = 0xff000000 | ((p & 0xff) << 16) | (p & 0xff00) | ((p >>> 16) & 0xff);
    }
  }
  return image;
}

function showFrame() {
  const cellText = core.takeFrame(framePointer);
  const [x, y, width, height] = core.HEAP32.subarray(framePointer >> 2, (framePointer >> 2) + 4);
  if (width > 0 && height > 0) {
    const pixels = core.HEAPU32.subarray(core.canvasPixels >> 2, (core.canvasPixels >> 2) + 512 * 384);
    $("canvas").getContext("2d").putImageData(copyPixels(pixels, 512, x, y, width, height), x, y);
  }
  if (cellText !== null) $("cell").textContent = cellText;
}

function drawSwatch(canvas, index) {
  const start = core.swatchPixels(index) >> 2;
  const pixels = core.HEAPU32.subarray(start, start + 256);
  canvas.getContext("2d").putImageData(copyPixels(pixels, 16, 0, 0, 16, 16), 0, 0);
}

function drawColorFields() {
  drawSwatch($("left-color").querySelector("canvas"), colorFieldIndex[0]);
  drawSwatch($("right-color").querySelector("canvas"), colorFieldIndex[1]);
}

// ---- Start ----

function start(module) {
  const cwrap = module.cwrap;
  core = {
    FS: module.FS,
    HEAP32: module.HEAP32,
    HEAPU32: module.HEAPU32,
    command: cwrap("tessary_command", "number", ["number"]),
    canvasEvent: cwrap("tessary_canvas_event", null, ["number", "number", "number", "boolean", "boolean"]),
    paletteEvent: cwrap("tessary_palette_event", null, ["number", "number"]),
    followPointer: cwrap("tessary_follow_pointer", null, ["number"]),
    tooltipText: cwrap("tessary_tooltip_text", "string", []),
    answerDialog: cwrap("tessary_answer_dialog", null, ["string", "number"]),
    takeFrame: (area) => {
      const text = module._tessary_take_frame(area);
      return text ? module.UTF8ToString(text) : null;
    },
    swatchPixels: cwrap("tessary_swatch_pixels", "number", ["number"]),
    describeEntry: cwrap("tessary_describe_entry", "string", ["number"]),
    colorName: cwrap("tessary_color_name", "string", ["number"]),
  };
  framePointer = module._malloc(16);
  buildMenus(JSON.parse(module.ccall("tessary_menus", "string", [], [])));
  buildToolbar(JSON.parse(module.ccall("tessary_toolbar", "string", [], [])));
  buildPalette();
  buildCanvas();
  module._tessary_start();
  core.canvasPixels = module._tessary_canvas_pixels();
  page.showSwatches();

  const windowElement = $("window");
  windowElement.addEventListener("pointermove", followPointer, true);
  windowElement.addEventListener("contextmenu", (event) => event.preventDefault());
  document.addEventListener("pointerdown", (event) => {
    if (!$("menubar").contains(event.target) && !event.target.closest(".menu")) closeMenus();
  });
  document.addEventListener("keydown", onKeyDown);
  document.addEventListener("keyup", onKeyUp);
  window.addEventListener("blur", () => {
    clearTimeout(tooltip.restTimer);
    hideTooltip();
    closeMenus();
  });
  $("message").addEventListener("close", () => setTimeout(showNextMessage));
  $("start-again").addEventListener("click", () => location.reload());
  windowElement.setAttribute("aria-busy", "false");
  window.tessaryReady = true;
}

var Module = {
  page,
  onRuntimeInitialized() { start(Module); },
};

if ("serviceWorker" in navigator && location.protocol !== "file:") {
  navigator.serviceWorker.register("sw.js").catch(() => {});
}
