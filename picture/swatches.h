#pragma once

#include <array>

#include "picture/image.h"
#include "picture/palette.h"

namespace tessary {

using SwatchImages = std::array<Swatch, kPaletteSize>;

enum class ViewMode { Zx, Mixed };

// Each swatch as its entry's ink/paper chequer in 2 x 2 blocks, paper top-left: one ZX cell at
// twice its size.
void PaintZxSwatches(SwatchImages& swatches);
// Each swatch solid in its entry's mixed colour.
void PaintMixedSwatches(SwatchImages& swatches);

}  // namespace tessary
