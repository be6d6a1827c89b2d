// The page's service worker (sw.js), asked for afresh at every start: a new build installs
// beside the running one, and the page says so and offers to start it. Until the user accepts,
// the running build and its picture go on.
import { $, paletteStop } from "./elements.js";

let accepted = false;

function offer(worker) {
  $("update").hidden = false;
  $("start-update").onclick = () => {
    accepted = true;
    worker.postMessage("start");
  };
  $("later").onclick = () => {
    const hadKeys = $("update").contains(document.activeElement);
    $("update").hidden = true;
    // The keys go back to the window, where they start, not to the page itself.
    if (hadKeys) paletteStop().focus();
  };
}

export async function watchForUpdates() {
  if (!("serviceWorker" in navigator) || location.protocol === "file:") return;
  navigator.serviceWorker.addEventListener("controllerchange", () => {
    if (accepted) location.reload();
  });
  let registration;
  try {
    registration = await navigator.serviceWorker.register("sw.js", { updateViaCache: "none" });
    // A new build, found by an earlier start, waits already.
    if (registration.waiting && navigator.serviceWorker.controller) offer(registration.waiting);
    registration.addEventListener("updatefound", () => {
      const worker = registration.installing;
      worker.addEventListener("statechange", () => {
        if (worker.state === "installed" && navigator.serviceWorker.controller) offer(worker);
      });
    });
    await registration.update();
  } catch (error) {
    // No network or no service worker: the build that runs goes on.
  }
}
