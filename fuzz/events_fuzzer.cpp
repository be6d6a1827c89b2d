// Any sequence of events through the core: canvas events with any coordinates and buttons,
// palette events, tool, view, grid, New and Undo commands, and loads. After every event the
// picture must hold together, a pointer movement of any tool but the Pen leaves it as it was
// (a preview is taken out again), and every redraw that drew only what changed gives exactly
// what a whole redraw gives, changing nothing outside the area it names.
#include <algorithm>
#include <memory>

#include "fuzz_input.h"
#include "model_checks.h"
#include "random_events.h"

using namespace tessary;

namespace {

// Numbers from the fuzzer's input.
class InputSource : public EventSource {
 public:
  explicit InputSource(FuzzInput& input) : input_(input) {}
  int Pick(int n) override { return input_.Byte() % n; }
  int Coordinate(int /*size*/) override { return input_.Coordinate(); }
  int AnyInt() override { return input_.Int(); }
  std::vector<std::uint8_t> FileBytes() override {
    const std::size_t length = input_.Byte() < 200 ? kCellCount : input_.Byte() * 4;
    const std::span<const std::uint8_t> bytes = input_.Bytes(length);
    return {bytes.begin(), bytes.end()};
  }

 private:
  FuzzInput& input_;
};

bool SamePicture(const PictureModel& a, const PictureModel& b) {
  return std::ranges::equal(a.Cells(), b.Cells()) &&
         std::ranges::equal(a.ScreenFile(), b.ScreenFile()) && a.UndoMap == b.UndoMap;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const ScratchFile file;
  FuzzInput input(data, size);
  InputSource source(input);
  auto workspace = std::make_unique<Workspace>();
  auto before = std::make_unique<PictureModel>();
  EditingState state;
  CheckingToolkit toolkit(*workspace);
  FileState files = MakeFileState();
  ModelChecks checks;
  ShowView(*workspace, toolkit, ViewMode::Mixed);
  SelectTool({*workspace, state, toolkit}, CmdPen);
  RandomEvents events(*workspace, state, toolkit, files, file.path());

  while (!input.Empty()) {
    *before = workspace->model;
    const RandomEvent event = events.Run(source);
    if (event.kind == RandomEvent::Kind::Canvas &&
        event.canvasKind == CanvasEventKind::PointerMove &&
        FindTool(state.ActiveTool)->kind != ToolKind::Freehand &&
        !SamePicture(*before, workspace->model)) {
      std::abort();
    }
    if (event.kind == RandomEvent::Kind::Open && event.pattern == 1 &&
        event.opened.size() == kCellCount) {
      checks.NoteAtrLoad(event.opened);
    }
    checks.Check(workspace->model);
    if (toolkit.mismatches != 0 || toolkit.outsideArea != 0) std::abort();
  }
  return 0;
}
