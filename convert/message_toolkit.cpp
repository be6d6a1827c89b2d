#include "convert/message_toolkit.h"

#include <utility>

namespace tessary {

void MessageToolkit::ShowMessage(std::string_view title, std::string_view text) {
  std::string line = std::string(title) + ": ";
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text.substr(i, 2) == "\r\n") {
      line += ' ';
      ++i;
    } else {
      line += text[i];
    }
  }
  messages_.push_back(std::move(line));
}

std::vector<std::string> MessageToolkit::TakeMessages() {
  return std::exchange(messages_, {});
}

}  // namespace tessary
