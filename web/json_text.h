#pragma once

#include <string>

namespace tessary {

// text as a JSON string: the core's table texts hold no control characters but tabs.
inline std::string JsonString(const char* text) {
  std::string out = "\"";
  for (const char* c = text; *c; ++c) {
    if (*c == '"' || *c == '\\') out += '\\';
    if (*c == '\t') {
      out += "\\t";
      continue;
    }
    out += *c;
  }
  return out + '"';
}

}  // namespace tessary
