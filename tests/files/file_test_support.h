#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string>

#include "fake_toolkit.h"
#include "files/file_commands.h"
#include "picture/canvas_render.h"
#include "temp_dir.h"

namespace tessary {

struct CommandOutput {
  int exitCode = -1;
  std::string text;
};

// Runs a shell command (test-made arguments only) and collects what it prints.
inline CommandOutput RunTool(const std::string& command) {
  CommandOutput result;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return result;
  std::array<char, 4096> buffer;
  std::size_t got;
  while ((got = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
    result.text.append(buffer.data(), got);
  }
  const int status = pclose(pipe);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

// Drops root so that file permissions apply; a no-op for an ordinary user.
inline bool BecomeUnprivileged() {
  if (geteuid() != 0) return true;
  constexpr uid_t kNobody = 65534;
  return setgid(kNobody) == 0 && setuid(kNobody) == 0;
}

// The picture, its swatches and a toolkit fake, with the Open and Save state.
class FileCommandsFixture : public testing::Test {
 protected:
  FileCommandsFixture() { PaintMixedSwatches(workspace->SwatchImage); }

  // A picture using many entries, with attributes in step.
  void PaintSample() {
    for (int i = 0; i < kCellCount; ++i) {
      SetCell(workspace->model, i % kColumns, i / kColumns, (i * 5) % kPaletteSize);
    }
  }

  // Saves with the given pattern through the Save command; returns the messages shown.
  std::vector<FakeToolkit::Message> Save(const std::string& path, int pattern) {
    toolkit.messages.clear();
    toolkit.QueueDialogAnswer(path, pattern);
    SavePicture(files, *workspace, toolkit);
    return toolkit.messages;
  }

  std::vector<FakeToolkit::Message> Open(const std::string& path, int pattern) {
    toolkit.messages.clear();
    toolkit.QueueDialogAnswer(path, pattern);
    OpenPicture(files, *workspace, toolkit);
    return toolkit.messages;
  }

  PictureModel& Model() { return workspace->model; }

  TempDir dir;
  std::unique_ptr<Workspace> workspace = std::make_unique<Workspace>();
  FileState files = MakeFileState();
  FakeToolkit toolkit;
};

}  // namespace tessary
