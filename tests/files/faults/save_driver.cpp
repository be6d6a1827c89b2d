// Saves a sample picture through the Save command, for the fault tests:
//   save_driver PATTERN PATH SEED
// prints "saving" as the save starts, then "written" (exit 0) or the message shown (exit 3).
// The seed picks the picture, so that an old and a new one differ in every format.
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "fake_toolkit.h"
#include "files/file_commands.h"
#include "picture/canvas_render.h"
#include "picture/swatches.h"

extern "C" void TessaryFaultArm() __attribute__((weak));

int main(int argc, char** argv) {
  using namespace tessary;
  if (argc != 4) {
    std::fprintf(stderr, "usage: save_driver PATTERN PATH SEED\n");
    return 2;
  }
  const int pattern = std::atoi(argv[1]);
  const int seed = std::atoi(argv[3]);
  auto workspace = std::make_unique<Workspace>();
  FakeToolkit toolkit;
  PaintMixedSwatches(workspace->SwatchImage);
  for (int i = 0; i < kCellCount; ++i) {
    SetCell(workspace->model, i % kColumns, i / kColumns, (i * 5 + seed * 7) % kPaletteSize);
  }
  RedrawCanvas(*workspace, toolkit);
  FileState files = MakeFileState();
  toolkit.QueueDialogAnswer(argv[2], pattern);

  if (TessaryFaultArm) TessaryFaultArm();
  std::fputs("saving\n", stdout);
  std::fflush(stdout);
  SavePicture(files, *workspace, toolkit);
  if (toolkit.messages.empty()) {
    std::fputs("written\n", stdout);
    return 0;
  }
  std::printf("%s\n", toolkit.messages.front().text.c_str());
  return 3;
}
