// The shell's share of a pointer movement under the offscreen platform, beside the core's share
// alone (the same movement through HandleCanvasEvent): a movement after a still frame, from
// the Qt mouse event delivered to the canvas widget to its finished paint, and movements of a
// fast stroke, which are painted together once a frame. Ratios are printed at the end.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QThread>
#include <iostream>
#include <map>

#include "allocation_counter.h"
#include "app/canvas_widget.h"
#include "app/main_window.h"

namespace tessary {
namespace {

MainWindow* window = nullptr;

// Looked up once: the search walks the window's widgets, which no event from the window system
// pays for.
CanvasWidget* Canvas() {
  static CanvasWidget* const canvas = window->findChild<CanvasWidget*>("canvas");
  return canvas;
}

// One movement in the canvas and everything Qt does with the events it leaves: the frame's
// start and, when the frame shows it, the paint and flush.
void Move(int step, Qt::MouseButtons buttons) {
  const QPointF at(4 + 8 * (step % 64), 8 + 16 * ((step / 64) % 24));
  // Looked up once: the lookup allocates, which a real event from the window system does not.
  static const QPointingDevice* const mouse = QPointingDevice::primaryPointingDevice();
  QMouseEvent move(QEvent::MouseMove, at, Canvas()->mapToGlobal(at), Qt::NoButton, buttons,
                   Qt::NoModifier, mouse);
  QApplication::sendEvent(Canvas(), &move);
  for (int pass = 0; pass < 3; ++pass) QApplication::processEvents();
}

// Longer than a frame of the offscreen screen (60 a second), so the next movement shows at once.
void WaitOutTheFrame() {
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < 25) {
    QApplication::processEvents();
    QThread::usleep(500);
  }
}

const char* Label(benchmark::State& state) {
  return state.range(0) ? "pen, left held" : "pen, no button";
}

void MovementShownAtOnce(benchmark::State& state) {
  const Qt::MouseButtons buttons = state.range(0) ? Qt::LeftButton : Qt::NoButton;
  state.SetLabel(Label(state));
  int step = 0;
  for (auto _ : state) {
    WaitOutTheFrame();
    QElapsedTimer clock;
    clock.start();
    Move(step++, buttons);
    state.SetIterationTime(clock.nsecsElapsed() * 1e-9);
  }
}
BENCHMARK(MovementShownAtOnce)->Arg(0)->Arg(1)->Iterations(300)->UseManualTime();

void MovementInAStroke(benchmark::State& state) {
  const Qt::MouseButtons buttons = state.range(0) ? Qt::LeftButton : Qt::NoButton;
  state.SetLabel(Label(state));
  int step = 0;
  for (auto _ : state) Move(step++, buttons);
}
BENCHMARK(MovementInAStroke)->Arg(0)->Arg(1);

void MovementThroughTheCore(benchmark::State& state) {
  const MouseButtons held{state.range(0) != 0, false};
  state.SetLabel(Label(state));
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
  // The time of the run of that name, with or without the options the name then carries.
  double TimeOf(const std::string& name) const {
    for (const auto& [run, time] : times) {
      if (run == name || run.rfind(name + "/", 0) == 0) return time;
    }
    return 0;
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
    const double core = reporter.TimeOf(std::string("MovementThroughTheCore") + arg);
    for (const char* kind : {"MovementShownAtOnce", "MovementInAStroke"}) {
      const double shell = reporter.TimeOf(std::string(kind) + arg);
      if (core > 0 && shell > 0) {
        std::cout << kind << arg << ": " << shell / core << "x the core's share; the shell's "
                  << (shell - core) / shell << " of the whole\n";
      }
    }
  }
  for (const int held : {0, 1}) {
    const Qt::MouseButtons buttons = held ? Qt::LeftButton : Qt::NoButton;
    int step = 0;
    const long inStroke = tessary::AllocationsDuring([&] {
      for (int i = 0; i < 1000; ++i) tessary::Move(step++, buttons);
    });
    long shown = 0;
    for (int i = 0; i < 100; ++i) {
      tessary::WaitOutTheFrame();
      shown += tessary::AllocationsDuring([&] { tessary::Move(step++, buttons); });
    }
    std::cout << "allocations per movement through the shell (Qt's own included), "
              << (held ? "pen, left held" : "pen, no button") << ": shown at once " << shown / 100.0
              << ", in a stroke " << inStroke / 1000.0 << "\n";
  }
  benchmark::Shutdown();
  return 0;
}
