// The yardsticks for the painter's window, started the same way as the painter:
//   reference-windows canvas  a minimal Qt widget that, for every pointer movement, copies a
//                             512x384 image, outlines the cell under the pointer and repaints
//                             all of it: the least a Qt canvas of that size can do;
//   reference-windows counter  a widget whose movement handler only counts;
//   reference-windows empty   an empty Qt main window of the painter's size;
//   reference-windows menus   that window with the painter's menu titles and a status text,
//                             to tell what showing any text costs.
// The canvas and the counter print, when a drag's button is let go, how many movements it
// brought since the button went down and how many cell columns they fell in.
#include <QApplication>
#include <QImage>
#include <QMainWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QStatusBar>
#include <cstdio>
#include <cstring>
#include <set>

namespace {

class MinimalCanvas : public QWidget {
 public:
  explicit MinimalCanvas(bool draws)
      : draws_(draws), picture_(512, 384, QImage::Format_RGB32), shown_(picture_) {
    picture_.fill(Qt::black);
    setFixedSize(512, 384);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

 protected:
  void mouseMoveEvent(QMouseEvent* event) override {
    ++movements_;
    cells_.insert(static_cast<int>(event->position().x()) / 16);
    if (!draws_) return;
    std::memcpy(shown_.bits(), picture_.constBits(), picture_.sizeInBytes());
    const int x = static_cast<int>(event->position().x()) / 16 * 16;
    const int y = static_cast<int>(event->position().y()) / 16 * 16;
    QPainter painter(&shown_);
    painter.setPen(Qt::white);
    painter.drawRect(x, y, 15, 15);
    update();
  }
  void paintEvent(QPaintEvent*) override { QPainter(this).drawImage(0, 0, shown_); }
  void mousePressEvent(QMouseEvent*) override {
    movements_ = 0;
    cells_.clear();
  }
  void mouseReleaseEvent(QMouseEvent*) override {
    std::fprintf(stderr, "movements %d cells %d\n", movements_, static_cast<int>(cells_.size()));
  }

 private:
  bool draws_;
  int movements_ = 0;
  std::set<int> cells_;  // columns of the cells the movements of one drag fell in
  QImage picture_;
  QImage shown_;
};

}  // namespace

int main(int argc, char* argv[]) {
  const char* mode = argc > 1 ? argv[1] : "empty";
  const bool canvas = std::strcmp(mode, "canvas") == 0;
  const bool counter = std::strcmp(mode, "counter") == 0;
  const bool menus = std::strcmp(mode, "menus") == 0;
  int qtArgc = 1;
  QApplication application(qtArgc, argv);
  // As in the painter: every movement is delivered (the X11 platform turns merging on as the
  // application starts, so this comes after).
  QCoreApplication::setAttribute(Qt::AA_CompressHighFrequencyEvents, false);
  QMainWindow window;
  window.setWindowTitle(canvas    ? "Minimal canvas"
                        : counter ? "Counter"
                        : menus   ? "Menus window"
                                  : "Empty window");
  if (menus) {
    for (const char* title : {"File", "View", "Draw"}) window.menuBar()->addMenu(title);
    window.statusBar()->showMessage("0:0");
  }
  window.setFixedSize(640, 480);
  if (canvas || counter) window.setCentralWidget(new MinimalCanvas(canvas));
  window.show();
  return application.exec();
}
