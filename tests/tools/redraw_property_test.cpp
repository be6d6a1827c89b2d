// The redraw that draws only what changed must give exactly what a whole recomposition and
// redraw give, after every event of long random sequences through every tool and command.
#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "random_events.h"

namespace tessary {
namespace {

// Numbers from a seeded generator.
class SeededSource : public EventSource {
 public:
  explicit SeededSource(unsigned seed) : random_(seed) {}
  int Pick(int n) override { return static_cast<int>(random_() % static_cast<unsigned>(n)); }
  int Coordinate(int size) override { return Pick(20) == 0 ? AnyInt() : Pick(size + 200) - 100; }
  int AnyInt() override { return static_cast<int>(random_()); }
  std::vector<std::uint8_t> FileBytes() override {
    std::vector<std::uint8_t> bytes(kCellCount);
    for (std::uint8_t& byte : bytes) byte = static_cast<std::uint8_t>(random_());
    return bytes;
  }

 private:
  std::mt19937 random_;
};

TEST(RedrawPropertyTest, DrawingOnlyWhatChangedEqualsAWholeRedraw) {
  const TempDir dir;
  for (const unsigned seed : {1u, 2u, 3u, 4u}) {
    SCOPED_TRACE(seed);
    SeededSource source(seed);
    auto workspace = std::make_unique<Workspace>();
    EditingState state;
    CheckingToolkit toolkit(*workspace);
    FileState files = MakeFileState();
    ShowView(*workspace, toolkit, ViewMode::Mixed);
    RandomEvents events(*workspace, state, toolkit, files, dir / "load");
    for (int event = 0; event < 2000; ++event) events.Run(source);
    EXPECT_GT(toolkit.canvasShows, 700);
    EXPECT_EQ(toolkit.mismatches, 0);
    EXPECT_EQ(toolkit.outsideArea, 0);
  }
}

}  // namespace
}  // namespace tessary
