/*
 * Checks how a key pressed on a palette entry becomes a colour choice, a move of the focus or
 * nothing. Both tests pass PaletteKeyRule the entry that has the focus and read the next one from
 * its result. The first takes single presses from a table; the second feeds each focus back in as
 * the next entry, so that a whole walk is checked as well.
 */
#include "commands/palette_keys.h"

#include <gtest/gtest.h>

#include <optional>

#include "picture/palette.h"

namespace tessary {
namespace {

using K = PaletteKey;
constexpr KeyModifiers kNone{};
constexpr KeyModifiers kShift{.shift = true};
// Stands for Ctrl and Alt alike, as the cases below use it for both.
constexpr KeyModifiers kOther{.others = true};
constexpr KeyModifiers kShiftOther{.shift = true, .others = true};
constexpr std::optional<PaletteEventKind> kNoColor;
constexpr std::optional<PaletteEventKind> kLeft = PaletteEventKind::LeftClick;
constexpr std::optional<PaletteEventKind> kRight = PaletteEventKind::RightClick;

// The strip is 36 entries a row, two rows: 0..35 above 36..71.
const struct {
  const char* name;
  PaletteKey key;
  KeyModifiers modifiers;
  int entry;
  // False leaves the key to the window. An arrow stopped at an edge is still taken, so this does
  // not tell whether the focus moved.
  bool taken;
  std::optional<PaletteEventKind> choose;
  // The entry with the focus afterwards, equal to entry when nothing moves. Down adds a row of 36,
  // so 12 becomes 48.
  int focus;
} kCases[] = {
    {"Enter sets the left colour", K::Enter, kNone, 12, true, kLeft, 12},
    {"Space sets the left colour", K::Space, kNone, 40, true, kLeft, 40},
    {"Shift+Enter sets the right colour", K::Enter, kShift, 12, true, kRight, 12},
    {"Shift+Space sets the right colour", K::Space, kShift, 71, true, kRight, 71},
    {"Ctrl+Enter is the window's", K::Enter, kOther, 12, false, kNoColor, 12},
    {"Alt+Space is the window's", K::Space, kOther, 12, false, kNoColor, 12},
    {"Shift+Ctrl+Enter is the window's", K::Enter, kShiftOther, 12, false, kNoColor, 12},
    {"right", K::Right, kNone, 12, true, kNoColor, 13},
    {"left", K::Left, kNone, 12, true, kNoColor, 11},
    {"down to the second row", K::Down, kNone, 12, true, kNoColor, 48},
    {"up to the first row", K::Up, kNone, 48, true, kNoColor, 12},
    {"Shift with an arrow moves as well", K::Right, kShift, 12, true, kNoColor, 13},
    {"Ctrl with an arrow is the window's", K::Right, kOther, 12, false, kNoColor, 12},
    // The edges stop the focus; the arrow is still the button's.
    {"left of the first", K::Left, kNone, 0, true, kNoColor, 0},
    {"up from the first row", K::Up, kNone, 5, true, kNoColor, 5},
    {"right of a first row's end", K::Right, kNone, 35, true, kNoColor, 35},
    {"left of a second row's start", K::Left, kNone, 36, true, kNoColor, 36},
    {"right of the last", K::Right, kNone, 71, true, kNoColor, 71},
    {"down from the second row", K::Down, kNone, 50, true, kNoColor, 50},
    {"another key is the window's", K::Other, kNone, 12, false, kNoColor, 12},
};

TEST(PaletteKeysTest, EachKeyOnTheStrip) {
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const PaletteKeyResult result = PaletteKeyRule(c.key, c.modifiers, c.entry);
    EXPECT_EQ(result.taken, c.taken);
    EXPECT_EQ(result.choose, c.choose);
    EXPECT_EQ(result.focus, c.focus);
  }
}

// From the first entry, the arrows reach every entry and no more.
TEST(PaletteKeysTest, ArrowsReachTheWholeStrip) {
  bool reached[kPaletteSize] = {};
  int entry = 0;
  for (int row = 0; row < 2; ++row) {
    // A row needs 35 moves, so the last five of the 40 push against its end and must stay there.
    for (int step = 0; step < 40; ++step) {
      reached[entry] = true;
      // The first row is walked right from 0 to 35, Down leads to 71, and the second row is walked
      // left to 36.
      entry = PaletteKeyRule(row % 2 ? K::Left : K::Right, kNone, entry).focus;
      // Asserted because entry is the index written on the next pass.
      ASSERT_GE(entry, 0);
      ASSERT_LT(entry, kPaletteSize);
    }
    // The inner loop marks an entry before moving on, so the one its last move reached is marked
    // here.
    reached[entry] = true;
    entry = PaletteKeyRule(K::Down, kNone, entry).focus;
  }
  for (int each = 0; each < kPaletteSize; ++each) EXPECT_TRUE(reached[each]) << each;
}

}  // namespace
}  // namespace tessary
