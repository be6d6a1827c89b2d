/*
 * Builds the canvas's name from the grid's own dimensions; any field but 0 counts as right.
 */
#include "commands/accessible_names.h"

#include "picture/geometry.h"

namespace tessary {

std::string CanvasName() {
  return "Picture, " + std::to_string(kColumns) + " by " + std::to_string(kRows) + " cells";
}

const char* ColorFieldName(int field) {
  return field == 0 ? "Left colour" : "Right colour";
}

}  // namespace tessary
