#include "files/ensure_extension.h"

#include <locale>
#include <vector>

namespace tessary {
namespace {

// Stands for a byte that starts no valid UTF-8 sequence; equals no character.
constexpr char32_t kInvalid = 0xFFFFFFFF;

std::vector<char32_t> DecodeUtf8(const std::string& text) {
  std::vector<char32_t> out;
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const int length = lead < 0x80           ? 1
                       : (lead >> 5) == 0x6  ? 2
                       : (lead >> 4) == 0xE  ? 3
                       : (lead >> 3) == 0x1E ? 4
                                             : 0;
    char32_t c = length == 1   ? lead
                 : length == 2 ? (lead & 0x1F)
                 : length == 3 ? (lead & 0x0F)
                               : (lead & 0x07);
    bool valid = length > 0 && i + length <= text.size();
    for (int k = 1; valid && k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      valid = (next >> 6) == 0x2;
      c = (c << 6) | (next & 0x3F);
    }
    out.push_back(valid ? c : kInvalid);
    i += valid ? length : 1;
  }
  return out;
}

const std::ctype<wchar_t>& UnicodeCase() {
  static const std::locale locale = [] {
    try {
      return std::locale("C.UTF-8");
    } catch (const std::runtime_error&) {
      return std::locale::classic();
    }
  }();
  return std::use_facet<std::ctype<wchar_t>>(locale);
}

char32_t ToLower(char32_t c) {
  if (c == kInvalid) return c;
  return static_cast<char32_t>(UnicodeCase().tolower(static_cast<wchar_t>(c)));
}

}  // namespace

std::string EnsureExtension(const std::string& name, const std::string& extension) {
  const std::string suffix = "." + extension;
  const std::vector<char32_t> suffixChars = DecodeUtf8(suffix);
  const std::vector<char32_t> nameChars = DecodeUtf8(name);
  if (nameChars.size() >= suffixChars.size()) {
    const std::size_t start = nameChars.size() - suffixChars.size();
    bool matches = true;
    for (std::size_t k = 0; matches && k < suffixChars.size(); ++k) {
      matches = ToLower(nameChars[start + k]) == suffixChars[k];
    }
    if (matches) return name;
  }
  return name + suffix;
}

}  // namespace tessary
