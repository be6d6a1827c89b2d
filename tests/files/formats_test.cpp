// The written files, checked byte by byte and by tools nobody here wrote.
#include <gtest/gtest.h>

#include <regex>

#include "composed_image.h"
#include "file_test_support.h"
#include "files/image_files.h"
#include "files/tape_file.h"
#include "picture/view_commands.h"

namespace tessary {
namespace {

// Given by its full path, while pngcheck, tzxlist and listbasic are looked up through PATH.
constexpr const char* kConvert = "/usr/bin/convert";

// Reads a little-endian number by starting at its highest byte. The bytes 36 00 09 00 give 0x09,
// 0x0900, then 0x090036, which is 589878. Size may be at most 4, and at + size must lie within the
// file.
std::uint32_t Le(const std::vector<std::uint8_t>& bytes, std::size_t at, int size) {
  std::uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i) value = (value << 8) | bytes[at + i];
  return value;
}

class FormatsTest : public FileCommandsFixture {
 protected:
  // The composed image as RGB bytes, top row first.
  std::vector<std::uint8_t> ComposedRgb() const {
    // Pixels are appended in the image's own order with three bytes each, the layout Decode
    // produces, so the two vectors can be compared directly.
    std::vector<std::uint8_t> rgb;
    const auto composed = ComposedImageOf(*workspace);
    for (const Pixel p : composed->pixels) {
      const Rgb c = UnpackPixel(p);
      rgb.insert(rgb.end(), {c.r, c.g, c.b});
    }
    return rgb;
  }

