// The shell's share of a pointer movement: from a Qt mouse event delivered to the canvas
// widget to its finished paint, under the offscreen platform, beside the core's share alone
// (the same movement through HandleCanvasEvent). Ratios are printed at the end.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>
#include <iostream>
#include <map>

#include "allocation_counter.h"
#include "app/canvas_widget.h"
#include "app/main_window.h"

namespace tessary {
namespace {

MainWindow* window = nullptr;

CanvasWidget* Canvas() {
  return window->findChild<CanvasWidget*>("canvas");
}

// One movement in the canvas and everything Qt does until the window is painted.
void MoveAndPaint(int step, Qt::MouseButtons buttons) {
  const QPointF at(4 + 8 * (step % 64), 8 + 16 * ((step / 64) % 24));
  QMouseEvent move(QEvent::MouseMove, at, Canvas()->mapToGlobal(at), Qt::NoButton, buttons,
                   Qt::NoModifier);
  QApplication::sendEvent(Canvas(), &move);
  QApplication::processEvents();  // the update request: paint and flush
}

void MovementThroughTheShell(benchmark::State& state) {
  const Qt::MouseButtons buttons = state.range(0) ? Qt::LeftButton : Qt::NoButton;
  state.SetLabel(state.range(0) ? "pen, left held" : "pen, no button");
  int step = 0;
  for (auto _ : state) MoveAndPaint(step++, buttons);
}
BENCHMARK(MovementThroughTheShell)->Arg(0)->Arg(1);

void MovementThroughTheCore(benchmark::State& state) {
  const MouseButtons held{state.range(0) != 0, false};
  state.SetLabel(state.range(0) ? "pen, left held" : "pen, no button");
  Session& session = window->session();
  const ToolContext context{*session.workspace, session.editing, window->toolkit()};
  int step = 0;
  for (auto _ : state) {
    HandleCanvasEvent(context, CanvasEventKind::PointerMove, 4 + 8 * (step % 64),
                      8 + 16 * ((step / 64) % 24), held);
    ++step;
  }
  QApplication::processEvents();
}
BENCHMARK(MovementThroughTheCore)->Arg(0)->Arg(1);

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) times[run.benchmark_name()] = run.GetAdjustedRealTime();
  }
  std::map<std::string, double> times;
};

}  // namespace
}  // namespace tessary

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  int qtArgc = 1;
  QApplication application(qtArgc, argv);
  tessary::MainWindow mainWindow;
  mainWindow.ShowCentred();
  QApplication::processEvents();
  tessary::window = &mainWindow;

  benchmark::Initialize(&argc, argv);
  tessary::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (const char* arg : {"/0", "/1"}) {
    const double shell = reporter.times[std::string("MovementThroughTheShell") + arg];
    const double core = reporter.times[std::string("MovementThroughTheCore") + arg];
    if (core > 0) {
      std::cout << "movement" << arg << ": whole " << shell / core
                << "x the core's share; the shell's share " << (shell - core) / shell
                << " of the whole\n";
    }
  }
  for (const int held : {0, 1}) {
    int step = 0;
    const long allocations = tessary::AllocationsDuring([&] {
      for (int i = 0; i < 1000; ++i) {
        tessary::MoveAndPaint(step++, held ? Qt::LeftButton : Qt::NoButton);
      }
    });
    std::cout << "allocations per movement through the shell (Qt's own included), "
              << (held ? "pen, left held: " : "pen, no button: ") << allocations / 1000.0 << "\n";
  }
  benchmark::Shutdown();
  return 0;
}
