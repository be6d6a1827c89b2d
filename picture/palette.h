#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "picture/zx_color.h"

namespace tessary {

using PaletteIndex = std::uint8_t;
inline constexpr int kPaletteSize = 72;

// ZX attribute byte of each palette entry (bits 0-2 ink, 3-5 paper, 6 bright), in hue order.
inline constexpr std::array<std::uint8_t, kPaletteSize> AttributeTable = {
    0x00, 0x40, 0x07, 0x0E, 0x15, 0x1C, 0x47, 0x4E, 0x55, 0x5C, 0x3F, 0x7F,  //  0..11
    0x02, 0x42, 0x12, 0x52, 0x17, 0x1E, 0x57, 0x5E, 0x56, 0x16, 0x06, 0x14,  // 12..23
    0x46, 0x54, 0x36, 0x37, 0x76, 0x77, 0x26, 0x66, 0x04, 0x44, 0x24, 0x64,  // 24..35
    0x27, 0x2E, 0x67, 0x6E, 0x65, 0x25, 0x05, 0x0C, 0x45, 0x4C, 0x2D, 0x2F,  // 36..47
    0x6D, 0x6F, 0x0D, 0x4D, 0x01, 0x41, 0x09, 0x49, 0x0F, 0x1D, 0x4F, 0x5D,  // 48..59
    0x4B, 0x0B, 0x03, 0x0A, 0x43, 0x4A, 0x1B, 0x1F, 0x5B, 0x5F, 0x13, 0x53,  // 60..71
};

// Each channel is the mean of ink and paper, rounded down.
constexpr Rgb MixedColorOf(std::uint8_t attribute) {
  const Rgb ink = InkColor(attribute);
  const Rgb paper = PaperColor(attribute);
  return {static_cast<std::uint8_t>((ink.r + paper.r) / 2),
          static_cast<std::uint8_t>((ink.g + paper.g) / 2),
          static_cast<std::uint8_t>((ink.b + paper.b) / 2)};
}

inline constexpr std::array<Rgb, kPaletteSize> MixedColorTable = [] {
  std::array<Rgb, kPaletteSize> table{};
  for (int i = 0; i < kPaletteSize; ++i) table[i] = MixedColorOf(AttributeTable[i]);
  return table;
}();

// "ink red, paper black, bright": an entry's attribute in words, for screen readers.
std::string DescribeEntry(PaletteIndex index);
// "color 12": the palette button's tooltip and name.
std::string ColorName(PaletteIndex index);
// "color 3: ink yellow, paper blue": what a colour field shows, in words.
std::string DescribeColor(PaletteIndex index);

}  // namespace tessary
