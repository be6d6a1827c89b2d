#include "commands/accessible_names.h"

#include <gtest/gtest.h>

#include <string>

namespace tessary {
namespace {

// The names a screen reader user knows the controls by, the same in every shell.
TEST(AccessibleNamesTest, TheWindowsControls) {
  const struct {
    std::string name;
    const char* expected;
  } kNames[] = {
      {CanvasName(), "Picture, 32 by 24 cells"},
      {ColorFieldName(0), "Left colour"},
      {ColorFieldName(1), "Right colour"},
      {kCellFieldName, "Cell"},
  };
  for (const auto& each : kNames) EXPECT_EQ(each.name, each.expected);
}

}  // namespace
}  // namespace tessary
