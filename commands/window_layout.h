#pragma once

// The window's fixed layout in pixels, from the top-left of the area below the menu bar. The
// desktop window places its widgets by these; the page's style sheet gets them when the page
// is built (web/make_layout_css.cmake, which reads one constant a line as written here).
namespace tessary {

inline constexpr int kWindowWidth = 640;
inline constexpr int kWindowHeight = 480;
// The page's menu bar and its dividing line; the desktop's is as tall as its style draws it.
inline constexpr int kMenuBarHeight = 19;
inline constexpr int kCanvasLeft = 30;
// The toolbar's icons, square, in the column left of the canvas.
inline constexpr int kToolbarIconSize = 16;
inline constexpr int kPaletteTop = 385;
inline constexpr int kPaletteColumns = 36;
inline constexpr int kSwatchPitch = 17;
inline constexpr int kStatusBarHeight = 30;
// The left and right colour fields side by side at the status bar's left, then the cell field.
inline constexpr int kColorFieldWidth = 16;
inline constexpr int kCellFieldWidth = 170;

// Where palette entry's button stands: the strip's rows of kPaletteColumns, from its left edge
// down from kPaletteTop.
struct SwatchPlace {
  int x;
  int y;
};
inline constexpr SwatchPlace SwatchPlaceOf(int entry) {
  return {(entry % kPaletteColumns) * kSwatchPitch,
          kPaletteTop + (entry / kPaletteColumns) * kSwatchPitch};
}

}  // namespace tessary
