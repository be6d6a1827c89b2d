// Messages, and the file pickers that answer the core's Open and Save dialogs: the core asks,
// the page puts the chosen file into the in-memory picture folder and gives the answer to the
// core, which reads or writes it as on a desktop.
import * as core from "./core.js";
import { $ } from "./elements.js";
import { closeMenus } from "./menus.js";
import { hideTooltip } from "./overlays.js";

const messages = [];

export function showMessage(title, text) {
  messages.push({ title, text });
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

// The core asks for a file to open or a name to save under.
// types: [{label, pattern, extension}]
export function chooseFile(kind, title, defaultPath, types, typeIndex) {
  if (kind === "open") chooseFileToOpen(types, typeIndex);
  else chooseFileToSave(title, defaultPath, types, typeIndex);
}

function pictureFolderNames() {
  return core.fileNames(core.pictureFolder);
}

function clearPictureFolder() {
  for (const name of pictureFolderNames()) core.removeFile(core.pictureFolder + name);
}

function baseName(path) {
  return path.slice(path.lastIndexOf("/") + 1);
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
  input.accept = patterns.map((pattern) => "." + pattern.extension).join(",");
  input.value = "";
  input.onchange = async () => {
    const file = input.files[0];
    if (!file) return;
    // As much as the core needs to tell a file of the wrong size: a large one never comes into
    // memory.
    const bytes = await readStart(file, core.openBytesNeeded);
    if (!bytes) {
      core.showCannotRead(file.name);
      return;
    }
    clearPictureFolder();
    core.writeFile(core.pictureFolder + file.name, bytes);
    // The name alone, in the core's working folder: its messages give it as the user chose it.
    core.openChosen(file.name, core.typeOfName("open", file.name, preselected));
    clearPictureFolder();
  };
  input.click();
}

// The file the core wrote into the emptied picture folder, or null when it wrote none.
function savedFile() {
  const names = pictureFolderNames();
  if (names.length !== 1) return null;
  return { name: names[0], bytes: core.readFile(core.pictureFolder + names[0]) };
}

// The core writes the named file into the emptied picture folder, its working folder; the file
// it wrote, or null. One it reports written where the page cannot take it from is not saved.
function saveInto(name, patternIndex) {
  clearPictureFolder();
  const written = core.saveChosen(name, patternIndex);
  const saved = savedFile();
  clearPictureFolder();
  if (written && !saved) core.showCannotWrite(name);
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
      suggestedName: keptName(baseName(defaultPath)) || undefined,
      excludeAcceptAllOption: true,
      id: "tessary-save",
      types: order.map((index) => ({
        description: patterns[index].label,
        accept: { "application/octet-stream": ["." + patterns[index].extension] },
      })),
    });
  } catch (error) {
    if (error.name !== "AbortError") saveAsDownload(title, defaultPath, patterns, preselected);
    return;
  }
  const saved = saveInto(handle.name, core.typeOfName("save", handle.name, preselected));
  if (!saved) return;
  try {
    const writable = await handle.createWritable();
    await writable.write(saved.bytes);
    await writable.close();
  } catch (error) {
    core.showCannotWrite(handle.name);
  }
}

// Browsers drop the leading dots of a name they save under, which leaves ".TSY" as "TSY",
// without its extension: such a name gets a "_" before it.
function keptName(name) {
  return name.startsWith(".") ? "_" + name : name;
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
  // The dialog names a file, not a folder: a name typed with folders is saved by its last part.
  const chosen = () => baseName(name.value);
  const update = () => { $("save-button").disabled = chosen().trim() === ""; };
  name.oninput = update;
  update();
  // Enter on the type saves, as it does on the name and in the desktop's dialog, where a
  // browser would open the list.
  type.onkeydown = (event) => {
    if (event.key !== "Enter" || event.altKey || $("save-button").disabled) return;
    event.preventDefault();
    dialog.querySelector("form").requestSubmit($("save-button"));
  };
  hideTooltip();
  closeMenus();
  dialog.returnValue = "";
  dialog.onclose = () => {
    if (dialog.returnValue !== "save" || chosen().trim() === "") return;
    const saved = saveInto(chosen(), type.selectedIndex);
    if (!saved) return;
    const link = document.createElement("a");
    link.href = URL.createObjectURL(new Blob([saved.bytes], { type: "application/octet-stream" }));
    link.download = keptName(saved.name);
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
    if (link.download !== saved.name) showMessage("File name", "saved as:\n" + link.download);
  };
  dialog.showModal();
  name.focus();
  name.select();
}
