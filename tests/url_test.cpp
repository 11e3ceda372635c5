/*
 * Pins how request addresses are built from a base, a path, query pairs and user text. Forms write
 * a space as + and keep *, whereas percent_encode writes %20 and %2A, so the two encoders cannot
 * stand in for each other.
 */
#include "api/url.h"

#include <gtest/gtest.h>

namespace vell {
namespace {

TEST(JoinUrl, AbsolutePathsReplaceTheBase) {
  const std::string base = "https://api.x.com";
  EXPECT_EQ(join_url(base, "/2/users/me"), "https://api.x.com/2/users/me");
  EXPECT_EQ(join_url(base, "https://upload.x.com/1.1/media"), "https://upload.x.com/1.1/media");
  EXPECT_EQ(join_url(base, "http://other/x"), "http://other/x");
  // Only the lower-case schemes count; anything else is appended as it is.
  EXPECT_EQ(join_url(base, "HTTPS://upload.x.com/x"), "https://api.x.comHTTPS://upload.x.com/x");
  // No slash is put in between, so a relative path must bring its own or it runs into the host
  // name.
  EXPECT_EQ(join_url(base, "2/x"), "https://api.x.com2/x");
}

TEST(FormUrlencode, PairsInOrder) {
  EXPECT_EQ(form_urlencode({}), "");
  EXPECT_EQ(form_urlencode({{"status", "a b"}, {"q", "&"}, {"q", "x=y"}}),
            "status=a+b&q=%26&q=x%3Dy");
  EXPECT_EQ(form_urlencode({{"k", "*-._~+/é"}}), "k=*-._%7E%2B%2F%C3%A9");
  // An empty list adds no question mark, but an empty value keeps its name and equals sign.
  EXPECT_EQ(url_with_query("https://h/p", {}), "https://h/p");
  EXPECT_EQ(url_with_query("https://h/p", {{"a", "1"}, {"b", ""}}), "https://h/p?a=1&b=");
}

TEST(PercentEncode, UnreservedKept) {
  EXPECT_EQ(percent_encode("Az09-._~"), "Az09-._~");
  EXPECT_EQ(percent_encode("a+b/c d*é"), "a%2Bb%2Fc%20d%2A%C3%A9");
}

TEST(PathSegment, UserTextCannotLeaveItsSegment) {
  // Dots are encoded only when they are the whole segment; beside other text, as in a..b, they
  // stay.
  const std::pair<std::string, std::string> cases[] = {
      {"12345", "12345"},
      {"jack_dorsey", "jack_dorsey"},
      {"a/b", "a%2Fb"},
      {"me?x=1", "me%3Fx%3D1"},
      {"x#frag", "x%23frag"},
      {"50%", "50%25"},
      {"..", "%2E%2E"},
      {".", "%2E"},
      {"a..b", "a..b"},
      {"../../1.1/account", "..%2F..%2F1.1%2Faccount"},
      {"ünï code", "%C3%BCn%C3%AF%20code"},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(path_segment(text), expected) << text;
}

}  // namespace
}  // namespace vell