  // Decodes an image file with ImageMagick into RGB bytes.
  std::vector<std::uint8_t> Decode(const std::string& path) {
    // The rgb: format has no header, and -depth 8 makes each channel one byte, so 512 x 384 pixels
    // give 589824 bytes.
    const std::string raw = path + ".rgb";
    const CommandOutput out =
        RunTool(std::string(kConvert) + " '" + path + "' -depth 8 'rgb:" + raw + "'");
    EXPECT_EQ(out.exitCode, 0) << out.text;
    return ReadBytes(raw);
  }
};

TEST_F(FormatsTest, ScreenFileIsTheChequerThenTheAttributes) {
  // Saved before anything is painted, so the attributes must be all zero.
  EXPECT_TRUE(Save(dir / "start", 2).empty());
  const std::vector<std::uint8_t> start = ReadBytes(dir / "start.scr");
  ASSERT_EQ(start.size(), 6912u);
  // In the ZX screen layout each run of 256 bytes holds one pixel line of eight character rows.
  // Switching between 01010101 and 10101010 from run to run therefore shifts the pattern by one
  // pixel on each line, which makes the chequer.
  for (int i = 0; i < kPixelAreaSize; ++i) ASSERT_EQ(start[i], (i / 256) % 2 ? 0xAA : 0x55) << i;
  EXPECT_TRUE(std::all_of(start.begin() + kPixelAreaSize, start.end(),
                          [](std::uint8_t b) { return b == 0; }));

  PaintSample();
  EXPECT_TRUE(Save(dir / "pic", 2).empty());
  EXPECT_TRUE(Save(dir / "pic", 1).empty());
  EXPECT_TRUE(Save(dir / "pic", 5).empty());
  const std::vector<std::uint8_t> screen = ReadBytes(dir / "pic.scr");
  const std::vector<std::uint8_t> attributes = ReadBytes(dir / "pic.atr");
  const std::vector<std::uint8_t> tape = ReadBytes(dir / "pic.tap");
  // Painting changes the attributes alone, so the pixel area must equal that of the blank picture.
  EXPECT_TRUE(std::equal(start.begin(), start.begin() + kPixelAreaSize, screen.begin()));
  EXPECT_TRUE(std::ranges::equal(attributes, Model().Attributes()));
  EXPECT_TRUE(std::equal(attributes.begin(), attributes.end(), screen.begin() + kPixelAreaSize));
  EXPECT_TRUE(std::equal(attributes.begin(), attributes.end(), tape.begin() + 175));
}

TEST_F(FormatsTest, BmpHeaderAndPixelsDecodeToTheComposedImage) {
  PaintSample();
  // The export depends on the view shown, so each view is set before its save and compared with
  // its own composed image.
  for (const ViewMode view : {ViewMode::Zx, ViewMode::Mixed}) {
    ShowView(*workspace, toolkit, view);
    const std::string path = dir / (view == ViewMode::Zx ? "zx.bmp" : "mixed.bmp");
    EXPECT_TRUE(Save(path, 3).empty());
    const std::vector<std::uint8_t> bmp = ReadBytes(path);
    ASSERT_EQ(bmp.size(), 589878u);
    EXPECT_EQ(bmp[0], 'B');
    EXPECT_EQ(bmp[1], 'M');
    // Pairs of offset and value, each read as four bytes. Offset 26 covers two 16-bit fields at
    // once, 1 plane and 24 bits per pixel. The positive height at 22 means rows run bottom up, and
    // 34 holds 512 x 384 x 3 because rows of 1536 bytes need no padding.
    const std::vector<std::pair<std::size_t, std::uint32_t>> fields = {
        {2, 589878}, {6, 0},       {10, 54}, {14, 40}, {18, 512}, {22, 384}, {26, 1 | (24u << 16)},
        {30, 0},     {34, 589824}, {38, 0},  {42, 0},  {46, 0},   {50, 0}};
    for (const auto& [offset, value] : fields) EXPECT_EQ(Le(bmp, offset, 4), value) << offset;
    // Bottom row first, blue-green-red.
    const Rgb bottomLeft = UnpackPixel(ComposedImageOf(*workspace)->At(0, 383));
    EXPECT_EQ(bmp[54], bottomLeft.b);
    EXPECT_EQ(bmp[56], bottomLeft.r);
    EXPECT_EQ(Decode(path), ComposedRgb());
  }
}

TEST_F(FormatsTest, PngHasOnlyTheThreeChunksAndDecodesToTheComposedImage) {
  PaintSample();
  for (const ViewMode view : {ViewMode::Zx, ViewMode::Mixed}) {
    ShowView(*workspace, toolkit, view);
    const std::string path = dir / (view == ViewMode::Zx ? "zx.png" : "mixed.png");
    EXPECT_TRUE(Save(path, 4).empty());
    const CommandOutput check = RunTool("pngcheck -v '" + path + "'");
    EXPECT_EQ(check.exitCode, 0) << check.text;
    std::vector<std::string> chunks;
    const std::regex chunk("chunk ([A-Za-z]{4}) at offset");
    for (auto it = std::sregex_iterator(check.text.begin(), check.text.end(), chunk);
         it != std::sregex_iterator(); ++it) {
      const std::string name = (*it)[1];
      // Neighbouring chunks of one name are folded together, so the image data may be split over
      // several IDAT chunks.
      if (chunks.empty() || chunks.back() != name) chunks.push_back(name);
    }
    EXPECT_EQ(chunks, (std::vector<std::string>{"IHDR", "IDAT", "IEND"})) << check.text;
    EXPECT_NE(check.text.find("512 x 384 image, 24-bit RGB, non-interlaced"), std::string::npos)
        << check.text;
    EXPECT_EQ(Decode(path), ComposedRgb());
  }
}

TEST_F(FormatsTest, PngRowsAreUnfilteredAndLevel9) {
  PaintSample();
  RedrawCanvas(*workspace, toolkit);
  EXPECT_TRUE(Save(dir / "rows", 4).empty());
  // pngcheck -vv lists the filter of every row.
  const CommandOutput rows = RunTool("pngcheck -vv '" + (dir / "rows.png") + "'");
  EXPECT_NE(rows.text.find("zlib: deflated, 32K window, maximum compression"), std::string::npos)
      << rows.text;
  EXPECT_NE(rows.text.find("row filters (0 none, 1 sub, 2 up, 3 avg, 4 paeth):"),
            std::string::npos);
  const std::size_t start = rows.text.find("row filters");
  // Stops before "(384 out of 384)", since its digits 3 and 4 would be taken for filter numbers.
  const std::string filters =
      rows.text.substr(start, rows.text.find("(384 out of 384)", start) - start);
  // The search starts at the colon because the legend before it lists the numbers 1 to 4 itself.
  EXPECT_EQ(filters.find_first_of("1234", filters.find(':')), std::string::npos) << filters;
}

TEST_F(FormatsTest, ExportsFollowTheLastRedrawIncludingAPreviewButNeverGridOrBox) {
  toolkit.SetMark(CmdGrid, true);
  // The order matters: the cell is set, drawn and then taken back in the model, so the preview
  // lives on only in the drawn image. The png must show it and the attribute file must not.
  SavePreviewBackup(Model());
  SetCell(Model(), 3, 3, 11);
  RedrawCanvas(*workspace, toolkit, {3, 3});
  RestorePreviewBackup(Model());
  EXPECT_TRUE(Save(dir / "preview", 4).empty());
  EXPECT_TRUE(Save(dir / "preview", 1).empty());
  const std::vector<std::uint8_t> rgb = Decode(dir / "preview.png");
  // Three bytes a pixel and 512 pixels a row: (53, 53) starts at (53 x 512 + 53) x 3 = 81567.
  const auto pixel = [&](int x, int y) {
    return std::array{rgb[(y * 512 + x) * 3], rgb[(y * 512 + x) * 3 + 1],
                      rgb[(y * 512 + x) * 3 + 2]};
  };
  EXPECT_EQ(pixel(3 * 16 + 5, 3 * 16 + 5), (std::array<std::uint8_t, 3>{255, 255, 255}))
      << "preview in the image";
  EXPECT_EQ(pixel(0, 0), (std::array<std::uint8_t, 3>{0, 0, 0})) << "no grid";
  // Pixel (48, 56) lies on the left edge of cell (3, 3), where a box would be drawn, and (64, 72)
  // on the left edge of cell (4, 4), where a grid line would run.
  EXPECT_EQ(pixel(3 * 16, 3 * 16 + 8), (std::array<std::uint8_t, 3>{255, 255, 255}));
  EXPECT_EQ(pixel(4 * 16, 4 * 16 + 8), (std::array<std::uint8_t, 3>{0, 0, 0})) << "no grid line";
  EXPECT_EQ(ReadBytes(dir / "preview.atr"), std::vector<std::uint8_t>(768, 0))
      << "the model holds no preview";
}

TEST_F(FormatsTest, TapeBlocksPassTheirChecksumsAndListAsTheLoader) {
  PaintSample();
  EXPECT_TRUE(Save(dir / "pic", 5).empty());
  const std::string path = dir / "pic.tap";
  const CommandOutput blocks = RunTool("tzxlist '" + path + "'");
  EXPECT_EQ(blocks.exitCode, 0) << blocks.text;
  std::size_t passes = 0;
  for (std::size_t at = blocks.text.find("(PASS)"); at != std::string::npos;
       at = blocks.text.find("(PASS)", at + 1))
    ++passes;
  // Two headers and two data blocks, one pair for the BASIC program and one for the attributes.
  EXPECT_EQ(passes, 4u) << blocks.text;
  EXPECT_EQ(blocks.text.find("FAIL"), std::string::npos);
  // Tape names are padded with spaces to ten characters.
  EXPECT_NE(blocks.text.find("Program: \"chunky    \" LINE 10"), std::string::npos) << blocks.text;
  // 22528 is where the Spectrum keeps its screen attributes, so loading the block colours the
  // screen at once.
  EXPECT_NE(blocks.text.find("Bytes: \"screen    \" CODE  22528, 768"), std::string::npos)
      << blocks.text;

  const CommandOutput listing = RunTool("listbasic '" + path + "'");
  EXPECT_EQ(listing.exitCode, 0) << listing.text;
  EXPECT_NE(listing.text.find("   0 REM "), std::string::npos) << listing.text;
  EXPECT_NE(listing.text.find("  10 LOAD \"\"CODE 22528"), std::string::npos) << listing.text;
  EXPECT_NE(listing.text.find("  20 BORDER 0: RANDOMIZE USR (PEEK 23635+256*PEEK 23636+5)"),
            std::string::npos);
  EXPECT_NE(listing.text.find("  30 PAUSE 0"), std::string::npos) << listing.text;
}

TEST_F(FormatsTest, TapeStartsWithTheFixedBlocksAndEndsWithTheChecksum) {
  std::array<std::uint8_t, kCellCount> attributes{};
  std::array<std::uint8_t, kTapFileSize> tape = EncodeTap(attributes);
  // The flag 0xFF XORed with 768 zeros stays 0xFF. One attribute of 0x47 turns it into 0xFF ^ 0x47
  // = 0xB8.
  EXPECT_EQ(tape.back(), 0xFF);
  attributes[300] = 0x47;
  const std::array<std::uint8_t, kTapFileSize> one = EncodeTap(attributes);
  EXPECT_EQ(one.back(), 0xB8);
  EXPECT_TRUE(std::equal(tape.begin(), tape.begin() + 175, one.begin()));
  EXPECT_TRUE(std::ranges::equal(std::span(tape).first(kTapeLoaderSize), TapeLoaderBlocks));
  // The length of the last block, low byte first: 0x0302 is 770, for the flag, 768 attributes and
  // the checksum. The flag 0xFF follows it.
  EXPECT_EQ(tape[172], 0x02);
  EXPECT_EQ(tape[173], 0x03);
  EXPECT_EQ(tape[174], 0xFF);
  // Each block: a length, a flag, the payload, and the XOR of flag and payload.
  std::size_t at = 0;
  int blocks = 0;
  while (at < one.size()) {
    // The length counts the flag and the checksum but not its own two bytes, so the checksum sits
    // at at + 1 + length and the next block at at + 2 + length.
    const std::size_t length = one[at] | (one[at + 1] << 8);
    std::uint8_t checksum = 0;
    for (std::size_t i = 0; i + 1 < length; ++i) checksum ^= one[at + 2 + i];
    EXPECT_EQ(checksum, one[at + 1 + length]) << "block " << blocks;
    at += 2 + length;
    ++blocks;
  }
  // The lengths must lead exactly to the end: the last block starts at 172, and 172 + 2 + 770 =
  // 944.
  EXPECT_EQ(at, one.size());
  EXPECT_EQ(blocks, 4);
}

}  // namespace
}  // namespace tessary
