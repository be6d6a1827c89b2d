#pragma once

#include <QImage>

#include "picture/image.h"

namespace tessary {

// A QImage over the core's pixels, without a copy: the layouts are the same.
template <int W, int H>
QImage WrapPixels(const Image<W, H>& image) {
  return QImage(reinterpret_cast<const uchar*>(image.pixels.data()), W, H, W * 4,
                QImage::Format_RGB32);
}

}  // namespace tessary
