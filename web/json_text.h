#pragma once

#include <string>
#include <string_view>

namespace tessary {

// text as a JSON string: the core's table texts hold no control characters but tabs.
inline std::string JsonString(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    if (c == '\t') {
      out += "\\t";
      continue;
    }
    out += c;
  }
  return out + '"';
}

}  // namespace tessary
