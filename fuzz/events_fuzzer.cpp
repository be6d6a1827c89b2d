// Any sequence of events through the core: canvas events with any coordinates and buttons,
// palette events, tool, view, grid, New and Undo commands, and loads. After every event the
// picture must hold together, and a pointer movement of any tool but the Pen leaves it as it
// was (a preview is taken out again).
#include <algorithm>
#include <memory>

#include "fake_toolkit.h"
#include "files/file_commands.h"
#include "fuzz_input.h"
#include "model_checks.h"
#include "picture/view_commands.h"
#include "tools/tool_handlers.h"

using namespace tessary;

namespace {

constexpr CommandId kTools[] = {CmdPen, CmdPickColor, CmdLine, CmdFill, CmdCircle};

bool SamePicture(const PictureModel& a, const PictureModel& b) {
  return std::ranges::equal(a.Cells(), b.Cells()) &&
         std::ranges::equal(a.ScreenFile(), b.ScreenFile()) && a.UndoMap == b.UndoMap;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static ScratchFile file;
  FuzzInput input(data, size);
  auto workspace = std::make_unique<Workspace>();
  auto before = std::make_unique<PictureModel>();
  EditingState state;
  FakeToolkit toolkit;
  FileState files = MakeFileState();
  ModelChecks checks;
  const ToolContext context{*workspace, state, toolkit};
  ShowView(*workspace, toolkit, ViewMode::Mixed);
  SelectTool(context, CmdPen);

  while (!input.Empty()) {
    switch (input.Byte() % 8) {
      case 0: {
        const auto kind = static_cast<CanvasEventKind>(input.Byte() % 4);
        const int x = input.Coordinate();
        const int y = input.Coordinate();
        const std::uint8_t buttons = input.Byte();
        *before = workspace->model;
        HandleCanvasEvent(context, kind, x, y, {(buttons & 1) != 0, (buttons & 2) != 0});
        if (kind == CanvasEventKind::PointerMove && state.ActiveTool != CmdPen &&
            !SamePicture(*before, workspace->model)) {
          std::abort();
        }
        break;
      }
      case 1: {
        const int button = input.Byte() < 240 ? input.Byte() : input.Int();
        HandlePaletteEvent(context, button, static_cast<PaletteEventKind>(input.Byte() % 3));
        break;
      }
      case 2:
        SelectTool(context, kTools[input.Byte() % 5]);
        break;
      case 3:
        ShowView(*workspace, toolkit, input.Byte() % 2 ? ViewMode::Zx : ViewMode::Mixed);
        break;
      case 4:
        ToggleGrid(*workspace, toolkit);
        break;
      case 5:
        NewPicture(context);
        break;
      case 6:
        UndoLastEdit(context);
        break;
      case 7: {
        const int pattern = input.Byte() % 2;
        // Mostly whole pictures, which load; sometimes any size, which is refused.
        const std::size_t length = input.Byte() < 200 ? kCellCount : input.Byte() * 4;
        const std::span<const std::uint8_t> contents = input.Bytes(length);
        toolkit.QueueDialogAnswer(file.Write(contents), pattern);
        OpenPicture(files, *workspace, toolkit);
        if (pattern == 1 && contents.size() == kCellCount) checks.NoteAtrLoad(contents);
        break;
      }
    }
    checks.Check(workspace->model);
  }
  return 0;
}
