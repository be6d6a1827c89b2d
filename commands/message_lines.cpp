#include "commands/message_lines.h"

namespace tessary {

std::string WithLineBreaks(std::string_view text, std::string_view lineBreak) {
  constexpr std::string_view kCrLf = "\r\n";
  std::string shown;
  for (std::size_t at = 0;;) {
    const std::size_t end = text.find(kCrLf, at);
    shown += text.substr(at, end - at);
    if (end == std::string_view::npos) return shown;
    shown += lineBreak;
    at = end + kCrLf.size();
  }
}

}  // namespace tessary
