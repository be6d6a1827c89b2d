#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include "file_test_support.h"

namespace tessary {
namespace {

using Messages = std::vector<FakeToolkit::Message>;

class OpenRaceTest : public FileCommandsFixture {};

// Another program puts a long file in the picture's place (by rename, as savers do) between
// Open's size test and its read: the file read is refused as of the wrong size, never taken
// for a picture by its first 768 bytes.
TEST_F(OpenRaceTest, AFileSwappedForALongerOneAfterItsSizeTestIsRefused) {
  WriteBytes(dir / "right", std::vector<std::uint8_t>(kCellCount, 5));
  WriteBytes(dir / "long", std::vector<std::uint8_t>(kCellCount + 100000, 9));
  const std::string picture = dir / "pic.tsy";
  std::atomic<bool> stop{false};
  std::thread swapper([&] {
    const std::string staged = dir / "staged";
    while (!stop) {
      for (const char* source : {"right", "long"}) {
        link((dir / source).c_str(), staged.c_str());
        std::rename(staged.c_str(), picture.c_str());
      }
    }
  });
  const Messages wrongSize{{"File size", "Wrong size!"}};
  int takenFromTheLongFile = 0;
  int refused = 0;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(1);
  while (std::chrono::steady_clock::now() < until && takenFromTheLongFile == 0) {
    SetCell(Model(), 0, 0, 0);
    const Messages shown = Open(picture, 0);
    takenFromTheLongFile += Model().CellAt(0, 0) == 9;
    refused += !shown.empty();
    EXPECT_TRUE(shown.empty() || shown == wrongSize) << shown.front().text;
  }
  stop = true;
  swapper.join();
  EXPECT_EQ(takenFromTheLongFile, 0) << "a file of 100768 bytes was opened as a picture";
  EXPECT_GT(refused, 0) << "the swap never came between the size test and the read";
}

}  // namespace
}  // namespace tessary
