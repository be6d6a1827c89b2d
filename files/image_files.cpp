/*
 * Turns a canvas into BMP or PNG bytes in memory, then hands them to ReplaceFile. The BMP path
 * fills a presized buffer by offset, while the PNG path unpacks the pixels to RGB rows and lets
 * libpng push its output through a callback into a vector. A failed PNG encoding returns before
 * ReplaceFile is called.
 */
#include "files/image_files.h"

#include <png.h>

#include <csetjmp>

#include "safe_write/replace_file.h"

namespace tessary {
namespace {

constexpr int kRowBytes = kCanvasWidth * 3;

// Stores the low byte first: value 54 with size 4 gives 54, 0, 0, 0. The buffer must already reach
// offset + size, as nothing here grows it.
void PutLe(std::vector<std::uint8_t>& out, std::size_t offset, std::uint32_t value, int size) {
  for (int i = 0; i < size; ++i) out[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// Destroys libpng's write structures on every path.
struct PngWriter {
  png_structp png = nullptr;
  png_infop info = nullptr;
  PngWriter() {
    png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png) info = png_create_info_struct(png);
  }
  PngWriter(const PngWriter&) = delete;
  PngWriter& operator=(const PngWriter&) = delete;
  ~PngWriter() { png_destroy_write_struct(&png, &info); }
};

void AppendToBuffer(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

void FlushNothing(png_structp) {}

// libpng reports errors by longjmp; only trivially destructible locals live here.
bool WritePngRows(png_structp png, png_infop info, const std::uint8_t* rgb) {
  // A libpng error in a call below jumps back here with a nonzero value, so this must come first.
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_IHDR(png, info, kCanvasWidth, kCanvasHeight, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_compression_level(png, 9);
  png_write_info(png, info);
  for (int y = 0; y < kCanvasHeight; ++y) png_write_row(png, rgb + y * kRowBytes);
  png_write_end(png, nullptr);
  return true;
}

}  // namespace

std::vector<std::uint8_t> EncodeBmp(const CanvasPixels& image) {
  std::vector<std::uint8_t> out(kBmpFileSize, 0);
  out[0] = 'B';
  out[1] = 'M';
  PutLe(out, 2, kBmpFileSize, 4);
  // Pixels start after the 14-byte file header and the 40-byte info header: 14 + 40 = 54.
  PutLe(out, 10, 54, 4);
  PutLe(out, 14, 40, 4);
  PutLe(out, 18, kCanvasWidth, 4);
  PutLe(out, 22, kCanvasHeight, 4);
  PutLe(out, 26, 1, 2);
  PutLe(out, 28, 24, 2);
  PutLe(out, 34, kCanvasWidth * kCanvasHeight * 3, 4);
  std::size_t at = 54;
  // The positive height stored above means bottom-up rows. No padding is added, so BMP's four-byte
  // row alignment needs kCanvasWidth to be a multiple of 4.
  for (int y = kCanvasHeight - 1; y >= 0; --y) {
    for (const Pixel pixel : std::span(image.Row(y), kCanvasWidth)) {
      const Rgb c = UnpackPixel(pixel);
      out[at++] = c.b;
      out[at++] = c.g;
      out[at++] = c.r;
    }
  }
  return out;
}

std::optional<std::vector<std::uint8_t>> EncodePng(const CanvasPixels& image) {
  std::vector<std::uint8_t> rgb;
  rgb.reserve(static_cast<std::size_t>(kRowBytes) * kCanvasHeight);
  for (const Pixel pixel : image.pixels) {
    const Rgb c = UnpackPixel(pixel);
    rgb.insert(rgb.end(), {c.r, c.g, c.b});
  }
  PngWriter writer;
  // info stays null if either create call failed, so one test covers both.
  if (!writer.info) return std::nullopt;
  std::vector<std::uint8_t> out;
  png_set_write_fn(writer.png, &out, AppendToBuffer, FlushNothing);
  if (!WritePngRows(writer.png, writer.info, rgb.data())) return std::nullopt;
  return out;
}

WriteResult WriteImageFile(const std::string& path, const CanvasPixels& image, ImageFormat format) {
  if (format == ImageFormat::Bmp) return ReplaceFile(path, EncodeBmp(image));
  const std::optional<std::vector<std::uint8_t>> png = EncodePng(image);
  if (!png) return {};
  return ReplaceFile(path, *png);
}

}  // namespace tessary
