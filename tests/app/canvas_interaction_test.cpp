#include <QElapsedTimer>
#include <QPaintEvent>
#include <QTest>

#include "shell_test_support.h"

namespace tessary {

// Counts a widget's paints and collects the area they covered.
class PaintRecorder : public QObject {
 public:
  explicit PaintRecorder(QWidget* widget) { widget->installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      ++count;
      area += static_cast<QPaintEvent*>(event)->region();
    }
    return false;
  }
  int count = 0;
  QRegion area;
};

// A frame of the offscreen screen (60 a second), rounded down.
constexpr int kFrameMs = 16;

// Mouse work on the real canvas and palette widgets, offscreen.
class CanvasInteractionTest : public MainWindowFixture {
  Q_OBJECT

 protected:
  void Prepare() override { canvas = Canvas(*window); }

 private slots:
  void penDragPaintsTheCellsUnderTheReportedPositions() {
    Click(PaletteButtons(*window)[11], {3, 3});                   // left: white
    Click(PaletteButtons(*window)[12], {3, 3}, Qt::RightButton);  // right: red
    SendMouse(canvas, QEvent::MouseButtonPress, {20, 20}, Qt::LeftButton, Qt::LeftButton);
    QCOMPARE(Cell(1, 1), 0);  // a press alone paints nothing
    SendMouse(canvas, QEvent::MouseMove, {40, 20}, Qt::NoButton, Qt::LeftButton);
    SendMouse(canvas, QEvent::MouseMove, {-5, 60}, Qt::NoButton, Qt::LeftButton);
    SendMouse(canvas, QEvent::MouseMove, {-30, 60}, Qt::NoButton, Qt::LeftButton);
    SendMouse(canvas, QEvent::MouseButtonRelease, {-30, 60}, Qt::LeftButton, Qt::NoButton);
    QCOMPARE(Cell(1, 1), 0);
    QCOMPARE(Cell(2, 1), 11);
    QCOMPARE(Cell(0, 3), 11);
    SendMouse(canvas, QEvent::MouseMove, {100, 100}, Qt::NoButton, Qt::RightButton);
    QCOMPARE(Cell(6, 6), 12);
    Click(canvas, {200, 200}, Qt::RightButton);
    QCOMPARE(Cell(12, 12), 12);
    QCOMPARE(CanvasPixel(200, 205), QColor(96, 0, 0));
    QCOMPARE(CanvasPixel(192, 200), QColor(255, 255, 255));  // cursor box on the clicked cell
    QTRY_COMPARE(window->findChild<CellField*>("cellField")->text(), QStringLiteral("12:12"));
  }

  // A fast mouse reports several movements a frame: every one reaches the pen, but the canvas
  // is painted once a frame, over everything that changed in it.
  void aFastStrokeIsPaintedOnceAFrame() {
    Click(PaletteButtons(*window)[11], {3, 3});
    PaintRecorder paints(canvas);
    QTest::qWait(kFrameMs * 3);  // a still frame first
    SendMouse(canvas, QEvent::MouseMove, {40, 40}, Qt::NoButton, Qt::NoButton);
    // A movement after a still frame is shown at once: the events it leaves, but no wait.
    for (int pass = 0; pass < 3; ++pass) QApplication::processEvents();
    QCOMPARE(paints.count, 1);
    QElapsedTimer clock;
    clock.start();
    SendMouse(canvas, QEvent::MouseButtonPress, {8, 8}, Qt::LeftButton, Qt::LeftButton);
    for (int x = 12; x < 512; x += 8) {
      SendMouse(canvas, QEvent::MouseMove, {x, 8}, Qt::NoButton, Qt::LeftButton);
      QApplication::processEvents();
    }
    const qint64 elapsed = clock.elapsed();
    QVERIFY2(paints.count <= 2 + elapsed / kFrameMs,
             qPrintable(QString("%1 paints in %2 ms").arg(paints.count).arg(elapsed)));
    for (int x = 0; x < 32; ++x) QCOMPARE(Cell(x, 0), 11);
    // Once the frame is over, the stroke and the box at its end have been painted.
    QTRY_COMPARE(window->findChild<CellField*>("cellField")->text(), QStringLiteral("31:0"));
    QTRY_VERIFY(QRegion(0, 0, 512, 16).subtracted(paints.area).isEmpty());
  }

