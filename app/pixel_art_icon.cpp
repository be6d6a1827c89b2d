/*
 * Draws an icon at any size from a fixed list of pictures. Both ways of drawing, to a pixmap and
 * to a painter, go through Render, which picks a picture for the size it is given and builds a new
 * image on each call. The list is set at construction and stays unchanged.
 */
#include "app/pixel_art_icon.h"

#include <QIconEngine>
#include <QPainter>

namespace tessary {
namespace {

class PixelArtIconEngine : public QIconEngine {
 public:
  explicit PixelArtIconEngine(std::vector<QImage> pictures) : pictures_(std::move(pictures)) {}

  QIconEngine* clone() const override { return new PixelArtIconEngine(pictures_); }

  QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size; }

  QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override {
    return QPixmap::fromImage(Render(size));
  }

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override {
    const qreal ratio = painter->device()->devicePixelRatioF();
    // A 16 px rect at ratio 1.5 is rendered 24 pixels wide; the ratio set on the image then makes
    // it cover 16 logical pixels, with no second scaling.
    QImage image = Render(rect.size() * ratio);
    image.setDevicePixelRatio(ratio);
    painter->drawImage(rect.topLeft(), image);
  }

  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
    QList<QSize> sizes;
    for (const QImage& picture : pictures_) sizes.append(picture.size());
    return sizes;
  }

 private:
  // The picture and whole factor that cover the most of size; larger pictures win ties.
  QImage Render(const QSize& size) const {
    QImage canvas(size, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    const QImage* best = nullptr;
    int bestFactor = 0;
    for (const QImage& picture : pictures_) {
      // Divides by the picture's sides, so neither may be zero.
      const int factor = std::min(size.width() / picture.width(), size.height() / picture.height());
      if (factor < 1) continue;
      // On a tie the later picture wins, which is the larger only if the list runs from small to
      // large: at 48 px, 16 x 3 equals 24 x 2, and 24 replaces 16.
      if (!best || factor * picture.width() >= bestFactor * best->width()) {
        best = &picture;
        bestFactor = factor;
      }
    }
    if (!best) {  // smaller than every picture: no whole factor fits, so shrink smoothly
      return pictures_.front().scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    const QSize scaled = best->size() * bestFactor;
    QPainter painter(&canvas);
    painter.drawImage(
        QPoint((size.width() - scaled.width()) / 2, (size.height() - scaled.height()) / 2),
        best->scaled(scaled, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    return canvas;
  }

  std::vector<QImage> pictures_;
};

}  // namespace

QIcon PixelArtIcon(std::vector<QImage> pictures) {
  // The icon takes ownership of the engine.
  return QIcon(new PixelArtIconEngine(std::move(pictures)));
}

}  // namespace tessary
