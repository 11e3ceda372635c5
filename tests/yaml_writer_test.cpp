#include "settings/yaml_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/yaml_reader.h"

namespace vell {
namespace {

std::string render(const RcData& data) {
  auto text = render_rc_text(data);
  EXPECT_TRUE(text.has_value()) << text.error();
  return text ? text->text : std::string();
}

TEST(RcWriter, EmptySettingsAreTwoEmptyMappings) {
  EXPECT_EQ(render(RcData{}), "configuration: {}\nprofiles: {}\n");
}

TEST(RcWriter, FixedLayoutInKeyOrder) {
  RcData data;
  data.configuration.default_profile = ProfileKey{"bob", "k2"};
  data.profiles["bob"]["k2"] = Credentials{"bob", "k2", "cs", "t", "s", std::nullopt};
  data.profiles["bob"]["k1"] = Credentials{"bob", "k1", "", "", "", std::string("bt")};
  data.profiles["Alice"];
  EXPECT_EQ(render(data),
            "configuration:\n"
            "  default_profile:\n"
            "  - bob\n"
            "  - k2\n"
            "profiles:\n"
            "  Alice: {}\n"
            "  bob:\n"
            "    k1:\n"
            "      username: bob\n"
            "      consumer_key: k1\n"
            "      consumer_secret: \"\"\n"
            "      token: \"\"\n"
            "      secret: \"\"\n"
            "      bearer_token: bt\n"
            "    k2:\n"
            "      username: bob\n"
            "      consumer_key: k2\n"
            "      consumer_secret: cs\n"
            "      token: t\n"
            "      secret: s\n"
            "      bearer_token: null\n");
  // The root, four keys and scalars of the configuration, the profiles map,
  // two nodes per profile, and two and twelve per account.
  auto text = render_rc_text(data);
  ASSERT_TRUE(text.has_value());
  EXPECT_EQ(text->nodes, 41u);
}

// Every place a text can stand, filled with texts that a careless writer
// would let read back as null, a boolean, a number or another text.
TEST(RcWriter, AwkwardTextsReadBackAsThemselves) {
  // clang-format off
  const std::vector<std::string> awkward = {
      "", "~", "null", "NULL", "12", "-3", "0x1F", "1e3", ".5", ".inf", "true", "False", "yes",
      "off", " a", "a ", "a: b", "a:", "#x", "a #b", "- a", "-", "---", "...", "? x", "[a]", "{a}",
      "&a", "*a", "!a", "|", ">", "'q'", "\"d\"", "%x", "@x", "`x`", "<<", "line\nfeed", "\n",
      "cr\rlf", "tab\there", "back\\slash", "émile", "日本語", "nbsp\u00a0", "sep\u2028arator",
      "bom\ufeff", "bell\a", std::string(300, 'x'),
      std::string(200, ' ') + "long " + std::string(100, 'y')};
  // clang-format on
  for (const std::string& text : awkward) {
    RcData data;
    data.configuration.default_profile = ProfileKey{text, text};
    data.profiles[text][text] = Credentials{text, text, text, text, text, text};
    data.profiles[text]["other" + text];
    auto back = parse_rc_text(render(data));
    ASSERT_TRUE(back.has_value()) << "text [" << text << "]: " << back.error() << "\n"
                                  << render(data);
    EXPECT_EQ(*back, data) << "text [" << text << "] written as\n" << render(data);
  }
}

TEST(RcWriter, PlainNumberReadsAsTextAndIsQuotedOnWrite) {
  auto data = parse_rc_text("profiles:\n  P:\n    K:\n      username: 12\n");
  ASSERT_TRUE(data.has_value());
  EXPECT_EQ(data->profiles["P"]["K"].username, "12");
  std::string text = render(*data);
  EXPECT_NE(text.find("username: \"12\"\n"), std::string::npos) << text;
  EXPECT_EQ(*parse_rc_text(text), *data);
}

TEST(RcWriter, TextThatIsNotUtf8IsRefused) {
  RcData data;
  data.profiles["P"]["K"].username = "\xff";
  auto text = render_rc_text(data);
  ASSERT_FALSE(text.has_value());
  EXPECT_EQ(text.error(), "cannot write a text that is not valid UTF-8");
}

}  // namespace
}  // namespace vell
