// The menu bar, its keyboard and the shortcuts: every command reaches the core through
// runCommand, as the desktop's menu items, toolbar buttons and shortcuts do.
import * as core from "./core.js";
import { $ } from "./elements.js";
import { hideTooltip, menuTitles, modalOpen, openTitle } from "./overlays.js";

const menuItems = new Map();  // command id -> its menu item element
let quitting = false;

export function runCommand(id) {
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

const shortcuts = new Map();  // "N" -> command id, from the items' shortcuts

// A menu that opens under a pointer at rest gets a pointer event there, which is no movement:
// only a pointer that moves takes the highlight from the keys.
let pointerAt = "";
let pointerMoved = false;

function notePointer(event) {
  const at = event.screenX + "," + event.screenY;
  pointerMoved = at !== pointerAt;
  pointerAt = at;
}

// The menu bar and its menus, as the page's build wrote them from the core's tables
// (window_markup.js): their events, and each item's command.
export function bindMenus() {
  document.addEventListener("pointermove", notePointer, true);
  for (const title of menuTitles()) {
    title.addEventListener("pointerdown", (event) => {
      if (event.button !== 0) return;
      event.preventDefault();
      if (title.getAttribute("aria-expanded") === "true") closeMenus();
      else openMenu(title);
    });
    // A pointer moved onto another title opens its menu; a finger's or a pen's tap enters just
    // before it presses, and the press decides.
    title.addEventListener("pointerenter", (event) => {
      const moved = event.pointerType === "mouse" || event.buttons === 0;
      if (moved && openTitle() && openTitle() !== title) openMenu(title);
    });
  }
  for (const element of $("menubar").querySelectorAll(".menu-item")) bindMenuItem(element);
}

// An item's command, and its key: its shortcut's letter.
function bindMenuItem(element) {
  const id = Number(element.dataset.command);
  const shortcut = element.getAttribute("aria-keyshortcuts");
  if (shortcut) shortcuts.set(shortcut.replace(/^Control\+/, "").toUpperCase(), id);
  element.addEventListener("click", () => runCommand(id));
  element.addEventListener("pointermove", () => {
    if (pointerMoved) element.focus();
  });
  menuItems.set(id, element);
}

// The core's mark of a command: a check, or for one of a group a dot.
export function setMark(id, marked) {
  const item = menuItems.get(id);
  if (!item) return;
  item.setAttribute("aria-checked", String(marked));
  item.querySelector(".mark").textContent = marked ? (item.dataset.radio ? "\u25cf" : "\u2713") : "";
}

// The control that had the keys before the menu bar took them, which gets them back when the
// menus close, as a desktop's menus give them back.
let keysBefore = null;

function takeKeys() {
  const focus = document.activeElement;
  if (focus && focus !== document.body && !$("menubar").contains(focus)) keysBefore = focus;
}

function openMenu(title, focusFirst = false) {
  takeKeys();
  closeMenus(false);
  hideTooltip();
  const list = title.nextElementSibling;
  title.setAttribute("aria-expanded", "true");
  list.style.left = title.offsetLeft + "px";
  list.hidden = false;
  title.focus();
  if (focusFirst) list.querySelector(".menu-item").focus();
}

// giveBack: the keys go back to the control that had them (not when another menu opens).
export function closeMenus(giveBack = true) {
  for (const title of menuTitles()) {
    title.setAttribute("aria-expanded", "false");
    title.nextElementSibling.hidden = true;
  }
  $("menubar").classList.remove("keyboard");
  if (!giveBack || !$("menubar").contains(document.activeElement)) return;
  if (keysBefore && keysBefore.isConnected) keysBefore.focus();
  else document.activeElement.blur();
  keysBefore = null;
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
    case "Tab":
      // In an open menu Tab walks the items, as Down does, and Shift+Tab as Up.
      if (!openTitle()) return false;
      step(items, item < 0 ? (event.shiftKey ? 0 : -1) : item, event.shiftKey ? -1 : 1).focus();
      break;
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

export function onKeyDown(event) {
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

export function onKeyUp(event) {
  if (event.key === "Alt" && loneAlt && !modalOpen()) {
    event.preventDefault();
    if (openTitle() || $("menubar").contains(document.activeElement)) closeMenus();
    else focusMenuBar();
  }
  loneAlt = false;
}

function focusMenuBar() {
  takeKeys();
  $("menubar").classList.add("keyboard");
  menuTitles()[0].focus();
}
