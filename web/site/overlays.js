// What shows over the window, which a control asks about before it shows its own: an open
// menu, a modal box, and the one tooltip window the page has, as the desktop has, for the
// buttons' tooltips and the colour tooltip.
import { $ } from "./elements.js";

export function menuTitles() {
  return [...document.querySelectorAll(".menu-title")];
}

export function openTitle() {
  return menuTitles().find((title) => title.getAttribute("aria-expanded") === "true") || null;
}

export function modalOpen() {
  return $("message").open || $("save-dialog").open;
}

let hideTimer = 0;

export function showTooltip(text, x, y, milliseconds) {
  const tip = $("tooltip");
  tip.textContent = text;
  tip.hidden = false;
  // Below and right of the pointer, inside the page.
  const left = Math.min(x + 2, document.documentElement.clientWidth - tip.offsetWidth - 2);
  const top = y + 18 + tip.offsetHeight > document.documentElement.clientHeight ? y - tip.offsetHeight - 4 : y + 18;
  tip.style.left = Math.max(0, left) + "px";
  tip.style.top = Math.max(0, top) + "px";
  clearTimeout(hideTimer);
  hideTimer = setTimeout(hideTooltip, milliseconds);
}

export function hideTooltip() {
  clearTimeout(hideTimer);
  $("tooltip").hidden = true;
}
