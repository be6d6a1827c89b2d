// Where the window lies in the page, and at what size. The canvas starts on a whole device
// pixel where one is in reach, so that each of its cells covers whole device pixels and a
// pointer over any of them is over that cell; a page smaller than the window shows it scaled
// down, so that all of it is in view, to whole device pixels a cell where the device pixel
// ratio allows it.
import { $, forgetPlaces } from "./elements.js";

const SIXTEENTHS = 16;  // the steps of a scale, and a cell's pixels

let scale = 1;

// A number of the core's layout and picture, as layout.css gives it.
export function layoutNumber(name) {
  return Number(getComputedStyle(document.documentElement).getPropertyValue(name));
}

const whole = (value) => Math.abs(value - Math.round(value)) < 1e-6;

// The smallest whole number of CSS pixels that is a whole number of device pixels.
function devicePixelStep(ratio) {
  for (let step = 1; step <= 64; ++step) {
    if (whole(step * ratio)) return step;
  }
  return 1;
}

// The window's offset along one axis at a scale: its canvas on a whole CSS pixel that is a
// whole device pixel, as near the middle as that allows with the window all in view; null when
// none is.
function offset(room, size, canvasAt, step, factor) {
  const canvas = canvasAt * factor;
  const lowest = Math.ceil(canvas / step - 1e-9);
  const highest = Math.floor((room - size * factor + canvas) / step + 1e-9);
  if (lowest > highest && factor < 1) return null;
  const middle = Math.round(((room - size * factor) / 2 + canvas) / step);
  return Math.max(lowest, Math.min(highest, middle)) * step - canvas;
}

// The window at its size where the page has room for it; in a smaller page the largest scale
// in sixteenths (so that the canvas's place within the window stays exact) that fits and gives
// each cell whole device pixels, or where no such scale fits, the largest that fits: its cells
// then differ by a device pixel, but the window is as large as the page lets it be.
function placement(width, height, ratio) {
  // The window's size and the canvas's place in it.
  const [windowWidth, windowHeight, canvasLeft, canvasTop] = ["--window-width", "--window-height", "--canvas-left", "--menu-bar-height"]
    .map(layoutNumber);
  const step = devicePixelStep(ratio);
  const at = (factor) => {
    const left = offset(width, windowWidth, canvasLeft, step, factor);
    const top = offset(height, windowHeight, canvasTop, step, factor);
    return left === null || top === null ? null : { scale: factor, left, top };
  };
  if (width >= windowWidth && height >= windowHeight) return at(1);
  const fitting = [];
  for (let sixteenths = SIXTEENTHS - 1; sixteenths >= 1; --sixteenths) {
    const factor = sixteenths / SIXTEENTHS;
    if (windowWidth * factor <= width && windowHeight * factor <= height) fitting.push(factor);
  }
  const wholeCells = fitting.find((factor) => whole(factor * SIXTEENTHS * ratio) && at(factor));
  if (wholeCells) return at(wholeCells);
  // The canvas on a whole device pixel where one is in reach, else in the middle.
  const largest = fitting[0] ?? 1 / SIXTEENTHS;
  const middle = (room, size) => Math.max(0, (room - size * largest) / 2);
  return at(largest) ?? { scale: largest, left: middle(width, windowWidth), top: middle(height, windowHeight) };
}

function place() {
  const ratio = window.devicePixelRatio || 1;
  const page = document.documentElement;
  const { left, top, scale: chosen } = placement(page.clientWidth, page.clientHeight, ratio);
  scale = chosen;
  // The window's controls move with it.
  forgetPlaces();
  // A transform, which neither browser rounds to its layout units.
  $("window").style.transform = `translate(${left}px, ${top}px) scale(${scale})`;
  // Again when the device pixel ratio changes (a zoom, another screen).
  matchMedia(`(resolution: ${ratio}dppx)`).addEventListener("change", place, { once: true });
}

export function placeWindow() {
  place();
  window.addEventListener("resize", place);
}

// A pointer's place within the window's box or one of its parts, in the window's own pixels:
// on an edge between two pixels it is the right or lower one, whatever the scale's rounding.
export function pointIn(box, event) {
  return [Math.floor((event.clientX - box.left) / scale + 1e-6), Math.floor((event.clientY - box.top) / scale + 1e-6)];
}
