/*
 * Checks the path from parsed command options to the query parameters of a request. A
 * ParsedOptions is filled by hand, read by number_option or read_page_options, and turned into an
 * ordered list of key and value pairs by timeline_params, to which timeline_query appends the
 * standard fields. Comparisons are made on whole lists, so an extra pair or a changed order fails
 * a test.
 */
#include <gtest/gtest.h>

#include "api/request_fields.h"
#include "api/timeline_params.h"
#include "commands/option_values.h"
#include "support/standard_fields.h"

namespace vell {
namespace {

// An empty optional defines the option without giving it a value, which is a different state from
// a ParsedOptions that lacks the option.
ParsedOptions with_number(std::optional<std::string> number) {
  ParsedOptions options;
  options.set_text("number", std::move(number));
  return options;
}

TEST(NumberOption, ParsesUnsignedDecimalOnly) {
  // The whole text has to be digits after at most one plus sign. The largest 64-bit value is
  // accepted, and one more gives no number instead of wrapping to 0.
  const std::pair<std::optional<std::string>, std::optional<std::uint64_t>> cases[] = {
      {"20", 20},
      {"+5", 5},
      {"007", 7},
      {"0", 0},
      {"18446744073709551615", UINT64_MAX},
      {"18446744073709551616", std::nullopt},
      {"99999999999999999999", std::nullopt},
      {"-5", std::nullopt},
      {"+", std::nullopt},
      {"-", std::nullopt},
      {"++5", std::nullopt},
      {"1e2", std::nullopt},
      {"5.0", std::nullopt},
      {" 5", std::nullopt},
      {"5 ", std::nullopt},
      {"", std::nullopt},
      {std::nullopt, std::nullopt},
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(number_option(with_number(text)), expected) << text.value_or("<unset>");
  }
  EXPECT_EQ(number_option(ParsedOptions{}), std::nullopt) << "a command without the option";
  ParsedOptions flag;
  flag.set_flag("number", true);
  EXPECT_EQ(number_option(flag), std::nullopt) << "an option of the other kind";
}

TEST(TimelineParams, PageSizeIsCappedAndDefaulted) {
  // A readable number is capped at 100, and an unreadable one falls back to 20. So
  // 18446744073709551615 sends 100, but 18446744073709551616 does not fit in 64 bits and sends 20.
  // Zero is a readable number and is sent as it is.
  const std::pair<std::optional<std::string>, std::string> cases[] = {
      {"150", "100"},
      {"100", "100"},
      {"101", "100"},
      {"007", "7"},
      {"0", "0"},
      {"-5", "20"},
      {"abc", "20"},
      {std::nullopt, "20"},
      {"18446744073709551615", "100"},
      {"18446744073709551616", "20"},
  };
  for (const auto& [number, sent] : cases) {
    EXPECT_EQ(timeline_params(read_page_options(with_number(number))),
              (Params{{"max_results", sent}}))
        << number.value_or("<unset>");
  }
}

TEST(TimelineParams, OptionalFiltersInOrderUnderTheirKeys) {
  ParsedOptions options = with_number("5");
  options.set_text("since_id", "9");
  options.set_text("max_id", "123");
  options.set_text("exclude", "");
  options.set_flag("long", true);
  // The order is fixed by timeline_params and not by the order in which the options were set.
  // max_id goes out as until_id, an empty exclude is still sent, and the long flag adds no pair.
  const Params expected = {
      {"max_results", "5"}, {"exclude", ""}, {"until_id", "123"}, {"since_id", "9"}};
  EXPECT_EQ(timeline_params(read_page_options(options)), expected);

  // A defined option without a value adds nothing.
  ParsedOptions unset;
  unset.set_text("max_id", std::nullopt);
  EXPECT_EQ(timeline_params(read_page_options(unset)), (Params{{"max_results", "20"}}));

  Params query = timeline_query(read_page_options(options));
  // The size is asserted first because the iterator arithmetic below would be undefined on a list
  // shorter than four.
  ASSERT_EQ(query.size(), 8u);
  EXPECT_EQ(Params(query.begin(), query.begin() + 4), expected);
  EXPECT_EQ(Params(query.begin() + 4, query.end()), testing::kStandardFields);
}

TEST(FieldLists, KeysInOrder) {
  const auto keys = [](const Params& params) {
    std::vector<std::string> out;
    for (const auto& pair : params) out.push_back(pair.first);
    return out;
  };
  EXPECT_EQ(keys(standard_fields()), (std::vector<std::string>{"tweet.fields", "expansions",
                                                               "user.fields", "place.fields"}));
  EXPECT_EQ(standard_fields()[1].second, "author_id,geo.place_id");
  EXPECT_EQ(keys(user_lookup_fields()),
            (std::vector<std::string>{"user.fields", "expansions", "tweet.fields"}));
  EXPECT_EQ(user_lookup_fields()[1].second, "pinned_tweet_id");
  // Every field of every list, as spelled out in support/standard_fields.h.
  EXPECT_EQ(standard_fields(), testing::kStandardFields);
  EXPECT_EQ(user_lookup_fields(), testing::kUserLookupFields);
}

TEST(OptionReads, FlagsAndFirstArgument) {
  ParsedOptions options;
  options.set_flag("id", true);
  options.set_flag("csv", false);
  options.set_text("sort", "name");
  EXPECT_TRUE(options.flag(kId));
  EXPECT_FALSE(options.flag(kCsv));
  EXPECT_FALSE(options.flag(kSort)) << "an option that holds text";
  EXPECT_FALSE(options.flag(kLong)) << "an option the command lacks";

  EXPECT_EQ(string_or_default(std::vector<std::string>{}, "alice"), "alice");
  // The first argument wins even when it is empty; the default is for a list without elements.
  EXPECT_EQ(string_or_default(std::vector<std::string>{"", "bob"}, "alice"), "");
  EXPECT_EQ(string_or_default(std::vector<std::string>{"@bob"}, "alice"), "@bob");
  EXPECT_EQ(string_or_default(std::optional<std::string>(), "alice"), "alice");
  EXPECT_EQ(string_or_default(std::optional<std::string>("bob"), "alice"), "bob");
}

}  // namespace
}  // namespace vell
