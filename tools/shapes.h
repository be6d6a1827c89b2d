#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "picture/geometry.h"

namespace tessary {

// Cells of the line from (x0, y0) to (x1, y1), both ends included, in order from the first end:
// Bresenham's all-octant error form on the low 16 bits of each coordinate. The arithmetic is
// wide, so that the error term of a very long line cannot wrap and every line ends; wherever
// signed 16-bit arithmetic would not wrap, the cells are the same. plot(x, y) gets each cell
// once; cells outside the grid are passed on as computed.
template <typename Plot>
void DrawLine(int fromX, int fromY, int toX, int toY, Plot&& plot) {
  using i16 = std::int16_t;
  std::int64_t x0 = static_cast<i16>(fromX);
  std::int64_t y0 = static_cast<i16>(fromY);
  const std::int64_t x1 = static_cast<i16>(toX);
  const std::int64_t y1 = static_cast<i16>(toY);
  const std::int64_t dx = x1 > x0 ? x1 - x0 : x0 - x1;
  const std::int64_t dy = y1 > y0 ? y1 - y0 : y0 - y1;
  const std::int64_t sx = (x1 > x0) - (x1 < x0);
  const std::int64_t sy = (y1 > y0) - (y1 < y0);
  std::int64_t err = dx - dy;
  for (;;) {
    plot(static_cast<int>(x0), static_cast<int>(y0));
    if (x0 == x1 && y0 == y1) return;
    const std::int64_t e2 = 2 * err;
    if (e2 > -dy) {
      err -= dy;
      x0 += sx;
    }
    if (e2 < dx) {
      err += dx;
      y0 += sy;
    }
  }
}

// Integer part of the distance between two cells.
inline int CircleRadius(int ax, int ay, int bx, int by) {
  const double dx = ax - bx;
  const double dy = ay - by;
  return static_cast<int>(std::sqrt(dx * dx + dy * dy));
}

// False when no cell of the circle of radius r around (cx, cy) can lie on the grid: every cell
// the circle plots lies less than two cells nearer its centre than r.
inline bool CircleCanReachGrid(int cx, int cy, int r) {
  const std::int64_t farX = std::max<std::int64_t>(std::abs(std::int64_t{cx}),
                                                   std::abs(std::int64_t{cx} - (kColumns - 1)));
  const std::int64_t farY =
      std::max<std::int64_t>(std::abs(std::int64_t{cy}), std::abs(std::int64_t{cy} - (kRows - 1)));
  const std::int64_t inner = std::int64_t{r} - 2;
  return inner <= 0 || inner * inner <= farX * farX + farY * farY;
}

// The circle of radius r around (cx, cy); radius 0 plots nothing. The error term starts at 0,
// which leaves the four extreme cells standing out singly.
template <typename Plot>
void DrawCircle(int cx, int cy, int r, Plot&& plot) {
  int x = -r;
  int y = 0;
  int err = 0;
  while (x < 0) {
    plot(cx - x, cy + y);
    plot(cx - y, cy - x);
    plot(cx + x, cy - y);
    plot(cx + y, cy + x);
    const int t = err;
    if (t <= y) {
      ++y;
      err += 2 * y + 1;
    }
    if (t > x || err > y) {
      ++x;
      err += 2 * x + 1;
    }
  }
}

}  // namespace tessary
