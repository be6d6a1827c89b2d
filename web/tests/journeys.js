// A person's work with the browser edition, one journey per run, in Chromium or Firefox:
//   node journeys.js JOURNEY [--browser firefox]      node journeys.js --list [--browser firefox]
// Needs TESSARY_SITE (the built site) and, for the files journey, TESSARY_SAVE_DRIVER (the
// desktop build's save_driver, whose files the page's must equal byte for byte).
"use strict";

const { execFileSync } = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");
const {
  check, waitUntil, startServer, launchBrowser, openPainter, waitForPainter, decodePng, rgbOf, paletteButton, JourneyFailure, CANVAS_LEFT,
  MENU_BAR_HEIGHT,
} = require("./browser");

const BLACK = "0,0,0";
const WHITE = "255,255,255";
const GRID = "127,127,127";
const FACE = "239,239,239";
// Entry 3 is ink yellow on paper blue; entry 12 ink red on paper black. Mixed: their mean.
const YELLOW = "192,192,0", BLUE = "0,0,192", MIXED_3 = "96,96,96", MIXED_12 = "96,0,0";
// Save types in the dialog's order, with their extensions.
const SAVE_TYPES = ["tsy", "atr", "scr", "bmp", "png", "tap"];

async function start(painter, context) {
  const marks = await painter.marks();
  check(marks.tsy && !marks.ZX && !marks.Grid && marks.Pen && !marks.Line, "start marks: tsy, Pen; no Grid: " + JSON.stringify(marks));
  check((await painter.cellText()) === "", "an empty cell field at start");
  const shot = await painter.shot("start");
  await painter.checkShownCanvas(shot, "the start");
  check(shot.canvasAt(0, 0) === WHITE && shot.canvasAt(15, 15) === WHITE && shot.canvasAt(5, 5) === BLACK,
    "the white box on cell (0, 0) of a black picture");
  // The window's layout, as on the desktop: toolbar, canvas, palette, status bar.
  const swatchColours = await painter.coreSwatches();
  for (let entry = 0; entry < 72; ++entry) {
    const [x, y] = paletteButton(entry);
    check(shot.at(x + 5, y + 5) === swatchColours[entry], `palette button ${entry + 1} at (${x}, ${y - MENU_BAR_HEIGHT})`);
    if (entry % 36 !== 35) check(shot.at(x + 16, y + 5) === FACE, `one pixel between buttons ${entry + 1} and ${entry + 2}`);
  }
  check(shot.at(5, MENU_BAR_HEIGHT + 384) === FACE && shot.at(100, MENU_BAR_HEIGHT + 384) === FACE, "one row between canvas and palette");
  for (const x of [0, 15, 16, 31]) check(shot.at(x, 480 - 15) === BLACK, `the colour fields show swatch 0 at x ${x}`);
  check(shot.at(4, MENU_BAR_HEIGHT + 3) === BLACK && shot.at(5, MENU_BAR_HEIGHT + 4) === BLACK && shot.at(6, MENU_BAR_HEIGHT + 3) === FACE,
    "the line icon at (4, 3) of the toolbar's first button");
  const toolbar = await painter.page.$$eval("#toolbar button", (buttons) => buttons.map((b) => {
    const box = b.getBoundingClientRect();
    return [b.getAttribute("aria-label"), box.right - b.closest("#window").getBoundingClientRect().left, box.top];
  }));
  check(toolbar.map((b) => b[0]).join() === "Draw Line,Draw Circle,Pick Color,Pen Tool,Flood Fill,Undo,view ZX,view tsy",
    "the toolbar's buttons from the top");
  check(toolbar.every((b) => b[1] <= 30), "the toolbar within the 30 pixels left of the canvas");
  // What a screen reader is told: the names the desktop gives its controls (read through
  // Chromium's accessibility tree, which Firefox does not offer to puppeteer).
  if (context.browser.kind !== "chromium") return;
  // Names begin with what the control shows; the words of the views come as descriptions.
  const names = [];
  const walk = (node) => {
    if (node.name) names.push(`${node.role}:${node.name}` + (node.description ? `|${node.description}` : ""));
    (node.children || []).forEach(walk);
  };
  walk(await painter.page.accessibility.snapshot());
  for (const expected of ["button:view ZX|ZX Spectrum view", "button:view tsy|Mixed colour view", "button:Pen Tool|Pen Tool",
    "image:Picture, 32 by 24 cells", "button:color 12|ink red, paper black", "image:Left colour|color 0: ink black, paper black",
    "menuitem:File"]) {
    check(names.includes(expected), `the accessible ${expected}, among ${names.slice(0, 12).join(", ")}...`);
  }
  // An open menu's items are named by their labels: the mark is their state, the shortcut their key.
  const items = [];
  const walkItems = (node) => {
    if (node.role.startsWith("menuitem") && !["File", "View", "Draw"].includes(node.name)) {
      items.push(`${node.role}:${node.name}` + (node.description ? `|${node.description}` : "") + (node.checked ? "|checked" : ""));
    }
    (node.children || []).forEach(walkItems);
  };
  for (const title of ["File", "View", "Draw"]) {
    await painter.page.keyboard.press("Escape");
    const [element] = await painter.page.$$(`xpath///button[@class="menu-title" and text()="${title}"]`);
    await element.click();
    walkItems(await painter.page.accessibility.snapshot());
  }
  await painter.page.keyboard.press("Escape");
  check(items.join() === ["menuitem:New", "menuitem:Open", "menuitem:Save", "menuitem:Quit", "menuitemradio:ZX|ZX Spectrum view",
    "menuitemradio:tsy|Mixed colour view|checked", "menuitemcheckbox:Grid", "menuitem:Undo", "menuitemcheckbox:Pen|checked",
    "menuitemcheckbox:Pick Color", "menuitemcheckbox:Line", "menuitemcheckbox:Fill", "menuitemcheckbox:Circle"].join(),
  `the menu items ${items.join(", ")}`);
}

async function pen(painter) {
  await painter.palette(12);
  await painter.palette(3, "right");
  await painter.drag(painter.cellCentre(2, 2), painter.cellCentre(9, 2));
  await painter.drag(painter.cellCentre(2, 6), painter.cellCentre(2, 9), "right");
  await painter.move(...painter.cellCentre(20, 20));
  await painter.frame();
  const shot = await painter.shot("pen");
  await painter.checkShownCanvas(shot, "after two strokes");
  // A press alone paints nothing: the cells are those the pointer moved over, held.
  for (let x = 3; x <= 9; ++x) check(shot.cell(x, 2) === MIXED_12, `the left stroke over cell (${x}, 2)`);
  for (let y = 7; y <= 9; ++y) check(shot.cell(2, y) === MIXED_3, `the right stroke over cell (2, ${y})`);
  for (const [x, y] of [[2, 2], [10, 2], [3, 7], [20, 20]]) check(shot.cell(x, y) === BLACK, `cell (${x}, ${y}) left alone`);
  check((await painter.cellText()) === "20:20", "the cell field follows the pointer");
  // Pick Color takes a cell's colour into the field of the button clicked.
  await painter.toolbar("Pick Color");
  await painter.clickCell(2, 8, "right");
  await painter.clickCell(5, 2, "right");
  const picked = await painter.shot("picked");
  check(picked.at(20, 480 - 15) === MIXED_12, "the right colour field shows the picked entry 12");
  check(picked.cell(5, 2) === MIXED_12 && picked.cell(2, 8) === MIXED_3, "picking changes no cell");
  await painter.toolbar("Pen Tool");
  // A fast stroke: every movement reaches the pen, though a frame shows many.
  await painter.move(...painter.cellCentre(0, 12));
  await painter.page.mouse.down();
  await painter.move(...painter.cellCentre(31, 12), 40);
  await painter.page.mouse.up();
  await painter.frame();
  const fast = await painter.shot("fast-stroke");
  for (let x = 1; x < 32; ++x) check(fast.cell(x, 12) === MIXED_12, `the fast stroke over cell (${x}, 12)`);
}

async function shapes(painter) {
  await painter.palette(3);
  await painter.toolbar("Draw Line");
  check((await painter.marks()).Line, "the Line marked after its toolbar button");
  await painter.clickCell(1, 1);
  await painter.move(...painter.cellCentre(9, 5), 5);
  await painter.frame();
  const preview = await painter.shot("line-preview");
  await painter.checkShownCanvas(preview, "the line's preview");
  check(preview.cell(5, 3) === MIXED_3, "the preview shows the line to the pointer");
  await painter.move(...painter.cellCentre(1, 9), 5);
  await painter.frame();
  check((await painter.shot()).cell(5, 3) === BLACK, "the preview follows the pointer and leaves nothing behind");
  await painter.clickCell(9, 5);
  await painter.move(...painter.cellCentre(30, 22));
  await painter.frame();
  const line = new Set(["1,1", "2,1", "3,2", "4,2", "5,3", "6,3", "7,4", "8,4", "9,5"]);
  let shot = await painter.shot("line");
  for (let y = 0; y <= 6; ++y) {
    for (let x = 0; x <= 10; ++x) check(shot.cell(x, y) === (line.has(`${x},${y}`) ? MIXED_3 : BLACK), `line cell (${x}, ${y})`);
  }
  await painter.menu("Draw", "Circle");
  await painter.clickCell(16, 12);
  await painter.clickCell(19, 16);
  await painter.move(...painter.cellCentre(30, 22));
  await painter.frame();
  shot = await painter.shot("circle");
  await painter.checkShownCanvas(shot, "after the circle");
  for (const [x, y] of [[21, 12], [11, 12], [16, 7], [16, 17], [20, 13]]) check(shot.cell(x, y) === MIXED_3, `circle cell (${x}, ${y})`);
  check(shot.cell(16, 12) === BLACK, "the circle's centre stays");
  // Undo takes the circle back, and Ctrl+Z again brings it: one level.
  await painter.toolbar("Undo");
  await painter.frame();
  check((await painter.shot()).cell(21, 12) === BLACK && (await painter.shot()).cell(5, 3) === MIXED_3, "Undo takes the circle away");
}

