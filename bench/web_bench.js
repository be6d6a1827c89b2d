// The browser edition in headless Chromium, in one run:
//   node web_bench.js CORE_BENCH [EARLIER_SITE]
// - a pen movement: the page's own call into the core (painter.wasm through its JavaScript
//   glue), over the same stroke core_bench's "pen, left held" takes, beside the native core;
// - main-thread time per pointer movement across cells, from the browser's input to the frame
//   shown, beside a page that redraws a 256x192 canvas fully on every movement;
// - the first painted canvas of a first visit (cold) and of a visit again (warm), beside a
//   page that only paints its canvas: through puppeteer's DevTools connection, and in a
//   browser started as a user starts one, with no connection at all; there also, with
//   TESSARY_RUNTIME_FLOOR naming the runtime floor's folder, beside a page that starts only
//   emscripten's runtime as the painter's page does and puts the picture it gives.
// An earlier build of the site, when given, is measured beside this one.
"use strict";
const { execFileSync, spawn } = require("child_process");
const fs = require("fs");
const http = require("http");
const os = require("os");
const path = require("path");
const zlib = require("zlib");
const { startServer, launchBrowser, chromiumArguments, openPainter, CHROMIUM } = require(path.join(__dirname, "..", "web", "tests", "browser"));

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

// With the runtime floor's files (bench/runtime_floor), a page that starts emscripten's runtime
// as the painter's page starts it (its code compiled as it arrives, the glue a module) and puts
// the black picture the core gives it: what any page built so pays before its own start.
const RUNTIME_PAGE = `<!doctype html><meta charset="utf-8"><title>Runtime</title>
<link rel="preload" href="runtime.wasm" as="fetch" type="application/wasm" crossorigin>
<link rel="modulepreload" href="runtime.js">
<script>self.floorCode = WebAssembly.compileStreaming(fetch("runtime.wasm"));</script>
<body style="margin:0"><canvas id="canvas" width="512" height="384"></canvas>
<script type="module">
import createRuntimeFloor from "./runtime.js";
const instantiateWasm = (imports, receive) => {
  self.floorCode.then((code) => WebAssembly.instantiate(code, imports)).then((instance) => receive(instance));
  return {};
};
const core = await createRuntimeFloor({ instantiateWasm });
const pixels = new Uint8ClampedArray(core.HEAPU8.buffer, core._runtime_floor_picture(), 512 * 384 * 4);
document.getElementById("canvas").getContext("2d").putImageData(new ImageData(pixels, 512, 384), 0, 0);
</script>`;

// The painter's page as the site has it, without its scripts and the core's files: the window's
// markup and style, each canvas given one black picture once it has been read. What the window
// itself costs a start, without the core and its runtime.
function windowPage(site) {
  const html = fs.readFileSync(path.join(site, "index.html"), "utf8")
    .replace(/<link rel="(?:module)?preload"[^>]*>/g, "")
    .replace(/<script\b[^>]*>[\s\S]*?<\/script>/g, "");
  const put = `<script>
document.getElementById("window").setAttribute("aria-busy", "false");
for (const canvas of [...document.querySelectorAll("canvas")].reverse()) {
  const image = new ImageData(canvas.width, canvas.height);
  new Uint32Array(image.data.buffer).fill(0xff000000);
  canvas.getContext("2d").putImageData(image, 0, 0);
}
</script>`;
  const end = html.lastIndexOf("</body>");
  return end < 0 ? html + put : html.slice(0, end) + put + html.slice(end);
}

// Runs before any of a page's scripts: the time the frame that shows the first picture put on
// the canvas named "canvas" has been drawn (its style, layout, paint and commit), from the start
// of the navigation. A picture put during an animation frame is drawn by that frame, one put
// outside by the next. When given, reported is called with that time and the time of the put.
function watchFirstCanvas(reported) {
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
  let putAt;
  const drawn = () => setTimeout(() => {
    window.firstCanvas = performance.now();
    if (reported) reported(window.firstCanvas, putAt);
  });
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (...args) {
    if (this.canvas.id === "canvas" && window.firstCanvas === undefined) {
      window.firstCanvas = null;
      putAt = performance.now();
      if (inFrame) drawn();
      else request(drawn);
    }
    return put.apply(this, args);
  };
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const spread = (values) => `${median(values).toFixed(0)} ms [${Math.min(...values).toFixed(0)}-${Math.max(...values).toFixed(0)}]`;
const sleep = (milliseconds) => new Promise((done) => setTimeout(done, milliseconds));
// A wait that does not keep the bench running once all else is done.
const expiry = (milliseconds) => new Promise((done) => setTimeout(done, milliseconds).unref());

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

// In the page, before a visit again: the service worker the first visit registered, if it
// registered one, ready and given a moment to take over.
async function serviceWorkerSettled() {
  if (!navigator.serviceWorker || !(await navigator.serviceWorker.getRegistration())) return;
  await navigator.serviceWorker.ready;
  await new Promise((done) => setTimeout(done, 200));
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
      await page.evaluate(serviceWorkerSettled);
      await page.goto(url);
      await arrived();
    }
    return await page.evaluate(() => window.firstCanvas);
  } finally {
    await context.close();
  }
}

