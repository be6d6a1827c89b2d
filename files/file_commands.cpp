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
constexpr std::array<const char*, 6> kSaveExtensions = {"tsy", "atr", "scr", "bmp", "png", "tap"};

bool WriteWithPattern(int pattern, const std::string& path, const Workspace& workspace) {
  switch (pattern) {
    case 0:
      return WriteTsyFile(path, workspace.model);
    case 1:
      return WriteAtrFile(path, workspace.model);
    case 2:
      return WriteScrFile(path, workspace.model);
    case 3:
      return WriteImageFile(path, workspace.ComposedImage, ImageFormat::Bmp);
    case 4:
      return WriteImageFile(path, workspace.ComposedImage, ImageFormat::Png);
    default:
      return WriteTapFile(path, workspace.model);
  }
}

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
  if (result == ReadResult::CannotRead) {
    toolkit.ShowMessage("File open", "cannot read:" + std::string(kCrLf) + choice.path);
    return;
  }
  if (result == ReadResult::NotTsyFile) {
    toolkit.ShowMessage("File open", "not a tsy picture:" + std::string(kCrLf) + choice.path);
    return;
  }
  RedrawCanvas(workspace, toolkit);
}

void SavePicture(FileState& files, Workspace& workspace, Toolkit& toolkit) {
  const FileChoice choice = toolkit.ChooseFileToSave(
      {"Please choose file to save", files.LastSavePath, kSaveFilter, files.SavePatternIndex});
  if (choice.path.empty()) return;
  if (choice.patternIndex < 0 || choice.patternIndex >= static_cast<int>(kSaveExtensions.size())) {
    return;
  }
  files.LastSavePath = choice.path;
  files.SavePatternIndex = choice.patternIndex;

  const std::string path = EnsureExtension(choice.path, kSaveExtensions[choice.patternIndex]);
  if (!WriteWithPattern(choice.patternIndex, path, workspace)) {
    toolkit.ShowMessage("File error", "cannot write" + std::string(kCrLf) + path);
  }
}

}  // namespace tessary
