#include "files/ensure_extension.h"

#include <gtest/gtest.h>

namespace tessary {
namespace {

struct ExtensionCase {
  std::string name;
  std::string extension;
  std::string result;
};

class EnsureExtensionTest : public testing::TestWithParam<ExtensionCase> {};

TEST_P(EnsureExtensionTest, AddsTheSuffixOnlyWhenMissing) {
  EXPECT_EQ(EnsureExtension(GetParam().name, GetParam().extension), GetParam().result);
}

INSTANTIATE_TEST_SUITE_P(
    Names, EnsureExtensionTest,
    testing::Values(ExtensionCase{"pic", "tsy", "pic.tsy"},
                    ExtensionCase{"PIC.TSY", "tsy", "PIC.TSY"},
                    ExtensionCase{"pic.Tsy", "tsy", "pic.Tsy"},
                    ExtensionCase{"pic.png", "tsy", "pic.png.tsy"},
                    ExtensionCase{"pic.", "tsy", "pic..tsy"}, ExtensionCase{"ts", "tsy", "ts.tsy"},
                    ExtensionCase{".TSY", "tsy", ".TSY"}, ExtensionCase{"", "tsy", ".tsy"},
                    ExtensionCase{"/home/a/pic.png", "bmp", "/home/a/pic.png.bmp"},
                    ExtensionCase{"PIC.TAP", "tap", "PIC.TAP"},
                    // Characters, not bytes: a two-byte letter is one character of the tail.
                    ExtensionCase{"bild\xC3\xA4.TSY", "tsy", "bild\xC3\xA4.TSY"},
                    ExtensionCase{"\xC3\xA4", "tsy", "\xC3\xA4.tsy"},
                    ExtensionCase{"\xC3\xA4tsy", "tsy", "\xC3\xA4tsy.tsy"},
                    ExtensionCase{"\xE5\x9B\xBE.tsy", "tsy", "\xE5\x9B\xBE.tsy"},
                    // KELVIN SIGN lower-cases to an ASCII k; the dotted capital I to an i.
                    ExtensionCase{"a.\xE2\x84\xAA", "k", "a.\xE2\x84\xAA"},
                    ExtensionCase{"a.\xC4\xB0", "i", "a.\xC4\xB0"},
                    // A letter that only looks like one of the suffix does not count.
                    ExtensionCase{"a.\xD1\x95sy", "tsy", "a.\xD1\x95sy.tsy"},
                    // Bytes that are no UTF-8 never match.
                    ExtensionCase{"a\xFF.tsy", "tsy", "a\xFF.tsy"},
                    ExtensionCase{"a.ts\xFF", "tsy", "a.ts\xFF.tsy"},
                    // Nor do malformed sequences: overlong forms of '.', 't' and 'b' in two,
                    // three and four bytes, a surrogate, a code point above U+10FFFF, and a
                    // sequence cut short.
                    ExtensionCase{"pic\xC0\xAE"
                                  "bmp",
                                  "bmp",
                                  "pic\xC0\xAE"
                                  "bmp.bmp"},
                    ExtensionCase{"pic\xE0\x80\xAE"
                                  "bmp",
                                  "bmp",
                                  "pic\xE0\x80\xAE"
                                  "bmp.bmp"},
                    ExtensionCase{"pic\xF0\x80\x80\xAE"
                                  "bmp",
                                  "bmp",
                                  "pic\xF0\x80\x80\xAE"
                                  "bmp.bmp"},
                    ExtensionCase{"pic.\xC1\xB4sy", "tsy", "pic.\xC1\xB4sy.tsy"},
                    ExtensionCase{"pic.\xE0\x81\xA2"
                                  "mp",
                                  "bmp",
                                  "pic.\xE0\x81\xA2"
                                  "mp.bmp"},
                    ExtensionCase{"a\xED\xA0\x80.tsy", "tsy", "a\xED\xA0\x80.tsy"},
                    ExtensionCase{"a.ts\xF4\x90\x80\x80", "tsy", "a.ts\xF4\x90\x80\x80.tsy"},
                    ExtensionCase{"a.\xE2\x84tsy", "tsy", "a.\xE2\x84tsy.tsy"}));

}  // namespace
}  // namespace tessary
