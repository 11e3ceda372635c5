/*
 * Runs `ruler` through run_command on in-memory streams and compares the exact text, while
 * parse_indent and show_version are called directly. The ruler tests share render_ruler, which
 * also requires status 0 and an empty error stream, even where the output refuses writes. Limiting
 * how many writes a stream accepts shows how the output is split up and when it stops.
 */
#include <gtest/gtest.h>

#include <limits>

#include "commands/local.h"
#include "runner/run_command.h"
#include "support/ruler.h"

namespace vell {
namespace {

TEST(Ruler, IndentValues) {
  // One leading plus and ASCII digits are accepted up to the 64-bit maximum. Anything else gives
  // 0, and so does one past that maximum: it neither wraps nor clamps.
  const std::vector<std::pair<std::optional<std::string>, std::uint64_t>> cases{
      {std::nullopt, 0},
      {"", 0},
      {"+", 0},
      {"-", 0},
      {"0", 0},
      {"+3", 3},
      {"007", 7},
      {"-3", 0},
      {"3.5", 0},
      {"++3", 0},
      {" 3", 0},
      {"3 ", 0},
      {"0x10", 0},
      {"３", 0},
      {"18446744073709551615", std::numeric_limits<std::uint64_t>::max()},
      {"18446744073709551616", 0},
      {"99999999999999999999", 0},
  };
  for (const auto& [value, blanks] : cases) {
    EXPECT_EQ(parse_indent(value), blanks) << value.value_or("(unset)");
  }
}

ParsedOptions indent(std::optional<std::string> value) {
  ParsedOptions options;
  options.set_text("indent", std::move(value));
  return options;
}

// `ruler` through the runner, writing to `out`.
void render_ruler(const ParsedOptions& options, StringOutputStream& out) {
  StringOutputStream err;
  StringInputStream in("");
  Console console{out, err, in};
  const auto status =
      run_command({"ruler"}, options, {}, "/nonexistent/vellrc", ServiceBases{}, console);
  EXPECT_EQ(status.value(), 0);
  EXPECT_EQ(err.text(), "");
}

TEST(Ruler, Markers) {
  StringOutputStream out;
  render_ruler(ParsedOptions{}, out);
  ASSERT_TRUE(out.text().ends_with("\n"));
  const std::string ruler = out.text().substr(0, out.text().size() - 1);
  ASSERT_EQ(ruler.size(), 280u);
  // Each number ends just before its bar, and the bar stands on the column named: in "....:..20|"
  // the bar is column 20. A third digit takes the place of one more dot.
  EXPECT_EQ(ruler.substr(0, 40), "....:....|....:..20|....:....|....:..40|");
  EXPECT_EQ(ruler.substr(250), "....:.260|....:....|....:.280|");
  EXPECT_EQ(ruler.substr(90, 10), "....:.100|");
  EXPECT_EQ(ruler, testing::kRuler);
}

TEST(Ruler, OneWriteForAnOrdinaryIndent) {
  StringOutputStream out;
  out.fail_after(1);  // a second write would be lost
  render_ruler(indent("+3"), out);
  EXPECT_EQ(out.text(), "   " + std::string(testing::kRuler) + "\n");

  StringOutputStream plain;
  render_ruler(ParsedOptions{}, plain);
  EXPECT_EQ(plain.text(), std::string(testing::kRuler) + "\n");
}

TEST(Ruler, HugeIndentIsWrittenInPiecesAndStopsAtTheFirstFailure) {
  StringOutputStream out;
  render_ruler(indent("200000"), out);
  // The 281 are the 280 columns and the newline.
  EXPECT_EQ(out.text().size(), 200000u + 281u);
  EXPECT_EQ(out.text().find_first_not_of(' '), 200000u);

  // Eighteen exabytes of blanks: the first refused write ends the command.
  StringOutputStream refusing;
  refusing.fail_after(2);
  render_ruler(indent("18446744073709551615"), refusing);
  EXPECT_GT(refusing.text().size(), 0u);
  // The two accepted writes together stay within 1 MiB, so the blanks are never built as one
  // string of the requested length.
  EXPECT_LE(refusing.text().size(), 1u << 20);
  EXPECT_EQ(refusing.text().find_first_not_of(' '), std::string::npos);
}

TEST(Version, WritesTheVersionLine) {
  StringOutputStream out;
  show_version(out);
  EXPECT_EQ(out.text(), "6.0.0\n");
  StringOutputStream failing;
  failing.fail_after(0);
  show_version(failing);  // a failed write is no error
  EXPECT_EQ(failing.text(), "");
}

}  // namespace
}  // namespace vell
