#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

#include "picture/geometry.h"

namespace tessary {

// A rectangle of canvas pixels: left, top, width and height.
struct CanvasArea {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  friend bool operator==(const CanvasArea&, const CanvasArea&) = default;
};

inline constexpr CanvasArea kWholeCanvas{0, 0, kCanvasWidth, kCanvasHeight};

// A set of whole cells of the canvas: what a redraw changed. Shown as it is, not as the
// rectangle around it: a box and a stroke far apart on a large screen then cost only their
// own pixels. One bit a column in a mask a row.
class CanvasCells {
 public:
  static_assert(kColumns <= 32);
  using Row = std::uint32_t;

  static constexpr CanvasCells Whole() {
    CanvasCells whole;
    whole.rows_.fill(kFullRow);
    return whole;
  }

  constexpr void Add(CellPos cell) { rows_[cell.y] |= Row{1} << cell.x; }
  constexpr void Add(const CanvasCells& other) {
    for (int y = 0; y < kRows; ++y) rows_[y] |= other.rows_[y];
  }
  constexpr bool IsEmpty() const {
    return std::all_of(rows_.begin(), rows_.end(), [](Row row) { return row == 0; });
  }
  constexpr bool Contains(CellPos cell) const { return (rows_[cell.y] >> cell.x) & 1; }
  constexpr Row RowMask(int y) const { return rows_[y]; }

  // Calls show with areas that together cover exactly the cells, each cell once: runs of cells
  // in a row, rows with the same runs joined into one band, bands top to bottom and runs left
  // to right (the order a window system's regions keep).
  template <typename Show>
  void ForEachArea(Show show) const {
    for (int top = 0; top < kRows;) {
      int bottom = top + 1;
      while (bottom < kRows && rows_[bottom] == rows_[top]) ++bottom;
      for (Row rest = rows_[top]; rest != 0;) {
        const int left = std::countr_zero(rest);
        const int run = std::countr_one(rest >> left);
        show(CanvasArea{left * kCellPixels, top * kCellPixels, run * kCellPixels,
                        (bottom - top) * kCellPixels});
        rest &= run + left >= 32 ? 0 : ~Row{0} << (left + run);
      }
      top = bottom;
    }
  }

  friend bool operator==(const CanvasCells&, const CanvasCells&) = default;

 private:
  static constexpr Row kFullRow = kColumns == 32 ? ~Row{0} : (Row{1} << kColumns) - 1;
  std::array<Row, kRows> rows_{};
};

}  // namespace tessary
