/*
 * Checks UTF-8 validation, lossy repair, and white-space trimming and splitting on hand-written
 * byte strings. Lossy repair puts U+FFFD in place of ill-formed bytes, while the white-space
 * functions leave such bytes as they are. Many literals are split in two because a hex escape
 * swallows every hex digit after it: "\xFFb" would be read as one escape.
 */
#include "core/utf8.h"

#include <gtest/gtest.h>

namespace vell {
namespace {

TEST(Utf8, Validity) {
  const std::pair<std::string, bool> cases[] = {
      {"", true},
      {"plain", true},
      {"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", true},
      {"\xFF", false},
      {"\xC0\xAF", false},          // overlong '/'
      {"\xED\xA0\x80", false},      // surrogate
      {"\xF4\x90\x80\x80", false},  // above U+10FFFF
      {"\xE2\x82", false},          // cut short
      {"\x80", false},
  };
  for (const auto& [bytes, valid] : cases) EXPECT_EQ(is_valid_utf8(bytes), valid) << bytes;
}

TEST(Utf8, LossyReplacesEachIllFormedSubpart) {
  EXPECT_EQ(utf8_lossy("a\xFF"
                       "b"),
            "a\uFFFD"
            "b");
  EXPECT_EQ(utf8_lossy("\xE2\x82"
                       "x"),
            "\uFFFDx");  // one replacement for the cut sequence
  // 0xC0 can start no sequence, so both bytes are replaced separately, whereas the cut sequence
  // above was a valid beginning and counts once.
  EXPECT_EQ(utf8_lossy("\xC0\xAF"), "\uFFFD\uFFFD");
  EXPECT_EQ(utf8_lossy("\xC3\xA9"), "\xC3\xA9");
}

TEST(Utf8, IllFormedBytesAreFoundAtAnyPlaceInLongText) {
  // Runs of ASCII are checked in blocks: a bad byte, a cut sequence or a
  // good one at every place around the block edges.
  const std::string ascii(40, 'a');
  // With 40 letters and `at` up to 24, at least 16 letters follow the inserted bytes each time.
  for (std::size_t at = 0; at <= 24; ++at) {
    const std::string head = ascii.substr(0, at);
    const std::string tail = ascii.substr(at);
    EXPECT_FALSE(is_valid_utf8(head + "\xFF" + tail)) << at;
    EXPECT_EQ(utf8_lossy(head + "\xFF" + tail), head + "\uFFFD" + tail) << at;
    EXPECT_EQ(utf8_lossy(head + "\xF0\x9F\x98" + tail), head + "\uFFFD" + tail) << at;
    EXPECT_TRUE(is_valid_utf8(head + "\xF0\x9F\x98\x80" + tail)) << at;
    EXPECT_EQ(utf8_lossy(head + "\xC3\xA9" + tail), head + "\xC3\xA9" + tail) << at;
  }
  EXPECT_EQ(utf8_lossy(ascii + "\xE2\x82"), ascii + "\uFFFD");
}

TEST(Utf8, WellFormedTextHandedOverIsNotCopied) {
  std::string text = std::string(100, 'x') + "\xC3\xA9";
  // Taken before the move. At 102 bytes the text is too long for a string's inline buffer, so
  // moving hands over the heap block and the address can stay the same.
  const char* bytes = text.data();
  const std::string kept = utf8_lossy_owned(std::move(text));
  EXPECT_EQ(kept.data(), bytes);
  EXPECT_EQ(utf8_lossy_owned(std::string(20, 'x') + "\xFF"), std::string(20, 'x') + "\uFFFD");
}

TEST(Utf8, TrimsUnicodeWhiteSpace) {
  EXPECT_EQ(trim_white_space(" \t\r\n\u00a0\u2003x y\u3000\u2029 "), "x y");
  EXPECT_EQ(trim_white_space("\u200bx"), "\u200bx");  // zero-width space is not White_Space
  EXPECT_EQ(trim_white_space("x\xFF "), "x\xFF");
  EXPECT_TRUE(is_blank("\u0085\u1680 "));
  EXPECT_FALSE(is_blank("."));
}

TEST(Utf8, TrailingTrimAndSplit) {
  EXPECT_EQ(trim_trailing_white_space(" a b \xE2\x80\xA8\xE3\x80\x80"), " a b");
  EXPECT_EQ(trim_trailing_white_space("a\xA0"), "a\xA0");  // a broken sequence is no space
  EXPECT_EQ(trim_trailing_white_space("\v\f\r\n"), "");
  // A run of separators makes one gap and no empty piece: the two U+3000 between b and c split
  // once. The lone \xC2 is kept as a piece.
  EXPECT_EQ(split_white_space(" a\xC2\xA0"
                              "b\xE3\x80\x80\xE3\x80\x80"
                              "c \xC2"),
            (std::vector<std::string>{"a", "b", "c", "\xC2"}));
  EXPECT_TRUE(split_white_space(" \t ").empty());
}

}  // namespace
}  // namespace vell
