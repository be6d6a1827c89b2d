// The redraw that draws only what changed must give exactly what a whole recomposition and
// redraw give, after every event of long random sequences through every tool and command.
#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "fake_toolkit.h"
#include "files/file_commands.h"
#include "picture/canvas_render.h"
#include "picture/view_commands.h"
#include "temp_dir.h"
#include "tools/tool_handlers.h"

namespace tessary {
namespace {

// At every redraw, compares the canvas and the composed picture with a whole redraw of the
// picture as it is at that moment (a preview included), and checks that nothing changed
// outside the area the redraw reports.
class CheckingToolkit : public FakeToolkit {
 public:
  explicit CheckingToolkit(const Workspace& workspace) : workspace_(workspace) {}

  void ShowCanvas(const CanvasArea& area) override {
    FakeToolkit::ShowCanvas(area);
    ComposePicture(workspace_.model, workspace_.SwatchImage, reference_->composed);
    DrawCanvas(reference_->composed, IsMarked(CmdGrid),
               {PixelToCell(pointer.first), PixelToCell(pointer.second)}, reference_->canvas);
    if (workspace_.ComposedImage.pixels != reference_->composed.pixels) ++mismatches;
    if (workspace_.canvas.pixels != reference_->canvas.pixels) ++mismatches;
    for (int y = 0; y < kCanvasHeight; ++y) {
      for (int x = 0; x < kCanvasWidth; ++x) {
        const bool inside =
            x >= area.x && x < area.x + area.width && y >= area.y && y < area.y + area.height;
        if (!inside && workspace_.canvas.At(x, y) != reference_->shown.At(x, y)) ++outsideArea;
      }
    }
    reference_->shown = workspace_.canvas;
  }

  std::pair<int, int> pointer;  // of the event being handled; (0, 0) for commands
  int mismatches = 0;
  int outsideArea = 0;

 private:
  struct Reference {
    CanvasPixels composed, canvas, shown;
  };
  const Workspace& workspace_;
  std::unique_ptr<Reference> reference_ = std::make_unique<Reference>();
};

constexpr CommandId kTools[] = {CmdPen, CmdPickColor, CmdLine, CmdFill, CmdCircle};

TEST(RedrawPropertyTest, DrawingOnlyWhatChangedEqualsAWholeRedraw) {
  const TempDir dir;
  for (const unsigned seed : {1u, 2u, 3u, 4u}) {
    SCOPED_TRACE(seed);
    std::mt19937 random(seed);
    const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const auto coordinate = [&](int size) {
      return pick(20) == 0 ? static_cast<int>(random()) : pick(size + 200) - 100;
    };
    auto workspace = std::make_unique<Workspace>();
    EditingState state;
    CheckingToolkit toolkit(*workspace);
    FileState files = MakeFileState();
    const ToolContext context{*workspace, state, toolkit};
    ShowView(*workspace, toolkit, ViewMode::Mixed);

    for (int event = 0; event < 2000; ++event) {
      toolkit.pointer = {0, 0};
      switch (pick(16)) {
        case 0:
        case 1:
        case 2:
        case 3:
        case 4:
        case 5: {
          const int x = coordinate(kCanvasWidth);
          const int y = coordinate(kCanvasHeight);
          toolkit.pointer = {x, y};
          const auto kind =
              pick(4) ? CanvasEventKind::PointerMove : static_cast<CanvasEventKind>(pick(4));
          HandleCanvasEvent(context, kind, x, y, {pick(3) == 0, pick(6) == 0});
          break;
        }
        case 6:
        case 7:
          HandlePaletteEvent(context, 1 + pick(kPaletteSize),
                             pick(2) ? PaletteEventKind::LeftClick : PaletteEventKind::RightClick);
          break;
        case 8:
        case 9:
          SelectTool(context, kTools[pick(5)]);
          break;
        case 10:
          ShowView(*workspace, toolkit, pick(2) ? ViewMode::Zx : ViewMode::Mixed);
          break;
        case 11:
          ToggleGrid(*workspace, toolkit);
          break;
        case 12:
          NewPicture(context);
          break;
        case 13:
          UndoLastEdit(context);
          break;
        default: {
          std::vector<std::uint8_t> bytes(kCellCount);
          for (std::uint8_t& byte : bytes) byte = static_cast<std::uint8_t>(random());
          const std::string path = dir / "load";
          WriteBytes(path, bytes);
          toolkit.QueueDialogAnswer(path, pick(2));
          OpenPicture(files, *workspace, toolkit);
          break;
        }
      }
      toolkit.messages.clear();
    }
    EXPECT_GT(toolkit.canvasShows, 700);
    EXPECT_EQ(toolkit.mismatches, 0);
    EXPECT_EQ(toolkit.outsideArea, 0);
  }
}

}  // namespace
}  // namespace tessary
