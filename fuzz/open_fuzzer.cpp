// The Open command on any file contents and any pattern index the dialog may return.
#include <memory>

#include "fake_toolkit.h"
#include "files/file_commands.h"
#include "fuzz_input.h"
#include "model_checks.h"
#include "picture/swatches.h"
#include "picture/workspace.h"

using namespace tessary;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Static, so the file is created once and each input rewrites it.
  static ScratchFile file;
  FuzzInput input(data, size);
  // A first byte below 128 picks pattern 0, 1 or 2 from the next byte; otherwise four bytes give
  // any int.
  const int pattern = input.Byte() < 128 ? input.Byte() % 3 : input.Int();
  const std::span<const std::uint8_t> contents = input.All();

  auto workspace = std::make_unique<Workspace>();
  PaintMixedSwatches(workspace->SwatchImage);
  FileState files = MakeFileState();
  FakeToolkit toolkit;
  toolkit.QueueDialogAnswer(file.Write(contents), pattern);
  OpenPicture(files, *workspace, toolkit);

  ModelChecks checks;
  // Noted before Check, which aborts on an attribute outside the palette unless this load brought
  // it to that cell.
  if (pattern == 1) checks.NoteAtrLoad(contents);
  checks.Check(workspace->model);
  return 0;
}