async function fill(painter) {
  await painter.palette(3);
  await painter.toolbar("Flood Fill");
  await painter.clickCell(7, 7);
  await painter.move(...painter.cellCentre(30, 20));
  await painter.frame();
  const filled = await painter.shot("fill");
  for (const [x, y] of [[0, 0], [31, 23], [7, 7]]) check(filled.cell(x, y) === MIXED_3, `the fill over cell (${x}, ${y})`);
  const before = await painter.coreCanvas();
  await painter.clickCell(30, 20);
  await painter.dismissMessage("Fill", "try another color");
  const after = await painter.coreCanvas();
  check(after.every((p, i) => p === before[i]), "a refused fill changes nothing");
  await painter.page.keyboard.down("Control");
  await painter.page.keyboard.press("z");
  await painter.page.keyboard.up("Control");
  await painter.frame();
  const undone = await painter.shot("fill-undone");
  check(undone.cell(0, 0) === BLACK && undone.cell(7, 7) === BLACK, "Ctrl+Z takes the fill back");
}

async function views(painter) {
  await painter.palette(3);
  await painter.clickCell(4, 4);
  await painter.move(...painter.cellCentre(20, 20));
  await painter.toolbar("view ZX");
  await painter.frame();
  check((await painter.marks()).ZX && !(await painter.marks()).tsy, "the radio mark on ZX");
  let shot = await painter.shot("zx-view");
  await painter.checkShownCanvas(shot, "the ZX view");
  for (let dy = 0; dy < 16; ++dy) {
    for (let dx = 0; dx < 16; ++dx) {
      const expected = (Math.floor(dx / 2) + Math.floor(dy / 2)) % 2 ? YELLOW : BLUE;
      check(shot.canvasAt(64 + dx, 64 + dy) === expected, `the ZX chequer at (${dx}, ${dy})`);
    }
  }
  const [x3, y3] = paletteButton(3);
  check(shot.at(x3, y3) === BLUE && shot.at(x3 + 2, y3) === YELLOW, "the palette in the ZX view");
  await painter.menu("View", "tsy");
  await painter.menu("View", "Grid");
  await painter.frame();
  check((await painter.marks()).Grid, "the Grid's check mark");
  shot = await painter.shot("grid");
  check(shot.canvasAt(96, 370) === GRID && shot.canvasAt(100, 370) !== GRID, "the grid on each cell's top and left edge");
  check(shot.cell(4, 4) === MIXED_3, "the mixed view again");
  await painter.menu("View", "Grid");
  await painter.frame();
  check(!(await painter.marks()).Grid && (await painter.shot()).canvasAt(96, 370) === BLACK, "the grid off again");
  // New: a picture all in the left colour.
  await painter.palette(12);
  await painter.menu("File", "New");
  await painter.frame();
  shot = await painter.shot("new");
  check(shot.cell(4, 4) === MIXED_12 && shot.cell(31, 23) === MIXED_12, "New fills the picture with the left colour");
}

async function colourTooltip(painter) {
  const tip = () => painter.page.$eval("#tooltip", (t) => (t.hidden ? null : t.textContent));
  const rest = async (x) => {
    await painter.move(...painter.point(x, 480 - 10));
    await waitUntil(async () => (await tip()) !== null, "the colour tooltip at x " + x, 2000);
    return tip();
  };
  check((await rest(5)) === "Left:0", "Left:0 over field 0");
  await painter.palette(12);
  check((await rest(6)) === "Left:12", "Left:12 after a left click on button 13");
  await painter.palette(71, "right");
  // When the page shows and hides the tip, by the page's own clock: a loaded machine delays
  // the journey's look at it, not the page's.
  await painter.page.evaluate(() => {
    const element = document.getElementById("tooltip");
    window.tipChanges = [];
    new MutationObserver(() => window.tipChanges.push({ hidden: element.hidden, at: performance.now() }))
      .observe(element, { attributes: true, attributeFilter: ["hidden"] });
  });
  check((await rest(20)) === "Right:71", "Right:71 after a right click on button 72");
  // Shown for its second, then gone while the pointer rests.
  await waitUntil(async () => (await tip()) === null, "the tip to go after its second", 3000);
  const shownFor = await painter.page.evaluate(() => {
    const changes = window.tipChanges;
    const hidden = changes.findLastIndex((change) => change.hidden);
    const shown = changes.slice(0, hidden).findLast((change) => !change.hidden);
    return shown ? changes[hidden].at - shown.at : -1;
  });
  check(shownFor >= 800, `the tip shown for its second, not ${shownFor.toFixed(0)} ms`);
  await painter.move(...painter.point(100, 480 - 10));
  await new Promise((resolve) => setTimeout(resolve, 100));
  check((await tip()) === null, "no tooltip over the cell field");
  // The rule follows every movement over the window: x = 30 over the canvas gives "Right:".
  await painter.move(...painter.point(30, 100));
  await painter.move(...painter.point(16, 480 - 10));
  check((await rest(16)) === "Right:71", "x = 16 leaves the text as the canvas's x = 30 made it");
  const [x1, y1] = paletteButton(1);
  await painter.move(...painter.point(x1, y1 + 5));
  await painter.move(...painter.point(x1, y1 + 6));
  await waitUntil(async () => (await tip()) === "color 1", "the palette button's own tooltip", 3000);
}

function samplePicture(seed) {
  return Buffer.from([...Array(768).keys()].map((i) => (i * 5 + seed * 7) % 72));
}

async function withFileChooser(painter, file, open) {
  const [chooser] = await Promise.all([painter.page.waitForFileChooser(), open()]);
  await chooser.accept([file]);
}

// A folder in /tmp that goes when the journey ends, whether it passed or not.
function scratchFolder(context, prefix) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), prefix));
  context.folders.push(folder);
  return folder;
}

async function files(painter, context) {
  const folder = scratchFolder(context, "tessary-web-files-");
  const sample = path.join(folder, "sample.tsy");
  fs.writeFileSync(sample, samplePicture(1));
  await withFileChooser(painter, sample, () => painter.menu("File", "Open"));
  await waitUntil(async () => (await painter.corePixel(5, 5)) !== BLACK, "the opened picture");
  // Each type through the save picker, byte for byte as the desktop writes it.
  for (const [index, extension] of SAVE_TYPES.entries()) {
    await painter.page.evaluate((name) => { window.pickerName = name; window.pickerBytes = null; }, "picture." + extension);
    await painter.page.keyboard.down("Control");
    await painter.page.keyboard.press("s");
    await painter.page.keyboard.up("Control");
    await waitUntil(() => painter.page.evaluate(() => window.pickerClosed === true && window.pickerBytes !== null), "the " + extension + " save");
    const saved = Buffer.from(await painter.page.evaluate(() => { window.pickerClosed = false; return window.pickerBytes; }));
    const reference = path.join(folder, "reference." + extension);
    execFileSync(context.saveDriver, [String(index), reference, "1"]);
    check(saved.equals(fs.readFileSync(reference)), `the ${extension} file as the desktop writes it (${saved.length} bytes)`);
  }
  const lastTypes = await painter.page.evaluate(() => window.pickerOptions.types.map((t) => t.description));
  check(lastTypes[0] === "Portable Network Graphics(*.png)" && lastTypes.length === 6,
    "the type of the save before offered first: " + lastTypes[0]);
  // A name that is only an extension is suggested next time as a name the picker keeps.
  for (const name of [".TSY", "again.tsy"]) {
    await painter.page.evaluate((name) => { window.pickerName = name; window.pickerBytes = null; }, name);
    await painter.page.keyboard.down("Control");
    await painter.page.keyboard.press("s");
    await painter.page.keyboard.up("Control");
    await waitUntil(() => painter.page.evaluate(() => window.pickerClosed === true && window.pickerBytes !== null), "the save as " + name);
    await painter.page.evaluate(() => { window.pickerClosed = false; });
  }
  const suggested = await painter.page.evaluate(() => window.pickerOptions.suggestedName);
  check(suggested === "_.TSY", "the name .TSY suggested as _.TSY, not " + suggested);
  // Open an .atr and a file of the wrong size.
  const atr = path.join(folder, "yellow-on-blue.atr");
  fs.writeFileSync(atr, Buffer.alloc(768, 0x0e));
  await withFileChooser(painter, atr, () => painter.menu("File", "Open"));
  await waitUntil(async () => (await painter.corePixel(5, 5)) === MIXED_3, "the .atr read as attributes: entry 3");
  const wrong = path.join(folder, "short.tsy");
  fs.writeFileSync(wrong, Buffer.alloc(767));
  await withFileChooser(painter, wrong, () => painter.menu("File", "Open"));
  await painter.dismissMessage("File size", "Wrong size!");
  check((await painter.corePixel(5, 5)) === MIXED_3, "a file of the wrong size changes nothing");
  const huge = path.join(folder, "huge.tsy");
  fs.closeSync(fs.openSync(huge, "w"));
  fs.truncateSync(huge, 2 ** 31);  // sparse: 2 GB that take no room
  await withFileChooser(painter, huge, () => painter.menu("File", "Open"));
  await painter.dismissMessage("File size", "Wrong size!");
  // What is no picture, and what cannot be read (Firefox's chooser takes no folder): the
  // message names the file as chosen.
  fs.writeFileSync(path.join(folder, "high.tsy"), Buffer.alloc(768, 0xff));
  fs.writeFileSync(path.join(folder, "two  spaces.tsy"), Buffer.alloc(768, 0xff));
  fs.mkdirSync(path.join(folder, "folder.tsy"));
  // A kernel file that no one may read, though it has a size (the PCI bus's rescan, where the
  // machine has one) stands for a file the browser cannot read.
  const locked = "/sys/bus/pci/rescan";
  if (fs.existsSync(locked)) fs.symlinkSync(locked, path.join(folder, "locked.tsy"));
  const unreadable = [
    { name: "high.tsy", text: "not a tsy picture:\nhigh.tsy" },
    { name: "two  spaces.tsy", text: "not a tsy picture:\ntwo  spaces.tsy" },
    { name: "folder.tsy", text: "cannot read:\nfolder.tsy", browsers: ["chromium"] },
    { name: "locked.tsy", text: "cannot read:\nlocked.tsy", present: fs.existsSync(locked) },
  ];
  for (const { name, text, browsers, present = true } of unreadable) {
    if ((browsers && !browsers.includes(context.browser.kind)) || !present) continue;
    await withFileChooser(painter, path.join(folder, name), () => painter.menu("File", "Open"));
    await painter.dismissMessage("File open", text);
    check((await painter.corePixel(5, 5)) === MIXED_3, `${name} changes nothing`);
  }
}

