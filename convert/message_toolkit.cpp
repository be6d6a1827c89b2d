#include "convert/message_toolkit.h"

#include <utility>

#include "commands/message_lines.h"

namespace tessary {

void MessageToolkit::ShowMessage(std::string_view title, std::string_view text) {
  // One line of standard error each.
  messages_.push_back(std::string(title) + ": " + WithLineBreaks(text, " "));
}

std::vector<std::string> MessageToolkit::TakeMessages() {
  return std::exchange(messages_, {});
}

}  // namespace tessary
