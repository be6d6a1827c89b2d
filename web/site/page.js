// The browser's side of the painter: starts the core (painter.wasm), gives the window's controls
// (written into the page from the core's tables) their events, and shows what the core names,
// once an animation frame. The menus (menus.js), the controls (controls.js) and the files
// (files.js) turn the page's events into the core's calls. No picture logic lives here: every
// change comes from the core.
import * as core from "./core.js";
import { $, paletteStop } from "./elements.js";
import { openTitle } from "./overlays.js";
import { bindMenus, closeMenus, onKeyDown, onKeyUp, setMark } from "./menus.js";
import { bindPalette, bindToolbar, buildCanvas, followPointer, stopTooltips } from "./controls.js";
import { chooseFile, showMessage, showNextMessage } from "./files.js";
import { watchForUpdates } from "./update.js";
import { layoutNumber, placeWindow } from "./layout.js";

let palette = null;  // the swatches canvas and each swatch's place on it
const colorFieldIndex = [0, 0];

// ---- Calls the core makes (web_toolkit.cpp) ----

const page = {
  setMark,
  // Once for all the changes until the frame takes them.
  requestFrame() {
    requestAnimationFrame(showFrame);
  },
  showSwatches() {
    const context = palette.canvas.getContext("2d");
    palette.swatchPlaces.forEach(([x, y], index) => context.putImageData(core.swatchImage(index), x, y));
    drawColorFields();
  },
  showColorField(field, index, description) {
    colorFieldIndex[field] = index;
    const element = $(field === 0 ? "left-color" : "right-color");
    element.setAttribute("aria-description", description);
    drawSwatch(element.querySelector("canvas"), index);
  },
  showMessage,
  chooseFile,
};

// ---- Painting ----

// Only the areas that changed: on a large screen the rectangle around a box and a stroke far
// apart would be most of the canvas.
function showFrame() {
  const { areas, cellText } = core.takeFrame();
  if (areas.length > 0) {
    const image = core.canvasImage();
    const context = $("canvas").getContext("2d");
    for (let i = 0; i < areas.length; i += 4) context.putImageData(image, 0, 0, areas[i], areas[i + 1], areas[i + 2], areas[i + 3]);
  }
  if (cellText !== null) $("cell").textContent = cellText;
}

function drawSwatch(canvas, index) {
  canvas.getContext("2d").putImageData(core.swatchImage(index), 0, 0);
}

function drawColorFields() {
  drawSwatch($("left-color").querySelector("canvas"), colorFieldIndex[0]);
  drawSwatch($("right-color").querySelector("canvas"), colorFieldIndex[1]);
}

// ---- Start ----

async function start() {
  placeWindow();
  await core.startCore(page, layoutNumber);
  bindMenus();
  bindToolbar();
  palette = bindPalette();
  buildCanvas();
  // The core's start shows the swatches and the colour fields itself.
  core.start();
  // The picture now, for the first frame to show, not a frame later.
  showFrame();

  const windowElement = $("window");
  windowElement.addEventListener("pointermove", followPointer, true);
  windowElement.addEventListener("contextmenu", (event) => event.preventDefault());
  // A click leaves the keys where they are, as on the desktop: no control of the window takes
  // them by a press, not the toolbar's or the strip's buttons, the canvas, the status bar or
  // the window's face.
  $("inner").addEventListener("mousedown", (event) => event.preventDefault());
  // A press away from the menus closes them and, with a mouse or pen, does nothing else, as on
  // the desktop: the canvas paints nothing, a swatch or button is not pressed. A finger's tap
  // goes on to what it touched, its press being the page's own (fingers.js).
  let pressClosedMenus = false;
  document.addEventListener("pointerdown", (event) => {
    pressClosedMenus = false;
    if ($("menubar").contains(event.target) || event.target.closest(".menu")) return;
    if (openTitle() && event.pointerType !== "touch") {
      pressClosedMenus = true;
      event.stopPropagation();
      event.preventDefault();  // and the mouse's own press and release after it
    }
    closeMenus();
  }, { capture: true });
  // The click or the context menu such a press makes (one by a key has no detail, or no button).
  const swallowAfterClosingPress = (fromPointer) => (event) => {
    if (!pressClosedMenus || !fromPointer(event)) return;
    pressClosedMenus = false;
    event.stopPropagation();
    event.preventDefault();
  };
  document.addEventListener("click", swallowAfterClosingPress((event) => event.detail > 0), { capture: true });
  document.addEventListener("contextmenu", swallowAfterClosingPress((event) => event.button === 2), { capture: true });
  document.addEventListener("keydown", onKeyDown);
  document.addEventListener("keyup", onKeyUp);
  window.addEventListener("blur", () => {
    stopTooltips();
    closeMenus();
  });
  $("message").addEventListener("close", () => setTimeout(showNextMessage));
  $("start-again").addEventListener("click", () => location.reload());
  windowElement.setAttribute("aria-busy", "false");
  // The keys start at the palette strip's stop, as the desktop's do, its frame shown only once
  // a key is used.
  paletteStop().focus({ focusVisible: false });
}

start();
watchForUpdates();
