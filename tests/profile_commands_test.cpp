// The profile settings commands end to end: the one signed POST each sends
// (its parameter in the query, an image in the form body), the confirmation
// naming the stored user, and the arguments and files refused before any
// request.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "support/fake_service.h"
#include "support/temp_dir.h"
#include "support/vell_session.h"

namespace vell {
namespace {

using testing::FakeService;
using testing::Pairs;
using testing::Reply;
using testing::request_lines;
using testing::VellOutcome;
using testing::VellSession;

using Lines = std::vector<std::string>;

constexpr const char* kUpdateProfile = "/1.1/account/update_profile.json";
constexpr const char* kProfileImage = "/1.1/account/update_profile_image.json";
constexpr const char* kBackgroundImage = "/1.1/account/update_profile_background_image.json";

// What the service answers to a profile change: the account, under the name
// it holds now, which the confirmations never print.
Reply changed_account() {
  return Reply::json(R"({"id_str": "101", "screen_name": "Alice_Renamed"})");
}

class ProfileCommands : public ::testing::Test {
 protected:
  ProfileCommands() {
    for (const char* path :
         {kUpdateProfile, "/1.1/account/settings.json", kProfileImage, kBackgroundImage}) {
      fake.on_post(path, changed_account());
    }
  }

  // A file of `bytes` in the session's home; its "~/" path.
  std::string home_file(const std::string& name, const std::string& bytes) {
    testing::write_text_file(vell.home() + "/" + name, bytes);
    return "~/" + name;
  }

