#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

#include "picture/geometry.h"
#include "picture/zx_color.h"

namespace tessary {

// 0xFFRRGGBB: the 32-bit RGB layout the window toolkit paints without converting.
using Pixel = std::uint32_t;

constexpr Pixel PackPixel(Rgb c) {
  return 0xFF000000u | (Pixel{c.r} << 16) | (Pixel{c.g} << 8) | Pixel{c.b};
}

constexpr Rgb UnpackPixel(Pixel p) {
  return {static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8),
          static_cast<std::uint8_t>(p)};
}

inline constexpr Pixel kBlack = PackPixel({0, 0, 0});

// A fixed-size image, rows top to bottom, created black.
template <int W, int H>
struct Image {
  static constexpr int kWidth = W;
  static constexpr int kHeight = H;

  Image() { pixels.fill(kBlack); }

  Pixel& At(int x, int y) { return pixels[static_cast<std::size_t>(y) * W + x]; }
  Pixel At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * W + x]; }
  Pixel* Row(int y) { return &pixels[static_cast<std::size_t>(y) * W]; }
  const Pixel* Row(int y) const { return &pixels[static_cast<std::size_t>(y) * W]; }

  // Fills the part of the box that lies inside the image.
  void FillBox(int x, int y, int width, int height, Pixel color) {
    // Wide sums: a box may lie anywhere, up to the ends of int.
    const int left = std::max(x, 0);
    const int right = static_cast<int>(std::min<long long>(static_cast<long long>(x) + width, W));
    const int top = std::max(y, 0);
    const int bottom = static_cast<int>(std::min<long long>(static_cast<long long>(y) + height, H));
    if (left >= right) return;
    for (int row = top; row < bottom; ++row) std::fill(Row(row) + left, Row(row) + right, color);
  }

  std::array<Pixel, static_cast<std::size_t>(W) * H> pixels;
};

using Swatch = Image<kCellPixels, kCellPixels>;
using CanvasPixels = Image<kCanvasWidth, kCanvasHeight>;

}  // namespace tessary
