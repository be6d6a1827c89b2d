/*
 * Paints every palette entry's swatch, either as an ink and paper chequer or in one mixed colour.
 * Both overwrite all pixels, so either may follow the other.
 */
#include "picture/swatches.h"

namespace tessary {

void PaintZxSwatches(SwatchImages& swatches) {
  for (int entry = 0; entry < kPaletteSize; ++entry) {
    const std::uint8_t attribute = AttributeTable[entry];
    const Pixel ink = PackPixel(InkColor(attribute));
    const Pixel paper = PackPixel(PaperColor(attribute));
    for (int i = 0; i < 8; ++i) {
      for (int j = 0; j < 8; ++j) {
        // Eight squares of 2 pixels fill the 16; an even i + j is paper.
        swatches[entry].FillBox(2 * j, 2 * i, 2, 2, ((i ^ j) & 1) ? ink : paper);
      }
    }
  }
}

void PaintMixedSwatches(SwatchImages& swatches) {
  for (int entry = 0; entry < kPaletteSize; ++entry) {
    swatches[entry].pixels.fill(PackPixel(MixedColorTable[entry]));
  }
}

}  // namespace tessary