// In the page, the watch's report: the first visit's marks go to the bench server; then, once
// the page has loaded and its service worker (if it has one) is ready, the same address again,
// as a returning user finds it, and that visit's marks. The marks, in ms from the start of the
// navigation: the page asked for, the HTML in, the scripts and code it fetched in, parsed, the
// first picture put, and drawn.
function reportFirstCanvas(drawn, put) {
  const visit = performance.getEntriesByType("navigation")[0];
  const fetched = performance.getEntriesByType("resource").filter((file) => file.responseEnd < put && !/\.(png|webmanifest)$/.test(file.name));
  const marks = { asked: visit.fetchStart, html: visit.responseEnd, files: Math.max(visit.responseEnd, ...fetched.map((file) => file.responseEnd)),
    parsed: visit.domInteractive, put, drawn };
  const again = sessionStorage.getItem("bench-visit") === "first";
  navigator.sendBeacon("/.bench/first-canvas", JSON.stringify({ visit: again ? "warm" : "cold", marks }));
  if (again) return;
  sessionStorage.setItem("bench-visit", "first");
  const loaded = new Promise((done) => (document.readyState === "complete" ? done() : addEventListener("load", done)));
  loaded.then(() => new Promise((done) => setTimeout(done, 200)))
    .then(serviceWorkerSettled)
    .then(() => location.replace(location.href));
}

// What a start of a browser of its own waits for: the start page asking to go on, and the
// page's reports of its two visits.
class StartDesk {
  constructor() {
    this.expect();
  }

  expect() {
    this.figures = {};
    this.asking = new Promise((resolve) => (this.asked = resolve));
    this.reported = new Promise((resolve, reject) => {
      this.bothReported = resolve;
      this.refused = reject;
    });
    this.reported.catch(() => {});
  }

  report({ visit, marks }) {
    this.figures[visit] = marks;
    if (this.figures.cold !== undefined && this.figures.warm !== undefined) this.bothReported(this.figures);
  }
}

// The page with the watch put first into its head; the rest of its bytes as they were.
function watchedPage(html) {
  const head = /<head[^>]*>/i.exec(html) || /<!doctype[^>]*>/i.exec(html);
  const at = head ? head.index + head[0].length : 0;
  // In a block of its own, so that the page's scripts find no names of the bench's.
  const watch = `{const serviceWorkerSettled = ${serviceWorkerSettled}; (${watchFirstCanvas})(${reportFirstCanvas});}`;
  return html.slice(0, at) + `<script>${watch}</script>` + html.slice(at);
}

const CODINGS = {
  br: [zlib.brotliDecompressSync, (bytes) => zlib.brotliCompressSync(bytes, { params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11 } })],
  gzip: [zlib.gunzipSync, (bytes) => zlib.gzipSync(bytes, { level: 9 })],
  identity: [(bytes) => bytes, (bytes) => bytes],
};