// A browser without showSaveFilePicker: the page's own Save dialog, then a download.
async function downloads(painter, context) {
  const folder = context.browser.downloads;
  const sample = path.join(folder, "sample.tsy");
  fs.writeFileSync(sample, samplePicture(1));
  await withFileChooser(painter, sample, () => painter.menu("File", "Open"));
  await waitUntil(async () => (await painter.corePixel(5, 5)) !== BLACK, "the opened picture");
  const saveAs = async (name, type, { typeByKeys = false } = {}) => {
    await painter.menu("File", "Save");
    await waitUntil(() => painter.page.evaluate(() => document.getElementById("save-dialog").open), "the Save dialog");
    const title = await painter.page.$eval("#save-title", (t) => t.textContent);
    check(title === "Please choose file to save", "the Save dialog's title");
    await painter.page.$eval("#save-name", (input) => { input.value = ""; });
    await painter.page.type("#save-name", name);
    if (typeByKeys) {
      // Tab to the type, the first and down to the one wanted, Enter there.
      await painter.page.keyboard.press("Tab");
      await painter.page.keyboard.press("Home");
      for (let i = 0; i < type; ++i) await painter.page.keyboard.press("ArrowDown");
    } else {
      await painter.page.select("#save-type", String(type));
    }
    await painter.page.keyboard.press("Enter");
  };
  const downloaded = async (name) => {
    const file = path.join(folder, name);
    // Both browsers write a download under a name of their own and rename it when complete.
    await waitUntil(() => fs.existsSync(file) && !fs.readdirSync(folder).some((f) => /\.(crdownload|part)$/.test(f)), "the download " + name);
    return fs.readFileSync(file);
  };
  await saveAs("drawing", 4);
  const png = await downloaded("drawing.png");
  execFileSync(context.saveDriver, ["4", path.join(folder, "reference.png"), "1"]);
  check(png.equals(fs.readFileSync(path.join(folder, "reference.png"))), "the downloaded PNG as the desktop writes it");
  // The name keeps an extension of the type in any case; the type, not the name, decides.
  await saveAs("Second.TAP", 5, { typeByKeys: true });
  execFileSync(context.saveDriver, ["5", path.join(folder, "reference.tap"), "1"]);
  check((await downloaded("Second.TAP")).equals(fs.readFileSync(path.join(folder, "reference.tap"))), "a tape under the name as typed");
  // A name that is only an extension, which a browser would download without its dot: the
  // page downloads it under a name the browser keeps and says which. (Firefox's downloads
  // panel has the keyboard after a download, so OK is clicked.)
  await saveAs(".TSY", 0);
  await painter.dismissMessage("File name", "saved as:\n_.TSY", { click: true });
  check((await downloaded("_.TSY")).equals(samplePicture(1)), "the picture downloaded as _.TSY");
  await saveAs("third.png", 1);
  check((await downloaded("third.png.atr")).length === 768, "the selected type decides: third.png.atr");
  // The dialog remembers the last name and type, as the desktop's does.
  await painter.menu("File", "Save");
  await waitUntil(() => painter.page.evaluate(() => document.getElementById("save-dialog").open), "the Save dialog again");
  const [name, type] = await painter.page.evaluate(() => [document.getElementById("save-name").value, document.getElementById("save-type").value]);
  check(name === "third.png" && type === "1", `the last name and type offered again: ${name} ${type}`);
  await painter.page.keyboard.press("Escape");
  await waitUntil(() => painter.page.evaluate(() => !document.getElementById("save-dialog").open), "the dialog to close");
  check(fs.readdirSync(folder).length === 7, "a cancelled Save downloads nothing: " + fs.readdirSync(folder).join());
  // The dialog names a file, not a folder: a name typed with folders is downloaded by its last
  // part, never written into the page's memory where nobody can take it from.
  await saveAs("/tmp/fourth", 0);
  check((await downloaded("fourth.tsy")).equals(samplePicture(1)), "/tmp/fourth downloaded as fourth.tsy");
  await saveAs("../fifth", 0);
  check((await downloaded("fifth.tsy")).equals(samplePicture(1)), "../fifth downloaded as fifth.tsy");
}

async function offline(painter, context) {
  await painter.page.waitForFunction("navigator.serviceWorker.controller !== null", { timeout: 15000 });
  if (context.browser.kind === "chromium") {
    const session = await painter.page.createCDPSession();
    const { installabilityErrors } = await session.send("Page.getInstallabilityErrors");
    check(installabilityErrors.length === 0, "installable as an app: " + JSON.stringify(installabilityErrors));
    const { errors } = await session.send("Page.getAppManifest");
    check(errors.length === 0, "a manifest without errors: " + JSON.stringify(errors));
  }
  await context.server.stop();
  await painter.page.reload();
  await waitForPainter(painter.page);
  await painter.palette(12);
  await painter.drag(painter.cellCentre(3, 3), painter.cellCentre(6, 3));
  await painter.frame();
  const shot = await painter.shot("offline");
  check(shot.cell(3, 3) === MIXED_12 && shot.cell(6, 3) === MIXED_12, "the painter works offline");
  const manifest = await painter.page.evaluate(() => fetch("manifest.webmanifest").then((r) => r.json()));
  check(manifest.name === "Tessary painter" && manifest.display === "standalone", "the manifest, from the cache");
}

async function hidpi(context) {
  for (const scale of [1.25, 1.5, 2, 3]) {
    const painter = await openPainter(context.browser, context.server.url, { scale });
    await painter.palette(3);
    await painter.clickCell(1, 1);
    await painter.move(...painter.cellCentre(20, 20));
    await painter.frame();
    const shot = await painter.shot("hidpi-" + scale);
    // Through the middle of cell (1, 1), across and down: only the cell's colour and black, no
    // blend at the edges, and the cell as wide and high as 16 pixels at this scale.
    const across = [], down = [];
    const [left, top] = [CANVAS_LEFT, MENU_BAR_HEIGHT];
    for (let i = Math.floor((left + 8) * scale); i < Math.ceil((left + 40) * scale); ++i) across.push(shot.device(i, Math.floor((top + 24) * scale)));
    for (let i = Math.floor((top + 8) * scale); i < Math.ceil((top + 40) * scale); ++i) down.push(shot.device(Math.floor((left + 24) * scale), i));
    for (const line of [across, down]) {
      check(line.every((c) => c === MIXED_3 || c === BLACK), `only the cell's colour and black at ${scale}: ${[...new Set(line)]}`);
      check(line.filter((c) => c === MIXED_3).length === Math.round(16 * scale), `the cell ${16 * scale} device pixels wide and high at ${scale}`);
    }
    await painter.page.close();
  }
}

