// What a pointer movement costs in the core, beside the least a whole redraw could cost (a
// plain copy of the bytes it writes), and what view switches, fills and writers cost. Ratios
// are printed at the end: all figures of one run.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>

#include "allocation_counter.h"
#include "files/image_files.h"
#include "files/picture_files.h"
#include "files/tape_file.h"
#include "picture/canvas_render.h"
#include "picture/view_commands.h"
#include "safe_write/replace_file.h"
#include "safe_write/run_to_completion.h"
#include "tools/flood_fill.h"
#include "tools/tool_handlers.h"

namespace tessary {
namespace {

// Answers the core without a window; the grid setting is fixed per benchmark.
class BenchToolkit : public Toolkit {
 public:
  explicit BenchToolkit(bool grid = false) : grid_(grid) {}
  bool IsMarked(CommandId id) const override { return id == CmdGrid && grid_; }
  void SetMark(CommandId, bool) override {}
  void ShowCanvas(const CanvasCells&) override {}
  void ShowSwatches() override {}
  void ShowColorField(ColorField, PaletteIndex) override {}
  void ShowCellText(const std::string&) override {}
  void ShowMessage(std::string_view, std::string_view) override {}
  FileChoice ChooseFileToOpen(const FileDialogRequest&) override { return {}; }
  FileChoice ChooseFileToSave(const FileDialogRequest&) override { return {}; }

 private:
  bool grid_;
};

struct Scene {
  explicit Scene(bool grid = false) : toolkit(grid) {
    ShowView(*workspace, toolkit, ViewMode::Mixed);
    for (int i = 0; i < kCellCount; ++i) {
      SetCell(workspace->model, i % kColumns, i / kColumns, (i * 7) % kPaletteSize);
    }
    RedrawCanvas(*workspace, toolkit);
  }
  ToolContext Context() { return {*workspace, editing, toolkit}; }

