#include <QTest>

#include "shell_test_support.h"

namespace tessary {

// Mouse work on the real canvas and palette widgets, offscreen.
class CanvasInteractionTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    window = ShowMainWindow();
    QVERIFY(window);
    canvas = Canvas(*window);
  }
  void cleanup() { window.reset(); }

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
    QCOMPARE(window->findChild<QLabel*>("cellField")->text(), QStringLiteral("12:12"));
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

  std::unique_ptr<MainWindow> window;
  CanvasWidget* canvas = nullptr;
};

}  // namespace tessary

QTEST_MAIN(tessary::CanvasInteractionTest)
#include "canvas_interaction_test.moc"
