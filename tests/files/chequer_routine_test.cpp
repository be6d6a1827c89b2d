// The tape's machine-code routine, run on a minimal Z80 that knows just its instructions.
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "files/tape_file.h"
#include "picture/picture_model.h"

namespace tessary {
namespace {

constexpr int kRoutineOffset = 29;  // in the loader blocks: after line 0's number, length and REM
constexpr int kRoutineSize = 26;
constexpr int kRoutineAddress = 0x8000;
constexpr int kDisplayFile = 16384;

struct Z80 {
  std::array<std::uint8_t, 65536> memory{};
  std::uint16_t pc = 0, hl = 0, de = 0, bc = 0;

  std::uint16_t Word() {
    const std::uint16_t value = memory[pc] | (memory[(pc + 1) & 0xFFFF] << 8);
    pc += 2;
    return value;
  }

  // Runs until RET; false on an instruction the routine should not contain.
  bool RunToReturn(int maxSteps) {
    for (int step = 0; step < maxSteps; ++step) {
      const std::uint8_t op = memory[pc++];
      switch (op) {
        case 0x21:
          hl = Word();
          break;  // LD HL,nn
        case 0x11:
          de = Word();
          break;  // LD DE,nn
        case 0x01:
          bc = Word();
          break;  // LD BC,nn
        case 0x36:
          memory[hl] = memory[pc++];
          break;  // LD (HL),n
        case 0x06:
          bc = (memory[pc++] << 8) | (bc & 0xFF);
          break;  // LD B,n
        case 0x0D:
          bc = (bc & 0xFF00) | ((bc - 1) & 0xFF);
          break;  // DEC C
        case 0xC9:
          return true;  // RET
        case 0xED:
          if (memory[pc++] != 0xB0) return false;
          do {  // LDIR
            memory[de++] = memory[hl++];
          } while (--bc != 0);
          break;
        default:
          return false;
      }
    }
    return false;
  }
};

TEST(ChequerRoutineTest, FillsTheDisplayFileWithThePictureChequerAndNothingElse) {
  auto z80 = std::make_unique<Z80>();
  z80->memory.fill(0xEE);
  std::copy_n(TapeLoaderBlocks.begin() + kRoutineOffset, kRoutineSize,
              z80->memory.begin() + kRoutineAddress);
  z80->pc = kRoutineAddress;
  ASSERT_TRUE(z80->RunToReturn(100));
  const PictureModel model;
  EXPECT_TRUE(std::equal(model.ScreenImage.begin(), model.ScreenImage.begin() + kPixelAreaSize,
                         z80->memory.begin() + kDisplayFile));
  EXPECT_EQ(z80->memory[kDisplayFile - 1], 0xEE);
  EXPECT_EQ(z80->memory[kDisplayFile + kPixelAreaSize], 0xEE) << "the attributes are left alone";
  EXPECT_EQ(TapeLoaderBlocks[kRoutineOffset - 1], 0xEA) << "the routine follows the REM token";
  EXPECT_EQ(TapeLoaderBlocks[kRoutineOffset + kRoutineSize], 0x0D);
}

}  // namespace
}  // namespace tessary
