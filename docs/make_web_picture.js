// The guide's picture of the browser edition, made from the page with a sample picture:
//   node make_web_picture.js            writes docs/pictures/browser.png
//   node make_web_picture.js --check    compares: its canvas, palette and status colour fields
//                                       with the committed picture and with the desktop
//                                       window's (docs/pictures/window.png), pixel for pixel
"use strict";
const fs = require("fs");
const path = require("path");
const { startServer, launchBrowser, openPainter, decodePng, waitUntil, CANVAS_LEFT, MENU_BAR_HEIGHT } =
  require(path.join(__dirname, "..", "web", "tests", "browser"));

const PICTURES = path.join(__dirname, "pictures");
const SAMPLE = path.join(__dirname, "..", "packaging", "samples", "landscape.atr");
// What the two windows must show alike: x, y, width, height in the window area.
const AREAS = {
  canvas: [CANVAS_LEFT, MENU_BAR_HEIGHT, 512, 384],
  palette: [0, MENU_BAR_HEIGHT + 385, 36 * 17 - 1, 2 * 17 - 1],
  "colour fields": [0, 480 - 30, 32, 30],
  "status fields' top edge": [0, 480 - 30, 202, 1],
  "status fields' bottom edge": [0, 480 - 1, 202, 1],
  toolbar: [0, MENU_BAR_HEIGHT, 24, 8 * 23],
};

async function capture() {
  const server = await startServer();
  const browser = await launchBrowser();
  try {
    const painter = await openPainter(browser, server.url);
    const [chooser] = await Promise.all([painter.page.waitForFileChooser(), painter.menu("File", "Open")]);
    await chooser.accept([SAMPLE]);
    await waitUntil(async () => (await painter.corePixel(300, 300)) !== "0,0,0", "the sample");
    await painter.move(0, 0);  // off the window: the cursor box stays on (0, 0)
    await painter.frame();
    return await painter.page.screenshot({ clip: { ...painter.box, width: 640, height: 480 } });
  } finally {
    await browser.close();
    await server.stop();
  }
}

function differences(a, b) {
  const found = [];
  for (const [name, [x0, y0, width, height]] of Object.entries(AREAS)) {
    let same = true;
    for (let y = y0; y < y0 + height && same; ++y) {
      const from = (y * a.width + x0) * 3;
      same = a.pixels.subarray(from, from + width * 3).equals(b.pixels.subarray((y * b.width + x0) * 3, (y * b.width + x0 + width) * 3));
    }
    if (!same) found.push(name);
  }
  return found;
}

(async () => {
  const shot = await capture();
  const target = path.join(PICTURES, "browser.png");
  if (!process.argv.includes("--check")) {
    fs.writeFileSync(target, shot);
    console.log("guide: " + target + " written");
    return 0;
  }
  const page = decodePng(shot);
  const againstCommitted = differences(page, decodePng(fs.readFileSync(target)));
  const againstDesktop = differences(page, decodePng(fs.readFileSync(path.join(PICTURES, "window.png"))));
  if (againstCommitted.length) console.error("guide: browser.png out of date (run `make guide`): " + againstCommitted.join(", "));
  if (againstDesktop.length) console.error("guide: the page differs from the desktop window in: " + againstDesktop.join(", "));
  if (againstCommitted.length || againstDesktop.length) return 1;
  console.log("guide: the browser picture matches the page, and the page the desktop window");
  return 0;
})().then((code) => process.exit(code), (error) => {
  console.error(error);
  process.exit(1);
});