// Build B: build A's site with a changed page, style (in the page) and core module, its service
// worker and compressed copies made again as the build makes them.
function makeBuildB(a, b) {
  fs.cpSync(a, b, { recursive: true });
  const edit = (file, change) => fs.writeFileSync(path.join(b, file), change(fs.readFileSync(path.join(b, file), "utf8")));
  edit("index.html", (text) => text.replace("<head>", '<head>\n<meta name="build" content="B">').replace("</style>", ":root { --build: B; }\n</style>"));
  edit("core.js", (text) => text + 'export const build = "B";\n');
  const files = JSON.parse(/const FILES = (\[.*\]);/.exec(fs.readFileSync(path.join(a, "sw.js"), "utf8"))[1]).filter((f) => f !== "./");
  execFileSync("cmake", [`-DSITE=${b}`, `-DTEMPLATE=${path.join(__dirname, "..", "site", "sw.js.in")}`, `-DFILES=${files.join(",")}`,
    "-P", path.join(__dirname, "..", "make_service_worker.cmake")]);
  const packed = fs.readdirSync(b).filter((f) => f.endsWith(".br")).map((f) => f.slice(0, -3));
  execFileSync(process.execPath, [path.join(__dirname, "..", "compress_site.js"), b, ...packed]);
}

// A new build is offered to a running painter, which goes on until the user starts it; then
// the new build runs, all of it.
async function update(context) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "tessary-web-update-"));
  const [a, b, current] = ["a", "b", "current"].map((name) => path.join(folder, name));
  fs.cpSync(process.env.TESSARY_SITE, a, { recursive: true });
  makeBuildB(a, b);
  fs.symlinkSync(a, current);
  const server = await startServer(current);
  try {
    const painter = await openPainter(context.browser, server.url);
    await painter.page.waitForFunction("navigator.serviceWorker.controller !== null", { timeout: 15000 });
    const build = () => painter.page.evaluate(async () => [
      document.querySelector('meta[name="build"]')?.content || "A",
      getComputedStyle(document.documentElement).getPropertyValue("--build").trim() || "A",
      (await import(new URL("core.js", document.baseURI))).build || "A"].join());
    const notice = () => painter.page.$eval("#update", (element) => !element.hidden);
    check((await build()) === "A,A,A" && !(await notice()), "build A running, no notice");
    // The new build is put in place; the very next start, soon after, finds it.
    fs.rmSync(current);
    fs.symlinkSync(b, current);
    await painter.page.reload();
    await waitForPainter(painter.page);
    await painter.palette(12);
    await painter.clickCell(4, 4);
    await waitUntil(notice, "the notice of the new build", 10000);
    const text = await painter.page.$eval("#update", (element) => element.textContent);
    check(/new version/.test(text), "the notice says a new version is ready: " + text);
    check((await build()) === "A,A,A" && (await painter.corePixel(4 * 16 + 5, 4 * 16 + 5)) === MIXED_12,
      "build A and its picture go on until the new build is started");
    // Later, by the keys: the running build goes on, the keys go back to the window, and the
    // next start offers the new one again.
    await painter.page.focus("#later");
    await painter.page.keyboard.press("Enter");
    check(!(await notice()) && (await build()) === "A,A,A", "Later hides the notice and keeps build A");
    const keys = await painter.page.evaluate(() => document.activeElement.closest("#palette") !== null || document.activeElement.id);
    check(keys === true, "after Later the keys are at the palette strip, not at " + keys);
    await painter.page.reload();
    await waitForPainter(painter.page);
    await waitUntil(notice, "the notice again at the next start", 10000);
    check((await build()) === "A,A,A", "build A until the new one is started");
    await Promise.all([painter.page.waitForNavigation(), painter.page.click("#start-update")]);
    await waitForPainter(painter.page);
    check((await build()) === "B,B,B", "build B runs, every file of it: " + (await build()));
    // What the service worker keeps is build B's alone.
    const kept = await painter.page.evaluate(async () => {
      const names = await caches.keys();
      const cache = await caches.open(names[0]);
      const files = {};
      for (const request of await cache.keys()) files[new URL(request.url).pathname.slice(1) || "index.html"] = Array.from(new Uint8Array(await (await cache.match(request)).arrayBuffer()));
      return { names, files };
    });
    check(kept.names.length === 1, "one cache, not " + kept.names.join());
    for (const [file, bytes] of Object.entries(kept.files)) {
      check(Buffer.from(bytes).equals(fs.readFileSync(path.join(b, file))), `the kept ${file} is build B's`);
    }
    check(painter.errors.length === 0, "no errors on the page: " + painter.errors.join("; "));
  } finally {
    await server.stop();
    fs.rmSync(folder, { recursive: true, force: true });
  }
}

// A press belongs to the control it came down on, as on the desktop: dragged over the canvas
// from elsewhere it paints nothing; once a dialog has opened mid-stroke the canvas hears no more
// of it, so nothing is painted or filled behind the dialog; and the click that closes a menu
// does nothing else.
async function grabs(painter) {
  const mouse = painter.page.mouse;
  const cellIs = async (x, y) => painter.corePixel(x * 16 + 5, y * 16 + 5);
  await painter.palette(12);
  await painter.toolbar("Pen Tool");
  const swatch = painter.point(...paletteButton(0).map((at) => at + 8));
  const statusBar = await middleOf(await painter.page.$("#cell"));
  for (const [name, from, row] of [["a swatch", swatch, 5], ["the status bar", statusBar, 8]]) {
    await mouse.move(...from);
    await mouse.down();
    for (let x = 0; x <= 8; ++x) await mouse.move(...painter.cellCentre(x, row), { steps: 2 });
    await mouse.up();
    for (let x = 0; x <= 8; ++x) check((await cellIs(x, row)) === BLACK, `a press on ${name} moved over cell (${x}, ${row}) paints nothing`);
  }
  check((await colourFields(painter)).left === 12, "a press on a swatch let go elsewhere chooses nothing");
  // A dialog opened by a shortcut while the button is down.
  const saveDialogMidStroke = async (tool, to) => {
    await painter.toolbar(tool);
    await mouse.move(...painter.cellCentre(2, 20));
    await mouse.down();
    await mouse.move(...painter.cellCentre(3, 20), { steps: 2 });
    await painter.page.keyboard.down("Control");
    await painter.page.keyboard.press("s");
    await painter.page.keyboard.up("Control");
    await waitUntil(() => painter.page.evaluate(() => document.getElementById("save-dialog").open), "the Save dialog");
    for (let x = 4; x <= to; ++x) await mouse.move(...painter.cellCentre(x, 12), { steps: 2 });
    await mouse.up();
    await painter.page.keyboard.press("Escape");
    await waitUntil(() => painter.page.evaluate(() => !document.getElementById("save-dialog").open), "the Save dialog to close");
  };
  await saveDialogMidStroke("Pen Tool", 16);
  check((await cellIs(3, 20)) === MIXED_12, "the stroke before the dialog painted");
  for (let x = 4; x <= 16; ++x) check((await cellIs(x, 12)) === BLACK, `nothing painted behind the dialog at cell (${x}, 12)`);
  await saveDialogMidStroke("Flood Fill", 16);
  check((await cellIs(5, 5)) === BLACK, "a release on the Save dialog fills nothing behind it");
  // The click that closes a menu: on the canvas, on a swatch.
  await painter.toolbar("Pen Tool");
  await (await painter.page.$("xpath///button[@class=\"menu-title\" and text()=\"File\"]")).click();
  await painter.clickCell(20, 10);
  check((await painter.page.$$eval(".menu:not([hidden])", (menus) => menus.length)) === 0, "the click closed the menu");
  check((await cellIs(20, 10)) === BLACK, "the click that closed the menu painted nothing");
  await (await painter.page.$("xpath///button[@class=\"menu-title\" and text()=\"Draw\"]")).click();
  await painter.palette(6);
  check((await colourFields(painter)).left === 12, "the click on a swatch that closed the menu chose nothing");
  await painter.palette(6);
  check((await colourFields(painter)).left === 6, "the next click on it chooses it");
  const right = (await colourFields(painter)).right;
  await (await painter.page.$("xpath///button[@class=\"menu-title\" and text()=\"Draw\"]")).click();
  await painter.palette(7, "right");
  await painter.frame();
  check((await colourFields(painter)).right === right, "the right click on a swatch that closed the menu chose nothing");
  await (await painter.page.$("xpath///button[@class=\"menu-title\" and text()=\"View\"]")).click();
  await painter.toolbar("Flood Fill");
  check((await painter.marks()).Pen, "the click on a toolbar button that closed the menu ran nothing");
  await painter.toolbar("Flood Fill");
  check((await painter.marks()).Fill, "the next click on it runs it");
}

// A frame puts on the canvas only the cells that changed, not the rectangle around them; what
// it shows is still what the core drew.
async function frames(painter) {
  await painter.move(...painter.cellCentre(0, 0));
  await painter.frame();
  await painter.page.evaluate(() => {
    window.putAreas = [];
    const put = CanvasRenderingContext2D.prototype.putImageData;
    CanvasRenderingContext2D.prototype.putImageData = function (image, x, y, ...dirty) {
      const [dirtyX = 0, dirtyY = 0, width = image.width, height = image.height] = dirty;
      if (this.canvas.id === "canvas") window.putAreas.push([x + dirtyX, y + dirtyY, width, height]);
      return put.call(this, image, x, y, ...dirty);
    };
  });
  await painter.move(...painter.cellCentre(31, 23));
  await painter.frame();
  const areas = JSON.stringify(await painter.page.evaluate(() => window.putAreas));
  check(areas === "[[0,0,16,16],[496,368,16,16]]", `only the cells the box left and entered were put on the canvas: ${areas}`);
  await painter.checkShownCanvas(await painter.shot("frames"), "after the box crossed the canvas");
}

