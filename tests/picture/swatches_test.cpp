/*
 * Paints whole sets of swatches and checks their pixels by palette index: the Zx painter must give
 * a checkerboard of 2x2 ink and paper blocks, the mixed painter one flat colour halfway between
 * the two. Where ink and paper are equal, both must give the same solid colour. The painters write
 * in place into a SwatchImages the test owns, so the last test copies it before switching views.
 */
#include "picture/swatches.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <iterator>

#include <memory>

namespace tessary {
namespace {

constexpr Pixel kBlue = PackPixel({0, 0, 192});
constexpr Pixel kYellow = PackPixel({192, 192, 0});

bool IsSolid(const Swatch& swatch, Rgb color) {
  return std::all_of(std::begin(swatch.pixels), std::end(swatch.pixels),
                     [&](Pixel p) { return p == PackPixel(color); });
}

TEST(SwatchesTest, ZxViewShowsInkAndPaperIn2x2Blocks) {
  auto swatches = std::make_unique<SwatchImages>();
  PaintZxSwatches(*swatches);
  const Swatch& three = (*swatches)[3];  // yellow ink on blue paper
  for (const auto& [x, y] : {std::pair{0, 0}, {1, 1}, {2, 2}, {3, 3}}) {
    EXPECT_EQ(three.At(x, y), kBlue) << x << "," << y;
  }
  for (const auto& [x, y] : {std::pair{2, 0}, {3, 1}, {0, 2}, {1, 3}}) {
    EXPECT_EQ(three.At(x, y), kYellow) << x << "," << y;
  }
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      // The parity of x / 2 + y / 2 picks the block: (2, 0) gives 1, ink, and (3, 3) gives 2,
      // paper.
      ASSERT_EQ(three.At(x, y), ((x / 2 + y / 2) % 2) ? kYellow : kBlue) << x << "," << y;
    }
  }
}

TEST(SwatchesTest, MixedViewIsSolid) {
  auto swatches = std::make_unique<SwatchImages>();
  PaintMixedSwatches(*swatches);
  // Yellow (192, 192, 0) and blue (0, 0, 192) average 96 in each channel.
  EXPECT_TRUE(IsSolid((*swatches)[3], {96, 96, 96}));
  EXPECT_TRUE(IsSolid((*swatches)[71], {255, 0, 127}));
}

TEST(SwatchesTest, EqualInkAndPaperLookTheSameInBothViews) {
  auto swatches = std::make_unique<SwatchImages>();
  for (const auto paint : {PaintZxSwatches, PaintMixedSwatches}) {
    paint(*swatches);
    EXPECT_TRUE(IsSolid((*swatches)[0], {0, 0, 0}));
    EXPECT_TRUE(IsSolid((*swatches)[1], {0, 0, 0}));
    EXPECT_TRUE(IsSolid((*swatches)[10], {192, 192, 192}));
    EXPECT_TRUE(IsSolid((*swatches)[11], {255, 255, 255}));
  }
}

TEST(SwatchesTest, SwitchingViewsAndBackGivesTheSameSwatches) {
  auto swatches = std::make_unique<SwatchImages>();
  PaintMixedSwatches(*swatches);
  const auto start = std::make_unique<SwatchImages>(*swatches);
  PaintZxSwatches(*swatches);
  PaintMixedSwatches(*swatches);
  for (int i = 0; i < kPaletteSize; ++i) EXPECT_EQ((*swatches)[i].pixels, (*start)[i].pixels) << i;
}

}  // namespace
}  // namespace tessary