// A site as the project's server sends it, every HTML page watched (compressed again as it
// came), on a free port of 127.0.0.1; and the bench's own addresses: /.bench/start (the page a
// browser starts on, which goes on to ?to= when let), /.bench/go and /.bench/first-canvas.
function startWatchingServer(upstream, desk) {
  const source = new URL(upstream);
  const watched = new Map();  // by path, coding and date, so that a start waits for no compression
  const server = http.createServer((request, response) => {
    response.setHeader("Connection", "close");  // as the project's server, which speaks HTTP/1.0
    const address = new URL(request.url, "http://bench");
    if (address.pathname === "/.bench/start") {
      const to = JSON.stringify(address.searchParams.get("to")).replace(/</g, "\\u003c");
      response.writeHead(200, { "Content-Type": "text/html; charset=utf-8", "Cache-Control": "no-store" });
      response.end(`<!doctype html><title>Start</title><script>fetch("/.bench/go").then(() => location.href = ${to});</script>`);
    } else if (address.pathname === "/.bench/go") {
      desk.asked(() => response.end());
    } else if (address.pathname === "/.bench/first-canvas") {
      const parts = [];
      request.on("data", (part) => parts.push(part));
      request.on("end", () => {
        desk.report(JSON.parse(Buffer.concat(parts).toString()));
        response.writeHead(204);
        response.end();
      });
    } else {
      const forward = http.request({ host: source.hostname, port: source.port, path: request.url, method: request.method,
        headers: { ...request.headers, host: source.host } }, (answer) => {
        if (answer.statusCode !== 200 || !/^text\/html/.test(answer.headers["content-type"] || "")) {
          response.writeHead(answer.statusCode, answer.headers);
          answer.pipe(response);
          return;
        }
        const parts = [];
        answer.on("data", (part) => parts.push(part));
        answer.on("end", () => {
          const coding = answer.headers["content-encoding"] || "identity";
          const key = [address.pathname, coding, answer.headers["last-modified"]].join(" ");
          if (!watched.has(key)) {
            const [decode, encode] = CODINGS[coding];
            const html = decode(Buffer.concat(parts)).toString();
            // A policy on scripts could keep the watch from running: the start would only time out.
            watched.set(key, answer.headers["content-security-policy"] || /content-security-policy/i.test(html)
              ? new Error(`${address.pathname} has a content security policy, which the watch would have to be let through`)
              : encode(Buffer.from(watchedPage(html))));
          }
          const body = watched.get(key);
          if (body instanceof Error) {
            desk.refused(body);
            response.writeHead(500);
            response.end(body.message);
            return;
          }
          response.writeHead(200, { ...answer.headers, "content-length": body.length });
          response.end(body);
        });
      });
      forward.on("error", (error) => {
        response.writeHead(502);
        response.end(String(error));
      });
      request.pipe(forward);
    }
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => {
    const port = server.address().port;
    resolve({ port, stop: () => new Promise((done) => server.close(done)) });
  }));
}

// Asks for a page once as the browser does, so that its watched copy is ready before a start.
function prime(port, where) {
  return new Promise((resolve, reject) => {
    http.get({ host: "127.0.0.1", port, path: where, headers: { "Accept-Encoding": "gzip, deflate, br, zstd" } }, (answer) => {
      answer.resume();
      answer.on("end", resolve);
    }).on("error", reject);
  });
}

const START_TIMEOUT = 20000;

// The DevTools address of a browser started with --remote-debugging-port=0.
async function devToolsEndpoint(profile) {
  for (const end = Date.now() + START_TIMEOUT; Date.now() < end;) {
    try {
      const [port, where] = fs.readFileSync(path.join(profile, "DevToolsActivePort"), "utf8").split("\n");
      if (where) return `ws://127.0.0.1:${port}${where}`;
    } catch (error) {
      if (error.code !== "ENOENT") throw error;
    }
    await sleep(20);
  }
  throw new Error(`no DevTools port from the browser in ${profile}`);
}

