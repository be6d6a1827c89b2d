// The canvas, the palette swatches and the status fields at the scale factor this test runs
// with (QT_SCALE_FACTOR, set per test): cells whole on device pixels, nearest neighbour only,
// and, where a ZX pixel (2 canvas pixels) is whole device pixels, every chequer square of the
// ZX view the same size.
#include <QScreen>
#include <QStatusBar>
#include <QTest>
#include <cmath>

#include "app/swatch_field.h"
#include "picture/canvas_render.h"
#include "picture/view_commands.h"
#include "shell_test_support.h"

namespace tessary {
namespace {

QImage Grab(QWidget* widget) {
  return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Lengths of the runs of one colour along row y of image, within [left, right).
QList<int> Runs(const QImage& image, int y, int left, int right) {
  QList<int> runs;
  for (int x = left; x < right; ++x) {
    if (x > left && image.pixel(x, y) == image.pixel(x - 1, y)) {
      ++runs.back();
    } else {
      runs << 1;
    }
  }
  return runs;
}

}  // namespace

class HiDpiTest : public MainWindowFixture {
  Q_OBJECT

 protected:
  void Prepare() override {
    scale = window->devicePixelRatioF();
    cell = static_cast<int>(std::lround(16 * scale));
    square = static_cast<int>(std::lround(2 * scale));  // a ZX pixel is 2 canvas pixels
    // A ZX picture of chequered entries (ink and paper differ), no two neighbours alike.
    Workspace& workspace = *window->session().workspace;
    for (int y = 0; y < kRows; ++y) {
      for (int x = 0; x < kColumns; ++x) SetCell(workspace.model, x, y, 2 + (x + 3 * y) % 8);
    }
    ShowView(workspace, window->toolkit(), ViewMode::Zx);
  }

 private slots:
  void theScaleIsTheOneAskedFor() {
    QCOMPARE(scale, qEnvironmentVariable("QT_SCALE_FACTOR").toDouble());
  }

  // In the canvas alone and in the whole window, where the canvas may start at a fractional
  // device position: each cell is a block of cell x cell device pixels in its own colours.
  void everyCellFillsWholeDevicePixelsWithItsOwnColours() {
    const QImage canvas = Grab(Canvas(*window));
    QCOMPARE(canvas.size(), QSize(32 * cell, 24 * cell));
    const QString alone = CellsMismatch(canvas, QPoint(0, 0));
    QVERIFY2(alone.isEmpty(), qPrintable(alone));

    const QImage whole = Grab(window.get());
    const QPointF at = QPointF(Canvas(*window)->mapTo(window.get(), QPoint(0, 0))) * scale;
    QString inWindow = QStringLiteral("no whole device pixel near %1,%2").arg(at.x()).arg(at.y());
    for (const int x : {int(std::floor(at.x())), int(std::ceil(at.x()))}) {
      for (const int y : {int(std::floor(at.y())), int(std::ceil(at.y()))}) {
        if (CellsMismatch(whole, QPoint(x, y)).isEmpty()) inWindow.clear();
      }
    }
    QVERIFY2(inWindow.isEmpty(), qPrintable(inWindow));
  }

  void chequerSquaresAreAllTheSameSize() {
    if (scale == 1.25) QSKIP("at 1.25 a ZX pixel is 2.5 device pixels: squares of 2 and 3");
    const QImage canvas = Grab(Canvas(*window));
    for (const int y : {cell + 1, 5 * cell + square, 10 * cell + cell / 2}) {
      const QList<int> runs = Runs(canvas, y, cell, 31 * cell);
      for (const int run : runs) {
        QVERIFY2(run == square,
                 qPrintable(QStringLiteral("a run of %1 in device row %2").arg(run).arg(y)));
      }
    }
  }

  void swatchesAndColourFieldsAreSharpToo() {
    const QList<SwatchButton*> buttons = PaletteButtons(*window);
    const Workspace& workspace = *window->session().workspace;
    for (const int entry : {3, 12, 58}) {
      const QImage swatch = Grab(buttons[entry]);
      QCOMPARE(swatch.size(), QSize(cell, cell));
      const QRgb a = workspace.SwatchImage[entry].At(0, 0),
                 b = workspace.SwatchImage[entry].At(2, 0);
      for (int y = 0; y < cell; ++y) {
        for (int x = 0; x < cell; ++x) QVERIFY(swatch.pixel(x, y) == a || swatch.pixel(x, y) == b);
        if (scale != 1.25) {
          for (const int run : Runs(swatch, y, 0, cell)) QCOMPARE(run, square);
        }
      }
    }
    HandlePaletteEvent(Tools(), 4, PaletteEventKind::LeftClick);  // entry 3 on the left field
    const QList<SwatchField*> fields = window->statusBar()->findChildren<SwatchField*>();
    const QImage field = Grab(fields[0]);
    const QRgb a = workspace.SwatchImage[3].At(0, 0), b = workspace.SwatchImage[3].At(2, 0);
    // The swatch lies at the field's right edge, centred: its device rows and columns.
    const int right = field.width();
    const int top = static_cast<int>(std::lround((fields[0]->height() - 16) / 2 * scale));
    for (int y = top; y < top + cell; ++y) {
      for (int x = right - cell; x < right; ++x)
        QVERIFY(field.pixel(x, y) == a || field.pixel(x, y) == b);
    }
  }

