// The browser's side of the painter: builds the window from the core's tables, turns the
// page's events into the core's calls and shows what the core names, once an animation frame.
// It holds no picture logic: every change comes from the core (painter.wasm).
"use strict";

const CANVAS_EVENT = { PointerMove: 0, LeftClick: 1, RightClick: 2, Other: 3 };
const PALETTE_EVENT = { LeftClick: 0, RightClick: 1, Other: 2 };
const CMD = { Open: 1, Save: 2 };
// A pointer event's button number -> its bit in the buttons held: left, middle, right.
const BUTTON_BIT = [1, 4, 2];
const PALETTE_COLUMNS = 36;
const SWATCH_PITCH = 17;
const PALETTE_TOP = 385;
const COLOR_TOOLTIP_REST_MS = 10;
const COLOR_TOOLTIP_SHOW_MS = 1000;
// As long as a desktop toolkit waits before it shows a button's tooltip.
const BUTTON_TOOLTIP_REST_MS = 700;
const BUTTON_TOOLTIP_SHOW_MS = 10000;
const PICTURE_FOLDER = "/pictures/";

const $ = (id) => document.getElementById(id);

let core = null;  // the core's calls, once painter.wasm runs
const menuItems = new Map();  // command id -> its menu item element
const swatchCanvases = [];
const colorFieldIndex = [0, 0];
let frameRequested = false;
let framePointer = 0;

// ---- Calls the core makes (web_toolkit.cpp) ----

