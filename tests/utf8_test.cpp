#include <gtest/gtest.h>

#include "core/utf8.h"

namespace vell {
namespace {

TEST(Utf8, Validity) {
  const std::vector<std::pair<std::string, bool>> cases{
      {"", true},
      {"plain", true},
      {"gr\xC3\xB6\xC3\x9F" "e", true},
      {"\xF0\x9F\x98\x80", true},        // U+1F600
      {"\xF4\x8F\xBF\xBF", true},        // U+10FFFF
      {"\xFF", false},
      {"\xC3", false},                   // cut short
      {"\xC0\xAF", false},               // overlong '/'
      {"\xE0\x80\xAF", false},           // overlong
      {"\xED\xA0\x80", false},           // a surrogate
      {"\xF4\x90\x80\x80", false},       // beyond U+10FFFF
      {"a\x80" "b", false},              // a lone continuation byte
  };
  for (const auto& [text, valid] : cases) EXPECT_EQ(is_valid_utf8(text), valid) << text;
}

TEST(Utf8, WhiteSpace) {
  // U+00A0, U+2028 and U+3000 are white space; U+200B (zero width space) and
  // a broken sequence are not.
  EXPECT_EQ(trim_white_space("\xC2\xA0\t a b \xE2\x80\xA8\xE3\x80\x80"), "a b");
  EXPECT_EQ(trim_white_space("\xE2\x80\x8B" "a\xE2\x80\x8B"), "\xE2\x80\x8B" "a\xE2\x80\x8B");
  EXPECT_EQ(trim_trailing_white_space("a\xA0"), "a\xA0");
  EXPECT_EQ(trim_white_space("\v\f\r\n"), "");
  EXPECT_EQ(split_white_space(" a\xC2\xA0" "b\xE3\x80\x80\xE3\x80\x80" "c \xC2"),
            (std::vector<std::string>{"a", "b", "c", "\xC2"}));
  EXPECT_TRUE(split_white_space(" \t ").empty());
}

}  // namespace
}  // namespace vell
