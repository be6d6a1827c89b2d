#include "web/web_toolkit.h"

#include <emscripten.h>

#include "commands/message_lines.h"
#include "picture/palette.h"
#include "web/json_text.h"

namespace tessary {
namespace {

// The page's side of each call: site/core.js gives the module its page when it creates it.
// A C bool arrives as a number.
EM_JS(void, PageSetMark, (int id, bool marked), { Module.page.setMark(id, !!marked); });
EM_JS(void, PageRequestFrame, (), { Module.page.requestFrame(); });
EM_JS(void, PageShowSwatches, (), { Module.page.showSwatches(); });
EM_JS(void, PageShowColorField, (int field, int index, const char* description),
      { Module.page.showColorField(field, index, UTF8ToString(description)); });
EM_JS(void, PageShowMessage, (const char* title, const char* text),
      { Module.page.showMessage(UTF8ToString(title), UTF8ToString(text)); });
EM_JS(void, PageChooseFile,
      (const char* kind, const char* title, const char* defaultPath, const char* types,
       int typeIndex),
      {
        Module.page.chooseFile(UTF8ToString(kind), UTF8ToString(title), UTF8ToString(defaultPath),
                               JSON.parse(UTF8ToString(types)), typeIndex);
      });

// [{"label", "pattern", "extension"}]
std::string TypesJson(std::span<const FileType> types) {
  std::string json = "[";
  for (const FileType& type : types) {
    if (json.size() > 1) json += ',';
    json += "{\"label\":" + JsonString(type.label) + ",\"pattern\":" + JsonString(type.pattern) +
            ",\"extension\":" + JsonString(type.extension) + '}';
  }
  return json + ']';
}

}  // namespace

bool WebToolkit::IsMarked(CommandId id) const {
  const auto mark = marks_.find(id);
  return mark != marks_.end() && mark->second;
}

void WebToolkit::SetMark(CommandId id, bool marked) {
  marks_[id] = marked;
  PageSetMark(id, marked);
}

void WebToolkit::ShowCanvas(const CanvasCells& cells) {
  if (pending_.AddCells(cells)) PageRequestFrame();
}

void WebToolkit::ShowSwatches() {
  PageShowSwatches();
}

void WebToolkit::ShowColorField(ColorField field, PaletteIndex index) {
  PageShowColorField(field == ColorField::Left ? 0 : 1, index, DescribeColor(index).c_str());
}

void WebToolkit::ShowCellText(const std::string& text) {
  if (pending_.SetCellText(text)) PageRequestFrame();
}

void WebToolkit::ShowMessage(std::string_view title, std::string_view text) {
  // The page's message box parts lines with a line feed.
  PageShowMessage(std::string(title).c_str(), WithLineBreaks(text, "\n").c_str());
}

FileChoice WebToolkit::ChooseFileToOpen(const FileDialogRequest& request) {
  return Choose("open", request);
}

FileChoice WebToolkit::ChooseFileToSave(const FileDialogRequest& request) {
  return Choose("save", request);
}

FileChoice WebToolkit::Choose(const char* kind, const FileDialogRequest& request) {
  PageChooseFile(kind, request.title.c_str(), request.defaultPath.c_str(),
                 TypesJson(request.types).c_str(), request.patternIndex);
  return {};
}

}  // namespace tessary
