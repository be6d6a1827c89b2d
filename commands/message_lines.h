#pragma once

#include <string>
#include <string_view>

namespace tessary {

// The core's messages part their lines with CR LF; a shell shows them parted by its own break
// (a line feed in a window, a space on one line of standard error).
std::string WithLineBreaks(std::string_view text, std::string_view lineBreak);

}  // namespace tessary
