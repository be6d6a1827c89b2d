#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "checking_toolkit.h"
#include "files/file_commands.h"
#include "picture/view_commands.h"
#include "temp_dir.h"
#include "tools/tool_handlers.h"
#include "tools/tool_table.h"

namespace tessary {

// Where the numbers of random events come from: a seeded generator in a test, the input in a
// fuzzer.
class EventSource {
 public:
  virtual ~EventSource() = default;
  virtual int Pick(int n) = 0;  // 0 .. n - 1
  // A canvas coordinate: mostly within 100 pixels of a canvas side of this size, sometimes any.
  virtual int Coordinate(int size) = 0;
  virtual int AnyInt() = 0;
  // The contents of a file to open: mostly 768 bytes, which load, sometimes another size.
  virtual std::vector<std::uint8_t> FileBytes() = 0;
};

struct RandomEvent {
  enum class Kind { Canvas, Palette, Tool, View, Grid, New, Undo, Open } kind = Kind::Canvas;
  CanvasEventKind canvasKind = CanvasEventKind::Other;
  int pattern = 0;                   // of an Open
  std::vector<std::uint8_t> opened;  // the file an Open read
};

// Runs random events through the core as the shell would send them: canvas events with any
// coordinates and buttons, palette events, tool, view, grid, New and Undo commands, and Open.
class RandomEvents {
 public:
  RandomEvents(Workspace& workspace, EditingState& state, CheckingToolkit& toolkit,
               FileState& files, std::string scratchFile)
      : workspace_(workspace),
        state_(state),
        toolkit_(toolkit),
        files_(files),
        scratch_(std::move(scratchFile)) {}

  RandomEvent Run(EventSource& source) {
    const ToolContext context{workspace_, state_, toolkit_};
    toolkit_.box = {0, 0};
    RandomEvent event;
    const int choice = source.Pick(16);
    if (choice < 6) {
      const int x = source.Coordinate(kCanvasWidth);
      const int y = source.Coordinate(kCanvasHeight);
      toolkit_.box = {PixelToCell(x), PixelToCell(y)};
      event.canvasKind = source.Pick(4) ? CanvasEventKind::PointerMove
                                        : static_cast<CanvasEventKind>(source.Pick(4));
      HandleCanvasEvent(context, event.canvasKind, x, y,
                        {source.Pick(3) == 0, source.Pick(6) == 0});
    } else if (choice < 8) {
      event.kind = RandomEvent::Kind::Palette;
      const int button = source.Pick(10) ? 1 + source.Pick(kPaletteSize) : source.AnyInt();
      HandlePaletteEvent(context, button, static_cast<PaletteEventKind>(source.Pick(3)));
    } else if (choice < 10) {
      event.kind = RandomEvent::Kind::Tool;
      const std::span<const Tool> tools = ToolTable();
      SelectTool(context, tools[source.Pick(static_cast<int>(tools.size()))].id);
    } else if (choice == 10) {
      event.kind = RandomEvent::Kind::View;
      ShowView(workspace_, toolkit_, source.Pick(2) ? ViewMode::Zx : ViewMode::Mixed);
    } else if (choice == 11) {
      event.kind = RandomEvent::Kind::Grid;
      ToggleGrid(workspace_, toolkit_);
    } else if (choice == 12) {
      event.kind = RandomEvent::Kind::New;
      NewPicture(context);
    } else if (choice == 13) {
      event.kind = RandomEvent::Kind::Undo;
      UndoLastEdit(context);
    } else {
      event.kind = RandomEvent::Kind::Open;
      event.pattern = source.Pick(2);
      event.opened = source.FileBytes();
      WriteBytes(scratch_, event.opened);
      toolkit_.QueueDialogAnswer(scratch_, event.pattern);
      OpenPicture(files_, workspace_, toolkit_);
    }
    toolkit_.messages.clear();
    return event;
  }

 private:
  Workspace& workspace_;
  EditingState& state_;
  CheckingToolkit& toolkit_;
  FileState& files_;
  std::string scratch_;
};

}  // namespace tessary
