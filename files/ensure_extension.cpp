#include "files/ensure_extension.h"

#include <locale.h>
#include <wctype.h>

#include <vector>

namespace tessary {
namespace {

// Stands for a malformed part of the text; equals no character.
constexpr char32_t kInvalid = 0xFFFFFFFF;

// The range the byte after a lead byte must lie in; the rest of a sequence is 80..BF. The
// narrower ranges rule out overlong forms, surrogates and code points above U+10FFFF.
struct SequenceStart {
  int length;  // 0: the byte starts no sequence
  unsigned char secondLow = 0x80, secondHigh = 0xBF;
};

SequenceStart StartOf(unsigned char lead) {
  if (lead < 0x80) return {1};
  if (lead >= 0xC2 && lead <= 0xDF) return {2};
  if (lead == 0xE0) return {3, 0xA0, 0xBF};
  if (lead == 0xED) return {3, 0x80, 0x9F};
  if (lead >= 0xE1 && lead <= 0xEF) return {3};
  if (lead == 0xF0) return {4, 0x90, 0xBF};
  if (lead >= 0xF1 && lead <= 0xF3) return {4};
  if (lead == 0xF4) return {4, 0x80, 0x8F};
  return {0};
}

// Strict UTF-8: each well-formed sequence gives its code point, each maximal malformed part
// (a stray byte, or the start of a sequence that breaks off) gives one kInvalid.
std::vector<char32_t> DecodeUtf8(const std::string& text) {
  std::vector<char32_t> out;
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const SequenceStart start = StartOf(lead);
    if (start.length == 1) {
      out.push_back(lead);
      ++i;
      continue;
    }
    char32_t c = lead & (0x7F >> start.length);
    std::size_t taken = 1;
    for (; start.length > 0 && taken < static_cast<std::size_t>(start.length); ++taken) {
      if (i + taken >= text.size()) break;
      const auto next = static_cast<unsigned char>(text[i + taken]);
      const unsigned char low = taken == 1 ? start.secondLow : 0x80;
      const unsigned char high = taken == 1 ? start.secondHigh : 0xBF;
      if (next < low || next > high) break;
      c = (c << 6) | (next & 0x3F);
    }
    const bool whole = start.length > 0 && taken == static_cast<std::size_t>(start.length);
    out.push_back(whole ? c : kInvalid);
    i += taken;
  }
  return out;
}

// The C library's case table rather than the C++ locale's: the same letters, without the
// C++ locale's every facet, which the browser edition would otherwise carry and compile.
locale_t UnicodeCase() {
  static const locale_t locale = [] {
    const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
    return utf8 ? utf8 : newlocale(LC_CTYPE_MASK, "C", nullptr);
  }();
  return locale;
}

char32_t ToLower(char32_t c) {
  if (c == kInvalid) return c;
  return static_cast<char32_t>(towlower_l(static_cast<wint_t>(c), UnicodeCase()));
}

}  // namespace

bool HasExtension(const std::string& name, const std::string& extension) {
  const std::vector<char32_t> suffixChars = DecodeUtf8("." + extension);
  const std::vector<char32_t> nameChars = DecodeUtf8(name);
  if (nameChars.size() < suffixChars.size()) return false;
  const std::size_t start = nameChars.size() - suffixChars.size();
  for (std::size_t k = 0; k < suffixChars.size(); ++k) {
    if (suffixChars[k] == kInvalid || ToLower(nameChars[start + k]) != suffixChars[k]) {
      return false;
    }
  }
  return true;
}

std::string EnsureExtension(const std::string& name, const std::string& extension) {
  return HasExtension(name, extension) ? name : name + "." + extension;
}

}  // namespace tessary
