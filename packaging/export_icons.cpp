// Writes the window icon into a hicolor theme tree: the 16 and 32 pixel originals and larger
// sizes scaled from them by whole factors, pixel for pixel.
//   export-icons FOLDER NAME
#include <QDir>
#include <QImage>
#include <cstdio>

#include "resources/window_icon_16.xpm"
#include "resources/window_icon_32.xpm"

int main(int argc, char* argv[]) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: export-icons FOLDER NAME\n");
    return 2;
  }
  const QImage small(window_icon_16);
  const QImage large(window_icon_32);
  const struct {
    int size;
    const QImage& from;
  } sizes[] = {{16, small}, {32, large}, {48, small}, {64, large}, {128, large}, {256, large}};
  for (const auto& [size, from] : sizes) {
    const QString folder = QStringLiteral("%1/%2x%2/apps").arg(argv[1]).arg(size);
    const QImage scaled = from.scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                              .convertToFormat(QImage::Format_ARGB32);
    if (!QDir().mkpath(folder) || !scaled.save(folder + "/" + argv[2] + ".png", "PNG")) {
      std::fprintf(stderr, "export-icons: cannot write %s\n", qPrintable(folder));
      return 1;
    }
  }
  return 0;
}
