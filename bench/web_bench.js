// A pen movement in the browser edition against the native core, in one run:
//   node web_bench.js CORE_BENCH
// The page's own call into the core (painter.wasm through its JavaScript glue) in headless
// Chromium, over the same stroke core_bench's "pen, left held" takes; the ratio is the figure.
"use strict";
const { execFileSync } = require("child_process");
const path = require("path");
const { startServer, launchBrowser, openPainter } = require(path.join(__dirname, "..", "web", "tests", "browser"));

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
  const browser = await browserNanoseconds();
  const native = nativeNanoseconds(process.argv[2]);
  console.log(`pen movement, left held: native core ${native.toFixed(0)} ns`);
  console.log(`  in Chromium, the call into the core: ${browser.core.toFixed(0)} ns, ratio ${(browser.core / native).toFixed(2)} (target at most 4)`);
  console.log(`  in Chromium, a pointer event through the page: ${browser.page.toFixed(0)} ns, ratio ${(browser.page / native).toFixed(2)}`);
})().catch((error) => {
  console.error(error);
  process.exit(1);
});
