#include "picture/palette.h"

namespace tessary {

std::string DescribeEntry(PaletteIndex index) {
  static constexpr const char* kColorNames[] = {"black", "blue", "red",    "magenta",
                                                "green", "cyan", "yellow", "white"};
  const std::uint8_t attribute = AttributeTable[index];
  std::string text = std::string("ink ") + kColorNames[attribute & 7] + ", paper " +
                     kColorNames[(attribute >> 3) & 7];
  if (attribute & 0x40) text += ", bright";
  return text;
}

}  // namespace tessary
