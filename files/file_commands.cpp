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

// The Save patterns in dialog order: the extension each ensures and the writer it calls.
struct SavePattern {
  const char* extension;
  WriteResult (*write)(const std::string& path, const Workspace& workspace);
};

constexpr std::array<SavePattern, 6> kSavePatterns = {{
    {"tsy",
     [](const std::string& path, const Workspace& w) { return WriteTsyFile(path, w.model); }},
    {"atr",
     [](const std::string& path, const Workspace& w) { return WriteAtrFile(path, w.model); }},
    {"scr",
     [](const std::string& path, const Workspace& w) { return WriteScrFile(path, w.model); }},
    {"bmp",
     [](const std::string& path, const Workspace& w) {
       return WriteImageFile(path, w.ComposedImage, ImageFormat::Bmp);
     }},
    {"png",
     [](const std::string& path, const Workspace& w) {
       return WriteImageFile(path, w.ComposedImage, ImageFormat::Png);
     }},
    {"tap",
     [](const std::string& path, const Workspace& w) { return WriteTapFile(path, w.model); }},
}};

}  // namespace

void OpenPicture(FileState& files, Workspace& workspace, Toolkit& toolkit) {
  const FileChoice choice = toolkit.ChooseFileToOpen(
      {"Please choose file to load", WorkingDirectory(), kOpenFilter, files.OpenPatternIndex});
  if (choice.path.empty()) return;
  files.OpenPatternIndex = choice.patternIndex;

  if (FileSize(choice.path) != kCellCount) {
    toolkit.ShowMessage("File size", "Wrong size!");
    return;
  }
  const bool attributes = choice.patternIndex == 1;
  const ReadResult result = attributes ? ReadAtrFile(choice.path, workspace.model)
                                       : ReadTsyFile(choice.path, workspace.model);
  if (result != ReadResult::Ok) {
    const char* reason = result == ReadResult::NotTsyFile ? "not a tsy picture:" : "cannot read:";
    toolkit.ShowMessage("File open", reason + std::string(kCrLf) + choice.path);
    return;
  }
  RedrawCanvas(workspace, toolkit);
}

void SavePicture(FileState& files, Workspace& workspace, Toolkit& toolkit) {
  const FileChoice choice = toolkit.ChooseFileToSave(
      {"Please choose file to save", files.LastSavePath, kSaveFilter, files.SavePatternIndex});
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
    if (!result.keptCopy.empty())
      text += kCrLf + std::string(kOldFileKeptAs) + kCrLf + result.keptCopy;
    toolkit.ShowMessage("File error", text);
  }
}

}  // namespace tessary