// The first painted canvas of a page's first visit and of a visit again, in a Chromium of its
// own started as a plain process on a fresh profile (connected: with puppeteer connected to it
// as to the browsers the rest of the bench measures). It starts on a page of another site, so
// that the page gets a renderer of its own, and is let go on once the browser has settled.
async function plainFirstCanvas(desk, port, where, { connected = false } = {}) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "tessary-start-"));
  const page = `http://127.0.0.1:${port}${where}`;
  // As puppeteer starts the browsers the rest of the bench measures, but with no DevTools port.
  const args = require("puppeteer-core").defaultArgs({ args: chromiumArguments(), userDataDir: profile })
    .filter((arg) => arg !== "about:blank").concat("--window-size=800,600");
  if (connected) args.push("--remote-debugging-port=0");
  args.push(`http://localhost:${port}/.bench/start?to=${encodeURIComponent(page)}`);
  desk.expect();
  const browser = spawn(CHROMIUM, args, { detached: true, stdio: ["ignore", "ignore", "pipe"] });
  let said = "";
  browser.stderr.on("data", (text) => (said = (said + text).slice(-4000)));
  const ended = new Promise((resolve) => {
    browser.once("exit", resolve);
    browser.once("error", resolve);  // not started at all
  });
  let stopping = false;
  const failed = ended.then((code) => {
    if (!stopping) throw new Error(`Chromium ended (${code}) before ${page} reported; it said:\n${said}`);
  });
  failed.catch(() => {});
  const within = (promise, what) => Promise.race([promise, failed, expiry(START_TIMEOUT).then(() => {
    throw new Error(`${page}: no ${what} within ${START_TIMEOUT / 1000} s; Chromium said:\n${said}`);
  })]);
  let connection = null;
  try {
    const letGo = await within(desk.asking, "request from the start page");
    if (connected) {
      connection = await require("puppeteer-core").connect({ browserWSEndpoint: await within(devToolsEndpoint(profile), "DevTools port") });
      await connection.pages();
    }
    await sleep(500);
    letGo();
    return await within(desk.reported, "report of the first painted canvas of both visits");
  } finally {
    stopping = true;
    if (connection) await connection.disconnect();
    try {
      if (browser.pid) process.kill(-browser.pid, "SIGKILL");  // the browser and every process it started
    } catch (error) {
      if (error.code !== "ESRCH") throw error;
    }
    await ended;
    fs.rmSync(profile, { recursive: true, force: true, maxRetries: 10 });
  }
}

const PLAIN_ROUNDS = 11;
const MARKS = { asked: "asked", html: "HTML in", files: "scripts and code in", parsed: "parsed", put: "picture put", drawn: "drawn" };

// Each page in a browser of its own per start, with no connection and with one, in
// alternating rounds.
async function plainStartFigures(servers, yardsticks, floor) {
  const desk = new StartDesk();
  const pages = {};
  for (const [name, server] of Object.entries(servers)) pages[name] = { server: await startWatchingServer(server.url, desk), where: "/" };
  pages.minimal = { server: await startWatchingServer(yardsticks.url, desk), where: "/minimal.html" };
  pages.window = { server: await startWatchingServer(yardsticks.url, desk), where: "/window.html" };
  if (floor) pages.runtime = { server: await startWatchingServer(yardsticks.url, desk), where: "/runtime.html" };
  const measured = [...Object.keys(servers), "window", ...(floor ? ["runtime"] : [])];
  const yardstick = { window: "the painter's window with no scripts", runtime: "emscripten's runtime and one picture" };
  const starts = {};
  const record = (key, value) => (starts[key] = starts[key] || []).push(value);
  try {
    for (const { server, where } of Object.values(pages)) await prime(server.port, where);
    for (let round = 0; round < PLAIN_ROUNDS; ++round) {
      process.stderr.write(`browser starts, round ${round + 1} of ${PLAIN_ROUNDS}\r`);
      for (const connected of [false, true]) {
        for (const [name, { server, where }] of Object.entries(pages)) {
          const visits = await plainFirstCanvas(desk, server.port, where, { connected });
          for (const kind of ["cold", "warm"]) record(`${name} ${connected ? "connected" : "plain"} ${kind}`, visits[kind]);
        }
      }
    }
  } finally {
    await Promise.all(Object.values(pages).map(({ server }) => server.stop()));
  }
  // From the page's request: a navigation a page starts (as the start page and the visit again
  // do) asks for the page some 10 ms after its start, one puppeteer starts 1-3 ms after.
  const fromRequest = (marks) => marks.map((mark) => mark.drawn - mark.asked);
  console.log(`first painted canvas, a browser of its own per start, in ms from the page's request (${PLAIN_ROUNDS} starts each; median [range]):`);
  for (const kind of ["cold", "warm"]) {
    for (const way of ["plain", "connected"]) {
      const minimal = starts[`minimal ${way} ${kind}`];
      console.log(`  ${kind}, ${way === "plain" ? "no DevTools connection" : "puppeteer connected"}: minimal page ${spread(fromRequest(minimal))}, ` +
        `from the navigation's start ${spread(minimal.map((mark) => mark.drawn))}`);
      for (const name of measured) {
        const marks = starts[`${name} ${way} ${kind}`];
        const beside = (other) => `${(median(fromRequest(marks)) / median(fromRequest(starts[`${other} ${way} ${kind}`]))).toFixed(2)}x`;
        console.log(`    ${yardstick[name] || name}: ${spread(fromRequest(marks))}, ${(median(fromRequest(marks)) / median(fromRequest(minimal))).toFixed(2)}x the minimal page ` +
          `${yardstick[name] ? "" : "(target at most 2)"}; from the navigation's start ${spread(marks.map((mark) => mark.drawn))}, ` +
          `${(median(marks.map((mark) => mark.drawn)) / median(minimal.map((mark) => mark.drawn))).toFixed(2)}x` +
          (yardstick[name] ? "" : `; ${beside("window")} the window with no scripts` + (floor ? `, ${beside("runtime")} the runtime's page` : "")));
      }
    }
  }
  console.log(`  where the time goes, medians in ms from the page's request: ${Object.values(MARKS).slice(1).join(", ")}`);
  for (const kind of ["cold", "warm"]) {
    for (const way of ["plain", "connected"]) {
      for (const name of [...measured, "minimal"]) {
        const marks = starts[`${name} ${way} ${kind}`];
        const times = Object.keys(MARKS).slice(1).map((key) => median(marks.map((mark) => mark[key] - mark.asked)).toFixed(1));
        console.log(`    ${kind}, ${way === "plain" ? "no connection" : "connected"}, ${name}: ${times.join(", ")}`);
      }
    }
  }
}

