// Writes the window's controls into the page from the core's tables (window_tables.cpp): the
// menu bar with its menus, the toolbar, the palette strip over its swatches canvas, and the
// names of the canvas and the status fields. A browser then lays them out as it reads the page,
// while the core is still on its way; the page's scripts only give them their events.
//   node window_markup.js WINDOW_TABLES_PROGRAM TOOLBAR_ICONS_JSON INDEX_HTML OUTPUT
"use strict";
const { execFileSync } = require("child_process");
const fs = require("fs");

const [tablesProgram, iconsFile, index, output] = process.argv.slice(2);
// The node that runs this script runs the tables' program, which reads its code from a file: not
// by fetch, which emscripten's glue would take for a browser's.
const tables = JSON.parse(execFileSync(process.execPath, ["--no-experimental-fetch", tablesProgram], { encoding: "utf8" }));
const icons = JSON.parse(fs.readFileSync(iconsFile, "utf8"));

const escaped = (text) => String(text).replace(/[&<>"]/g, (c) => ({ "&": "&amp;", "<": "&lt;", ">": "&gt;", '"': "&quot;" })[c]);
// An element's attributes in order; a null value leaves one out, true writes its name alone.
const attributes = (pairs) => pairs
  .filter(([, value]) => value !== null)
  .map(([name, value]) => (value === true ? ` ${name}` : ` ${name}="${escaped(value)}"`))
  .join("");

function menuItem(item) {
  const role = item.radio ? "menuitemradio" : item.marked ? "menuitemcheckbox" : "menuitem";
  // Named by its label alone, as on the desktop: the mark is its checked state, the shortcut
  // its aria-keyshortcuts.
  return `<div${attributes([
    ["class", "menu-item"], ["tabindex", "-1"], ["role", role],
    ["aria-checked", item.marked ? "false" : null], ["data-radio", item.radio ? "1" : null],
    ["aria-description", item.spoken], ["aria-keyshortcuts", item.shortcut && item.shortcut.replace("Ctrl", "Control")],
    ["data-command", item.id],
  ])}><span class="mark" aria-hidden="true"></span><span class="label">${escaped(item.label)}</span>` +
    `<span class="shortcut" aria-hidden="true">${escaped(item.shortcut || "")}</span></div>`;
}

function menuBar() {
  return tables.menus.map((menu) =>
    `<button${attributes([["type", "button"], ["class", "menu-title"], ["role", "menuitem"], ["aria-haspopup", "menu"],
      ["aria-expanded", "false"], ["tabindex", "-1"]])}>${escaped(menu.title)}</button>` +
    `<div${attributes([["class", "menu"], ["role", "menu"], ["aria-label", menu.title], ["hidden", true]])}>` +
    menu.items.map((item) => (item ? menuItem(item) : '<div class="menu-separator" role="separator"></div>')).join("") +
    "</div>").join("");
}

function toolbar() {
  return tables.toolbar.map((button) => {
    if (!icons[button.icon]) throw new Error(`no drawing ${button.icon} for the toolbar`);
    // Named as its tooltip shows it, so that saying that finds it; the words say more.
    return `<button${attributes([["type", "button"], ["aria-label", button.tooltip],
      ["aria-description", button.spoken || button.tooltip], ["data-command", button.id]])}>` +
      `<img${attributes([["src", icons[button.icon]], ["alt", ""], ["draggable", "false"]])}></button>`;
  }).join("");
}

// The palette's buttons, clear, over one canvas that shows every swatch: one canvas is drawn,
// laid out and painted much sooner than a canvas a button.
function swatchesCanvas() {
  const { swatchSize, entries } = tables.palette;
  const top = Math.min(...entries.map(({ y }) => y));
  return `<canvas${attributes([["id", "swatches"], ["aria-hidden", "true"],
    ["width", Math.max(...entries.map(({ x }) => x)) + swatchSize],
    ["height", Math.max(...entries.map(({ y }) => y)) - top + swatchSize], ["style", `top: ${top}px;`]])}></canvas>`;
}

function paletteButtons() {
  // The strip is one stop of the Tab key, at the button the arrows last reached.
  return tables.palette.entries.map(({ name, description, x, y }, entry) =>
    `<button${attributes([["type", "button"], ["class", "swatch"], ["aria-label", name], ["aria-description", description],
      // Enter sets the left colour, Shift+Enter the right one (the core's palette rule).
      ["aria-keyshortcuts", "Enter Shift+Enter"],
      ["tabindex", entry === 0 ? "0" : "-1"], ["style", `left: ${x}px; top: ${y}px;`]])}></button>`).join("");
}

// Puts text into the element whose opening tag has this id, which must be empty; before, when
// given, goes right before that element.
function fill(page, id, text, before = "") {
  const empty = new RegExp(`(<[a-z]+[^>]* id="${id}"[^>]*>)(</[a-z]+>)`);
  if (!empty.test(page)) throw new Error(`${index} has no empty element with id "${id}"`);
  return page.replace(empty, (_, open, close) => before + open + text + close);
}

// Adds a name for a screen reader to the element with this id.
function name(page, id, text) {
  const attribute = ` id="${id}"`;
  if (page.split(attribute).length !== 2) throw new Error(`${index} has no one element with id "${id}"`);
  return page.replace(attribute, () => `${attribute} aria-label="${escaped(text)}"`);
}

let page = fs.readFileSync(index, "utf8");
page = fill(page, "menubar", menuBar());
page = fill(page, "toolbar", toolbar());
page = fill(page, "palette", paletteButtons(), swatchesCanvas());
page = name(page, "canvas", tables.names.canvas);
page = name(page, "left-color", tables.names.colorFields[0]);
page = name(page, "right-color", tables.names.colorFields[1]);
page = name(page, "cell", tables.names.cellField);
fs.writeFileSync(output, page);
