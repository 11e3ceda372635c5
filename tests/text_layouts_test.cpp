#include "output/text_layouts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "output/terminal_text.h"

namespace vell {
namespace {

TEST(CsvRow, QuotesOnlyCommaQuoteAndLineFeed) {
  struct Case {
    std::vector<std::string> fields;
    const char* line;
  };
  const Case cases[] = {
      {{"a,b", "c"}, "\"a,b\",c"},
      {{"say \"hi\""}, "\"say \"\"hi\"\"\""},
      {{"two\nlines", "x"}, "\"two\nlines\",x"},
      {{"cr\ronly", " pad ", "\ttab"}, "cr\ronly, pad ,\ttab"},
      {{"", "", ""}, ",,"},
      {{""}, ""},
      {{"\x1b[2J"}, "\x1b[2J"},  // CSV keeps every byte
      {{"\"", "\"\"\"", "\"edge,\""}, "\"\"\"\",\"\"\"\"\"\"\"\",\"\"\"edge,\"\"\""},
  };
  for (const Case& c : cases) EXPECT_EQ(csv_row(c.fields), c.line);
  EXPECT_EQ(tweet_csv_header(), "ID,Posted at,Screen name,Text");

  // Lines written through one kept buffer: each holds its own fields only.
  StringOutputStream out;
  std::string line;
  write_csv_line(out, line, {"a long first line", "x,y"});
  write_csv_line(out, line, {"b"});
  EXPECT_EQ(out.text(), "a long first line,\"x,y\"\nb\n");
}

TEST(PrintTable, PadsEveryColumnToItsWidestEntry) {
  StringOutputStream out;
  print_table({"ID", "Name"}, {}, out);
  EXPECT_EQ(out.text(), "");

  print_table({"ID", "Screen name"}, {{"1", "ab"}, {"12345", "c"}}, out);
  EXPECT_EQ(out.text(),
            "ID     Screen name\n"
            "1      ab         \n"
            "12345  c          \n");
}

TEST(PrintTable, MultiByteCellsPadByCharactersToAByteWidth) {
  StringOutputStream out;
  // Zoë is 4 bytes and 3 characters: the column is 4 characters wide, as for
  // ASCII of 4 bytes. "Zoëë" (6 bytes) makes it 6 wide: its own 4 characters
  // get two blanks.
  print_table({"Name", "X"}, {{"Zoë", "1"}, {"Bob", "2"}}, out);
  EXPECT_EQ(out.text(),
            "Name  X\n"
            "Zoë   1\n"
            "Bob   2\n");
  out.clear();
  print_table({"Name", "X"}, {{"Zoëë", "1"}, {"日本", "2"}}, out);
  EXPECT_EQ(out.text(),
            "Name    X\n"
            "Zoëë    1\n"
            "日本      2\n");
}

TEST(PrintKeyValues, AlignsValuesAfterTheLongestLabel) {
  StringOutputStream out;
  print_key_values({{"ID", "1"}, {"Screen name", "@a"}, {"Source", ""}}, out);
  EXPECT_EQ(out.text(),
            "ID           1\n"
            "Screen name  @a\n"
            "Source       \n");
}

// A line break inside a value (CR LF, CR or LF) shows as one blank in a
// table row and a label/value row: a name can never forge a row or a label.
// The other controls keep their escapes.
TEST(TextLayouts, LineBreaksInsideAValueShowAsOneBlank) {
  StringOutputStream out;
  print_table({"Name", "X"}, {{"Evil\nFollowers  9", "a\r\nb\rc"}, {"\n\r", "v\x0b"}}, out);
  EXPECT_EQ(out.text(),
            "Name               X    \n"
            "Evil Followers  9  a b c\n"
            "                   v\\x0b\n");
  out.clear();
  print_key_values({{"Name", "Evil\nFollowers    99999999"}, {"Bio", "one\r\n\r\ntwo\rthree\n"}},
                   out);
  EXPECT_EQ(out.text(),
            "Name  Evil Followers    99999999\n"
            "Bio   one  two three \n");
  out.clear();
  print_labelled_lines({{"ID", "7"}, {"Description", "a\r\nb\x1b"}}, out);
  EXPECT_EQ(out.text(), "ID: 7\nDescription: a b\\x1b\n");
}

std::string block(const std::string& name, const std::string& text) {
  StringOutputStream out;
  print_tweet_block(out, name, text);
  return out.text();
}

TEST(PrintTweetBlock, WrapsAt77Bytes) {
  const std::string w10(10, 'w');  // 7 words of 10 and the 6 blanks between them: 76 bytes
  const std::string seven =
      w10 + " " + w10 + " " + w10 + " " + w10 + " " + w10 + " " + w10 + " " + w10;
  ASSERT_EQ(seven.size(), 76u);
  EXPECT_EQ(block("abc", seven + " x"), "   @abc\n   " + seven + "\n   x\n\n");
  // 76 + 1 + 1 = 78 moves "x"; a last word that ends the line at exactly 77 stays.
  const std::string exact = std::string(38, 'a') + " " + std::string(38, 'b');
  ASSERT_EQ(exact.size(), 77u);
  EXPECT_EQ(block("abc", exact), "   @abc\n   " + exact + "\n\n");
  EXPECT_EQ(block("abc", exact + "c"),
            "   @abc\n   " + std::string(38, 'a') + "\n   " + std::string(38, 'b') + "c\n\n");
  // Bytes, not characters: 38 two-byte letters are 76 bytes.
  std::string wide;
  for (int i = 0; i < 38; ++i) wide += "é";
  EXPECT_EQ(block("", wide + " e"), "   @\n   " + wide + "\n   e\n\n");

  // A word longer than the line stands alone, and the next word starts anew.
  const std::string w100(100, 'L');
  EXPECT_EQ(block("n", "short " + w100 + " next"), "   @n\n   short\n   " + w100 + "\n   next\n\n");
}

TEST(PrintTweetBlock, ParagraphsAndWhiteSpace) {
  struct Case {
    const char* text;
    const char* lines;  // the lines after the name line, without the empty last one
  };
  const Case cases[] = {
      {"one\n\ntwo", "   one\n   two\n"},
      {"one\ntwo", "   one two\n"},
      {"\n\n\n\nend", "   end\n"},
      {"a\n\n\nb", "   a\n   b\n"},
      {"a\r\n\r\nb", "   a b\n"},
      {"", "   \n"},
      {" \t\xE3\x80\x80 ", "   \n"},
      {"\n\n", "   \n"},
      // Unicode white space splits words: NEL, no-break space, ideographic space.
      {"a\xC2\x85"
       "b\xC2\xA0"
       "c\xE3\x80\x80"
       "d\xE2\x80\xAF"
       "e",
       "   a b c d e\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(block("abc", c.text), std::string("   @abc\n") + c.lines + "\n") << c.text;
  }
}

TEST(TerminalText, ShowsControlsAsEscapes) {
  // `shown` is the text for standard output, `line` the one line of an
  // error report, which also shows CR and LF.
  struct Case {
    const char* text;
    const char* shown;
    const char* line;
  };
  const Case cases[] = {
      {"plain \\x1b text", "plain \\x1b text", "plain \\x1b text"},
      {"tab\tand\nline feed", "tab\tand\nline feed", "tab\tand\\nline feed"},
      {"\x1b]0;owned\x07", "\\x1b]0;owned\\x07", "\\x1b]0;owned\\x07"},
      {"\x1b[2J\x1b[31mred", "\\x1b[2J\\x1b[31mred", "\\x1b[2J\\x1b[31mred"},
      {"cr\rdel\x7f", "cr\\x0ddel\\x7f", "cr\\rdel\\x7f"},
      {"forged\r\nvell: line\n", "forged\\x0d\nvell: line\n", "forged\\r\\nvell: line\\n"},
      {"\xC2\x9B"
       "31m csi, \xC2\x85 nel, \xC2\xA0 nbsp",
       "\\x9b31m csi, \\x85 nel, \xC2\xA0 nbsp", "\\x9b31m csi, \\x85 nel, \xC2\xA0 nbsp"},
      {"Zoë — 日本 🙂", "Zoë — 日本 🙂", "Zoë — 日本 🙂"},
      // Bytes of no UTF-8 sequence: 0x80..0x9F would be C1 to an 8-bit terminal.
      {"\x9b"
       "1m \xE2\x80 \xff",
       "\\x9b1m \xE2\\x80 \xff", "\\x9b1m \xE2\\x80 \xff"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.text));
    EXPECT_EQ(terminal_text(c.text), c.shown);
    EXPECT_EQ(terminal_text(terminal_text(c.text)), c.shown);
    EXPECT_EQ(terminal_line(c.text), c.line);
    EXPECT_EQ(terminal_line(terminal_line(c.text)), c.line);
  }
  EXPECT_EQ(terminal_text(std::string("a\0b", 3)), "a\\x00b");
  EXPECT_EQ(terminal_line(std::string("a\0b", 3)), "a\\x00b");
}

TEST(TextLayouts, HumanLayoutsEscapeControlsBeforeMeasuring) {
  const std::string hostile = "\x1b[2Jgone";  // 8 bytes, shown as 11
  StringOutputStream out;
  print_table({"Name", "X"}, {{hostile, "1"}, {"a", "2"}}, out);
  EXPECT_EQ(out.text(),
            "Name         X\n"
            "\\x1b[2Jgone  1\n"
            "a            2\n");
  out.clear();
  print_key_values({{"Name", hostile}}, out);
  EXPECT_EQ(out.text(), "Name  \\x1b[2Jgone\n");
  out.clear();
  print_tweet_block(out, "ev\x1bil", "hi " + hostile + "\x07");
  EXPECT_EQ(out.text(), "   @ev\\x1bil\n   hi \\x1b[2Jgone\\x07\n\n");
}

}  // namespace
}  // namespace vell
