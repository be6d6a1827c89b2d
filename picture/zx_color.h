#pragma once

#include <cstdint>

namespace tessary {

struct Rgb {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  friend bool operator==(Rgb, Rgb) = default;
};

// Colour of a ZX colour number (bits 0-2) with its bright flag (bit 6); other bits are ignored.
constexpr Rgb ZxColor(std::uint8_t code) {
  const std::uint8_t level = (code & 0x40) ? 255 : 192;
  return {static_cast<std::uint8_t>((code & 0x02) ? level : 0),
          static_cast<std::uint8_t>((code & 0x04) ? level : 0),
          static_cast<std::uint8_t>((code & 0x01) ? level : 0)};
}

constexpr Rgb InkColor(std::uint8_t attribute) {
  return ZxColor(static_cast<std::uint8_t>(attribute & 0x47));
}

constexpr Rgb PaperColor(std::uint8_t attribute) {
  return ZxColor(static_cast<std::uint8_t>((attribute & 0x40) | ((attribute & 0x38) >> 3)));
}

}  // namespace tessary