  void theCellFieldShowsEveryCellTextAsALabelWould() {
    QCOMPARE(CellTextShownUnlikeALabel(*window), std::nullopt);
  }

  // The core works in canvas pixels: a pointer position gives the same cell at every scale.
  void aPointerPositionMapsToTheSameCell() {
    auto* canvas = Canvas(*window);
    QMouseEvent move(QEvent::MouseMove, QPointF(5 * 16 + 15.6, 3 * 16 + 0.2),
                     canvas->mapToGlobal(QPointF(95.6, 48.2)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(canvas, &move);
    QCOMPARE(window->session().editing.HoverCell, (CellPos{5, 3}));
  }

  // The pointer on the last device pixel of a cell is in that cell, not the next, when the
  // platform's event reaches the window as it does from the X server.
  void theLastDevicePixelOfACellBelongsToIt() {
    auto* canvas = Canvas(*window);
    QWindow* handle = window->windowHandle();
    const QPointF origin = QPointF(canvas->mapTo(window.get(), QPoint(0, 0)));
    for (const int row : {0, 7, 19, 22, 23}) {
      for (const int column : {0, 4, 30, 31}) {
        // The last device pixel of the cell, in logical coordinates.
        const QPointF at((std::ceil((column + 1) * 16 * scale) - 1) / scale,
                         (std::ceil((row + 1) * 16 * scale) - 1) / scale);
        QMouseEvent move(QEvent::MouseMove, origin + at, handle->mapToGlobal(origin + at),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(handle, &move);
        QCOMPARE(window->session().editing.HoverCell, (CellPos{column, row}));
      }
    }
  }

  // So is a click on the last device pixel of a swatch its swatch's.
  void aClickOnTheLastDevicePixelOfASwatchChoosesIt() {
    QWindow* handle = window->windowHandle();
    for (const int entry : {12, 40, 71}) {
      QWidget* swatch = PaletteButtons(*window)[entry];
      const QPointF origin = QPointF(swatch->mapTo(window.get(), QPoint(0, 0)));
      const QPointF lastX((std::ceil((origin.x() + 16) * scale) - 1) / scale, origin.y() + 8);
      const QPointF lastY(origin.x() + 8, (std::ceil((origin.y() + 16) * scale) - 1) / scale);
      for (const QPointF& at : {lastX, lastY}) {
        window->session().editing.LeftColor = 0;
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
          QMouseEvent click(type, at, handle->mapToGlobal(at), Qt::LeftButton,
                            type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                            Qt::NoModifier);
          QApplication::sendEvent(handle, &click);
        }
        QCOMPARE(window->session().editing.LeftColor, entry);
      }
    }
  }

 private:
  // The first device pixel that is not its cell's ink or paper, for the canvas at origin.
  QString CellsMismatch(const QImage& image, QPoint origin) const {
    const Workspace& workspace = *window->session().workspace;
    for (int cy = 0; cy < kRows; ++cy) {
      for (int cx = 0; cx < kColumns; ++cx) {
        if (cx == 0 && cy == 0) continue;  // the cursor box
        const Swatch& swatch = workspace.SwatchImage[workspace.model.CellAt(cx, cy)];
        const QRgb a = swatch.At(0, 0), b = swatch.At(2, 0);
        for (int y = cy * cell; y < (cy + 1) * cell; ++y) {
          for (int x = cx * cell; x < (cx + 1) * cell; ++x) {
            const QRgb seen = image.pixel(origin + QPoint(x, y));
            if (seen != a && seen != b) {
              return QStringLiteral("cell %1,%2 shows %3 at device %4,%5")
                  .arg(cx)
                  .arg(cy)
                  .arg(seen, 8, 16)
                  .arg(x)
                  .arg(y);
            }
          }
        }
      }
    }
    return {};
  }

  ToolContext Tools() {
    Session& session = window->session();
    return {*session.workspace, session.editing, window->toolkit()};
  }

  qreal scale = 1;
  int cell = 16;
  int square = 1;
};

}  // namespace tessary

QTEST_MAIN(tessary::HiDpiTest)
#include "hidpi_test.moc"
