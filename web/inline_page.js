// Writes the page a first visit needs in one file: index.html with its style sheets and its
// bundled script in place of the links to them, so that the browser starts on them without
// asking the server again.
//   node inline_page.js INDEX_HTML STYLE_FOLDER PAGE_BUNDLE OUTPUT
"use strict";
const fs = require("fs");
const path = require("path");

const [index, styleFolder, pageBundle, output] = process.argv.slice(2);

// A text put inside an element must not end that element early.
function inside(element, text, from) {
  if (new RegExp(`</${element}`, "i").test(text) || text.includes("<!--")) {
    throw new Error(`${from} holds "</${element}" or "<!--", which would end its <${element}> early`);
  }
  return text;
}

let page = fs.readFileSync(index, "utf8");
page = page.replace(/<link rel="stylesheet" href="([^"]+)">/g, (_, file) =>
  `<style>\n${inside("style", fs.readFileSync(path.join(styleFolder, file), "utf8"), file)}</style>`);
const script = '<script type="module" src="page.js"></script>';
if (!page.includes(script)) throw new Error(`${index} has no ${script}`);
page = page.replace(script, () => `<script type="module">\n${inside("script", fs.readFileSync(pageBundle, "utf8"), pageBundle)}</script>`);
fs.writeFileSync(output, page);
