// The page's elements by their id.
export const $ = (id) => document.getElementById(id);

// The palette strip's button that is its one stop of the Tab key: where the keys start.
export const paletteStop = () => $("palette").querySelector('.swatch[tabindex="0"]');

// Where an element is in the viewport. The window's controls move only when the page is resized
// or scrolled or the window is placed again (at another device pixel ratio). Read afresh on
// every movement, after a frame changed a text, the place would make the browser lay the page
// out again.
const places = new Map();
export const forgetPlaces = () => places.clear();
addEventListener("resize", forgetPlaces);
addEventListener("scroll", forgetPlaces, { capture: true, passive: true });

export function placeOf(element) {
  let place = places.get(element);
  if (!place) {
    place = element.getBoundingClientRect();
    places.set(element, place);
  }
  return place;
}
