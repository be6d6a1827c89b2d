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
                    ExtensionCase{"a.ts\xFF", "tsy", "a.ts\xFF.tsy"}));

}  // namespace
}  // namespace tessary