async function pageFigures(sites) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "tessary-yardsticks-"));
  for (const [name, text] of Object.entries(YARDSTICKS)) fs.writeFileSync(path.join(folder, name), text);
  fs.writeFileSync(path.join(folder, "window.html"), windowPage(sites.painter));
  const floor = process.env.TESSARY_RUNTIME_FLOOR;
  if (floor) {
    fs.writeFileSync(path.join(folder, "runtime.html"), RUNTIME_PAGE);
    for (const name of ["runtime.js", "runtime.wasm"]) {
      const bytes = fs.readFileSync(path.join(floor, name));
      fs.writeFileSync(path.join(folder, name), bytes);
      fs.writeFileSync(path.join(folder, name + ".br"), CODINGS.br[1](bytes));  // as the site's are sent
    }
  }
  const servers = {};
  for (const [name, site] of Object.entries(sites)) servers[name] = await startServer(site);
  const yardsticks = await startServer(folder);
  try {
    await devToolsFigures(servers, yardsticks);
    await plainStartFigures(servers, yardsticks, floor);
  } finally {
    await Promise.all([...Object.values(servers), yardsticks].map((server) => server.stop()));
    fs.rmSync(folder, { recursive: true, force: true });
  }
}

// Movements and first painted canvases in one browser that puppeteer drives.
async function devToolsFigures(servers, yardsticks) {
  const browser = await launchBrowser();
  const moves = {}, starts = {};
  const record = (table, key, value) => (table[key] = table[key] || []).push(value);
  try {
    for (let round = 0; round < 5; ++round) {  // alternating, so that all see the same machine
      process.stderr.write(`round ${round + 1} of 5\r`);
      for (const name of Object.keys(servers)) {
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
        for (const name of Object.keys(servers)) record(starts, `${name} ${kind}`, await firstCanvas(browser, servers[name].url, warm));
        record(starts, `minimal ${kind}`, await firstCanvas(browser, yardsticks.url + "minimal.html", warm));
      }
    }
  } finally {
    await browser.close();
  }
  const redraw = median(moves["full redraw"].map((m) => m.task));
  console.log(`main-thread time per movement across cells (median of 5 rounds): full-redraw page ${redraw.toFixed(0)} us, ` +
    `${median(moves["full redraw"].map((m) => m.layouts)).toFixed(2)} layouts`);
  for (const name of Object.keys(servers)) {
    const task = median(moves[name].map((m) => m.task));
    console.log(`  ${name}: ${task.toFixed(0)} us, ${(task / redraw).toFixed(2)}x the full-redraw page (target at most 1.3), ` +
      `${median(moves[name].map((m) => m.layouts)).toFixed(2)} layouts`);
  }
  for (const kind of ["cold", "warm"]) {
    const minimal = median(starts[`minimal ${kind}`]);
    console.log(`first painted canvas through DevTools, ${kind} (median [range] of 5 rounds): minimal page ${spread(starts[`minimal ${kind}`])}`);
    for (const name of Object.keys(servers)) {
      const times = starts[`${name} ${kind}`];
      console.log(`  ${name}: ${spread(times)}, ${(median(times) / minimal).toFixed(2)}x the minimal page (target at most 2)`);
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
