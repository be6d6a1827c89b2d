#include "commands/message_lines.h"

#include <gtest/gtest.h>

namespace tessary {
namespace {

TEST(MessageLinesTest, EachCrLfBecomesTheShellsBreak) {
  const struct {
    const char* text;
    const char* lineBreak;
    const char* shown;
  } kCases[] = {
      {"cannot write\r\nout.tsy", "\n", "cannot write\nout.tsy"},
      {"cannot write\r\nout.tsy", " ", "cannot write out.tsy"},
      {"a\r\nb\r\nc", "\n", "a\nb\nc"},
      {"two\r\n\r\nbreaks", " ", "two  breaks"},
      {"ends with one\r\n", "\n", "ends with one\n"},
      // Only the pair is a break: a lone CR or LF is part of the text, as in a file's name.
      {"a\rb\nc\n\rd", " ", "a\rb\nc\n\rd"},
      {"", "\n", ""},
  };
  for (const auto& c : kCases) EXPECT_EQ(WithLineBreaks(c.text, c.lineBreak), c.shown) << c.text;
}

}  // namespace
}  // namespace tessary
