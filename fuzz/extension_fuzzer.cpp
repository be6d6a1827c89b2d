// The extension rule on any bytes, against a strict UTF-8 decoder of its own: the rule keeps
// a name exactly when its last characters, lower-cased, are the dot and the extension.
#include <locale.h>
#include <wctype.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "files/ensure_extension.h"
#include "fuzz_input.h"

using namespace tessary;

namespace {

// Reads the sequence its lead byte announces, then rejects it if it is cut short, overlong,
// a surrogate or beyond U+10FFFF. A rejected sequence gives nullopt for its lead byte only.
std::vector<std::optional<char32_t>> Decode(const std::string& text) {
  std::vector<std::optional<char32_t>> out;
  for (std::size_t i = 0; i < text.size();) {
    const unsigned lead = static_cast<unsigned char>(text[i]);
    int extra = 0;
    char32_t c = lead;
    if (lead >= 0xF0 && lead <= 0xF7) {
      extra = 3;
      c = lead & 0x07;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      extra = 2;
      c = lead & 0x0F;
    } else if (lead >= 0xC0 && lead <= 0xDF) {
      extra = 1;
      c = lead & 0x1F;
    } else if (lead >= 0x80) {
      out.push_back(std::nullopt);
      ++i;
      continue;
    }
    bool whole = true;
    for (int k = 1; whole && k <= extra; ++k) {
      if (i + k >= text.size()) {
        whole = false;
        break;
      }
      const unsigned next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) {
        whole = false;
        break;
      }
      c = (c << 6) | (next & 0x3F);
    }
    static constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    const bool valid =
        whole && c >= kSmallest[extra] && c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF);
    if (valid) {
      out.push_back(c);
      i += extra + 1;
    } else {
      out.push_back(std::nullopt);
      ++i;
    }
  }
  return out;
}

char32_t Lower(char32_t c) {
  static const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
  return static_cast<char32_t>(utf8 ? towlower_l(static_cast<wint_t>(c), utf8) : c);
}

bool EndsWith(const std::string& name, const std::string& suffix) {
  const auto nameChars = Decode(name);
  const auto suffixChars = Decode(suffix);
  if (nameChars.size() < suffixChars.size()) return false;
  const std::size_t start = nameChars.size() - suffixChars.size();
  for (std::size_t k = 0; k < suffixChars.size(); ++k) {
    const auto& n = nameChars[start + k];
    const auto& s = suffixChars[k];
    if (!n || !s || Lower(*n) != *s) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::size_t split = text.find('\0');
  const std::string extension = split == std::string::npos ? "tsy" : text.substr(0, split);
  const std::string name = split == std::string::npos ? text : text.substr(split + 1);
  const std::string expected = EndsWith(name, "." + extension) ? name : name + "." + extension;
  if (EnsureExtension(name, extension) != expected) std::abort();
  return 0;
}
