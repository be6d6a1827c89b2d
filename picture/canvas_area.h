#pragma once

#include <algorithm>

#include "picture/geometry.h"

namespace tessary {

// A rectangle of canvas pixels: left, top, width and height; empty when either is 0.
struct CanvasArea {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  bool IsEmpty() const { return width <= 0 || height <= 0; }

  // The smallest area holding both.
  CanvasArea United(const CanvasArea& other) const {
    if (IsEmpty()) return other;
    if (other.IsEmpty()) return *this;
    const int left = std::min(x, other.x);
    const int top = std::min(y, other.y);
    const int right = std::max(x + width, other.x + other.width);
    const int bottom = std::max(y + height, other.y + other.height);
    return {left, top, right - left, bottom - top};
  }

  friend bool operator==(const CanvasArea&, const CanvasArea&) = default;
};

inline constexpr CanvasArea kWholeCanvas{0, 0, kCanvasWidth, kCanvasHeight};

inline constexpr CanvasArea CellArea(CellPos cell) {
  return {cell.x * kCellPixels, cell.y * kCellPixels, kCellPixels, kCellPixels};
}

}  // namespace tessary