  // The canvas paints the cells that changed, not the rectangle around them: at a high scale
  // factor that rectangle is many device pixels more.
  void aFrameRepaintsOnlyTheCellsThatChanged() {
    SendMouse(canvas, QEvent::MouseMove, {8, 8}, Qt::NoButton, Qt::NoButton);
    QTest::qWait(kFrameMs * 3);
    PaintRecorder paints(canvas);
    SendMouse(canvas, QEvent::MouseMove, {31 * 16 + 8, 23 * 16 + 8}, Qt::NoButton, Qt::NoButton);
    QTRY_COMPARE(paints.count, 1);
    QCOMPARE(paints.area, QRegion(0, 0, 16, 16) + QRegion(31 * 16, 23 * 16, 16, 16));
    QCOMPARE(CanvasPixel(31 * 16, 23 * 16), QColor(255, 255, 255));  // the box in its new cell
  }

  void aReleaseOutsideTheCanvasIsNoClick() {
    MenuItem(*window, "Line")->trigger();
    SendMouse(canvas, QEvent::MouseButtonPress, {20, 20}, Qt::LeftButton, Qt::LeftButton);
    SendMouse(canvas, QEvent::MouseButtonRelease, {600, 20}, Qt::LeftButton, Qt::NoButton);
    QCOMPARE(window->session().editing.AnchorCell, kNoCell);
    // The second release of a double click is a click of its own.
    SendMouse(canvas, QEvent::MouseButtonPress, {20, 20}, Qt::LeftButton, Qt::LeftButton);
    SendMouse(canvas, QEvent::MouseButtonRelease, {20, 20}, Qt::LeftButton, Qt::NoButton);
    SendMouse(canvas, QEvent::MouseButtonDblClick, {20, 20}, Qt::LeftButton, Qt::LeftButton);
    SendMouse(canvas, QEvent::MouseButtonRelease, {20, 20}, Qt::LeftButton, Qt::NoButton);
    QVERIFY(window->session().editing.UndoAvailable);
  }

  void linePreviewShowsOnTheCanvasThenCommits() {
    Click(PaletteButtons(*window)[11], {3, 3});
    MenuItem(*window, "Line")->trigger();
    Click(canvas, {8, 8});
    SendMouse(canvas, QEvent::MouseMove, {5 * 16 + 8, 2 * 16 + 8}, Qt::NoButton, Qt::NoButton);
    QCOMPARE(CanvasPixel(3 * 16 + 8, 1 * 16 + 8), QColor(255, 255, 255));
    QCOMPARE(Cell(3, 1), 0);
    Click(canvas, {5 * 16 + 8, 2 * 16 + 8});
    QCOMPARE(Cell(3, 1), 11);
    QCOMPARE(Cell(5, 2), 11);
    QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Cell(3, 1), 0);
    QCOMPARE(CanvasPixel(3 * 16 + 8, 1 * 16 + 8), QColor(0, 0, 0));
  }

  void fillOfTheSameColourShowsTheMessageAndUndoWorks() {
    MenuItem(*window, "Fill")->trigger();
    {
      MessageBoxCloser closer;
      Click(canvas, {50, 50});
      QCOMPARE(closer.title, QStringLiteral("Fill"));
      QCOMPARE(closer.text, QStringLiteral("try another color"));
      QCOMPARE(closer.buttons, 1);
    }
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    Click(PaletteButtons(*window)[40], {3, 3});
    Click(canvas, {50, 50});
    QCOMPARE(Cell(31, 23), 40);
    QTest::keyClick(canvas, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Cell(31, 23), 0);
  }

  void paletteClicksShowTheSwatchInTheColourFields() {
    Click(PaletteButtons(*window)[71], {3, 3});
    Click(PaletteButtons(*window)[0], {3, 3}, Qt::RightButton);
    QCOMPARE(window->session().editing.LeftColor, 71);
    QCOMPARE(window->session().editing.RightColor, 0);
    const QImage status = window->statusBar()->grab().toImage();
    QCOMPARE(status.pixelColor(8, status.height() / 2), QColor(255, 0, 127));
    QCOMPARE(status.pixelColor(24, status.height() / 2), QColor(0, 0, 0));
  }

 private:
  int Cell(int x, int y) { return window->session().workspace->model.CellAt(x, y); }
  QColor CanvasPixel(int x, int y) { return canvas->grab().toImage().pixelColor(x, y); }

  CanvasWidget* canvas = nullptr;
};

}  // namespace tessary

QTEST_MAIN(tessary::CanvasInteractionTest)
#include "canvas_interaction_test.moc"
