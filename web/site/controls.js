// The toolbar, the palette strip, the canvas and the tooltips: their events become the core's
// plain calls (presses and releases, which the core makes clicks of, canvas and palette
// events, the pointer for the colour tooltip).
import * as core from "./core.js";
import { $, placeOf } from "./elements.js";
import { pointIn } from "./layout.js";
import { fingerRule } from "./fingers.js";
import { runCommand } from "./menus.js";
import { hideTooltip, modalOpen, openTitle, showTooltip } from "./overlays.js";

// A pointer event's button number -> its bit in the buttons held: left, middle, right.
const BUTTON_BIT = [1, 4, 2];
// As long as a desktop toolkit waits before it shows a button's tooltip.
const BUTTON_TOOLTIP_REST_MS = 700;
const BUTTON_TOOLTIP_SHOW_MS = 10000;

// The toolbar's buttons, as the page's build wrote them from the core's tables: each its
// command and its tooltip, which is its name.
export function bindToolbar() {
  for (const element of $("toolbar").querySelectorAll("button")) {
    const id = Number(element.dataset.command);
    element.addEventListener("click", () => runCommand(id));
    giveTooltip(element, element.getAttribute("aria-label"));
  }
}

function contains(box, event) {
  return event.clientX >= box.left && event.clientX < box.right && event.clientY >= box.top && event.clientY < box.bottom;
}

function inside(element, event) {
  return contains(placeOf(element), event);
}

// The keys of the palette rule, by the names a browser gives them.
const PALETTE_KEYS = { Enter: "enter", " ": "space", ArrowLeft: "left", ArrowRight: "right", ArrowUp: "up", ArrowDown: "down" };

// The strip is one stop of the Tab key, at the button the arrows last reached.
function moveStripStop(from, to) {
  to.tabIndex = 0;
  to.focus();
  from.tabIndex = -1;
}

// The palette's buttons, clear, over the one canvas that shows every swatch, as the page's
// build wrote them from the core's tables: their tooltips, presses and keys. Gives that canvas
// and each swatch's place on it, which is its button's.
export function bindPalette() {
  const canvas = $("swatches");
  const strip = $("palette");
  const buttons = [...strip.querySelectorAll(".swatch")];
  const top = parseInt(canvas.style.top, 10);
  const swatchPlaces = buttons.map((button) => [parseInt(button.style.left, 10), parseInt(button.style.top, 10) - top]);
  for (const button of buttons) giveTooltip(button, button.getAttribute("aria-label"));
  // The strip's presses and keys, one listener each for the 72 buttons.
  const entries = new Map(buttons.map((button, entry) => [button, entry]));
  const entryOf = (event) => entries.get(event.target.closest(".swatch")) ?? -1;
  // A context menu asked of a button with no right press before it (a screen reader's action,
  // the keyboard's menu key) chooses the right colour, as the desktop button's second action
  // does; one a right press brought is that press's, which its release makes a click of.
  let rightPressed = false;
  strip.addEventListener("contextmenu", (event) => {
    const entry = entryOf(event);
    if (entry < 0) return;
    if (!rightPressed) core.paletteEvent(entry + 1, core.eventKinds.palette.rightClick);
    rightPressed = false;
  });
  strip.addEventListener("mousedown", (event) => {
    const entry = entryOf(event);
    if (entry < 0) return;
    rightPressed = event.button === 2;
    const id = entry + 1;
    // The second press of a double click as a desktop tells it; the core says whether it is one
    // (a release after one is no click).
    core.palettePress(id, event.button, event.detail > 1 && event.detail % 2 === 0);
    const release = (up) => {
      if (up.button !== event.button) return;
      window.removeEventListener("mouseup", release, true);
      core.paletteRelease(id, up.button, inside(buttons[entry], up));
    };
    window.addEventListener("mouseup", release, true);
  });
  strip.addEventListener("keydown", (event) => {
    const entry = entryOf(event);
    if (entry < 0) return;
    const keys = core.eventKinds.paletteKey;
    const key = keys[PALETTE_KEYS[event.key]] ?? keys.other;
    const focus = core.paletteKey(entry, key, event.shiftKey, event.ctrlKey || event.altKey || event.metaKey);
    if (focus < 0) return;
    event.preventDefault();
    if (focus !== entry) moveStripStop(buttons[entry], buttons[focus]);
  });
  return { canvas, swatchPlaces };
}

// Where the pointer rests for the colour tooltip, and whether that tooltip is the one shown.
const tooltip = {
  restTimer: 0,
  pointer: { x: 0, y: 0 },
  colorShown: false,  // the colour tooltip is the one shown
};

// The window lost the keyboard: no tooltip shows until the pointer rests again.
export function stopTooltips() {
  clearTimeout(tooltip.restTimer);
  hideTooltip();
}

