#pragma once

// The picture's fixed size: 32 x 24 cells of 16 x 16 canvas pixels.
namespace tessary {

inline constexpr int kColumns = 32;
inline constexpr int kRows = 24;
inline constexpr int kCellCount = kColumns * kRows;
inline constexpr int kCellPixels = 16;
inline constexpr int kCanvasWidth = kColumns * kCellPixels;
inline constexpr int kCanvasHeight = kRows * kCellPixels;

struct CellPos {
  int x = -1;
  int y = -1;
  friend bool operator==(CellPos, CellPos) = default;
};

// (-1, -1) stands for "no cell".
inline constexpr CellPos kNoCell{-1, -1};

constexpr bool IsInGrid(int x, int y) {
  return x >= 0 && x < kColumns && y >= 0 && y < kRows;
}
constexpr bool IsInGrid(CellPos cell) {
  return IsInGrid(cell.x, cell.y);
}

// Canvas pixel to cell; the quotient truncates toward zero, so -15..-1 fall in cell 0.
constexpr int PixelToCell(int pixel) {
  return pixel / kCellPixels;
}

}  // namespace tessary
