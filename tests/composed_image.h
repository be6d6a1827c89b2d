#pragma once

#include <memory>

#include "picture/canvas_render.h"

namespace tessary {

// The composed picture as an export would save it now.
inline std::unique_ptr<CanvasPixels> ComposedImageOf(const Workspace& workspace) {
  auto composed = std::make_unique<CanvasPixels>();
  DrawComposedImage(workspace, *composed);
  return composed;
}

}  // namespace tessary
