#include "files/file_commands.h"

#include <array>
#include <memory>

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

// The file types of the Open dialog, in its order, and their readers.
constexpr std::array<FileType, 2> kOpenTypes = {{
    {"tsy indexed(*.tsy)", "*.tsy", "tsy"},
    {"ZX attributes(*.atr)", "*.atr", "atr"},
}};
using Reader = ReadResult (*)(const std::string& path, PictureModel& model);
constexpr std::array<Reader, kOpenTypes.size()> kReaders = {ReadTsyFile, ReadAtrFile};

// The file types of the Save dialog, in its order, and their writers.
constexpr std::array<FileType, 6> kSaveTypes = {{
    {"tsy indexed (*.tsy)", "*.tsy", "tsy"},
    {"ZX attributes(*.atr)", "*.atr", "atr"},
    {"ZX 6912 screen(*.scr)", "*.scr", "scr"},
    {"Bitmap image(*.bmp)", "*.bmp", "bmp"},
    {"Portable Network Graphics(*.png)", "*.png", "png"},
    {"ZX tape(*.tap)", "*.tap", "tap"},
}};

// BMP and PNG save the composed picture, drawn for the save.
WriteResult WriteComposedImage(const std::string& path, const Workspace& w, ImageFormat format) {
  const auto composed = std::make_unique<CanvasPixels>();
  DrawComposedImage(w, *composed);
  return WriteImageFile(path, *composed, format);
}

using Writer = WriteResult (*)(const std::string& path, const Workspace& workspace);
constexpr std::array<Writer, kSaveTypes.size()> kWriters = {
    [](const std::string& path, const Workspace& w) { return WriteTsyFile(path, w.model); },
    [](const std::string& path, const Workspace& w) { return WriteAtrFile(path, w.model); },
    [](const std::string& path, const Workspace& w) { return WriteScrFile(path, w.model); },
    [](const std::string& path, const Workspace& w) {
      return WriteComposedImage(path, w, ImageFormat::Bmp);
    },
    [](const std::string& path, const Workspace& w) {
      return WriteComposedImage(path, w, ImageFormat::Png);
    },
    [](const std::string& path, const Workspace& w) { return WriteTapFile(path, w.model); },
};

void ShowCannotWrite(Toolkit& toolkit, const std::string& path, const std::string& keptCopy) {
  std::string text = "cannot write" + std::string(kCrLf) + path;
  if (!keptCopy.empty()) text += kCrLf + std::string(kOldFileKeptAs) + kCrLf + keptCopy;
  toolkit.ShowMessage("File error", text);
}

}  // namespace

std::span<const FileType> OpenTypes() {
  return kOpenTypes;
}

std::span<const FileType> SaveTypes() {
  return kSaveTypes;
}

std::optional<int> TypeOfName(std::span<const FileType> types, const std::string& name) {
  for (std::size_t i = 0; i < types.size(); ++i) {
    if (HasExtension(name, types[i].extension)) return static_cast<int>(i);
  }
  return std::nullopt;
}

FileDialogRequest OpenRequest(const FileState& files) {
  return {"Please choose file to load", WorkingDirectory(), kOpenTypes, files.OpenPatternIndex};
}

FileDialogRequest SaveRequest(const FileState& files) {
  return {"Please choose file to save", files.LastSavePath, kSaveTypes, files.SavePatternIndex};
}

bool OpenChosen(FileState& files, Workspace& workspace, Toolkit& toolkit,
                const FileChoice& choice) {
  if (choice.path.empty()) return false;
  files.OpenPatternIndex = choice.patternIndex;

  // An index the dialog should not give reads as the first type.
  const bool known =
      choice.patternIndex >= 0 && choice.patternIndex < static_cast<int>(kReaders.size());
  // The size is tested before anything is opened (a FIFO never is), and again by the reader on
  // the file it opened.
  const ReadResult result =
      FileSize(choice.path) != kCellCount
          ? ReadResult::WrongSize
          : kReaders[known ? choice.patternIndex : 0](choice.path, workspace.model);
  if (result == ReadResult::WrongSize) {
    toolkit.ShowMessage("File size", "Wrong size!");
    return false;
  }
  if (result == ReadResult::NotTsyFile) {
    toolkit.ShowMessage("File open", "not a tsy picture:" + std::string(kCrLf) + choice.path);
    return false;
  }
  if (result != ReadResult::Ok) {
    ShowCannotRead(toolkit, choice.path);
    return false;
  }
  RedrawCanvas(workspace, toolkit);
  return true;
}

bool SaveChosen(FileState& files, Workspace& workspace, Toolkit& toolkit,
                const FileChoice& choice) {
  if (choice.path.empty()) return false;
  if (choice.patternIndex < 0 || choice.patternIndex >= static_cast<int>(kWriters.size())) {
    return false;
  }
  files.LastSavePath = choice.path;
  files.SavePatternIndex = choice.patternIndex;

  const std::string path = EnsureExtension(choice.path, kSaveTypes[choice.patternIndex].extension);
  const WriteResult result = kWriters[choice.patternIndex](path, workspace);
  if (!result.written) ShowCannotWrite(toolkit, path, result.keptCopy);
  return result.written;
}

void ShowCannotRead(Toolkit& toolkit, const std::string& path) {
  toolkit.ShowMessage("File open", "cannot read:" + std::string(kCrLf) + path);
}

void ShowCannotWrite(Toolkit& toolkit, const std::string& path) {
  ShowCannotWrite(toolkit, path, {});
}

void OpenPicture(FileState& files, Workspace& workspace, Toolkit& toolkit) {
  OpenChosen(files, workspace, toolkit, toolkit.ChooseFileToOpen(OpenRequest(files)));
}

void SavePicture(FileState& files, Workspace& workspace, Toolkit& toolkit) {
  SaveChosen(files, workspace, toolkit, toolkit.ChooseFileToSave(SaveRequest(files)));
}

}  // namespace tessary
