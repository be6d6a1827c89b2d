// The page's side of the toolkit for the tests under node: it records each call.
Module.page = {
  calls: [],
  setMark(id, marked) { this.calls.push(["setMark", id, marked]); },
  requestFrame() { this.calls.push(["requestFrame"]); },
  showSwatches() { this.calls.push(["showSwatches"]); },
  showColorField(field, index, description) { this.calls.push(["showColorField", field, index, description]); },
  showMessage(title, text) { this.calls.push(["showMessage", title, text]); },
  chooseFile(kind, title, defaultPath, types, typeIndex) {
    const listed = types.map((type) => [type.label, type.pattern, type.extension].join("|"));
    this.calls.push(["chooseFile", kind, title, defaultPath, listed.join(","), typeIndex]);
  },
};
