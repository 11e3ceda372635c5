// The quick JSON reader must hand over exactly what nlohmann's parser reads,
// and must never read to the end a text that nlohmann refuses: each text is
// read both ways and the documents compared.
#include "core/json_scan.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "core/json_builder.h"
#include "support/paths.h"

namespace vell {
namespace {

// nlohmann's own document builder behind the handler interface.
struct DocumentSax {
  Json document;
  JsonBuilder builder{document};
  operator nlohmann::json_sax<Json>&() { return builder; }
};

// Read both ways: a text read to the end must be one nlohmann reads, to the
// same document, numbers of the same kind included.
void expect_agrees(const std::string& text) {
  DocumentSax sax;
  const JsonScan scan = scan_json(text, sax);
  const Json parsed = Json::parse(text, nullptr, false);
  if (scan == JsonScan::Done) {
    ASSERT_FALSE(parsed.is_discarded()) << "read a text nlohmann refuses: " << text;
    EXPECT_EQ(sax.document, parsed) << text;
    EXPECT_EQ(sax.document.dump(), parsed.dump()) << text;
  }
  // parse_json reads with this reader first and falls back to nlohmann's:
  // either way, the same value or the same refusal.
  const Json value = parse_json(text);
  EXPECT_EQ(value.is_discarded(), parsed.is_discarded()) << text;
  if (!parsed.is_discarded()) {
    EXPECT_EQ(value.dump(), parsed.dump()) << text;
  }
}

TEST(JsonScan, ReadsWhatNlohmannReads) {
  const std::string texts[] = {
      R"({"a":1,"b":[true,false,null],"c":{"d":"e"},"":{}})",
      R"([ 1 , -2 , 0 , -0 , 1.5 , -1.5e3 , 1E+2 , 2e-3 , 0.0 , 1e-400 ])",
      "[18446744073709551615,18446744073709551616,9223372036854775807,"
      "-9223372036854775808,-9223372036854775809,123456789012345678901234567890]",
      R"(["plain","caf\u00e9","\ud83d\ude00","\u0000x","\"\\\/\b\f\n\r\t","\u00E9\u00e9"])",
      "[\"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80\",\"\x7F\"]",
      " \t\r\n{ \"spaced\" : [ ] , \"out\" : { } } \n",
      R"({"a":1,"a":2})",
      "\"top\"",
      "true",
      "42",
      "[[[[[[[[[[[[[[[[[[[[1]]]]]]]]]]]]]]]]]]]]",
      "{\"long\":\"" + std::string(300, 'x') + "\\n" + std::string(17, 'y') + "\"}",
  };
  for (const std::string& text : texts) {
    DocumentSax sax;
    EXPECT_EQ(scan_json(text, sax), JsonScan::Done) << text;
    expect_agrees(text);
  }
  for (const char* name : {"v2_timeline.json", "v1_timeline.json", "v2_users.json",
                           "v2_dm_events.json", "trend_locations.json"}) {
    const std::string text = testing::read_fixture(name);
    DocumentSax sax;
    EXPECT_EQ(scan_json(text, sax), JsonScan::Done) << name;
    expect_agrees(text);
  }
}

TEST(JsonScan, RefusesWhatItIsNotSureOf) {
  // Every one of these nlohmann refuses, or reads in a way this reader
  // leaves to it (a byte-order mark, a number beyond the double range).
  const std::string texts[] = {
      "",
      "  ",
      "{",
      "{\"a\":}",
      "{\"a\" 1}",
      "{\"a\":1,}",
      "[1,]",
      "[1 2]",
      "{a:1}",
      "[01]",
      "[1.]",
      "[.5]",
      "[1e]",
      "[-]",
      "[+1]",
      "[NaN]",
      "[1e400]",
      "[tru]",
      "[truex]",
      "[\"a\x01\"]",
      "[\"\\x\"]",
      "[\"\\u12\"]",
      "[\"\\ud800\"]",
      "[\"\\ud800\\u0041\"]",
      "[\"\\udc00\"]",
      "[\"bad \xFF byte\"]",
      "[\"cut \xE2\x82\"]",
      "\xEF\xBB\xBF{\"bom\":1}",
      "{} {}",
      "[1] // comment",
      "\"unterminated",
  };
  for (const std::string& text : texts) {
    DocumentSax sax;
    EXPECT_NE(scan_json(text, sax), JsonScan::Done) << text;
  }
}