  FakeService fake;
  VellSession vell{fake};
};

TEST_F(ProfileCommands, TextFieldsSendTheirOneParameterInTheQuery) {
  struct Case {
    Lines words;
    std::string path;
    Pairs query;
    std::string out;
  };
  const Case cases[] = {
      {{"set", "bio", "hello", "world"},
       kUpdateProfile,
       {{"description", "hello world"}},
       "@alice's bio has been updated.\n"},
      // Joined with one blank each, never trimmed.
      {{"set", "location", " Quay ", "", "Side"},
       kUpdateProfile,
       {{"location", " Quay   Side"}},
       "@alice's location has been updated.\n"},
      {{"set", "name", "Alice", "B.", "Carter"},
       kUpdateProfile,
       {{"name", "Alice B. Carter"}},
       "@alice's name has been updated.\n"},
      // Only the first argument.
      {{"set", "website", "https://example.com/a?b=c&d", "https://other.example"},
       kUpdateProfile,
       {{"url", "https://example.com/a?b=c&d"}},
       "@alice's website has been updated.\n"},
      {{"set", "language", "fr", "de"},
       "/1.1/account/settings.json",
       {{"lang", "fr"}},
       "@alice's language has been updated.\n"},
  };
  for (const Case& c : cases) {
    fake.clear_requests();
    const VellOutcome run = vell.run(c.words);
    EXPECT_EQ(run.status, 0) << c.words[1] << ": " << run.err;
    EXPECT_EQ(run.out, c.out);
    ASSERT_EQ(request_lines(fake.requests()), (Lines{"POST " + c.path + " oauth"}));
    EXPECT_EQ(fake.requests()[0].query, c.query) << c.words[1];
    EXPECT_EQ(fake.requests()[0].body, "") << c.words[1];
  }
}

TEST_F(ProfileCommands, ImagesTravelInTheSignedFormBody) {
  // Bytes whose Base64 holds '+', '/' and '=', which the form encoding must
  // keep apart from its own blanks and separators.
  const std::string bytes("\xFB\xFF\xBF\x00\x01", 5);
  const std::string image = home_file("face.png", bytes);
  ASSERT_EQ(testing::base64_of(bytes), "+/+/AAE=");
  struct Case {
    Lines words;
    std::string path;
    Pairs form;
    std::string out;
  };
  const Case cases[] = {
      {{"set", "profile_image", image, "ignored"},
       kProfileImage,
       {{"image", "+/+/AAE="}},
       "@alice's image has been updated.\n"},
      {{"set", "profile_background_image", image},
       kBackgroundImage,
       {{"image", "+/+/AAE="}, {"skip_status", "true"}},
       "@alice's background image has been updated.\n"},
      {{"set", "background", image, "--tile"},
       kBackgroundImage,
       {{"image", "+/+/AAE="}, {"skip_status", "true"}, {"tile", "true"}},
       "@alice's background image has been updated.\n"},
  };
  for (const Case& c : cases) {
    fake.clear_requests();
    const VellOutcome run = vell.run(c.words);
    EXPECT_EQ(run.status, 0) << c.words[1] << ": " << run.err;
    EXPECT_EQ(run.out, c.out);
    // The fake has checked the signature over the form body.
    ASSERT_EQ(request_lines(fake.requests()), (Lines{"POST " + c.path + " oauth"}));
    const testing::RecordedRequest sent = fake.requests()[0];
    EXPECT_EQ(sent.raw_query, "") << c.words[1];
    EXPECT_EQ(sent.header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(sent.form(), c.form) << c.words[1];
  }
}

TEST_F(ProfileCommands, AnImageOfHundredsOfKilobytesIsSentWhole) {
  std::string bytes(700 * 1000, '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 131 % 251);
  const VellOutcome run = vell.run({"set", "avatar", home_file("large.jpg", bytes)});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "@alice's image has been updated.\n");
  ASSERT_EQ(fake.requests().size(), 1u);
  EXPECT_LT(fake.requests()[0].target.size(), 100u);
  EXPECT_EQ(fake.requests()[0].form(), (Pairs{{"image", testing::base64_of(bytes)}}));
}

TEST_F(ProfileCommands, EachSetCommandNeedsItsArgument) {
  for (const char* word : {"bio", "language", "location", "name", "website", "profile_image",
                           "profile_background_image"}) {
    const VellOutcome run = vell.run({"set", word});
    EXPECT_EQ(run.status, 1) << word;
    EXPECT_EQ(run.err, "vell: Missing required argument for command set " + std::string(word) +
                           ": expected at least 1 arguments\n");
    EXPECT_EQ(run.out, "");
  }
  EXPECT_TRUE(fake.requests().empty());
}

TEST_F(ProfileCommands, ImageFilesThatCannotBeSentSendNothing) {
  ::mkdir((vell.home() + "/pictures").c_str(), 0700);
  const std::string empty = home_file("empty.png", "");
  const std::string huge = home_file("huge.png", std::string(5 * 1000 * 1000, 'x'));
  const std::pair<std::string, std::string> cases[] = {
      {vell.home() + "/missing.png", "No such file or directory (os error 2)"},
      {"~/missing.png", "No such file or directory (os error 2)"},
      {vell.home() + "/pictures", "Is a directory (os error 21)"},
      {empty, "~/empty.png is empty"},
      {huge, "~/huge.png is larger than 2097152 bytes"},
      // A device without end is read no further than the bound.
      {"/dev/zero", "/dev/zero is larger than 2097152 bytes"},
  };
  for (const char* word : {"profile_image", "profile_background_image"}) {
    for (const auto& [path, reason] : cases) {
      const VellOutcome run = vell.run({"set", word, path});
      EXPECT_EQ(run.status, 1) << path;
      EXPECT_EQ(run.err, "vell: I/O error: " + reason + "\n");
      EXPECT_EQ(run.out, "");
    }
  }
  EXPECT_TRUE(fake.requests().empty());
}

TEST_F(ProfileCommands, AFailedChangeIsNotConfirmed) {
  const std::string image = home_file("face.png", "PNG");
  const std::pair<Reply, std::string> answers[] = {
      {Reply::error(403, "You are not allowed to change this"),
       "vell: You are not allowed to change this\n"},
      // Sent once: no retry even for a busy service.
      {Reply::error(503, "Over capacity"), "vell: Over capacity\n"},
      // A success status that carries only errors is no success.
      {Reply::json(R"({"errors": [{"code": 120, "message": "Account update failed"}]})"),
       "vell: Account update failed\n"},
  };
  for (const auto& [answer, err] : answers) {
    for (const Lines& words : {Lines{"set", "bio", "hi"}, Lines{"set", "profile_image", image}}) {
      fake.clear_requests();
      fake.on_post(kUpdateProfile, answer).on_post(kProfileImage, answer);
      const VellOutcome run = vell.run(words);
      EXPECT_EQ(run.status, 1) << words[1];
      EXPECT_EQ(run.out, "") << words[1];
      EXPECT_EQ(run.err, err) << words[1];
      EXPECT_EQ(fake.requests().size(), 1u) << words[1];
    }
  }
}

}  // namespace
}  // namespace vell
