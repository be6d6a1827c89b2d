#include "commands/pointer_clicks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tessary {
namespace {

using B = PointerButton;

// A press ("p"), the second press of a double click as the platform tells it ("d"), a release
// over the control ("r") or away from it ("a"), each with its button; on the palette, of the
// strip's button given (the first where none is).
struct Step {
  char what;
  B button;
  int paletteButton = 1;
};

const char* Name(CanvasEventKind kind) {
  switch (kind) {
    case CanvasEventKind::LeftClick:
      return "left";
    case CanvasEventKind::RightClick:
      return "right";
    default:
      return "-";
  }
}

const char* Name(std::optional<PaletteEventKind> kind) {
  if (!kind) return "";
  switch (*kind) {
    case PaletteEventKind::LeftClick:
      return "left";
    case PaletteEventKind::RightClick:
      return "right";
    default:
      return "other";
  }
}

const struct {
  const char* name;
  std::vector<Step> steps;
  std::vector<std::string> canvas;   // the event of each release; presses are "-" too
  std::vector<std::string> palette;  // the event of each step, "" for none
} kCases[] = {
    {"left click", {{'p', B::Left}, {'r', B::Left}}, {"-", "left"}, {"", "left"}},
    {"right click", {{'p', B::Right}, {'r', B::Right}}, {"-", "right"}, {"", "right"}},
    {"middle click", {{'p', B::Middle}, {'r', B::Middle}}, {"-", "-"}, {"", ""}},
    {"released away", {{'p', B::Left}, {'a', B::Left}}, {"-", "-"}, {"", ""}},
    {"released twice",
     {{'p', B::Left}, {'r', B::Left}, {'r', B::Left}},
     {"-", "left", "-"},
     {"", "left", ""}},
    {"no press", {{'r', B::Right}}, {"-"}, {""}},
    {"other button's release",
     {{'p', B::Left}, {'r', B::Right}, {'r', B::Left}},
     {"-", "-", "left"},
     {"", "", "left"}},
    {"both held",
     {{'p', B::Left}, {'p', B::Right}, {'r', B::Right}, {'r', B::Left}},
     {"-", "-", "right", "left"},
     {"", "", "right", "left"}},
    // The canvas takes the second press of a double click as a press; a palette button takes
    // it as no click at all.
    {"double click",
     {{'p', B::Left}, {'r', B::Left}, {'d', B::Left}, {'r', B::Left}},
     {"-", "left", "-", "left"},
     {"", "left", "other", ""}},
    // A quick press on the next palette button, which a platform may count as the second of a
    // double click, is a press of its own there.
    {"double click across two buttons",
     {{'p', B::Left, 12}, {'r', B::Left, 12}, {'d', B::Left, 13}, {'r', B::Left, 13}},
     {"-", "left", "-", "left"},
     {"", "left", "", "left"}},
};

TEST(PointerClicksTest, TheCanvasAndAPaletteButtonMakeTheirEventsOfPressesAndReleases) {
  for (const auto& each : kCases) {
    CanvasClicks canvas;
    PaletteClicks palette;
    std::vector<std::string> canvasSeen, paletteSeen;
    for (const Step& step : each.steps) {
      if (step.what == 'p' || step.what == 'd') {
        canvas.Press(step.button);
        canvasSeen.push_back("-");
        paletteSeen.push_back(
            Name(palette.Press(step.paletteButton, step.button, step.what == 'd')));
      } else {
        canvasSeen.push_back(Name(canvas.Release(step.button, step.what == 'r')));
        paletteSeen.push_back(
            Name(palette.Release(step.paletteButton, step.button, step.what == 'r')));
      }
    }
    EXPECT_EQ(canvasSeen, each.canvas) << each.name;
    EXPECT_EQ(paletteSeen, each.palette) << each.name;
  }
}

}  // namespace
}  // namespace tessary
