// Messages, and the file pickers that answer the core's Open and Save dialogs: the page asks
// first, puts the file into the in-memory picture folder and runs the command again.
import * as core from "./core.js";
import { $ } from "./elements.js";
import { closeMenus, runCommand } from "./menus.js";
import { hideTooltip } from "./controls.js";

const CMD = { Open: 1, Save: 2 };
const PICTURE_FOLDER = "/pictures/";
const messages = [];

export function modalOpen() {
  return $("message").open || $("save-dialog").open;
}

export function showMessage(title, text) {
  messages.push({ title, text: text.replace(/\r\n/g, "\n") });
  if (!$("message").open) showNextMessage();
}

export function showNextMessage() {
  const message = messages.shift();
  if (!message) return;
  hideTooltip();
  closeMenus();
  $("message-title").textContent = message.title;
  $("message-text").textContent = message.text;
  $("message").showModal();
}

// "label|pattern|label|pattern" -> [{label, pattern, extension}]
function parseFilter(filter) {
  const parts = filter.split("|");
  const patterns = [];
  for (let i = 0; i + 1 < parts.length; i += 2) {
    patterns.push({ label: parts[i], pattern: parts[i + 1], extension: parts[i + 1].replace(/^\*/, "") });
  }
  return patterns;
}

// The pattern whose extension a chosen name has; the pre-selected one where it has none of them.
function patternOfName(name, patterns, preselected) {
  const lower = name.toLowerCase();
  const index = patterns.findIndex((pattern) => lower.endsWith(pattern.extension.toLowerCase()));
  return index >= 0 ? index : preselected;
}

// The core asks for a file to open or a name to save under.
export function chooseFile(kind, title, defaultPath, filter, patternIndex) {
  const patterns = parseFilter(filter);
  if (kind === "open") chooseFileToOpen(patterns, patternIndex);
  else chooseFileToSave(title, defaultPath, patterns, patternIndex);
}

function pictureFolderNames() {
  return core.fileNames(PICTURE_FOLDER);
}

function clearPictureFolder() {
  for (const name of pictureFolderNames()) core.removeFile(PICTURE_FOLDER + name);
}

function baseName(path) {
  return path.slice(path.lastIndexOf("/") + 1);
}

// Runs the command again with the dialog's answer queued: the core reads or writes the file in
// the picture folder, its working folder, as it would on a desktop. The answer is the name
// alone, which the core's messages then give as the user chose it.
function answerAndRun(command, name, patternIndex) {
  core.answerDialog(name, patternIndex);
  runCommand(command);
}

// The first bytes of a chosen file, or null where the browser cannot read it (a folder, a file
// gone or changed since it was chosen).
async function readStart(file, length) {
  try {
    return new Uint8Array(await file.slice(0, length).arrayBuffer());
  } catch (error) {
    return null;
  }
}

function chooseFileToOpen(patterns, preselected) {
  const input = $("open-input");
  input.accept = patterns.map((pattern) => pattern.extension).join(",");
  input.value = "";
  input.onchange = async () => {
    const file = input.files[0];
    if (!file) return;
    // The core reads only a file of 768 bytes: one byte more tells it that the size is wrong,
    // and a large file never comes into memory.
    const bytes = await readStart(file, 769);
    if (!bytes) {
      showMessage("File open", "cannot read:\r\n" + file.name);
      return;
    }
    clearPictureFolder();
    core.writeFile(PICTURE_FOLDER + file.name, bytes);
    answerAndRun(CMD.Open, file.name, patternOfName(file.name, patterns, preselected));
    clearPictureFolder();
  };
  input.click();
}

// The file the core wrote into the emptied picture folder, or null when it wrote none.
function savedFile() {
  const names = pictureFolderNames();
  if (names.length !== 1) return null;
  return { name: names[0], bytes: core.readFile(PICTURE_FOLDER + names[0]) };
}

function saveInto(name, patternIndex) {
  clearPictureFolder();
  answerAndRun(CMD.Save, name, patternIndex);
  const saved = savedFile();
  clearPictureFolder();
  return saved;
}

function chooseFileToSave(title, defaultPath, patterns, preselected) {
  if (typeof window.showSaveFilePicker === "function") {
    saveThroughPicker(title, defaultPath, patterns, preselected);
  } else {
    saveAsDownload(title, defaultPath, patterns, preselected);
  }
}

async function saveThroughPicker(title, defaultPath, patterns, preselected) {
  // The pre-selected type first: the picker offers the first.
  const order = [preselected, ...patterns.keys()].filter((index, at, all) => all.indexOf(index) === at);
  let handle;
  try {
    handle = await window.showSaveFilePicker({
      suggestedName: baseName(defaultPath) || undefined,
      excludeAcceptAllOption: true,
      id: "tessary-save",
      types: order.map((index) => ({
        description: patterns[index].label,
        accept: { "application/octet-stream": [patterns[index].extension] },
      })),
    });
  } catch (error) {
    if (error.name !== "AbortError") saveAsDownload(title, defaultPath, patterns, preselected);
    return;
  }
  const saved = saveInto(handle.name, patternOfName(handle.name, patterns, preselected));
  if (!saved) return;
  try {
    const writable = await handle.createWritable();
    await writable.write(saved.bytes);
    await writable.close();
  } catch (error) {
    showMessage("File error", "cannot write\r\n" + handle.name);
  }
}

// Where a page cannot write a file itself: a Save dialog of the page, then a download.
function saveAsDownload(title, defaultPath, patterns, preselected) {
  const dialog = $("save-dialog");
  const name = $("save-name");
  const type = $("save-type");
  $("save-title").textContent = title;
  type.replaceChildren(...patterns.map((pattern, index) => new Option(pattern.label, String(index))));
  type.selectedIndex = preselected >= 0 && preselected < patterns.length ? preselected : 0;
  name.value = baseName(defaultPath);
  const update = () => { $("save-button").disabled = name.value.trim() === ""; };
  name.oninput = update;
  update();
  hideTooltip();
  closeMenus();
  dialog.returnValue = "";
  dialog.onclose = () => {
    if (dialog.returnValue !== "save" || name.value.trim() === "") return;
    const saved = saveInto(name.value, type.selectedIndex);
    if (!saved) return;
    const link = document.createElement("a");
    link.href = URL.createObjectURL(new Blob([saved.bytes], { type: "application/octet-stream" }));
    link.download = saved.name;
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
  };
  dialog.showModal();
  name.focus();
  name.select();
}
