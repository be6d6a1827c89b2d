/*
 * Turns a palette entry into words by decoding its attribute byte. The index is not checked here
 * and must be below kPaletteSize.
 */
#include "picture/palette.h"

#include <string>

namespace tessary {

std::string DescribeEntry(PaletteIndex index) {
  static constexpr const char* kColorNames[] = {"black", "blue", "red",    "magenta",
                                                "green", "cyan", "yellow", "white"};
  const std::uint8_t attribute = AttributeTable[index];
  // Entry 3 is 0x0E: the low bits give ink 6, yellow, and the next three paper 1, blue.
  std::string text = std::string("ink ") + kColorNames[attribute & 7] + ", paper " +
                     kColorNames[(attribute >> 3) & 7];
  if (attribute & 0x40) text += ", bright";
  return text;
}

std::string ColorName(PaletteIndex index) {
  return "color " + std::to_string(index);
}

std::string DescribeColor(PaletteIndex index) {
  return ColorName(index) + ": " + DescribeEntry(index);
}

}  // namespace tessary
