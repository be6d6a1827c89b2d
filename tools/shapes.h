#pragma once

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace tessary {

// Cells of the line from (x0, y0) to (x1, y1), both ends included, in order from the first end:
// Bresenham's all-octant error form in signed 16-bit arithmetic. plot(x, y) gets each cell once;
// cells outside the grid are passed on as computed.
template <typename Plot>
void DrawLine(int fromX, int fromY, int toX, int toY, Plot&& plot) {
  using i16 = std::int16_t;
  i16 x0 = static_cast<i16>(fromX);
  i16 y0 = static_cast<i16>(fromY);
  const i16 x1 = static_cast<i16>(toX);
  const i16 y1 = static_cast<i16>(toY);
  const i16 dx = static_cast<i16>(std::abs(x1 - x0));
  const i16 dy = static_cast<i16>(std::abs(y1 - y0));
  const i16 sx = static_cast<i16>((x1 > x0) - (x1 < x0));
  const i16 sy = static_cast<i16>((y1 > y0) - (y1 < y0));
  i16 err = static_cast<i16>(dx - dy);
  for (;;) {
    plot(int{x0}, int{y0});
    if (x0 == x1 && y0 == y1) return;
    const i16 e2 = static_cast<i16>(2 * err);
    if (e2 > -dy) {
      err = static_cast<i16>(err - dy);
      x0 = static_cast<i16>(x0 + sx);
    }
    if (e2 < dx) {
      err = static_cast<i16>(err + dx);
      y0 = static_cast<i16>(y0 + sy);
    }
  }
}

// Integer part of the distance between two cells.
inline int CircleRadius(int ax, int ay, int bx, int by) {
  const double dx = ax - bx;
  const double dy = ay - by;
  return static_cast<int>(std::sqrt(dx * dx + dy * dy));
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
