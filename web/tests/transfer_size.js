// What a first visit downloads from the project's server, as sent to a browser that takes
// brotli and gzip, against its budget; each file decoded is the file itself, and a client that
// takes no coding gets the file as it is:
//   node transfer_size.js SITE_FOLDER BUDGET_BYTES
"use strict";
const fs = require("fs");
const http = require("http");
const path = require("path");
const zlib = require("zlib");
const { startServer } = require("./browser");

const [site, budget] = [process.argv[2], Number(process.argv[3])];
const DECODE = { br: zlib.brotliDecompressSync, gzip: zlib.gunzipSync, undefined: (bytes) => bytes };

function get(url, acceptEncoding) {
  return new Promise((resolve, reject) => {
    http.get(url, { headers: acceptEncoding ? { "Accept-Encoding": acceptEncoding } : {} }, (response) => {
      const parts = [];
      response.on("data", (part) => parts.push(part));
      response.on("end", () => resolve({ status: response.statusCode, headers: response.headers, body: Buffer.concat(parts) }));
    }).on("error", reject);
  });
}

// The service worker's list: every file of the site, which its install fetches.
function siteFiles() {
  const list = /const FILES = (\[.*\]);/.exec(fs.readFileSync(path.join(site, "sw.js"), "utf8"));
  return [...new Set(JSON.parse(list[1]).map((file) => (file === "./" ? "index.html" : file)).concat("sw.js"))];
}

async function main() {
  const server = await startServer(site);
  let total = 0;
  const faults = [];
  try {
    for (const file of siteFiles()) {
      const original = fs.readFileSync(path.join(site, file));
      const sent = await get(server.url + file, "gzip, deflate, br");
      const coding = sent.headers["content-encoding"];
      if (sent.status !== 200 || !(coding in DECODE) || !DECODE[coding](sent.body).equals(original)) {
        faults.push(`${file}: sent with status ${sent.status} and coding ${coding} is not the file`);
      }
      if (!file.endsWith(".png") && coding !== "br") faults.push(`${file}: sent as ${coding}, not brotli`);
      console.log(`${file}: ${sent.body.length} bytes sent${coding ? " as " + coding : ""}`);
      total += sent.body.length;
    }
    for (const [acceptEncoding, expected] of [[undefined, undefined], ["gzip", "gzip"], ["br;q=0, gzip", "gzip"], ["identity", undefined]]) {
      const sent = await get(server.url + "painter.wasm", acceptEncoding);
      const original = fs.readFileSync(path.join(site, "painter.wasm"));
      if (sent.headers["content-encoding"] !== expected || !DECODE[expected](sent.body).equals(original)) {
        faults.push(`painter.wasm for Accept-Encoding ${acceptEncoding}: sent as ${sent.headers["content-encoding"]}`);
      }
    }
  } finally {
    await server.stop();
  }
  console.log(`total: ${total} of ${budget} bytes`);
  for (const fault of faults) console.log("fault: " + fault);
  return total <= budget && faults.length === 0 ? 0 : 1;
}

main().then((code) => process.exit(code), (error) => {
  console.error(error);
  process.exit(1);
});
