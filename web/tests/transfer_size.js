// What a first visit downloads, gzipped as a web server sends it, against its budget:
//   node transfer_size.js SITE_FOLDER BUDGET_BYTES
"use strict";
const fs = require("fs");
const path = require("path");
const zlib = require("zlib");

const [site, budget] = [process.argv[2], Number(process.argv[3])];
let total = 0;
for (const name of ["painter.wasm", "painter.js", "page.js", "core.js", "elements.js", "menus.js", "controls.js", "files.js", "index.html", "painter.css"]) {
  const size = zlib.gzipSync(fs.readFileSync(path.join(site, name)), { level: 9 }).length;
  console.log(`${name}: ${size} bytes gzipped`);
  total += size;
}
console.log(`total: ${total} of ${budget} bytes`);
process.exit(total <= budget ? 0 : 1);
