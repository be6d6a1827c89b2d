// The browser edition in headless Chromium or Firefox ESR, as a person uses it: its own server
// and browser per journey, the window found on the page, pointer and keys through puppeteer,
// and screenshots decoded here and read pixel by pixel.
"use strict";

const { spawn } = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");
const zlib = require("zlib");

const SITE = process.env.TESSARY_SITE;
const SERVER = path.join(__dirname, "..", "serve.py");
const CELL = 16;
const CANVAS_LEFT = 30;
const MENU_BAR_HEIGHT = 19;

// The window point of palette button entry's top-left corner.
function paletteButton(entry) {
  return [(entry % 36) * 17, MENU_BAR_HEIGHT + 385 + Math.floor(entry / 36) * 17];
}

class JourneyFailure extends Error {}

function check(condition, what) {
  if (!condition) throw new JourneyFailure(what);
}

async function waitUntil(test, what, milliseconds = 5000) {
  const end = Date.now() + milliseconds;
  for (;;) {
    if (await test()) return;
    if (Date.now() > end) throw new JourneyFailure("timed out waiting for " + what);
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
}

// The site (or another folder) served on a free port of 127.0.0.1 by the project's own server.
function startServer(site = SITE) {
  return new Promise((resolve, reject) => {
    const server = spawn("python3", [SERVER, site, "0"], { stdio: ["ignore", "pipe", "inherit"] });
    server.stdout.once("data", (line) => {
      const address = /http:\/\/\S+/.exec(String(line));
      const stopped = new Promise((done) => server.once("exit", done));
      const stop = () => { server.kill(); return stopped; };
      if (address) resolve({ url: address[0], stop });
      else reject(new Error("the server said: " + line));
    });
    server.once("exit", (code) => reject(new Error("the server ended with " + code)));
  });
}

const CHROMIUM = process.env.TESSARY_CHROMIUM || "/usr/bin/chromium";

// How the journeys (and the page's bench) start Chromium: headless, quiet, nothing fetched of its own.
function chromiumArguments() {
  const args = ["--headless=new", "--disable-gpu", "--disable-quic", "--no-first-run",
    "--disable-background-networking", "--disable-component-update", "--disable-sync",
    "--disable-features=Translate,MediaRouter", "--hide-scrollbars", "--font-render-hinting=none"];
  // Chromium will not start as root with its sandbox; users are not root.
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  return args;
}

// Debian's Chromium or Firefox ESR (or the program TESSARY_CHROMIUM or TESSARY_FIREFOX
// names) with a fresh profile; downloads go to browser.downloads without a question.
async function launchBrowser(kind = "chromium") {
  const puppeteer = require("puppeteer-core");
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), `tessary-${kind}-`));
  const downloads = path.join(profile, "downloads");
  fs.mkdirSync(downloads);
  let browser;
  if (kind === "firefox") {
    browser = await puppeteer.launch({
      browser: "firefox",
      executablePath: process.env.TESSARY_FIREFOX || "/usr/bin/firefox-esr",
      userDataDir: profile,
      extraPrefsFirefox: {
        "browser.download.dir": downloads,
        "browser.download.folderList": 2,
        "browser.download.useDownloadDir": true,
        "browser.download.always_ask_before_handling_new_types": false,
        "network.connectivity-service.enabled": false,
        "app.update.enabled": false,
      },
    });
  } else {
    browser = await puppeteer.launch({ executablePath: CHROMIUM, args: chromiumArguments(), userDataDir: profile });
    const session = await browser.target().createCDPSession();
    await session.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: downloads });
  }
  browser.kind = kind;
  browser.downloads = downloads;
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    fs.rmSync(profile, { recursive: true, force: true, maxRetries: 10 });
  };
  return browser;
}

// A painter in a fresh page. options.picker false: a browser without showSaveFilePicker.
async function openPainter(browser, url, { picker = true, scale = 1, width = 800, height = 600 } = {}) {
  const page = await browser.newPage();
  const errors = [];
  page.on("pageerror", (error) => errors.push(error.message));
  page.on("console", (message) => {
    if (message.type() === "error") errors.push(message.text());
  });
  if (!picker) await page.evaluateOnNewDocument(() => { delete window.showSaveFilePicker; });
  await page.setViewport({ width, height, deviceScaleFactor: scale });
  await page.goto(url);
  await waitForPainter(page);
  const box = await (await page.$("#window")).boundingBox();
  return new Painter(page, box, errors, scale);
}

// The painter has started once its window is no longer busy.
function waitForPainter(page) {
  return page.waitForFunction(() => document.getElementById("window")?.getAttribute("aria-busy") === "false", { timeout: 15000 });
}

// The page's own core module, as its scripts import it, for a look at what the core drew.
function coreModule() {
  return import(new URL("core.js", document.baseURI));
}

