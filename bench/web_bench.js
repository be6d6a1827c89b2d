// The browser edition in headless Chromium, in one run:
//   node web_bench.js CORE_BENCH [EARLIER_SITE]
// - a pen movement: the page's own call into the core (painter.wasm through its JavaScript
//   glue), over the same stroke core_bench's "pen, left held" takes, beside the native core;
// - main-thread time per pointer movement across cells, from the browser's input to the frame
//   shown, beside a page that redraws a 256x192 canvas fully on every movement;
// - the first painted canvas of a first visit (cold) and of a visit again (warm), beside a
//   page that only paints its canvas.
// An earlier build of the site, when given, is measured beside this one.
"use strict";
const { execFileSync } = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");
const { startServer, launchBrowser, openPainter } = require(path.join(__dirname, "..", "web", "tests", "browser"));

// The yardsticks: a canvas the size of a ZX screen redrawn whole, with a status text, on
// every movement; and a page that paints a canvas as soon as it has been read.
const YARDSTICKS = {
  "redraw.html": `<!doctype html><meta charset="utf-8"><title>Full redraw</title>
<body style="margin:0"><canvas id="canvas" width="256" height="192" style="width:512px;height:384px;image-rendering:pixelated"></canvas><div id="cell"></div>
<script>
const canvas = document.getElementById("canvas"), context = canvas.getContext("2d");
const image = new ImageData(256, 192), pixels = new Uint32Array(image.data.buffer);
canvas.addEventListener("pointermove", (event) => {
  const box = canvas.getBoundingClientRect();
  const x = Math.floor((event.clientX - box.left) / 2), y = Math.floor((event.clientY - box.top) / 2);
  pixels.fill(0xff000000);
  for (let i = 0; i < 8; ++i) { pixels[(y & ~7) * 256 + (x & ~7) + i] = 0xffffffff; }
  context.putImageData(image, 0, 0);
  document.getElementById("cell").textContent = (x >> 3) + ":" + (y >> 3);
});
</script>`,
  "minimal.html": `<!doctype html><meta charset="utf-8"><title>Minimal</title>
<body style="margin:0"><canvas id="canvas" width="512" height="384"></canvas>
<script>
const image = new ImageData(512, 384);
new Uint32Array(image.data.buffer).fill(0xff000000);
document.getElementById("canvas").getContext("2d").putImageData(image, 0, 0);
</script>`,
};

// Runs before any of a page's scripts: the time the frame that shows the first picture put on
// the canvas named "canvas" has been drawn (its style, layout, paint and commit), from the start
// of the navigation. A picture put during an animation frame is drawn by that frame, one put
// outside by the next.
function watchFirstCanvas() {
  let inFrame = false;
  const request = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => request((time) => {
    inFrame = true;
    try {
      callback(time);
    } finally {
      inFrame = false;
    }
  });
  const drawn = () => setTimeout(() => { window.firstCanvas = performance.now(); });
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (...args) {
    if (this.canvas.id === "canvas" && window.firstCanvas === undefined) {
      window.firstCanvas = null;
      if (inFrame) drawn();
      else request(drawn);
    }
    return put.apply(this, args);
  };
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// Main-thread time and layouts per movement: real input through the browser, 8 pixels a step
// across the canvas's cells, each movement shown by the frame after it.
async function movementCost(page, canvasSelector, moves = 400) {
  const box = await (await page.$(canvasSelector)).boundingBox();
  const session = await page.target().createCDPSession();
  await session.send("Performance.enable");
  const metrics = async () => Object.fromEntries((await session.send("Performance.getMetrics")).metrics.map((m) => [m.name, m.value]));
  const at = (step) => [box.x + 4 + 8 * (step % 64), box.y + 8 + 16 * (Math.floor(step / 64) % 24)];
  for (let step = 0; step < 40; ++step) await page.mouse.move(...at(step));
  const before = await metrics();
  for (let step = 0; step < moves; ++step) {
    await page.mouse.move(...at(step));
    await page.evaluate(() => new Promise((shown) => requestAnimationFrame(() => setTimeout(shown))));
  }
  const after = await metrics();
  await session.detach();
  return { task: ((after.TaskDuration - before.TaskDuration) * 1e6) / moves, layouts: (after.LayoutCount - before.LayoutCount) / moves };
}

async function firstCanvas(browser, url, warm) {
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    await page.setViewport({ width: 800, height: 600 });
    await page.evaluateOnNewDocument(watchFirstCanvas);
    const arrived = () => page.waitForFunction(() => typeof window.firstCanvas === "number", { polling: 5 });
    await page.goto(url);
    await arrived();
    if (warm) {
      // Again, with what the first visit left: the browser's cache and the service worker.
      await page.evaluate(async () => {
        if (!navigator.serviceWorker || !(await navigator.serviceWorker.getRegistration())) return;
        await navigator.serviceWorker.ready;
        await new Promise((done) => setTimeout(done, 200));
      });
      await page.goto(url);
      await arrived();
    }
    return await page.evaluate(() => window.firstCanvas);
  } finally {
    await context.close();
  }
}

