#pragma once

#include <string>

namespace tessary {

// What a screen reader is told of the window's controls, in every shell. A palette button is
// named by its colour (ColorName) and described by its entry (DescribeEntry); a colour field's
// value is its colour (DescribeColor); a command's words are its SpokenName.

// "Picture, 32 by 24 cells".
std::string CanvasName();

// The status bar's colour fields, 0 the left colour's and 1 the right one's.
const char* ColorFieldName(int field);

// The status bar's field of the cell under the pointer.
inline constexpr const char* kCellFieldName = "Cell";

}  // namespace tessary
