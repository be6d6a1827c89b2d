// The yardsticks for the painter's window, started the same way as the painter:
//   reference-windows canvas  a minimal Qt widget that, for every pointer movement, copies a
//                             512x384 image, outlines the cell under the pointer and repaints
//                             all of it: the least a Qt canvas of that size can do;
//   reference-windows counter  a widget whose movement handler only counts;
//   reference-windows empty   an empty Qt main window of the painter's size;
//   reference-windows menus   that window with the painter's menu titles and a status text,
//                             to tell what showing any text costs;
//   reference-windows parts   that window with the painter's parts made the plainest way Qt
//                             has: its menus and their items, a toolbar of eight drawn icons,
//                             a 512x384 widget showing an image, 72 widgets each filling its
//                             colour and a status bar with two colour fields and a text; what
//                             the window itself costs, without the painter's core.
// The canvas and the counter print, when a drag's button is let go, how many movements it
// brought since the button went down and how many cell columns they fell in.
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QStatusBar>
#include <QToolBar>
#include <cstdio>
#include <cstring>
#include <set>

#include "commands/command_table.h"
#include "commands/window_layout.h"
#include "picture/image.h"
#include "picture/palette.h"

namespace {

class MinimalCanvas : public QWidget {
 public:
  explicit MinimalCanvas(bool draws, QWidget* parent = nullptr)
      : QWidget(parent), draws_(draws), picture_(512, 384, QImage::Format_RGB32), shown_(picture_) {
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

// A widget that only fills itself with one colour: a palette button or a colour field.
class Patch : public QWidget {
 public:
  Patch(QColor color, QWidget* parent) : QWidget(parent), color_(color) {
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), color_); }

 private:
  QColor color_;
};

void BuildParts(QMainWindow& window) {
  using namespace tessary;
  for (const Menu& menu : MenuTable()) {
    QMenu* qmenu = window.menuBar()->addMenu(QString::fromUtf8(menu.title));
    for (const MenuItem& item : menu.items) {
      if (!item.label) {
        qmenu->addSeparator();
        continue;
      }
      const std::string_view text = ItemText(item);
      qmenu->addAction(QString::fromUtf8(text.data(), text.size()));
    }
  }
  auto* inner = new QWidget(&window);
  window.setCentralWidget(inner);
  // The counter's widget: a 512x384 image shown, as the canvas shows the picture.
  (new MinimalCanvas(false, inner))->move(kCanvasLeft, 0);
  for (int entry = 0; entry < kPaletteSize; ++entry) {
    const SwatchPlace place = SwatchPlaceOf(entry);
    auto* patch = new Patch(QColor::fromHsv(entry * 5, 200, 200), inner);
    patch->setGeometry(place.x, place.y, Swatch::kWidth, Swatch::kHeight);
  }
  auto* toolbar = new QToolBar(inner);
  toolbar->setOrientation(Qt::Vertical);
  toolbar->setMovable(false);
  toolbar->setIconSize(QSize(kToolbarIconSize, kToolbarIconSize));
  for (const ToolbarButton& button : ToolbarTable()) {
    QPixmap drawing(kToolbarIconSize, kToolbarIconSize);
    drawing.fill(Qt::white);
    toolbar->addAction(QIcon(drawing), QString())->setToolTip(QString::fromUtf8(button.tooltip));
  }
  toolbar->setGeometry(0, 0, kCanvasLeft, toolbar->sizeHint().height());
  auto* statusBar = new QStatusBar(&window);
  statusBar->setSizeGripEnabled(false);
  statusBar->setFixedHeight(kStatusBarHeight);
  window.setStatusBar(statusBar);
  for (int field = 0; field < 2; ++field) {
    (new Patch(Qt::black, statusBar))
        ->setGeometry(field * kColorFieldWidth, 0, kColorFieldWidth, kStatusBarHeight);
  }
  auto* cell = new QLabel(QStringLiteral("0:0"), statusBar);
  cell->setGeometry(2 * kColorFieldWidth, 0, kCellFieldWidth, kStatusBarHeight);
}

}  // namespace

int main(int argc, char* argv[]) {
  const char* mode = argc > 1 ? argv[1] : "empty";
  const bool canvas = std::strcmp(mode, "canvas") == 0;
  const bool counter = std::strcmp(mode, "counter") == 0;
  const bool menus = std::strcmp(mode, "menus") == 0;
  const bool parts = std::strcmp(mode, "parts") == 0;
  int qtArgc = 1;
  QApplication application(qtArgc, argv);
  // As in the painter: every movement is delivered (the X11 platform turns merging on as the
  // application starts, so this comes after).
  QCoreApplication::setAttribute(Qt::AA_CompressHighFrequencyEvents, false);
  QMainWindow window;
  window.setWindowTitle(canvas    ? "Minimal canvas"
                        : counter ? "Counter"
                        : menus   ? "Menus window"
                        : parts   ? "Parts window"
                                  : "Empty window");
  if (menus) {
    for (const char* title : {"File", "View", "Draw"}) window.menuBar()->addMenu(title);
    window.statusBar()->showMessage("0:0");
  }
  if (parts) BuildParts(window);
  window.setFixedSize(640, 480);
  if (canvas || counter) window.setCentralWidget(new MinimalCanvas(canvas));
  window.show();
  return application.exec();
}
