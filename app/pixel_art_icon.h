#pragma once

#include <QIcon>
#include <QImage>
#include <vector>

namespace tessary {

// An icon drawn from small pixel-art pictures that is never blurred: at any requested size it
// shows the largest picture scaled by the largest whole factor that fits, pixel for pixel,
// centred on transparency. So a 16 px icon stays crisp at 1x, 1.5x (24 px), 2x and 3x.
QIcon PixelArtIcon(std::vector<QImage> pictures);

}  // namespace tessary
