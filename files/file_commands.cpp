#include "files/file_commands.h"

#include <array>

#include "files/ensure_extension.h"
#include "files/image_files.h"
#include "files/picture_files.h"
#include "files/tape_file.h"
#include "picture/canvas_render.h"

namespace tessary {
namespace {

constexpr const char* kCrLf = "\r\n";
// Said when a failed rewrite could not put the old bytes back: where they are kept.
constexpr const char* kOldFileKeptAs = "The old file is kept as";

// The file types of the Open dialog, in its order: what the dialog shows and the reader.
struct OpenPattern {
  const char* label;
  const char* pattern;
  ReadResult (*read)(const std::string& path, PictureModel& model);
};

constexpr std::array<OpenPattern, 2> kOpenPatterns = {{
    {"tsy indexed(*.tsy)", "*.tsy", ReadTsyFile},
    {"ZX attributes(*.atr)", "*.atr", ReadAtrFile},
}};

// The file types of the Save dialog, in its order: what the dialog shows, the extension the
// name is given and the writer.
struct SavePattern {
  const char* label;
  const char* pattern;
  const char* extension;
  WriteResult (*write)(const std::string& path, const Workspace& workspace);
};

constexpr std::array<SavePattern, 6> kSavePatterns = {{
    {"tsy indexed (*.tsy)", "*.tsy", "tsy",
     [](const std::string& path, const Workspace& w) { return WriteTsyFile(path, w.model); }},
    {"ZX attributes(*.atr)", "*.atr", "atr",
     [](const std::string& path, const Workspace& w) { return WriteAtrFile(path, w.model); }},
    {"ZX 6912 screen(*.scr)", "*.scr", "scr",
     [](const std::string& path, const Workspace& w) { return WriteScrFile(path, w.model); }},
    {"Bitmap image(*.bmp)", "*.bmp", "bmp",
     [](const std::string& path, const Workspace& w) {
       return WriteImageFile(path, w.ComposedImage, ImageFormat::Bmp);
     }},
    {"Portable Network Graphics(*.png)", "*.png", "png",
     [](const std::string& path, const Workspace& w) {
       return WriteImageFile(path, w.ComposedImage, ImageFormat::Png);
     }},
    {"ZX tape(*.tap)", "*.tap", "tap",
     [](const std::string& path, const Workspace& w) { return WriteTapFile(path, w.model); }},
}};

template <typename Patterns>
std::string FilterOf(const Patterns& patterns) {
  std::string filter;
  for (const auto& pattern : patterns) {
    if (!filter.empty()) filter += '|';
    filter += std::string(pattern.label) + '|' + pattern.pattern;
  }
  return filter;
}

}  // namespace

const std::string& OpenFilter() {
  static const std::string filter = FilterOf(kOpenPatterns);
  return filter;
}

const std::string& SaveFilter() {
  static const std::string filter = FilterOf(kSavePatterns);
  return filter;
}

void OpenPicture(FileState& files, Workspace& workspace, Toolkit& toolkit) {
  const FileChoice choice = toolkit.ChooseFileToOpen(
      {"Please choose file to load", WorkingDirectory(), OpenFilter(), files.OpenPatternIndex});
  if (choice.path.empty()) return;
  files.OpenPatternIndex = choice.patternIndex;

  if (FileSize(choice.path) != kCellCount) {
    toolkit.ShowMessage("File size", "Wrong size!");
    return;
  }
  // An index the dialog should not give reads as the first type.
  const bool known =
      choice.patternIndex >= 0 && choice.patternIndex < static_cast<int>(kOpenPatterns.size());
  const OpenPattern& pattern = kOpenPatterns[known ? choice.patternIndex : 0];
  const ReadResult result = pattern.read(choice.path, workspace.model);
  if (result != ReadResult::Ok) {
    const char* reason = result == ReadResult::NotTsyFile ? "not a tsy picture:" : "cannot read:";
    toolkit.ShowMessage("File open", reason + std::string(kCrLf) + choice.path);
    return;
  }
  RedrawCanvas(workspace, toolkit);
}

void SavePicture(FileState& files, Workspace& workspace, Toolkit& toolkit) {
  const FileChoice choice = toolkit.ChooseFileToSave(
      {"Please choose file to save", files.LastSavePath, SaveFilter(), files.SavePatternIndex});
  if (choice.path.empty()) return;
  if (choice.patternIndex < 0 || choice.patternIndex >= static_cast<int>(kSavePatterns.size())) {
    return;
  }
  files.LastSavePath = choice.path;
  files.SavePatternIndex = choice.patternIndex;

  const SavePattern& pattern = kSavePatterns[choice.patternIndex];
  const std::string path = EnsureExtension(choice.path, pattern.extension);
  const WriteResult result = pattern.write(path, workspace);
  if (!result.written) {
    std::string text = "cannot write" + std::string(kCrLf) + path;
    if (!result.keptCopy.empty()) {
      text += kCrLf + std::string(kOldFileKeptAs) + kCrLf + result.keptCopy;
    }
    toolkit.ShowMessage("File error", text);
  }
}

}  // namespace tessary