  std::unique_ptr<Workspace> workspace = std::make_unique<Workspace>();
  BenchToolkit toolkit;
  EditingState editing;
};

// A whole redraw writes the canvas: one image's worth of bytes.
constexpr std::size_t kRedrawBytes = sizeof(CanvasPixels::pixels);

void PlainCopy(benchmark::State& state) {
  auto from = std::make_unique<std::array<std::uint8_t, kRedrawBytes>>();
  auto to = std::make_unique<std::array<std::uint8_t, kRedrawBytes>>();
  from->fill(7);
  for (auto _ : state) {
    std::memcpy(to->data(), from->data(), kRedrawBytes);
    benchmark::DoNotOptimize(to->data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(PlainCopy);

void WholeRedraw(benchmark::State& state) {
  Scene scene(state.range(0) != 0);
  int x = 0;
  for (auto _ : state) {
    scene.workspace->drawn.upToDate = false;
    RedrawCanvas(*scene.workspace, scene.toolkit, {PixelToCell(x), PixelToCell(100)});
    x = (x + 16) % kCanvasWidth;
    benchmark::DoNotOptimize(scene.workspace->canvas.pixels.data());
  }
}
BENCHMARK(WholeRedraw)->Arg(0)->Arg(1)->ArgName("grid");

// A stroke's worth of movements: 8-pixel steps to and fro across the canvas.
struct Movement {
  const char* name;
  CommandId tool;
  bool anchored;
  MouseButtons held;
};
constexpr Movement kMovements[] = {
    {"pen, no button", CmdPen, false, {}},    {"pen, left held", CmdPen, false, {true, false}},
    {"line preview", CmdLine, true, {}},      {"circle preview", CmdCircle, true, {}},
    {"fill, plain move", CmdFill, false, {}},
};

void PointerMove(benchmark::State& state) {
  const Movement& movement = kMovements[state.range(0)];
  state.SetLabel(movement.name);
  Scene scene;
  const ToolContext context = scene.Context();
  SelectTool(context, movement.tool);
  HandlePaletteEvent(context, 12, PaletteEventKind::LeftClick);
  if (movement.anchored) HandleCanvasEvent(context, CanvasEventKind::LeftClick, 200, 150, {});
  int step = 0;
  for (auto _ : state) {
    const int x = 4 + 8 * (step % 64), y = 4 + 16 * ((step / 64) % 24);
    HandleCanvasEvent(context, CanvasEventKind::PointerMove, x, y, movement.held);
    ++step;
  }
}
BENCHMARK(PointerMove)->DenseRange(0, 4);

void ViewSwitch(benchmark::State& state) {
  Scene scene;
  bool zx = false;
  for (auto _ : state) {
    zx = !zx;
    ShowView(*scene.workspace, scene.toolkit, zx ? ViewMode::Zx : ViewMode::Mixed);
  }
}
BENCHMARK(ViewSwitch);

// The worst fill: every cell of the picture, in turn two colours.
void WholePictureFill(benchmark::State& state) {
  Scene scene;
  FillPicture(scene.workspace->model, 0);
  PaletteIndex from = 0;
  for (auto _ : state) {
    const PaletteIndex to = from == 0 ? 1 : 0;
    FloodFill(scene.workspace->model, 0, 0, from, to);
    from = to;
  }
}
BENCHMARK(WholePictureFill);

// Commands that change every cell, beside a whole redraw: a fill of the whole picture with the
// fill tool, an undo of such a fill and New, each from one colour to the other in turn.
void WholePictureCommand(benchmark::State& state) {
  static const char* const kNames[] = {"fill of 768 cells", "undo of it", "new"};
  const int command = static_cast<int>(state.range(0));
  state.SetLabel(kNames[command]);
  Scene scene;
  ToolContext context = scene.Context();
  SelectTool(context, CmdFill);
  FillPicture(scene.workspace->model, 0);
  RedrawCanvas(*scene.workspace, scene.toolkit);
  PaletteIndex to = 0;
  for (auto _ : state) {
    to = to == 0 ? 1 : 0;
    switch (command) {
      case 0:
        scene.editing.LeftColor = to;
        HandleCanvasEvent(context, CanvasEventKind::LeftClick, 8, 8, {});
        break;
      case 1:
        scene.workspace->model.UndoMap.fill(to);
        scene.editing.UndoAvailable = true;
        UndoLastEdit(context);
        break;
      default:
        scene.editing.LeftColor = to;
        NewPicture(context);
        break;
    }
    benchmark::DoNotOptimize(scene.workspace->canvas.pixels.data());
  }
}
BENCHMARK(WholePictureCommand)->DenseRange(0, 2);

void Writer(benchmark::State& state) {
  static const char* const kNames[] = {"tsy", "atr", "scr", "bmp", "png", "tap"};
  const int format = static_cast<int>(state.range(0));
  state.SetLabel(kNames[format]);
  Scene scene;
  const std::string path =
      (std::filesystem::temp_directory_path() / ("tessary-bench." + std::string(kNames[format])))
          .string();
  const PictureModel& model = scene.workspace->model;
  const auto composed = std::make_unique<CanvasPixels>();
  DrawComposedImage(*scene.workspace, *composed);
  const CanvasPixels& image = *composed;
  for (auto _ : state) {
    bool ok = false;
    switch (format) {
      case 0:
        ok = WriteTsyFile(path, model).written;
        break;
      case 1:
        ok = WriteAtrFile(path, model).written;
        break;
      case 2:
        ok = WriteScrFile(path, model).written;
        break;
      case 3:
        ok = WriteImageFile(path, image, ImageFormat::Bmp).written;
        break;
      case 4:
        ok = WriteImageFile(path, image, ImageFormat::Png).written;
        break;
      default:
        ok = WriteTapFile(path, model).written;
        break;
    }
    if (!ok) state.SkipWithError("the write failed");
  }
  std::filesystem::remove(path);
}
BENCHMARK(Writer)->DenseRange(0, 5);

// A save over an existing file of picture size: a plain write, fsync and rename of a
// temporary (the least a save that never tears could cost), the save's rename and its rewrite
// in place (a file with two names), in a painter of its own size and in one with 500 MiB more
// memory touched. The save's child must cost what its work costs, not what the memory does.
constexpr const char* kSaveKinds[] = {"write+fsync+rename", "save, rename", "save, in place"};

void SaveOverFile(benchmark::State& state) {
  const auto kind = static_cast<std::size_t>(state.range(0));
  const auto extra = static_cast<std::size_t>(state.range(1)) << 20;
  state.SetLabel(kSaveKinds[kind]);
  std::vector<std::uint8_t> memory(extra);
  for (std::size_t at = 0; at < extra; at += 4096) memory[at] = 1;  // touched, so mapped
  const std::filesystem::path folder = std::filesystem::temp_directory_path();
  const std::string path = (folder / "tessary-bench-save.tsy").string();
  const std::string temporary = (folder / ".tessary-bench-save.tsy").string();
  const std::string other = (folder / "tessary-bench-save-other").string();
  const std::vector<std::uint8_t> bytes(kCellCount, 7);
  std::filesystem::remove(path);
  std::filesystem::remove(other);
  ReplaceFile(path, bytes);
  if (kind == 2) std::filesystem::create_hard_link(path, other);
  for (auto _ : state) {
    bool ok = false;
    if (kind == 0) {
      const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
      ok = fd >= 0 && write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) &&
           fsync(fd) == 0;
      ok = fd >= 0 && close(fd) == 0 && ok && rename(temporary.c_str(), path.c_str()) == 0;
    } else {
      ok = ReplaceFile(path, bytes).written;
    }
    if (!ok) state.SkipWithError("the save failed");
  }
  benchmark::DoNotOptimize(memory.data());
  std::filesystem::remove(path);
  std::filesystem::remove(other);
}
BENCHMARK(SaveOverFile)
    ->ArgsProduct({{0, 1, 2}, {0, 500}})
    ->ArgNames({"kind", "extra_mib"})
    ->UseRealTime();

// The save's child alone, with nothing to do, beside a fork of the same painter, which is what
// the child cost before: in a painter of its own size and with 500 MiB more memory touched.
void SaveChild(benchmark::State& state) {
  const bool fork = state.range(0) == 1;
  const auto extra = static_cast<std::size_t>(state.range(1)) << 20;
  state.SetLabel(fork ? "fork" : "save's child");
  std::vector<std::uint8_t> memory(extra);
  for (std::size_t at = 0; at < extra; at += 4096) memory[at] = 1;
  for (auto _ : state) {
    int result = -1;
    if (fork) {
      const pid_t child = ::fork();
      if (child == 0) _exit(0);
      int status = 0;
      waitpid(child, &status, 0);
      result = WEXITSTATUS(status);
    } else {
      result = RunToCompletion([] { return 0; });
    }
    if (result != 0) state.SkipWithError("the child failed");
  }
  benchmark::DoNotOptimize(memory.data());
}
BENCHMARK(SaveChild)
    ->ArgsProduct({{0, 1}, {0, 500}})
    ->ArgNames({"fork", "extra_mib"})
    ->UseRealTime();

// Allocations over a stroke of 1000 movements for each kind of movement.
void ReportAllocations() {
  for (std::size_t m = 0; m < std::size(kMovements); ++m) {
    Scene scene;
    const ToolContext context = scene.Context();
    SelectTool(context, kMovements[m].tool);
    if (kMovements[m].anchored)
      HandleCanvasEvent(context, CanvasEventKind::LeftClick, 200, 150, {});
    const long allocations = AllocationsDuring([&] {
      for (int step = 0; step < 1000; ++step) {
        HandleCanvasEvent(context, CanvasEventKind::PointerMove, 4 + 8 * (step % 64),
                          4 + 16 * ((step / 64) % 24), kMovements[m].held);
      }
    });
    std::cout << "allocations per movement, " << kMovements[m].name << ": " << allocations / 1000.0
              << "\n";
  }
}

// Remembers each run's time so that ratios can be printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  RatioReporter() : ConsoleReporter(OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      times.emplace_back(
          run.benchmark_name() + (run.report_label.empty() ? "" : " (" + run.report_label + ")"),
          run.GetAdjustedRealTime());
    }
  }
  std::vector<std::pair<std::string, double>> times;
};

}  // namespace
}  // namespace tessary

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  tessary::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  double copy = 0, whole = 0;
  for (const auto& [name, time] : reporter.times) {
    if (name == "PlainCopy") copy = time;
    if (name == "WholeRedraw/grid:0") whole = time;
  }
  if (copy > 0 && whole > 0) {
    std::cout << "\nRatios in this run (time / plain copy of " << tessary::kRedrawBytes
              << " bytes, time / whole redraw):\n";
    for (const auto& [name, time] : reporter.times) {
      std::cout << "  " << name << ": " << time / copy << " copies, " << time / whole
                << " redraws\n";
    }
  }
  std::map<std::string, double> saves;
  for (const auto& [name, time] : reporter.times) {
    if (name.rfind("Save", 0) == 0) saves[name] = time;
  }
  for (const int extra : {0, 500}) {
    const std::string size = "/extra_mib:" + std::to_string(extra) + "/real_time";
    const auto plain =
        saves.find("SaveOverFile/kind:0" + size + " (" + tessary::kSaveKinds[0] + ")");
    if (plain == saves.end() || plain->second <= 0) continue;
    for (const int kind : {1, 2}) {
      const auto save = saves.find("SaveOverFile/kind:" + std::to_string(kind) + size + " (" +
                                   tessary::kSaveKinds[kind] + ")");
      if (save == saves.end()) continue;
      std::cout << "  " << tessary::kSaveKinds[kind] << " / write+fsync+rename, painter +" << extra
                << " MiB: " << save->second / plain->second << "\n";
    }
  }
  for (const int extra : {0, 500}) {
    const std::string size = "/extra_mib:" + std::to_string(extra) + "/real_time";
    const auto child = saves.find("SaveChild/fork:0" + size + " (save's child)");
    const auto fork = saves.find("SaveChild/fork:1" + size + " (fork)");
    const auto small = saves.find("SaveChild/fork:0/extra_mib:0/real_time (save's child)");
    if (child == saves.end() || fork == saves.end() || small == saves.end()) continue;
    std::cout << "  save's child, painter +" << extra << " MiB";
    // Beside itself the small painter's figure says nothing.
    if (extra != 0) std::cout << " / +0 MiB: " << child->second / small->second << ",";
    std::cout << " / fork of the same painter: " << child->second / fork->second << "\n";
  }
  tessary::ReportAllocations();
  benchmark::Shutdown();
  return 0;
}