const whole = (value) => Math.abs(value - Math.round(value)) < 1e-6;

// Every device pixel of a cell is that cell, for the pointer as for the eye, at each device
// pixel ratio and window size: a picture of alternating cells is opened, the screenshot shows
// where each cell's device pixels begin and end, and the pointer over a cell's first and last
// ones gives that cell in the cell field. Chromium's pointer goes to any device pixel;
// Firefox's (through its protocol) only to whole CSS pixels, so its nearest to each edge.
async function pointer(context, [width, height], scales = [1, 1.25, 1.5, 2, 3]) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "tessary-web-pointer-"));
  const chequer = path.join(folder, "chequer.tsy");
  fs.writeFileSync(chequer, Buffer.from([...Array(768).keys()].map((i) => ((i % 32) + Math.floor(i / 32)) % 2 ? 3 : 12)));
  const exact = context.browser.kind === "chromium";
  const faults = [];
  try {
    {
      for (const scale of scales) {
        const painter = await openPainter(context.browser, context.server.url, { scale, width, height });
        const page = painter.page;
        await withFileChooser(painter, chequer, () => painter.menu("File", "Open"));
        await waitUntil(async () => (await painter.corePixel(5, 5)) === MIXED_12, "the chequer opened");
        await painter.move(2, 2);
        await painter.frame();
        const shot = decodePng(await page.screenshot());
        const colour = (x, y) => { const i = (y * shot.width + x) * 3; return `${shot.pixels[i]},${shot.pixels[i + 1]},${shot.pixels[i + 2]}`; };
        const canvas = await page.$eval("#canvas", (c) => { const b = c.getBoundingClientRect(); return { left: b.left, top: b.top, cell: b.width / 32 }; });
        // The device pixels of each column along row 12, and of each row down column 12.
        const spans = (horizontal) => {
          const count = horizontal ? 32 : 24;
          const start = Math.floor((horizontal ? canvas.left : canvas.top) * scale) - 2;
          const across = Math.floor(((horizontal ? canvas.top : canvas.left) + 12.5 * canvas.cell) * scale);
          const at = (d) => (horizontal ? colour(d, across) : colour(across, d));
          const result = [];
          let d = start;
          while (at(d) !== MIXED_12 && at(d) !== MIXED_3) ++d;
          for (let cell = 0; cell < count; ++cell) {
            const first = d;
            const shown = at(d);
            while (at(d) === shown) ++d;
            result.push([first, d - 1]);
          }
          return result;
        };
        const columns = spans(true), rows = spans(false);
        const middle = (span) => (span[0] + span[1] + 1) / 2 / scale;
        // Where the pointer goes for a device pixel: its centre, or the nearest whole CSS pixel
        // within the span's device pixels, from the edge given.
        const place = (span, fromEnd) => {
          if (exact) return (fromEnd ? span[1] + 0.5 : span[0] + 0.5) / scale;
          const inside = (n) => Math.floor(n * scale) >= span[0] && Math.floor(n * scale) <= span[1];
          let n = fromEnd ? Math.floor((span[1] + 1) / scale) : Math.ceil(span[0] / scale);
          while (!inside(n)) n += fromEnd ? -1 : 1;
          return n;
        };
        // Each case's cell differs from the one before, so that a text the frame had not yet
        // shown could not pass for it.
        const cases = [];
        for (const fromEnd of [false, true]) {
          for (const [cell, span] of columns.entries()) cases.push([place(span, fromEnd), middle(rows[12]), `${cell}:12`]);
          for (const [cell, span] of rows.entries()) cases.push([middle(columns[12]), place(span, fromEnd), `12:${cell}`]);
        }
        for (const [x, y, expected] of cases) {
          await painter.move(x, y);
          // The frame the movement asked for shows the cell text before this one's turn in it.
          const shown = await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() =>
            resolve(document.getElementById("cell").textContent))));
          if (shown !== expected) faults.push(`${width}x${height} at ${scale}: the pointer at (${x}, ${y}) gives ${shown}, the screen shows ${expected}`);
        }
        // Whole cells: each as wide and high as the others, where a cell is a whole number of
        // device pixels, else a device pixel apart at most; in the page's view.
        const sizes = [...new Set([...columns, ...rows].map(([first, last]) => last - first + 1))];
        const cell = canvas.cell * scale;
        if (whole(cell) ? sizes.length !== 1 : Math.min(...sizes) < Math.floor(cell) || Math.max(...sizes) > Math.ceil(cell)) {
          faults.push(`${width}x${height} at ${scale}: cells ${sizes} device pixels wide or high`);
        }
        const box = await page.$eval("#window", (w) => { const b = w.getBoundingClientRect(); return [b.left, b.top, b.right, b.bottom]; });
        if (box[0] < 0 || box[1] < 0 || box[2] > width || box[3] > height) faults.push(`${width}x${height} at ${scale}: the window at ${box}, not all in view`);
        await page.close();
      }
    }
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
  check(faults.length === 0, faults.length + " faults: " + faults.slice(0, 8).join("; "));
}

// The window as large as the page has room for at each device pixel ratio: at the largest scale
// in sixteenths that fits, whole device pixels a cell where such a scale fits, else cells a
// device pixel apart in size; its canvas on a whole device pixel where one is in reach; the
// pointer over each cell's first and last device pixel that cell. When the ratio changes with no
// resize (a zoom, another screen) the window is placed again and a stroke paints the cells under
// it. Chromium's emulation of a new ratio does not tell the page, which there is loaded again.
// Firefox's pointer is checked only at the ratios it draws at as it tells the page.
async function ratios(context) {
  // A page's size and the ratios it is seen at in turn, each with the window's scale in
  // sixteenths and whether its canvas starts on a whole device pixel.
  const pages = [
    [[600, 450], [[1, 14, true], [1.25, 12, true]]],
    [[601, 906], [[1.33125, 15, false], [1.25, 12, true]]], // a 213 dpi tablet
    [[374, 831], [[2.8875, 9, false], [2.625, 8, true]]], // a phone at 110 % page zoom
    [[500, 400], [[1.65, 12, true], [1.1, 10, true]]],
  ];
  for (const [[width, height], seen] of pages) {
    const painter = await openPainter(context.browser, context.server.url, { scale: seen[0][0], width, height });
    const { page } = painter;
    const choose = async () => (await page.$$(".swatch"))[12].click();
    await choose();
    const boxes = () => page.evaluate(() => ["window", "canvas"].map((id) => document.getElementById(id).getBoundingClientRect().toJSON()));
    for (const [row, [ratio, sixteenths, onDevicePixel]] of seen.entries()) {
      const at = `${width}x${height} at ${ratio}`;
      const windowWidth = (640 * sixteenths) / 16;
      if (row > 0) {
        // The page's places read at the ratio before.
        await painter.move(2, 2);
        await page.setViewport({ width, height, deviceScaleFactor: ratio });
        if (context.browser.kind === "firefox") {
          await waitUntil(async () => Math.abs((await boxes())[0].width - windowWidth) < 1e-3, `the window placed again ${at}`);
        } else {
          await page.reload();
          await waitForPainter(page);
          await choose();
        }
      }
      const [box, canvas] = await boxes();
      check(Math.abs(box.width - windowWidth) < 1e-3, `${at}: the window ${box.width} CSS pixels wide, not ${windowWidth}`);
      check(!onDevicePixel || (whole(canvas.left * ratio) && whole(canvas.top * ratio)),
        `${at}: the canvas at (${canvas.left}, ${canvas.top}), not on a device pixel`);
      // The stroke paints the cells it moves over (the cell it is pressed in is the pen's matter).
      const centre = (x) => [canvas.left + ((x + 0.5) * canvas.width) / 32, canvas.top + ((row + 10.5) * canvas.height) / 24];
      await painter.drag(centre(9), centre(12));
      await painter.frame();
      const painted = [];
      for (let x = 0; x < 32; ++x) {
        if ((await painter.corePixel(x * 16 + 5, (row + 10) * 16 + 5)) === MIXED_12) painted.push(x);
      }
      check(`${painted.filter((x) => x !== 9)}` === "10,11,12",
        `${at}: a stroke over cells 10 to 12 of row ${row + 10} painted cells ${painted} of it`);
    }
    await page.close();
    // The pointer over every cell where cells are not whole device pixels (the pointer journeys
    // have the whole ones). Firefox draws in device pixels of whole sixtieths of a CSS pixel; a
    // ratio emulated that is not one it draws at the nearest that is, though the page is told
    // the ratio itself.
    const drawnAsTold = seen.filter(([ratio, sixteenths]) => !whole(sixteenths * ratio))
      .map(([ratio]) => ratio).filter((ratio) => context.browser.kind === "chromium" || whole(60 / ratio));
    if (drawnAsTold.length > 0) await pointer(context, [width, height], drawnAsTold);
  }
}

