// The toolbar and window icons: pictures that read as what they stand for, never blurred.
#include <QSet>
#include <QTest>

#include "app/icons.h"

namespace tessary {
namespace {

constexpr QRgb kCyan = 0xFF00C0C0;

QImage Picture(const QIcon& icon, int size) {
  return icon.pixmap(QSize(size, size)).toImage().convertToFormat(QImage::Format_ARGB32);
}

QSet<QRgb> Colours(const QImage& image) {
  QSet<QRgb> colours;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) colours.insert(image.pixel(x, y));
  }
  return colours;
}

// Columns [first, last] of colour in row y; empty when the row has none.
std::pair<int, int> Span(const QImage& image, int y, QRgb colour) {
  int first = -1, last = -1;
  for (int x = 0; x < image.width(); ++x) {
    if (image.pixel(x, y) != colour) continue;
    if (first < 0) first = x;
    last = x;
  }
  return {first, last};
}

}  // namespace

class IconsTest : public QObject {
  Q_OBJECT

 private slots:
  // At every size, even the 1.25x and 1.5x of fractional scaling, an icon shows only the
  // colours of its own pictures: whole pixels, fully opaque or fully clear.
  void iconsAreCrispAtEverySize() {
    for (int number = 200; number <= 207; ++number) {
      const QIcon icon = ToolbarIcon(number);
      const QSet<QRgb> own = Colours(Picture(icon, 16)) | Colours(Picture(icon, 24));
      for (const int size : {16, 20, 24, 32, 48}) {
        const QImage picture = Picture(icon, size);
        QCOMPARE(picture.size(), QSize(size, size));
        for (const QRgb colour : Colours(picture)) {
          QVERIFY2(qAlpha(colour) == 0 || own.contains(colour),
                   qPrintable(QStringLiteral("icon %1 at %2 px has %3")
                                  .arg(number)
                                  .arg(size)
                                  .arg(colour, 8, 16)));
        }
      }
    }
  }

  // Icon 200: paint poured from the bucket runs down its right side to the bottom edge.
  void theBucketPoursDownItsRightSide() {
    const QImage bucket = Picture(ToolbarIcon(200), 16);
    int firstPourRow = -1;
    for (int y = 0; y < 16; ++y) {
      const auto [first, last] = Span(bucket, y, kCyan);
      if (first >= 8 && firstPourRow < 0) firstPourRow = y;
      if (firstPourRow >= 0)
        QVERIFY2(first >= 0, qPrintable(QStringLiteral("a gap at row %1").arg(y)));
    }
    QVERIFY(firstPourRow >= 0 && firstPourRow < 10);
    QVERIFY(Span(bucket, 15, kCyan).second >= 12);  // the puddle on the right
  }

  // Icon 201: a drop at the bottom left, widest at its foot, not a crosshair.
  void thePipetteEndsInADrop() {
    const QImage pipette = Picture(ToolbarIcon(201), 16);
    const auto [first, last] = Span(pipette, 15, kCyan);
    QVERIFY2(first >= 0 && first <= 1 && last - first >= 2, "the drop's foot is three wide");
    const auto [topFirst, topLast] = Span(pipette, 13, kCyan);
    QVERIFY(topFirst >= 0 && topLast - topFirst < last - first);
  }
};

}  // namespace tessary

QTEST_MAIN(tessary::IconsTest)
#include "icons_test.moc"