async function pageFigures(sites) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "tessary-yardsticks-"));
  for (const [name, text] of Object.entries(YARDSTICKS)) fs.writeFileSync(path.join(folder, name), text);
  const servers = {};
  for (const [name, site] of Object.entries(sites)) servers[name] = await startServer(site);
  const yardsticks = await startServer(folder);
  const browser = await launchBrowser();
  const moves = {}, starts = {};
  const record = (table, key, value) => (table[key] = table[key] || []).push(value);
  try {
    for (let round = 0; round < 5; ++round) {  // alternating, so that all see the same machine
      process.stderr.write(`round ${round + 1} of 5\r`);
      for (const name of Object.keys(sites)) {
        const painter = await openPainter(browser, servers[name].url);
        record(moves, name, await movementCost(painter.page, "#canvas"));
        await painter.page.close();
      }
      const page = await browser.newPage();
      await page.goto(yardsticks.url + "redraw.html");
      record(moves, "full redraw", await movementCost(page, "#canvas"));
      await page.close();
      for (const warm of [false, true]) {
        const kind = warm ? "warm" : "cold";
        for (const name of Object.keys(sites)) record(starts, `${name} ${kind}`, await firstCanvas(browser, servers[name].url, warm));
        record(starts, `minimal ${kind}`, await firstCanvas(browser, yardsticks.url + "minimal.html", warm));
      }
    }
  } finally {
    await browser.close();
    await Promise.all([...Object.values(servers), yardsticks].map((server) => server.stop()));
    fs.rmSync(folder, { recursive: true, force: true });
  }
  const redraw = median(moves["full redraw"].map((m) => m.task));
  console.log(`main-thread time per movement across cells (median of 5 rounds): full-redraw page ${redraw.toFixed(0)} us, ` +
    `${median(moves["full redraw"].map((m) => m.layouts)).toFixed(2)} layouts`);
  for (const name of Object.keys(sites)) {
    const task = median(moves[name].map((m) => m.task));
    console.log(`  ${name}: ${task.toFixed(0)} us, ${(task / redraw).toFixed(2)}x the full-redraw page (target at most 1.3), ` +
      `${median(moves[name].map((m) => m.layouts)).toFixed(2)} layouts`);
  }
  for (const kind of ["cold", "warm"]) {
    const minimal = median(starts[`minimal ${kind}`]);
    console.log(`first painted canvas, ${kind}: minimal page ${minimal.toFixed(0)} ms`);
    for (const name of Object.keys(sites)) {
      const time = median(starts[`${name} ${kind}`]);
      console.log(`  ${name}: ${time.toFixed(0)} ms, ${(time / minimal).toFixed(2)}x the minimal page (target at most 2)`);
    }
  }
}

const MOVEMENTS = 400000;

// The CPU column of core_bench's own line for the movement.
function nativeNanoseconds(coreBench) {
  const output = execFileSync(coreBench, ["--benchmark_filter=PointerMove/1$"],
    { encoding: "utf8", stdio: ["ignore", "pipe", "ignore"] });
  const line = /PointerMove\/1\s+\S+ (\w+)\s+(\S+) (\w+)/.exec(output);
  if (!line) throw new Error("no PointerMove/1 line from core_bench:\n" + output);
  return Number(line[2]) * { ns: 1, us: 1e3, ms: 1e6 }[line[3]];
}

async function browserNanoseconds() {
  const server = await startServer();
  const browser = await launchBrowser();
  try {
    const painter = await openPainter(browser, server.url);
    await painter.palette(12);
    return await painter.page.evaluate(async (count) => {
      const core = await import(new URL("core.js", document.baseURI));
      const canvas = document.getElementById("canvas");
      const box = canvas.getBoundingClientRect();
      const position = (step) => [4 + 8 * (step % 64), 4 + 16 * (Math.floor(step / 64) % 24)];
      // The core's call alone, and a pointer event through the page's own handlers.
      const ways = {
        core: (step) => core.canvasEvent(0, ...position(step), true, false),
        page: (step) => {
          const [x, y] = position(step);
          canvas.dispatchEvent(new PointerEvent("pointermove", {
            bubbles: true, clientX: box.left + x, clientY: box.top + y, buttons: 1, button: -1 }));
        },
      };
      const figures = {};
      for (const [name, move] of Object.entries(ways)) {
        const n = name === "page" ? count / 4 : count;
        for (let step = 0; step < n / 10; ++step) move(step);  // warm: the engine's optimising tiers
        const start = performance.now();
        for (let step = 0; step < n; ++step) move(step);
        figures[name] = ((performance.now() - start) * 1e6) / n;
        // The stroke reached the pen: its first cells are painted.
        const painted = core.canvasPixels()[20 * 512 + 20];
        if ((painted & 0xffffff) === 0) throw new Error("the " + name + " stroke painted nothing");
        // A black picture for the next way: New in colour 0, then colour 12 to paint with again.
        core.paletteEvent(1, 0);
        core.command(0);
        core.paletteEvent(13, 0);
      }
      return figures;
    }, MOVEMENTS);
  } finally {
    await browser.close();
    await server.stop();
  }
}

(async () => {
  const sites = { painter: process.env.TESSARY_SITE };
  if (process.argv[3]) sites.before = path.resolve(process.argv[3]);
  await pageFigures(sites);
  const browser = await browserNanoseconds();
  const native = nativeNanoseconds(process.argv[2]);
  console.log(`pen movement, left held: native core ${native.toFixed(0)} ns`);
  console.log(`  in Chromium, the call into the core: ${browser.core.toFixed(0)} ns, ratio ${(browser.core / native).toFixed(2)} (target at most 4)`);
  console.log(`  in Chromium, a pointer event through the page: ${browser.page.toFixed(0)} ns, ratio ${(browser.page / native).toFixed(2)}`);
})().catch((error) => {
  console.error(error);
  process.exit(1);
});