// 8-bit RGB, RGBA or palette PNG, not interlaced, to RGB.
function decodePng(buffer) {
  let at = 8;
  let width = 0, height = 0, channels = 0, palette = null;
  const data = [];
  while (at < buffer.length) {
    const length = buffer.readUInt32BE(at);
    const kind = buffer.toString("latin1", at + 4, at + 8);
    const body = buffer.subarray(at + 8, at + 8 + length);
    if (kind === "IHDR") {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      check(body[8] === 8 && body[12] === 0, "an 8-bit screenshot without interlacing");
      channels = { 2: 3, 3: 1, 6: 4 }[body[9]];
    }
    if (kind === "PLTE") palette = Buffer.from(body);
    if (kind === "IDAT") data.push(body);
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const pixels = Buffer.alloc(width * height * 3);
  let previous = Buffer.alloc(stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; ++i) {
      const left = i >= channels ? line[i - channels] : 0;
      const up = previous[i];
      const upLeft = i >= channels ? previous[i - channels] : 0;
      let add = 0;
      if (filter === 1) add = left;
      if (filter === 2) add = up;
      if (filter === 3) add = (left + up) >> 1;
      if (filter === 4) {
        const p = left + up - upLeft;
        const [a, b, c] = [Math.abs(p - left), Math.abs(p - up), Math.abs(p - upLeft)];
        add = a <= b && a <= c ? left : b <= c ? up : upLeft;
      }
      line[i] = (line[i] + add) & 0xff;
    }
    for (let x = 0; x < width; ++x) {
      if (palette) palette.copy(pixels, (y * width + x) * 3, line[x] * 3, line[x] * 3 + 3);
      else line.copy(pixels, (y * width + x) * 3, x * channels, x * channels + 3);
    }
    previous = line;
  }
  return { width, height, pixels };
}

// A core pixel, 0xFFRRGGBB, as "r,g,b".
function rgbOf(pixel) {
  return `${(pixel >>> 16) & 255},${(pixel >>> 8) & 255},${pixel & 255}`;
}

// A screenshot of the window area alone, in device pixels.
class Shot {
  constructor(image, scale) {
    Object.assign(this, image);
    this.scale = scale;
  }

  // The colour of device pixel (x, y), as "r,g,b".
  device(x, y) {
    const i = (y * this.width + x) * 3;
    return `${this.pixels[i]},${this.pixels[i + 1]},${this.pixels[i + 2]}`;
  }

  // The colour at window point (x, y).
  at(x, y) {
    return this.device(Math.floor(x * this.scale), Math.floor(y * this.scale));
  }

  canvasAt(x, y) {
    return this.at(CANVAS_LEFT + x, MENU_BAR_HEIGHT + y);
  }

  cell(x, y) {
    return this.canvasAt(x * CELL + 5, y * CELL + 5);
  }
}

class Painter {
  constructor(page, box, errors, scale) {
    Object.assign(this, { page, box, errors, scale });
  }

  async shot(name) {
    const png = await this.page.screenshot({ clip: { ...this.box, width: 640, height: 480 } });
    if (name && process.env.TESSARY_ARTIFACTS) {
      fs.mkdirSync(process.env.TESSARY_ARTIFACTS, { recursive: true });
      fs.writeFileSync(path.join(process.env.TESSARY_ARTIFACTS, name + ".png"), png);
    }
    return new Shot(decodePng(png), this.scale);
  }

  // Page coordinates of a window point.
  point(x, y) {
    return [this.box.x + x, this.box.y + y];
  }

  canvasPoint(x, y) {
    return this.point(CANVAS_LEFT + x, MENU_BAR_HEIGHT + y);
  }

  cellCentre(x, y) {
    return this.canvasPoint(x * CELL + 8, y * CELL + 8);
  }

  async move(x, y, steps = 1) {
    await this.page.mouse.move(x, y, { steps });
  }

  async click(x, y, button = "left") {
    await this.page.mouse.click(x, y, { button });
  }

  async clickCell(x, y, button = "left") {
    await this.click(...this.cellCentre(x, y), button);
  }

  async drag(from, to, button = "left") {
    await this.move(...from);
    await this.page.mouse.down({ button });
    await this.move(...to, 12);
    await this.page.mouse.up({ button });
  }

  async palette(entry, button = "left") {
    const [x, y] = paletteButton(entry);
    await this.click(...this.point(x + 8, y + 8), button);
  }

  async toolbar(tooltip) {
    const buttons = await this.page.$$("#toolbar button");
    for (const button of buttons) {
      if ((await button.evaluate((b) => b.getAttribute("aria-label"))) === tooltip) return button.click();
    }
    throw new JourneyFailure("no toolbar button " + tooltip);
  }

  async menu(title, label) {
    const [titleElement] = await this.page.$$(`xpath///button[@class="menu-title" and text()="${title}"]`);
    check(titleElement, "a menu " + title);
    await titleElement.click();
    const [item] = await this.page.$$(`xpath///div[@class="menu" and not(@hidden)]//span[@class="label" and text()="${label}"]`);
    check(item, `an item ${label} in ${title}`);
    await item.click();
  }

