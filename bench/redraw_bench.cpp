// A redraw runs on nearly every pointer movement: how it compares with merely copying the bytes
// it writes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <iostream>
#include <map>
#include <memory>

#include "picture/canvas_render.h"
#include "tools/tool_handlers.h"

namespace tessary {
namespace {

// Answers the core without a window; the grid setting is fixed per benchmark.
class BenchToolkit : public Toolkit {
 public:
  explicit BenchToolkit(bool grid) : grid_(grid) {}
  bool IsMarked(CommandId id) const override { return id == CmdGrid && grid_; }
  void SetMark(CommandId, bool) override {}
  void ShowCanvas(const CanvasArea&) override {}
  void ShowSwatches() override {}
  void ShowColorField(ColorField, PaletteIndex) override {}
  void ShowCellText(const std::string&) override {}
  void ShowMessage(std::string_view, std::string_view) override {}
  FileChoice ChooseFileToOpen(const FileDialogRequest&) override { return {}; }
  FileChoice ChooseFileToSave(const FileDialogRequest&) override { return {}; }

 private:
  bool grid_;
};

std::unique_ptr<Workspace> SampleWorkspace() {
  auto workspace = std::make_unique<Workspace>();
  PaintZxSwatches(workspace->SwatchImage);
  for (int i = 0; i < kCellCount; ++i) {
    SetCell(workspace->model, i % kColumns, i / kColumns, (i * 7) % kPaletteSize);
  }
  return workspace;
}

// A redraw writes the composed image and the canvas: two images' worth of bytes.
constexpr std::size_t kRedrawBytes = 2 * sizeof(CanvasPixels::pixels);

void RedrawCanvasBench(benchmark::State& state) {
  auto workspace = SampleWorkspace();
  BenchToolkit toolkit(state.range(0) != 0);
  int x = 0;
  for (auto _ : state) {
    RedrawCanvas(*workspace, toolkit, x, 100);
    x = (x + 16) % kCanvasWidth;
    benchmark::DoNotOptimize(workspace->canvas.pixels.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kRedrawBytes));
}
BENCHMARK(RedrawCanvasBench)->Arg(0)->Arg(1)->ArgName("grid");

void PlainCopyBench(benchmark::State& state) {
  auto from = std::make_unique<std::array<std::uint8_t, kRedrawBytes>>();
  auto to = std::make_unique<std::array<std::uint8_t, kRedrawBytes>>();
  from->fill(7);
  for (auto _ : state) {
    std::memcpy(to->data(), from->data(), kRedrawBytes);
    benchmark::DoNotOptimize(to->data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kRedrawBytes));
}
BENCHMARK(PlainCopyBench);

// One pointer movement with a line anchored: backup, draw, redraw, restore.
void LinePreviewMoveBench(benchmark::State& state) {
  auto workspace = SampleWorkspace();
  BenchToolkit toolkit(false);
  EditingState editing;
  const ToolContext context{*workspace, editing, toolkit};
  SelectTool(context, CmdLine);
  HandleCanvasEvent(context, CanvasEventKind::LeftClick, 8, 8, {});
  int x = 0;
  for (auto _ : state) {
    HandleCanvasEvent(context, CanvasEventKind::PointerMove, x, 300, {});
    x = (x + 16) % kCanvasWidth;
  }
}
BENCHMARK(LinePreviewMoveBench);

// Remembers each run's time so that the ratio can be printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  RatioReporter() : ConsoleReporter(OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) times[run.benchmark_name()] = run.GetAdjustedRealTime();
  }
  std::map<std::string, double> times;
};

}  // namespace
}  // namespace tessary

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  tessary::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double copy = reporter.times["PlainCopyBench"];
  for (const char* name :
       {"RedrawCanvasBench/grid:0", "RedrawCanvasBench/grid:1", "LinePreviewMoveBench"}) {
    if (copy > 0 && reporter.times.count(name)) {
      std::cout << name << " / plain copy of " << tessary::kRedrawBytes
                << " bytes: " << reporter.times[name] / copy << "\n";
    }
  }
  benchmark::Shutdown();
  return 0;
}