// One finger down at the first point, through the others, and up.
async function touchStroke(painter, [from, ...through]) {
  const steps = [[from]];
  let last = from;
  for (const point of through) {
    for (let i = 1; i <= 8; ++i) steps.push([[last[0] + ((point[0] - last[0]) * i) / 8, last[1] + ((point[1] - last[1]) * i) / 8]]);
    last = point;
  }
  await painter.touch([...steps, [null]]);
}

// The page point at the middle of an element (a handle), as the page shows it, scaled or not.
const middleOf = (element) => element.evaluate((e) => {
  const box = e.getBoundingClientRect();
  return [box.left + box.width / 2, box.top + box.height / 2];
});

// The page point at the middle of canvas cell (x, y), as the page shows it, scaled or not.
const cellOnPage = (painter, x, y) => painter.page.$eval("#canvas", (canvas, x, y) => {
  const box = canvas.getBoundingClientRect();
  return [box.left + ((x + 0.5) * box.width) / 32, box.top + ((y + 0.5) * box.height) / 24];
}, x, y);

// A phone's page, smaller than the window: the window scaled down to fit, whole cells, the
// pointer over every cell's first and last device pixel that cell; a finger's stroke paints.
async function phone(context) {
  await pointer(context, [360, 640], [1, 3]);
  const painter = await openPainter(context.browser, context.server.url, { scale: 3, width: 360, height: 640 });
  await painter.touch([[await middleOf((await painter.page.$$(".swatch"))[12])], [null]]);
  await touchStroke(painter, [await cellOnPage(painter, 2, 5), await cellOnPage(painter, 9, 5)]);
  await painter.frame();
  for (let x = 3; x <= 9; ++x) check((await painter.corePixel(x * 16 + 5, 5 * 16 + 5)) === MIXED_12, `a finger's stroke over cell (${x}, 5)`);
  await painter.page.close();
}

// Taps and a finger's slide on a phone: each reaches what is under it, as a mouse's click
// would. The browser moves a tap onto the nearest control that takes clicks and reads a quick
// tap on the next button as a double tap; a slide across the window is no swipe back to the
// page before, which would take the picture with it.
async function taps(context) {
  const painter = await openPainter(context.browser, context.server.url, { scale: 3, width: 360, height: 640, picker: false });
  const tap = (point) => painter.touch([[point], [null]]);
  const swatches = await painter.page.$$(".swatch");
  const cell = (x, y) => cellOnPage(painter, x, y);
  const title = async (name) => (await painter.page.$$(`xpath///button[@class="menu-title" and text()="${name}"]`))[0];
  const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
  // A tap on the next menu's title while a menu is open opens that menu.
  await tap(await middleOf(await title("File")));
  await tap(await middleOf(await title("View")));
  const open = () => painter.page.$$eval('.menu-title[aria-expanded="true"]', (all) => all.map((t) => t.textContent).join() || "none");
  check((await open()) === "View", "a tap on View with File open opens View: " + (await open()));
  await tap(await middleOf(await title("View")));
  check((await open()) === "none", "a tap on the open menu's title closes it: " + (await open()));
  // The same with a pen that does not hover (where the protocol has a pen).
  if (context.browser.kind === "chromium") {
    const session = painter.cdp || (painter.cdp = await painter.page.createCDPSession());
    const penTap = async ([x, y]) => {
      for (const type of ["mousePressed", "mouseReleased"]) {
        await session.send("Input.dispatchMouseEvent", { type, x, y, button: "left", buttons: type === "mousePressed" ? 1 : 0, pointerType: "pen", clickCount: 1 });
      }
    };
    await penTap(await middleOf(await title("File")));
    await penTap(await middleOf(await title("View")));
    check((await open()) === "View", "a pen's tap on View with File open opens View: " + (await open()));
    await penTap(await middleOf(await title("View")));
    check((await open()) === "none", "a pen's tap on the open menu's title closes it: " + (await open()));
  }
  // A quick tap on the next swatch chooses it: no double tap across two buttons.
  await tap(await middleOf(swatches[6]));
  await pause(100);
  await tap(await middleOf(swatches[7]));
  check((await colourFields(painter)).left === 7, "a quick tap on swatch 7 after 6: " + JSON.stringify(await colourFields(painter)));
  // The canvas's edge cells take their taps: the toolbar beside it and the strip below do not.
  await tap(await middleOf(swatches[12]));
  await painter.toolbar("Flood Fill");
  await tap(await cell(10, 10));
  await painter.toolbar("Pen Tool");
  await tap(await middleOf(swatches[3]));
  for (const [x, y] of [[0, 7], [6, 23], [31, 0]]) {
    await pause(400);
    await tap(await cell(x, y));
  }
  await painter.frame();
  for (const [x, y, colour] of [[0, 7, MIXED_3], [6, 23, MIXED_3], [31, 0, MIXED_3], [10, 10, MIXED_12]]) {
    check((await painter.corePixel(x * 16 + 5, y * 16 + 5)) === colour, `cell (${x}, ${y}) after the taps: ${await painter.corePixel(x * 16 + 5, y * 16 + 5)}`);
  }
  check((await colourFields(painter)).left === 3, "the taps on the canvas chose no colour: " + JSON.stringify(await colourFields(painter)));
  // A finger slid along the strip and across the canvas stays in the page.
  const address = painter.page.url();
  const [, stripY] = await middleOf(swatches[40]);
  const [, canvasY] = await cell(0, 12);
  for (const y of [stripY, canvasY]) {
    const slide = [];
    for (let x = 10; x <= 350; x += 20) slide.push([[x, y]]);
    await painter.touch([...slide, [null]]);
    await pause(500);
    check(painter.page.url() === address && (await painter.page.$("#canvas")) !== null, `a slide at y ${y} left the page for ${painter.page.url()}`);
  }
  // The page's Save dialog fits the phone: its fields within it, it within the page.
  await painter.menu("File", "Save");
  const outside = await painter.page.evaluate(() => {
    const dialog = document.getElementById("save-dialog").getBoundingClientRect();
    const parts = [...document.querySelectorAll("#save-dialog input, #save-dialog select, #save-dialog button")];
    return [dialog.left < 0 || dialog.right > innerWidth ? `the dialog ${dialog.left}-${dialog.right}` : "",
      ...parts.map((part) => part.getBoundingClientRect()).filter((box) => box.left < dialog.left || box.right > dialog.right)
        .map((box) => `a field ${box.left}-${box.right} in ${dialog.left}-${dialog.right}`)].filter(Boolean);
  });
  check(outside.length === 0, "the Save dialog on a phone: " + outside.join("; "));
  await painter.page.keyboard.press("Escape");
  await painter.page.close();
}