  // Each menu item's mark: {"Pen": true, ...} for the marked ones.
  marks() {
    return this.page.evaluate(() => Object.fromEntries(
      [...document.querySelectorAll(".menu-item[aria-checked]")].map((item) =>
        [item.querySelector(".label").textContent, item.getAttribute("aria-checked") === "true"])));
  }

  cellText() {
    return this.page.$eval("#cell", (cell) => cell.textContent);
  }

  message() {
    return this.page.evaluate(() => {
      const dialog = document.getElementById("message");
      // The text as it shows, its spaces and line breaks as laid out.
      return dialog.open ? { title: dialog.querySelector(".title").textContent, text: dialog.querySelector("p").innerText } : null;
    });
  }

  // By Enter, or where the browser's own window has the keyboard by a click on OK.
  async dismissMessage(title, text, { click = false } = {}) {
    await waitUntil(async () => (await this.message()) !== null, `the message "${title}"`);
    const shown = await this.message();
    check(shown.title === title && (text === undefined || shown.text === text),
      `the message "${title}" "${text}", not ${JSON.stringify(shown)}`);
    if (click) await this.page.click("#message button");
    else await this.page.keyboard.press("Enter");
    await waitUntil(async () => (await this.message()) === null, "the message to close");
  }

  // The canvas as the core drew it, as "r,g,b" by canvas pixel.
  async corePixel(x, y) {
    return rgbOf(await this.page.evaluate(`(${coreModule})().then((core) => core.canvasPixels()[${y * 512 + x}])`));
  }

  coreCanvas() {
    return this.page.evaluate(`(${coreModule})().then((core) => Array.from(core.canvasPixels()))`);
  }

  // The middle pixel of each swatch as the core drew it, as "r,g,b".
  async coreSwatches() {
    const pixels = await this.page.evaluate(`(${coreModule})().then((core) => [...Array(72).keys()].map((i) => core.swatchPixels(i)[5 * 16 + 5]))`);
    return pixels.map(rgbOf);
  }

  // Every canvas pixel of the shot against the core's canvas.
  async checkShownCanvas(shot, what) {
    const pixels = await this.coreCanvas();
    for (let y = 0; y < 384; ++y) {
      for (let x = 0; x < 512; ++x) {
        const expected = rgbOf(pixels[y * 512 + x]);
        if (shot.canvasAt(x, y) !== expected) {
          throw new JourneyFailure(`${what}: canvas pixel (${x}, ${y}) shows ${shot.canvasAt(x, y)}, the core drew ${expected}`);
        }
      }
    }
  }

  // Fingers on the screen, through the protocol's touch events: each step gives the page point
  // of each finger down, or null for one not (yet or any more) on the screen.
  async touch(steps) {
    if (this.page.browser().kind === "firefox" || !this.page.createCDPSession) return this.touchInFirefox(steps);
    const session = this.cdp || (this.cdp = await this.page.createCDPSession());
    let down = this.fingersDown || 0;
    for (const step of steps) {
      const points = step.flatMap((point, id) => (point ? [{ x: point[0], y: point[1], id, radiusX: 1, radiusY: 1, force: 0.5 }] : []));
      const type = points.length === 0 ? "touchEnd" : points.length > down ? "touchStart" : points.length < down ? "touchEnd" : "touchMove";
      await session.send("Input.dispatchTouchEvent", { type, touchPoints: points });
      down = this.fingersDown = points.length;
    }
  }

  async touchInFirefox(steps) {
    const fingers = this.fingers || (this.fingers = []);
    for (const step of steps) {
      for (const [id, point] of step.entries()) {
        if (point && !fingers[id]) fingers[id] = await this.page.touchscreen.touchStart(...point);
        else if (point) await fingers[id].move(...point);
        else if (fingers[id]) {
          await fingers[id].end();
          fingers[id] = null;
        }
      }
    }
  }

  // A pen's stroke through the points, its tip ("left") or with its barrel button ("right"),
  // through Chromium's protocol (Firefox's has no pen).
  async pen(points, button = "left") {
    const bit = button === "left" ? 1 : 2;
    const session = this.cdp || (this.cdp = await this.page.createCDPSession());
    const send = (type, [x, y], pressed, buttons) =>
      session.send("Input.dispatchMouseEvent", { type, x, y, button: pressed, buttons, pointerType: "pen", clickCount: 1 });
    await send("mouseMoved", points[0], "none", 0);
    await send("mousePressed", points[0], button, bit);
    for (const point of points.slice(1)) await send("mouseMoved", point, "none", bit);
    await send("mouseReleased", points[points.length - 1], button, 0);
  }

  // Waits for the next two animation frames, after which the page shows what the core drew.
  frame() {
    return this.page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
  }
}

module.exports = {
  check, waitUntil, startServer, launchBrowser, chromiumArguments, openPainter, waitForPainter, coreModule, decodePng, rgbOf, paletteButton, JourneyFailure,
  CELL, CANVAS_LEFT, MENU_BAR_HEIGHT, CHROMIUM,
};
