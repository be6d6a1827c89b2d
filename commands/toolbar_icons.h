#pragma once

namespace tessary {

// A toolbar icon's drawings, named by their files in resources/ (without the .xpm): each shell
// brings the drawings in its own form.
struct NumberedIcon {
  int number;
  const char* file;
  // A drawing of a larger icon at the toolbar's size (kToolbarIconSize), which then needs no
  // blurring scale.
  const char* smallFile = nullptr;

  // The drawing the toolbar shows at its size.
  const char* FileAtToolbarSize() const { return smallFile ? smallFile : file; }
};

// Icons 200 to 207; null for another number.
const NumberedIcon* FindToolbarIcon(int number);

}  // namespace tessary