TEST(JsonScan, AgreesOnDamagedTexts) {
  // Texts cut short, with a byte changed, dropped or doubled: wherever this
  // reader reads one to the end, nlohmann reads it to the same document.
  const std::string seeds[] = {
      testing::read_fixture("v2_timeline.json"),
      R"({"n":[0,-0,1.25e-3,18446744073709551615,-1],"s":"a\"b\\c\u00e9\ud83d\ude00","t":true})",
  };
  const std::string bytes = "{}[]\":,\\u0-1.eE+9 \nfalsetrue\x01\xC3";
  std::uint32_t state = 12345;
  const auto next = [&] {
    state = state * 1664525u + 1013904223u;
    return state >> 8;
  };
  for (const std::string& seed : seeds) {
    for (int round = 0; round < 1000; ++round) {
      std::string text = seed;
      for (int edits = 1 + next() % 3; edits > 0; --edits) {
        const std::size_t at = next() % text.size();
        switch (next() % 4) {
          case 0:
            text[at] = bytes[next() % bytes.size()];
            break;
          case 1:
            text.erase(at, 1);
            break;
          case 2:
            text.insert(at, 1, bytes[next() % bytes.size()]);
            break;
          default:
            text.resize(at);
            break;
        }
        if (text.empty()) text = "x";
      }
      expect_agrees(text);
    }
  }
}

TEST(ParseJson, OnlyWhiteSpaceMayFollowTheValue) {
  // nlohmann's lexer stops at a NUL byte as at the end of the text; the
  // bytes after the value still count.
  const std::string refused[] = {
      std::string("{\"a\":1}\0junk", 12),
      std::string("{\"a\":1}\0", 8),
      std::string("{\"a\":1} \0 ", 10),
      std::string("\0", 1),
      "{\"a\":1}x",
  };
  for (const std::string& text : refused) {
    EXPECT_TRUE(parse_json(text).is_discarded()) << ::testing::PrintToString(text);
  }
  EXPECT_EQ(parse_json("{\"a\":1} \n"), Json({{"a", 1}}));
  EXPECT_EQ(parse_json(" \t\r\n[1]\r\n"), Json::array({1}));
}

TEST(ReadJson, NamesATextNestedPastTheLimit) {
  // `depth` arrays, one inside the other, around `inside`.
  const auto nested = [](std::size_t depth, const std::string& inside = "") {
    return std::string(depth, '[') + inside + std::string(depth, ']');
  };
  const std::string bom = "\xEF\xBB\xBF";  // the quick reader leaves it to nlohmann's
  struct Case {
    std::string label;
    std::string text;
    std::optional<JsonFault> fault;  // none: the text is read
  };
  const Case cases[] = {
      {"512 levels", nested(511, "{}"), std::nullopt},
      {"513 levels", nested(512, "{}"), JsonFault::TooDeep},
      {"513 levels after a byte-order mark", bom + nested(513), JsonFault::TooDeep},
      {"512 levels after a byte-order mark", bom + nested(512), std::nullopt},
      // The read stops at the level past the limit, before the damage.
      {"too deep, then no JSON", std::string(600, '[') + "x", JsonFault::TooDeep},
      {"no JSON, then too deep", "[x" + nested(600), JsonFault::NotJson},
      {"a word", "not json", JsonFault::NotJson},
      {"nothing", "", JsonFault::NotJson},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const Expected<Json, JsonFault> read = read_json(c.text);
    ASSERT_EQ(read.has_value(), !c.fault.has_value());
    if (c.fault) {
      EXPECT_EQ(read.error(), *c.fault);
      EXPECT_TRUE(parse_json(c.text).is_discarded());
    }
  }
  EXPECT_EQ(json_too_deep_text(), "nested deeper than the limit of 512 levels");
}

TEST(JsonScan, StopsWhenTheHandlerSaysSo) {
  struct StopAtKey final : nlohmann::json_sax<Json> {
    int events = 0;
    bool null() override { return ++events, true; }
    bool boolean(bool) override { return ++events, true; }
    bool number_integer(number_integer_t) override { return ++events, true; }
    bool number_unsigned(number_unsigned_t) override { return ++events, true; }
    bool number_float(number_float_t, const string_t&) override { return ++events, true; }
    bool string(string_t&) override { return ++events, true; }
    bool binary(binary_t&) override { return false; }
    bool start_object(std::size_t) override { return ++events, true; }
    bool key(string_t& name) override { return ++events, name != "stop"; }
    bool end_object() override { return ++events, true; }
    bool start_array(std::size_t) override { return ++events, true; }
    bool end_array() override { return ++events, true; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
      return false;
    }
  } handler;
  EXPECT_EQ(scan_json(R"({"a":[1,2],"stop":3,"b":4})", handler), JsonScan::Stopped);
  EXPECT_EQ(handler.events, 7);  // nothing after the refused key
}

}  // namespace
}  // namespace vell
