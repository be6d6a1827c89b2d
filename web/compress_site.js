// Writes FILE.gz and FILE.br beside each of the site's files named, for a server that sends a
// browser the copy it accepts:   node compress_site.js SITE_FOLDER FILE...
"use strict";
const fs = require("fs");
const path = require("path");
const zlib = require("zlib");

const [site, ...files] = process.argv.slice(2);
for (const file of files) {
  const bytes = fs.readFileSync(path.join(site, file));
  fs.writeFileSync(path.join(site, file + ".gz"), zlib.gzipSync(bytes, { level: 9 }));
  fs.writeFileSync(path.join(site, file + ".br"), zlib.brotliCompressSync(bytes, {
    params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11, [zlib.constants.BROTLI_PARAM_SIZE_HINT]: bytes.length },
  }));
}