// Fingers and a pen on the canvas: one finger paints as the mouse does; a second finger makes
// the touch the page's own gesture (zoom, scroll), which paints nothing, and ends a stroke
// the first finger painted before it came; a pen paints, its barrel button in the right colour.
async function touch(painter, context) {
  await painter.palette(12);
  await painter.palette(3, "right");
  const painted = async () => {
    await painter.frame();
    const pixels = await painter.coreCanvas();
    const cells = [];
    for (let y = 0; y < 24; ++y) {
      for (let x = 0; x < 32; ++x) if (rgbOf(pixels[(y * 16 + 5) * 512 + x * 16 + 5]) !== BLACK) cells.push(`${x},${y}`);
    }
    return cells.join(" ");
  };
  const at = (x, y) => painter.cellCentre(x, y);
  const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
  // One finger paints.
  await touchStroke(painter, [at(2, 20), at(9, 20)]);
  check((await painted()) === "3,20 4,20 5,20 6,20 7,20 8,20 9,20", "one finger's stroke: " + (await painted()));
  // A pen, and its barrel button (where the browser's protocol has a pen).
  const pens = context.browser.kind === "chromium" ? [[22, "left", MIXED_12], [23, "right", MIXED_3]] : [];
  for (const [row, button, colour] of pens) {
    await painter.pen([2, 3, 4, 5, 6].map((x) => at(x, row)), button);
    await painter.frame();
    for (let x = 3; x <= 6; ++x) check((await painter.corePixel(x * 16 + 5, row * 16 + 5)) === colour, `the pen's ${button} stroke over cell (${x}, ${row})`);
  }
  // A stroke, then a second finger: the stroke keeps what it painted and paints no more.
  const strokes = await painted();
  const late = [[at(2, 15)]];
  for (let x = 3; x <= 6; ++x) late.push([at(x, 15)]);
  await painter.touch(late);
  await pause(300);
  const after = [[at(6, 15), at(20, 15)]];
  for (let x = 7; x <= 12; ++x) after.push([at(x, 15), at(14 + x, 15)]);
  await painter.touch([...after, [null, null]]);
  check((await painted()) === "3,15 4,15 5,15 6,15 " + strokes, "the stroke up to the second finger: " + (await painted()));
  // A hand resting on the canvas while a pen is down paints nothing; a pen that comes down
  // while a finger paints ends the finger's stroke where it was (Chromium's protocol has a pen).
  if (context.browser.kind === "chromium") {
    const session = painter.cdp || (painter.cdp = await painter.page.createCDPSession());
    const pen = (type, [x, y], buttons = type === "mouseReleased" ? 0 : 1) => session.send("Input.dispatchMouseEvent",
      { type, x, y, button: type === "mouseMoved" ? "none" : "left", buttons, pointerType: "pen", clickCount: 1 });
    const row = (y, from, to) => Array.from({ length: to - from + 1 }, (_, i) => `${from + i},${y}`).join(" ") + " ";
    const base = await painted();
    const so = async (cells, what) => check((await painted()) === cells + base, `${what}: ${await painted()}`);
    // A line's end at the pen, not at the palm that touched and lifted while the pen was down.
    await painter.toolbar("Draw Line");
    await painter.pen([at(2, 2)]);
    await pen("mouseMoved", at(12, 2), 0);
    await pen("mousePressed", at(12, 2));
    await painter.touch([[at(20, 18)]]);
    await pause(250);
    await painter.touch([[null]]);
    await pen("mouseReleased", at(12, 2));
    await so(row(2, 2, 12), "the line to the pen with a palm on the canvas");
    await painter.toolbar("Undo");
    await so("", "Undo takes the pen's line away");
    // A palm dragged during the pen's stroke.
    await painter.toolbar("Pen Tool");
    await pen("mouseMoved", at(2, 6), 0);
    await pen("mousePressed", at(2, 6));
    for (let x = 3; x <= 6; ++x) await pen("mouseMoved", at(x, 6));
    await painter.touch([[at(20, 18)]]);
    await pause(250);
    for (let x = 7; x <= 12; ++x) {
      await painter.touch([[at(14 + x, 18)]]);
      await pen("mouseMoved", at(x, 6));
    }
    await painter.touch([[null]]);
    await pen("mouseReleased", at(12, 6));
    await so(row(6, 3, 12), "the pen's stroke with a palm dragged");
    // A pen that comes down while a finger's stroke passes (on row 9), and while its first
    // touch waits (on row 10, which stays black); the pen paints row 12 each time.
    for (const [y, wait] of [[9, 300], [10, 0]]) {
      const finger = [[at(2, y)]];
      for (let x = 3; x <= 6 && wait; ++x) finger.push([at(x, y)]);
      await painter.touch(finger);
      await pause(wait);
      await pen("mouseMoved", at(2, 12), 0);
      await pen("mousePressed", at(2, 12));
      for (let x = 7; x <= 12; ++x) {
        await painter.touch([[at(x, y)]]);
        await pen("mouseMoved", at(x - 4, 12));
      }
      await pause(250);
      await painter.touch([[null]]);
      await pen("mouseReleased", at(8, 12));
      await so(row(6, 3, 12) + row(9, 3, 6) + row(12, 3, 8), `the finger's stroke ended by a pen after ${wait} ms`);
    }
  }
  // A pinch at cell (20, 10): the fingers land together and move apart.
  const pinch = [[at(20, 10)], [at(20, 10), at(22, 10)]];
  for (let i = 1; i <= 6; ++i) pinch.push([at(20 - i, 10), at(22 + i, 10)]);
  const before = await painted();
  const zoom = () => painter.page.evaluate(() => visualViewport.scale);
  await painter.touch([...pinch, [null, at(28, 10)], [null, null]]);
  check((await painted()) === before, "a pinch paints nothing: " + (await painted()));
  // Chromium zooms a page at a pinch (Firefox on a desktop does not).
  if (context.browser.kind === "chromium") check((await zoom()) > 1.2, "the pinch zoomed the page: " + (await zoom()));
  const view = () => painter.page.evaluate(() => `${visualViewport.offsetLeft},${visualViewport.offsetTop}`);
  const viewBefore = await view();
  // Two fingers dragged together, as to scroll.
  const drag = [[at(10, 4)], [at(10, 4), at(12, 4)]];
  for (let i = 1; i <= 6; ++i) drag.push([at(10, 4 + i), at(12, 4 + i)]);
  await painter.touch([...drag, [null, null]]);
  check((await painted()) === before, "a two-finger drag paints nothing: " + (await painted()));
  if (context.browser.kind === "chromium") check((await view()) !== viewBefore, "the drag scrolled the zoomed page: " + (await view()));
}

// The palette from the keyboard, as on the desktop: the keys, the entry they leave the focus
// on, and the left and right colours they set. Each case starts on entry 0 in colours 0.
const PALETTE_KEY_CASES = [
  ["ArrowRight ArrowRight Enter", 2, 2, 0],
  ["ArrowRight Space", 1, 1, 0],
  ["ArrowDown Shift+Enter", 36, 0, 36],
  ["ArrowRight ArrowRight ArrowRight Shift+Space", 3, 0, 3],
  ["ArrowUp Enter", 0, 0, 0],
  ["ArrowDown ArrowDown ArrowRight Enter", 37, 37, 0],
  ["ArrowLeft ArrowDown ArrowLeft Enter", 36, 36, 0],
  ["ArrowDown ArrowRight ArrowRight ArrowLeft ArrowUp Enter", 1, 1, 0],
  ["ArrowRight Enter ArrowDown Shift+Enter", 37, 1, 37],
  // With a modifier but Shift the key is not the palette's.
  ["ArrowRight Control+Enter Control+ArrowRight Alt+Space", 1, 0, 0],
];

// The palette entries the colour fields show, as a screen reader is told them.
const colourFields = (painter) => painter.page.evaluate(() => {
  const entry = (id) => Number(/^color (\d+):/.exec(document.getElementById(id).getAttribute("aria-description"))[1]);
  return { left: entry("left-color"), right: entry("right-color") };
});

async function paletteKeys(painter) {
  const press = async (keys) => {
    for (const key of keys.split(" ")) {
      const parts = key.split("+");
      for (const modifier of parts.slice(0, -1)) await painter.page.keyboard.down(modifier);
      await painter.page.keyboard.press(parts[parts.length - 1] === "Space" ? " " : parts[parts.length - 1]);
      for (const modifier of parts.slice(0, -1).reverse()) await painter.page.keyboard.up(modifier);
    }
  };
  const state = async () => ({
    ...(await painter.page.evaluate(() => {
      const swatches = [...document.querySelectorAll(".swatch")];
      return { focused: swatches.indexOf(document.activeElement), stops: swatches.filter((s) => s.tabIndex === 0).map((s) => swatches.indexOf(s)) };
    })),
    ...(await colourFields(painter)),
  });
  await painter.page.focus(".swatch");
  for (const [keys, focused, left, right] of PALETTE_KEY_CASES) {
    await painter.palette(0);
    await painter.palette(0, "right");
    await press("ArrowUp " + Array(35).fill("ArrowLeft").join(" "));
    await press(keys);
    const seen = await state();
    check(seen.focused === focused && seen.left === left && seen.right === right,
      `${keys}: the focus on ${focused}, colours ${left} and ${right}: ${JSON.stringify(seen)}`);
    check(seen.stops.join() === String(focused), `${keys}: the strip's one Tab stop where the focus is: ${seen.stops}`);
  }
  // A screen reader is told each button's keys; the context menu it may ask of a button (or the
  // keyboard's menu key) sets the right colour, as a right click does.
  const told = await painter.page.$$eval(".swatch", (swatches) => [...new Set(swatches.map((s) => s.getAttribute("aria-keyshortcuts")))]);
  check(told.join() === "Enter Shift+Enter", "every palette button's keys told: " + told);
  await painter.palette(0, "right");
  await painter.page.$$eval(".swatch", (swatches) =>
    swatches[7].dispatchEvent(new MouseEvent("contextmenu", { bubbles: true, cancelable: true, button: 2 })));
  check((await state()).right === 7, "a context menu asked of button 7 sets the right colour: " + JSON.stringify(await state()));
}

// A menu left by Escape, by a chosen item or by a lone Alt gives the keys back to the control
// that had them, as on the desktop; Tab in an open menu walks its items, as Down does.
async function menuFocus(painter) {
  const keys = painter.page.keyboard;
  const left = async () => (await colourFields(painter)).left;
  // The keys start at the strip's stop, as on the desktop, its frame shown once a key is used.
  const ring = () => painter.page.evaluate(() => getComputedStyle(document.activeElement).outlineStyle);
  check((await ring()) === "none", "no focus frame at the start: " + (await ring()));
  for (let i = 0; i < 3; ++i) await keys.press("ArrowRight");
  await keys.press("Enter");
  check((await left()) === 3 && (await ring()) !== "none", `the keys start at the strip: left colour ${await left()}, frame ${await ring()}`);
  await painter.page.focus(".swatch");
  for (let i = 0; i < 5; ++i) await keys.press("ArrowRight");
  await keys.press("Enter");
  check((await left()) === 5, "left colour 5 from the strip: " + (await left()));
  await keys.press("F10");
  await keys.press("Escape");
  await keys.press("ArrowRight");
  await keys.press("Enter");
  check((await left()) === 6, "after F10 and Escape the strip still has the keys: left colour " + (await left()) +
    ", focus on " + (await painter.page.evaluate(() => document.activeElement.tagName)));
  for (const key of ["Alt", "ArrowRight", "ArrowRight", "ArrowDown", "ArrowDown", "Tab", "Enter"]) await keys.press(key);
  check((await painter.marks())["Pick Color"], "Draw, Undo, Pen, Tab to Pick Color, Enter: " + JSON.stringify(await painter.marks()));
  await keys.press("ArrowDown");
  await keys.press("Enter");
  check((await left()) === 42, "after a menu's item the strip still has the keys: left colour " + (await left()));
  // A click takes no keys: not on the canvas, the status bar, the window's face, a toolbar
  // button or another swatch.
  const pen = await middleOf(await painter.page.$('#toolbar button[aria-label="Pen Tool"]'));
  const [swatchX, swatchY] = paletteButton(20);
  for (const [x, y] of [painter.cellCentre(10, 10), painter.point(300, 470), painter.point(600, 200), pen,
    painter.point(swatchX + 8, swatchY + 8)]) {
    const before = await painter.page.evaluate(() => [...document.querySelectorAll(".swatch")].indexOf(document.activeElement));
    await painter.click(x, y);
    await keys.press("ArrowRight");
    await keys.press("Enter");
    check((await left()) === before + 1, `after a click at ${x},${y} the strip still has the keys: left colour ${await left()}`);
  }
}