const page = {
  setMark(id, marked) {
    marked = Boolean(marked);
    const item = menuItems.get(id);
    if (!item) return;
    item.setAttribute("aria-checked", String(marked));
    item.querySelector(".mark").textContent = marked ? (item.dataset.radio ? "\u25cf" : "\u2713") : "";
  },
  requestFrame() {
    if (frameRequested) return;
    frameRequested = true;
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
  frameRequested = false;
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

// ---- Commands, menus and shortcuts ----

let quitting = false;

function runCommand(id) {
  if (quitting) return;
  closeMenus();
  if (core.command(id)) quit();
}

// A page cannot end the browser: the window closes where the browser lets a page close it (an
// installed app's window), and otherwise the painter ends in the page, as nothing is kept.
function quit() {
  quitting = true;
  hideTooltip();
  window.close();
  $("window").hidden = true;
  $("ended").hidden = false;
  $("start-again").focus();
}

const shortcuts = new Map();  // "N" -> command id, from the labels' shortcut texts

function buildMenus(menus) {
  const bar = $("menubar");
  for (const menu of menus) {
    const title = document.createElement("button");
    title.type = "button";
    title.className = "menu-title";
    title.textContent = menu.title;
    title.setAttribute("role", "menuitem");
    title.setAttribute("aria-haspopup", "menu");
    title.setAttribute("aria-expanded", "false");
    title.tabIndex = -1;
    const list = document.createElement("div");
    list.className = "menu";
    list.setAttribute("role", "menu");
    list.setAttribute("aria-label", menu.title);
    list.hidden = true;
    for (const item of menu.items) {
      if (!item) {
        const separator = document.createElement("div");
        separator.className = "menu-separator";
        separator.setAttribute("role", "separator");
        list.append(separator);
        continue;
      }
      const [label, shortcut] = item.label.split("\t");
      const element = document.createElement("div");
      element.className = "menu-item";
      element.tabIndex = -1;
      element.setAttribute("role", item.radio ? "menuitemradio" : item.marked ? "menuitemcheckbox" : "menuitem");
      if (item.marked) element.setAttribute("aria-checked", "false");
      if (item.radio) element.dataset.radio = "1";
      if (item.spoken) element.setAttribute("aria-label", item.spoken);
      if (shortcut) {
        element.setAttribute("aria-keyshortcuts", shortcut.replace("Ctrl", "Control"));
        shortcuts.set(shortcut.replace(/^Ctrl\+/, "").toUpperCase(), item.id);
      }
      element.innerHTML = '<span class="mark"></span><span class="label"></span><span class="shortcut"></span>';
      element.querySelector(".label").textContent = label;
      element.querySelector(".shortcut").textContent = shortcut || "";
      element.addEventListener("click", () => runCommand(item.id));
      element.addEventListener("pointerenter", () => element.focus());
      menuItems.set(item.id, element);
      list.append(element);
    }
    title.addEventListener("pointerdown", (event) => {
      if (event.button !== 0) return;
      event.preventDefault();
      if (title.getAttribute("aria-expanded") === "true") closeMenus();
      else openMenu(title);
    });
    title.addEventListener("pointerenter", () => {
      if (openTitle() && openTitle() !== title) openMenu(title);
    });
    bar.append(title);
    title.after(list);
  }
}

function menuTitles() {
  return [...document.querySelectorAll(".menu-title")];
}

function openTitle() {
  return menuTitles().find((title) => title.getAttribute("aria-expanded") === "true") || null;
}

function openMenu(title, focusFirst = false) {
  closeMenus();
  hideTooltip();
  const list = title.nextElementSibling;
  title.setAttribute("aria-expanded", "true");
  list.style.left = title.offsetLeft + "px";
  list.style.top = "19px";
  list.hidden = false;
  title.focus();
  if (focusFirst) list.querySelector(".menu-item").focus();
}

function closeMenus() {
  for (const title of menuTitles()) {
    title.setAttribute("aria-expanded", "false");
    title.nextElementSibling.hidden = true;
  }
  $("menubar").classList.remove("keyboard");
  if ($("menubar").contains(document.activeElement)) document.activeElement.blur();
}

// The keyboard in the menus: arrows, Enter and Space, Escape; a lone Alt or F10 reaches the
// menu bar, as in a desktop program.
function menuKey(event) {
  const titles = menuTitles();
  const title = openTitle() || (titles.includes(document.activeElement) ? document.activeElement : null);
  if (!title) return false;
  const at = titles.indexOf(title);
  const items = [...title.nextElementSibling.querySelectorAll(".menu-item")];
  const item = items.indexOf(document.activeElement);
  const step = (list, index, by) => list[(index + by + list.length) % list.length];
  switch (event.key) {
    case "Escape":
      closeMenus();
      break;
    case "ArrowLeft":
    case "ArrowRight": {
      const next = step(titles, at, event.key === "ArrowLeft" ? -1 : 1);
      if (openTitle()) openMenu(next, true);
      else next.focus();
      break;
    }
    case "ArrowDown":
    case "ArrowUp":
      if (!openTitle()) openMenu(title, true);
      else step(items, item < 0 ? (event.key === "ArrowDown" ? -1 : 0) : item, event.key === "ArrowDown" ? 1 : -1).focus();
      break;
    case "Enter":
    case " ":
      if (item >= 0) items[item].click();
      else openMenu(title, true);
      break;
    default:
      return false;
  }
  event.preventDefault();
  return true;
}

let loneAlt = false;

function onKeyDown(event) {
  if (quitting || modalOpen()) return;
  loneAlt = event.key === "Alt";
  if (menuKey(event)) return;
  if (event.key === "F10" && !event.ctrlKey && !event.altKey && !event.shiftKey) {
    event.preventDefault();
    focusMenuBar();
    return;
  }
  // Ctrl and the letter, whatever has the focus; the browser keeps those it never gives a page.
  if ((event.ctrlKey || event.metaKey) && !event.altKey && !event.shiftKey) {
    // The letter the key gives, or on a layout without Latin letters the key's place.
    const letter = /^[a-z]$/i.test(event.key) ? event.key.toUpperCase() : event.code.replace(/^Key/, "");
    const id = shortcuts.get(letter);
    if (id !== undefined) {
      event.preventDefault();
      runCommand(id);
    }
  }
}

function onKeyUp(event) {
  if (event.key === "Alt" && loneAlt && !modalOpen()) {
    event.preventDefault();
    if (openTitle() || $("menubar").contains(document.activeElement)) closeMenus();
    else focusMenuBar();
  }
  loneAlt = false;
}

function focusMenuBar() {
  $("menubar").classList.add("keyboard");
  menuTitles()[0].focus();
}

// ---- Toolbar, palette and tooltips ----

function buildToolbar(buttons) {
  for (const button of buttons) {
    const element = document.createElement("button");
    element.type = "button";
    element.setAttribute("aria-label", button.spoken || button.tooltip);
    element.setAttribute("aria-description", button.tooltip);
    const icon = document.createElement("img");
    icon.src = "icons/" + button.icon + ".png";
    icon.alt = "";
    icon.draggable = false;
    element.append(icon);
    element.addEventListener("click", () => runCommand(button.id));
    // A push button only: the focus goes back where it was, as a desktop toolbar's does.
    element.addEventListener("pointerdown", (event) => event.preventDefault());
    giveTooltip(element, button.tooltip);
    $("toolbar").append(element);
  }
}

// Presses on a control, by button, so that a release over the same control is a click.
function clickTracker() {
  const pressed = new Set();
  return {
    press(button) { pressed.add(button); },
    release(button, overControl) {
      const was = pressed.delete(button);
      return was && overControl;
    },
  };
}

function inside(element, event) {
  const box = element.getBoundingClientRect();
  return event.clientX >= box.left && event.clientX < box.right && event.clientY >= box.top && event.clientY < box.bottom;
}

function buildPalette() {
  for (let entry = 0; entry < 72; ++entry) {
    const button = document.createElement("button");
    button.type = "button";
    button.className = "swatch";
    button.style.left = (entry % PALETTE_COLUMNS) * SWATCH_PITCH + "px";
    button.style.top = PALETTE_TOP + Math.floor(entry / PALETTE_COLUMNS) * SWATCH_PITCH + "px";
    button.setAttribute("aria-label", "color " + entry);
    button.setAttribute("aria-description", core.describeEntry(entry));
    const canvas = document.createElement("canvas");
    canvas.width = 16;
    canvas.height = 16;
    button.append(canvas);
    swatchCanvases.push(canvas);
    const id = entry + 1;
    const clicks = clickTracker();
    button.addEventListener("mousedown", (event) => {
      event.preventDefault();
      // A double click is no second click on a palette button.
      if (event.detail > 1 && event.detail % 2 === 0) {
        core.paletteEvent(id, PALETTE_EVENT.Other);
        return;
      }
      clicks.press(event.button);
      const release = (up) => {
        if (up.button !== event.button) return;
        window.removeEventListener("mouseup", release, true);
        if (!clicks.release(up.button, inside(button, up))) return;
        if (up.button === 0) core.paletteEvent(id, PALETTE_EVENT.LeftClick);
        if (up.button === 2) core.paletteEvent(id, PALETTE_EVENT.RightClick);
      };
      window.addEventListener("mouseup", release, true);
    });
    // The keyboard's way to the same: Enter or Space for the left colour, with Shift the right.
    button.addEventListener("keydown", (event) => {
      if (event.key !== "Enter" && event.key !== " ") return;
      event.preventDefault();
      core.paletteEvent(id, event.shiftKey ? PALETTE_EVENT.RightClick : PALETTE_EVENT.LeftClick);
    });
    giveTooltip(button, "color " + entry);
    $("palette").append(button);
  }
}

const tooltip = {
  restTimer: 0,
  showTimer: 0,
  pointer: { x: 0, y: 0 },
};

function showTooltip(text, x, y, milliseconds) {
  const tip = $("tooltip");
  tip.textContent = text;
  tip.hidden = false;
  // Below and right of the pointer, inside the page.
  const left = Math.min(x + 2, document.documentElement.clientWidth - tip.offsetWidth - 2);
  const top = y + 18 + tip.offsetHeight > document.documentElement.clientHeight ? y - tip.offsetHeight - 4 : y + 18;
  tip.style.left = Math.max(0, left) + "px";
  tip.style.top = Math.max(0, top) + "px";
  clearTimeout(tooltip.showTimer);
  tooltip.showTimer = setTimeout(hideTooltip, milliseconds);
}

function hideTooltip() {
  clearTimeout(tooltip.showTimer);
  $("tooltip").hidden = true;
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
function followPointer(event) {
  const box = $("window").getBoundingClientRect();
  const over = event.clientX >= box.left && event.clientX < box.right && event.clientY >= box.top && event.clientY < box.bottom;
  core.followPointer(over ? Math.floor(event.clientX - box.left) : -1);
  tooltip.pointer = { x: event.clientX, y: event.clientY };
  clearTimeout(tooltip.restTimer);
  if (inside($("statusbar"), event)) {
    tooltip.restTimer = setTimeout(showColorTooltip, COLOR_TOOLTIP_REST_MS);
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
  showTooltip(text, tooltip.pointer.x, tooltip.pointer.y, COLOR_TOOLTIP_SHOW_MS);
}

// ---- The canvas ----

function buildCanvas() {
  const canvas = $("canvas");
  const clicks = clickTracker();
  const pixelOf = (event) => {
    const box = canvas.getBoundingClientRect();
    return [Math.floor(event.clientX - box.left), Math.floor(event.clientY - box.top)];
  };
  const report = (kind, event, buttons = event.buttons) => {
    const [x, y] = pixelOf(event);
    core.canvasEvent(kind, x, y, (buttons & 1) !== 0, (buttons & 2) !== 0);
  };
  const press = (event) => {
    canvas.setPointerCapture(event.pointerId);
    clicks.press(event.button);
    report(CANVAS_EVENT.Other, event);
  };
  const release = (event) => {
    const click = clicks.release(event.button, inside(canvas, event));
    let kind = CANVAS_EVENT.Other;
    if (click && event.button === 0) kind = CANVAS_EVENT.LeftClick;
    if (click && event.button === 2) kind = CANVAS_EVENT.RightClick;
    report(kind, event);
  };
  canvas.addEventListener("pointerdown", (event) => {
    if (modalOpen()) return;
    closeMenus();
    press(event);
  });
  canvas.addEventListener("pointerup", release);
  canvas.addEventListener("pointermove", (event) => {
    // A second button pressed or released while another is held comes as a movement.
    if (event.button >= 0) {
      if (event.buttons & BUTTON_BIT[event.button]) press(event);
      else release(event);
      return;
    }
    for (const each of event.getCoalescedEvents ? event.getCoalescedEvents() : [event]) {
      report(CANVAS_EVENT.PointerMove, each, event.buttons);
    }
  });
  canvas.addEventListener("pointerenter", (event) => report(CANVAS_EVENT.Other, event));
  canvas.addEventListener("pointerleave", (event) => report(CANVAS_EVENT.Other, event));
  canvas.addEventListener("wheel", (event) => report(CANVAS_EVENT.Other, event), { passive: true });
  canvas.addEventListener("lostpointercapture", (event) => report(CANVAS_EVENT.Other, event));
}

// ---- Messages and files ----

const messages = [];

function modalOpen() {
  return $("message").open || $("save-dialog").open;
}

function showNextMessage() {
  const message = messages.shift();
  if (!message) return;
  hideTooltip();
  closeMenus();
  $("message-title").textContent = message.title;
  $("message-text").textContent = message.text;
  $("message").showModal();
}

// "label|pattern|label|pattern" -> [{label, pattern, extension}]
function parseFilter(filter) {
  const parts = filter.split("|");
  const patterns = [];
  for (let i = 0; i + 1 < parts.length; i += 2) {
    patterns.push({ label: parts[i], pattern: parts[i + 1], extension: parts[i + 1].replace(/^\*/, "") });
  }
  return patterns;
}

// The pattern whose extension a chosen name has; the pre-selected one where it has none of them.
function patternOfName(name, patterns, preselected) {
  const lower = name.toLowerCase();
  const index = patterns.findIndex((pattern) => lower.endsWith(pattern.extension.toLowerCase()));
  return index >= 0 ? index : preselected;
}

function clearPictureFolder() {
  for (const name of core.FS.readdir(PICTURE_FOLDER)) {
    if (name !== "." && name !== "..") core.FS.unlink(PICTURE_FOLDER + name);
  }
}

function baseName(path) {
  return path.slice(path.lastIndexOf("/") + 1);
}

// Runs the command again with the dialog's answer queued: the core reads or writes the file in
// the picture folder as it would on a desktop.
function answerAndRun(command, path, patternIndex) {
  core.answerDialog(path, patternIndex);
  runCommand(command);
}

function chooseFileToOpen(patterns, preselected) {
  const input = $("open-input");
  input.accept = patterns.map((pattern) => pattern.extension).join(",");
  input.value = "";
  input.onchange = async () => {
    const file = input.files[0];
    if (!file) return;
    const bytes = new Uint8Array(await file.arrayBuffer());
    clearPictureFolder();
    const path = PICTURE_FOLDER + file.name;
    core.FS.writeFile(path, bytes);
    answerAndRun(CMD.Open, path, patternOfName(file.name, patterns, preselected));
    clearPictureFolder();
  };
  input.click();
}

// The file the core wrote into the emptied picture folder, or null when it wrote none.
function savedFile() {
  const names = core.FS.readdir(PICTURE_FOLDER).filter((name) => name !== "." && name !== "..");
  if (names.length !== 1) return null;
  return { name: names[0], bytes: core.FS.readFile(PICTURE_FOLDER + names[0]) };
}

function saveInto(name, patternIndex) {
  clearPictureFolder();
  answerAndRun(CMD.Save, PICTURE_FOLDER + name, patternIndex);
  const saved = savedFile();
  clearPictureFolder();
  return saved;
}

function chooseFileToSave(title, defaultPath, patterns, preselected) {
  if (typeof window.showSaveFilePicker === "function") {
    saveThroughPicker(title, defaultPath, patterns, preselected);
  } else {
    saveAsDownload(title, defaultPath, patterns, preselected);
  }
}

async function saveThroughPicker(title, defaultPath, patterns, preselected) {
  // The pre-selected type first: the picker offers the first.
  const order = [preselected, ...patterns.keys()].filter((index, at, all) => all.indexOf(index) === at);
  let handle;
  try {
    handle = await window.showSaveFilePicker({
      suggestedName: baseName(defaultPath) || undefined,
      excludeAcceptAllOption: true,
      id: "tessary-save",
      types: order.map((index) => ({
        description: patterns[index].label,
        accept: { "application/octet-stream": [patterns[index].extension] },
      })),
    });
  } catch (error) {
    if (error.name !== "AbortError") saveAsDownload(title, defaultPath, patterns, preselected);
    return;
  }
  const saved = saveInto(handle.name, patternOfName(handle.name, patterns, preselected));
  if (!saved) return;
  try {
    const writable = await handle.createWritable();
    await writable.write(saved.bytes);
    await writable.close();
  } catch (error) {
    page.showMessage("File error", "cannot write\r\n" + handle.name);
  }
}

// Where a page cannot write a file itself: a Save dialog of the page, then a download.
function saveAsDownload(title, defaultPath, patterns, preselected) {
  const dialog = $("save-dialog");
  const name = $("save-name");
  const type = $("save-type");
  $("save-title").textContent = title;
  type.replaceChildren(...patterns.map((pattern, index) => new Option(pattern.label, String(index))));
  type.selectedIndex = preselected >= 0 && preselected < patterns.length ? preselected : 0;
  name.value = baseName(defaultPath);
  const update = () => { $("save-button").disabled = name.value.trim() === ""; };
  name.oninput = update;
  update();
  hideTooltip();
  closeMenus();
  dialog.returnValue = "";
  dialog.onclose = () => {
    if (dialog.returnValue !== "save" || name.value.trim() === "") return;
    const saved = saveInto(name.value, type.selectedIndex);
    if (!saved) return;
    const link = document.createElement("a");
    link.href = URL.createObjectURL(new Blob([saved.bytes], { type: "application/octet-stream" }));
    link.download = saved.name;
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
  };
  dialog.showModal();
  name.focus();
  name.select();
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