function giveTooltip(element, text) {
  let timer = 0;
  element.addEventListener("pointerenter", (event) => {
    clearTimeout(timer);
    const { clientX, clientY } = event;
    timer = setTimeout(() => {
      if (!openTitle() && !modalOpen()) showTooltip(text, clientX, clientY, BUTTON_TOOLTIP_SHOW_MS);
    }, BUTTON_TOOLTIP_REST_MS);
  });
  element.addEventListener("pointerleave", () => {
    clearTimeout(timer);
    hideTooltip();
  });
  element.addEventListener("pointerdown", () => {
    clearTimeout(timer);
    hideTooltip();
  });
}

// The colour tooltip of the status bar follows every movement over the window, before the
// control under the pointer has it.
export function followPointer(event) {
  const box = placeOf($("window"));
  core.followPointer(contains(box, event) ? pointIn(box, event)[0] : -1);
  tooltip.pointer = { x: event.clientX, y: event.clientY };
  clearTimeout(tooltip.restTimer);
  if (inside($("statusbar"), event)) {
    tooltip.restTimer = setTimeout(showColorTooltip, core.colorTooltipTimes.rest);
  } else if (tooltip.colorShown) {
    tooltip.colorShown = false;
    hideTooltip();
  }
}

function showColorTooltip() {
  if (!document.hasFocus() || modalOpen() || openTitle()) return;
  const text = core.tooltipText();
  if (!text) {
    if (tooltip.colorShown) hideTooltip();
    tooltip.colorShown = false;
    return;
  }
  // Each rest shows the tip afresh for its whole time.
  tooltip.colorShown = true;
  showTooltip(text, tooltip.pointer.x, tooltip.pointer.y, core.colorTooltipTimes.show);
}

export function buildCanvas() {
  const canvas = $("canvas");
  const kinds = core.eventKinds.canvas;
  // The canvas pixel and the left and right buttons held.
  const pointer = (event, buttons = event.buttons) => {
    const [x, y] = pointIn(placeOf(canvas), event);
    return [x, y, (buttons & 1) !== 0, (buttons & 2) !== 0];
  };
  const report = (kind, event, buttons) => core.canvasEvent(kind, ...pointer(event, buttons));
  const press = (event) => {
    // A finger's press comes late (fingers.js), when the finger may be up already.
    try {
      canvas.setPointerCapture(event.pointerId);
    } catch (error) {}
    core.canvasPress(event.button, ...pointer(event));
  };
  const release = (event, over = inside(canvas, event)) => core.canvasRelease(event.button, over, ...pointer(event));
  // A stroke the browser or a second finger ends: its button let go away from the canvas,
  // which is no click.
  const endStroke = (event) => core.canvasRelease(0, false, ...pointer(event, 0));
  // What the canvas hears of a mouse or pen with a button held: only a press it had, and not
  // once a dialog has opened over it. A press that came down on another control is that
  // control's, as on the desktop. A finger's is always heard: its press comes late
  // (fingers.js), when holding the pointer may fail.
  const heard = (event) => event.pointerType === "touch" || (canvas.hasPointerCapture(event.pointerId) && !modalOpen());
  const on = fingerRule(canvas, endStroke);
  on("pointercancel", endStroke);
  // The page has closed the menus by then (page.js).
  on("pointerdown", (event) => {
    if (!modalOpen()) press(event);
  });
  on("pointerup", (event) => {
    if (heard(event)) release(event);
    // A stroke a dialog came over ends, let go away from the canvas: no click behind the dialog.
    else if (canvas.hasPointerCapture(event.pointerId)) release(event, false);
  });
  on("pointermove", (event) => {
    if (event.buttons !== 0 && !heard(event)) return;
    // A second button pressed or released while another is held comes as a movement.
    if (event.button >= 0) {
      if (event.buttons & BUTTON_BIT[event.button]) press(event);
      else release(event);
      return;
    }
    // Every movement the browser merged into this one reaches the pen; an event made by a
    // script lists none.
    const merged = event.getCoalescedEvents ? event.getCoalescedEvents() : [];
    for (const each of merged.length ? merged : [event]) report(kinds.pointerMove, each, event.buttons);
  });
  on("pointerenter", (event) => report(kinds.other, event));
  on("pointerleave", (event) => report(kinds.other, event));
  canvas.addEventListener("wheel", (event) => report(kinds.other, event), { passive: true });
  // The canvas takes clicks, so that a browser moving a tap onto the nearest control that does
  // leaves a tap on an edge cell on the canvas, not on the toolbar button or swatch beside it.
  canvas.addEventListener("click", () => {});
  on("lostpointercapture", (event) => report(kinds.other, event));
}