async function keyboard(painter) {
  await paletteKeys(painter);
  // Shortcuts act wherever the focus is, here on a palette button.
  await painter.palette(3);
  await painter.toolbar("Flood Fill");
  await painter.clickCell(2, 2);
  await painter.page.focus(".swatch");
  await painter.page.keyboard.down("Control");
  await painter.page.keyboard.press("z");
  await painter.page.keyboard.up("Control");
  await painter.frame();
  check((await painter.shot()).cell(2, 2) === BLACK, "Ctrl+Z with the focus on the palette");
  // The keys count from where they put the highlight, though the menu opens under a pointer at
  // rest; only a pointer that moves takes the highlight.
  const [draw] = await painter.page.$$('xpath///button[@class="menu-title" and text()="Draw"]');
  await draw.click();
  const itemCentre = (label) => painter.page.$$eval(".menu:not([hidden]) .menu-item", (items, label) => {
    const box = items.find((item) => item.querySelector(".label").textContent === label).getBoundingClientRect();
    return [box.left + box.width / 2, box.top + box.height / 2];
  }, label);
  const circle = await itemCentre("Circle");
  await painter.page.keyboard.press("Escape");
  await painter.move(...circle);
  await painter.frame();
  const highlighted = () => painter.page.evaluate(() =>
    [...document.querySelectorAll(".menu-item")].filter((item) => item.matches(":focus, :hover") && getComputedStyle(item).color === "rgb(255, 255, 255)")
      .map((item) => item.querySelector(".label").textContent).join());
  for (const key of ["Alt", "ArrowRight", "ArrowRight", "ArrowDown"]) await painter.page.keyboard.press(key);
  check((await highlighted()) === "Undo", "Undo alone highlighted under a pointer at rest: " + (await highlighted()));
  for (let i = 0; i < 3; ++i) await painter.page.keyboard.press("ArrowDown");
  check((await highlighted()) === "Line", "Line alone highlighted by the keys: " + (await highlighted()));
  await painter.move(circle[0], circle[1] + 2);
  check((await highlighted()) === "Circle", "a moving pointer takes the highlight: " + (await highlighted()));
  await painter.page.keyboard.press("ArrowUp");
  await painter.page.keyboard.press("Enter");
  check((await painter.marks()).Fill, "Fill chosen from the keyboard, counted from the pointer's item");
  // A lone Alt reaches the menu bar; the arrows and Enter choose an item.
  await painter.page.keyboard.press("Alt");
  await painter.page.keyboard.press("ArrowRight");
  await painter.page.keyboard.press("ArrowRight");
  await painter.page.keyboard.press("ArrowDown");
  const focused = await painter.page.evaluate(() => document.activeElement.textContent);
  check(focused.startsWith("Undo"), "Draw's first item under the keyboard: " + focused);
  for (let i = 0; i < 5; ++i) await painter.page.keyboard.press("ArrowDown");
  await painter.page.keyboard.press("Enter");
  check((await painter.marks()).Circle, "Circle chosen from the keyboard");
  // The shortcut texts of the labels.
  const shortcuts = await painter.page.$$eval(".menu-item .shortcut", (all) => all.map((s) => s.textContent).filter(Boolean));
  check(shortcuts.join() === "Ctrl+N,Ctrl+O,Ctrl+S,Ctrl+Q,Ctrl+Z", "the shortcut texts: " + shortcuts.join());
  // Quit closes the window where the browser lets a page close itself (Firefox here closes the
  // tab), and otherwise ends the painter in the page; nothing is asked.
  const closed = () => {};  // the window went with the key, before the browser said it was pressed
  await painter.page.keyboard.down("Control");
  await painter.page.keyboard.press("q").catch(closed);
  await painter.page.keyboard.up("Control").catch(closed);
  await waitUntil(async () => painter.page.isClosed() || (await painter.page.$eval("#ended", (e) => !e.hidden).catch(() => true)),
    "Ctrl+Q to close the window or end the painter");
  if (!painter.page.isClosed() && (await painter.page.$eval("#window", (w) => w.hidden).catch(() => null)) === false) {
    throw new JourneyFailure("Ctrl+Q left the window as it was");
  }
  // Ended in the page: what a screen reader tells with the focused button says so.
  if (!painter.page.isClosed()) {
    const tree = await painter.page.accessibility.snapshot({ interestingOnly: false });
    const focusedNode = (node) => (node.focused ? node : (node.children || []).map(focusedNode).find(Boolean));
    const told = focusedNode(tree);
    check(told && told.name === "Start again" && /has ended/.test(told.description || ""),
      "the end told with the focused button: " + JSON.stringify(told && { name: told.name, description: told.description }));
  }
}

// A stand-in for the browser's save picker, which a headless browser cannot show: the name the
// journey chose, and the bytes written through its handle.
function fakeSavePicker() {
  window.showSaveFilePicker = async (options) => {
    window.pickerOptions = options;
    return {
      name: window.pickerName,
      async createWritable() {
        const parts = [];
        return {
          async write(bytes) { for (const byte of bytes) parts.push(byte); },
          async close() { window.pickerBytes = parts; window.pickerClosed = true; },
        };
      },
    };
  };
}

const JOURNEYS = {
  start: { run: start },
  pen: { run: pen },
  shapes: { run: shapes },
  fill: { run: fill },
  views: { run: views },
  tooltip: { run: colourTooltip },
  files: { run: files, fakePicker: true, savesCompared: true },
  downloads: { run: downloads, picker: false, savesCompared: true },
  offline: { run: offline },
  hidpi: { run: hidpi, ownPages: true },
  pointer: { run: (context) => pointer(context, [800, 600]), ownPages: true },
  "pointer-odd": { run: (context) => pointer(context, [801, 601]), ownPages: true },
  ratios: { run: ratios, ownPages: true },
  phone: { run: phone, ownPages: true },
  touch: { run: touch },
  taps: { run: taps, ownPages: true },
  update: { run: update, ownPages: true },
  keyboard: { run: keyboard },
  "menu-focus": { run: menuFocus },
  frames: { run: frames },
  grabs: { run: grabs, picker: false },
};

async function main() {
  const [name, option, kind = "chromium"] = process.argv.slice(2);
  if (option !== undefined && option !== "--browser") throw new Error("usage: journeys.js JOURNEY|--list [--browser chromium|firefox]");
  const inBrowser = (journey) => (journey.browsers || ["chromium", "firefox"]).includes(kind);
  if (name === "--list") {
    console.log(Object.keys(JOURNEYS).filter((each) => inBrowser(JOURNEYS[each])).join("\n"));
    return 0;
  }
  const journey = JOURNEYS[name];
  if (!journey || !inBrowser(journey)) throw new Error(`no journey ${name} in ${kind}`);
  // Screenshots are kept only where asked (an unset variable assigned would read "undefined").
  if (process.env.TESSARY_ARTIFACTS) {
    process.env.TESSARY_ARTIFACTS = path.join(process.env.TESSARY_ARTIFACTS, kind, name);
  }
  const saveDriver = process.env.TESSARY_SAVE_DRIVER;
  if (journey.savesCompared && !(saveDriver && fs.existsSync(saveDriver))) {
    throw new JourneyFailure(`no desktop save_driver at ${saveDriver}: build the release preset first (make build)`);
  }
  const context = { saveDriver, server: await startServer(), folders: [] };
  context.browser = await launchBrowser(kind);
  try {
    if (journey.ownPages) {
      await journey.run(context);
      return 0;
    }
    const painter = await openPainter(context.browser, context.server.url, { picker: journey.picker !== false });
    if (journey.fakePicker) {
      await painter.page.evaluate(fakeSavePicker);
    }
    try {
      await journey.run(painter, context);
      check(painter.errors.length === 0, "no errors on the page: " + painter.errors.join("; "));
    } catch (error) {
      await painter.shot("failure").catch(() => {});
      throw error;
    }
    return 0;
  } finally {
    await context.browser.close();
    context.server.stop();
    for (const folder of context.folders) fs.rmSync(folder, { recursive: true, force: true });
  }
}

main().then((code) => process.exit(code), (error) => {
  console.error(error instanceof JourneyFailure ? "journey failed: " + error.message : error);
  process.exit(1);
});
