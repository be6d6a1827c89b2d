#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "safe_write/replace_file.h"
#include "picture/image.h"

namespace tessary {

enum class ImageFormat { Bmp, Png };

inline constexpr int kBmpFileSize = 54 + kCanvasWidth * kCanvasHeight * 3;

// 24-bit BMP, rows bottom-up, pixels blue-green-red.
std::vector<std::uint8_t> EncodeBmp(const CanvasPixels& image);
// 8-bit RGB PNG with IHDR, IDAT and IEND only, filter None on every row, zlib level 9.
std::optional<std::vector<std::uint8_t>> EncodePng(const CanvasPixels& image);

WriteResult WriteImageFile(const std::string& path, const CanvasPixels& image, ImageFormat format);

}  // namespace tessary
