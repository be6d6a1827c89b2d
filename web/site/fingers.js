// Fingers on the canvas. One finger paints as the mouse does; with a second the touch is the
// page's own gesture (zoom, scroll), which paints nothing. So a finger's events wait a moment
// before they reach the canvas's handlers, and go nowhere when a second finger comes within
// it; a second finger that comes later ends the stroke the first one painted. A mouse's and a
// pen's events pass at once. A hand rests on the screen while a pen draws: a finger that lands
// while a pen or mouse is down counts as the page's gesture too, and a pen or mouse that comes
// down ends a finger's stroke as a second finger does.

// About the longest a pinch's second finger lands after its first.
const WAIT_MS = 150;

// What the canvas's handlers read of an event, as it was when it came: a browser may change an
// event's place once its dispatch is over.
function kept(event) {
  const merged = event.getCoalescedEvents ? event.getCoalescedEvents().map(kept) : [];
  const { type, pointerType, pointerId, button, buttons, clientX, clientY } = event;
  return { type, pointerType, pointerId, button, buttons, clientX, clientY, getCoalescedEvents: () => merged };
}

// Where an event was, all that ending a stroke there reads of it.
const spotOf = ({ clientX, clientY }) => ({ clientX, clientY });

// Adds listeners to target as addEventListener does, behind the rule; endStroke(place) ends a
// stroke at a finger's last place.
export function fingerRule(target, endStroke) {
  const down = new Set();
  let held = null;  // the first finger's events, waiting: { id, calls, timer }
  let live = null;  // the finger whose events pass, and its last place: { id, last }
  let gesture = false;  // more than one finger, or a pen's hand: none passes until all are up
  let pen = null;  // the pen or mouse held on the canvas

  const flush = () => {
    const { id, calls, timer } = held;
    clearTimeout(timer);
    held = null;
    live = { id, last: spotOf(calls[calls.length - 1][1]) };
    for (const [handler, event] of calls) handler(event);
  };

  // The fingers down paint nothing more until all are up; a stroke one painted ends where it was.
  const toGesture = () => {
    if (held) clearTimeout(held.timer);
    if (live) endStroke(live.last);
    held = live = null;
    gesture = down.size > 0;
  };

  const filter = (handler, event) => {
    if (event.pointerType !== "touch") {
      if (event.type === "pointerdown") {
        pen = event.pointerId;
        toGesture();
      } else if (event.pointerId === pen && event.buttons === 0) {
        // Up, cancelled, or (let go where the canvas did not hear it) back without a button.
        pen = null;
      }
      return handler(event);
    }
    const id = event.pointerId;
    if (event.type === "pointerdown") {
      down.add(id);
      if (down.size > 1 || pen !== null) {
        toGesture();
      } else if (!gesture) {
        held = { id, calls: [[handler, kept(event)]], timer: setTimeout(flush, WAIT_MS) };
      }
      return;
    }
    const ends = event.type === "pointerup" || event.type === "pointercancel";
    if (held && held.id === id) {
      if (event.type === "pointercancel") {
        clearTimeout(held.timer);
        held = null;
      } else {
        held.calls.push([handler, kept(event)]);
        if (ends) flush();
      }
    } else if (live && live.id === id) {
      if (event.type === "pointercancel") endStroke(live.last);
      else handler(event);
      live.last = spotOf(event);
    }
    if (ends) {
      down.delete(id);
      if (live && live.id === id) live = null;
      if (down.size === 0) gesture = false;
    }
  };

  return (type, handler, options) => target.addEventListener(type, (event) => filter(handler, event), options);
}
