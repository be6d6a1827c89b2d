#include <gtest/gtest.h>

#include "picture/palette.h"

namespace tessary {
namespace {

struct ColorCase {
  std::uint8_t code;
  Rgb color;
};

class ZxColorTest : public testing::TestWithParam<ColorCase> {};

TEST_P(ZxColorTest, FollowsTheColourRule) {
  EXPECT_EQ(ZxColor(GetParam().code), GetParam().color);
}

INSTANTIATE_TEST_SUITE_P(
    Codes, ZxColorTest,
    testing::Values(ColorCase{0x00, {0, 0, 0}}, ColorCase{0x40, {0, 0, 0}},
                    ColorCase{0x07, {192, 192, 192}}, ColorCase{0x47, {255, 255, 255}},
                    ColorCase{0x44, {0, 255, 0}}, ColorCase{0x03, {192, 0, 192}},
                    ColorCase{0x02, {192, 0, 0}}, ColorCase{0x45, {0, 255, 255}}));

struct MixedCase {
  int entry;
  std::uint8_t attribute;
  Rgb color;
};

class MixedColorTableTest : public testing::TestWithParam<MixedCase> {};

TEST_P(MixedColorTableTest, IsTheMeanOfInkAndPaper) {
  EXPECT_EQ(AttributeTable[GetParam().entry], GetParam().attribute);
  EXPECT_EQ(MixedColorTable[GetParam().entry], GetParam().color);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, MixedColorTableTest,
    testing::Values(MixedCase{0, 0x00, {0, 0, 0}}, MixedCase{1, 0x40, {0, 0, 0}},
                    MixedCase{2, 0x07, {96, 96, 96}}, MixedCase{3, 0x0E, {96, 96, 96}},
                    MixedCase{6, 0x47, {127, 127, 127}}, MixedCase{10, 0x3F, {192, 192, 192}},
                    MixedCase{11, 0x7F, {255, 255, 255}}, MixedCase{16, 0x17, {192, 96, 96}},
                    MixedCase{20, 0x56, {255, 127, 0}}, MixedCase{21, 0x16, {192, 96, 0}},
                    MixedCase{40, 0x65, {0, 255, 127}}, MixedCase{57, 0x1D, {96, 96, 192}},
                    MixedCase{60, 0x4B, {127, 0, 255}}, MixedCase{71, 0x53, {255, 0, 127}}));

}  // namespace
}  // namespace tessary
