#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "safe_write/replace_file.h"
#include "picture/picture_model.h"

namespace tessary {

inline constexpr int kTapeLoaderSize = 151;
inline constexpr int kTapeCodeHeaderSize = 21;
inline constexpr int kTapFileSize = kTapeLoaderSize + kTapeCodeHeaderSize + 4 + kCellCount;

// Header and program of the BASIC loader "chunky": LOAD "" CODE 22528, then a chequer fill
// routine kept in line 0's REM, then PAUSE 0.
extern const std::array<std::uint8_t, kTapeLoaderSize> TapeLoaderBlocks;
// Header of the CODE block "screen": 768 bytes at 22528.
extern const std::array<std::uint8_t, kTapeCodeHeaderSize> TapeCodeHeader;

std::array<std::uint8_t, kTapFileSize> EncodeTap(
    std::span<const std::uint8_t, kCellCount> attributes);
WriteResult WriteTapFile(const std::string& path, const PictureModel& model);

}  // namespace tessary
