// The profile settings commands end to end: the one signed POST each sends
// (its parameter in the query, an image in the form body), the confirmation
// naming the stored user, and the arguments and files refused before any
// request.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "support/command_cases.h"
#include "support/fake_service.h"
#include "support/temp_dir.h"
#include "support/vell_session.h"

namespace vell {
namespace {

using testing::CommandCase;
using testing::FakeService;
using testing::Pairs;
using testing::Reply;
using testing::request_lines;
using testing::run_cases;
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

// Starts every test with a fake service that accepts all four profile requests and a session
// connected to it. A test sets up other answers only when it wants a refusal.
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
    // The file is written under its real path, but the "~/" form is returned, so the command under
    // test has to expand it. Error messages are expected to repeat the path in that form.
    testing::write_text_file(vell.home() + "/" + name, bytes);
    return "~/" + name;
  }

  FakeService fake;
  // Must stay declared after fake: members are built in order and destroyed in reverse, so the
  // service exists for as long as the session that refers to it.
  VellSession vell{fake};
};

TEST_F(ProfileCommands, TextFieldsSendTheirOneParameterInTheQuery) {
  struct Row {
    CommandCase command;
    Pairs query;
  };
  // A request line consists of the method, the path and the kind of authorization. Three of the
  // four text commands for the profile differ only in their query parameter, so they share this
  // one.
  const Lines update = {std::string("POST ") + kUpdateProfile + " oauth"};
  // The location row shows the joining: " Quay ", "" and "Side" with one blank between each give
  // three blanks before "Side", one from the first word and two from the joins.
  const Row rows[] = {
      {{.words = {"set", "bio", "hello", "world"},
        .out = "@alice's bio has been updated.\n",
        .requests = update},
       {{"description", "hello world"}}},
      // Joined with one blank each, never trimmed.
      {{.words = {"set", "location", " Quay ", "", "Side"},
        .out = "@alice's location has been updated.\n",
        .requests = update},
       {{"location", " Quay   Side"}}},
      {{.words = {"set", "name", "Alice", "B.", "Carter"},
        .out = "@alice's name has been updated.\n",
        .requests = update},
       {{"name", "Alice B. Carter"}}},
      // Only the first argument.
      {{.words = {"set", "website", "https://example.com/a?b=c&d", "https://other.example"},
        .out = "@alice's website has been updated.\n",
        .requests = update},
       {{"url", "https://example.com/a?b=c&d"}}},
      {{.words = {"set", "language", "fr", "de"},
        .out = "@alice's language has been updated.\n",
        .requests = Lines{"POST /1.1/account/settings.json oauth"}},
       {{"lang", "fr"}}},
  };
  run_cases(fake, vell, rows, [&](const Row& row, const VellOutcome&) {
    const auto requests = fake.requests();
    // Stops the callback before requests[0] is read from an empty list.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].query, row.query);
    EXPECT_EQ(requests[0].body, "");
  });
}

TEST_F(ProfileCommands, ImagesTravelInTheSignedFormBody) {
  // Bytes whose Base64 holds '+', '/' and '=', which the form encoding must
  // keep apart from its own blanks and separators.
  const std::string bytes("\xFB\xFF\xBF\x00\x01", 5);
  // The five bytes include a zero, so their length is given explicitly; taken as a C string, they
  // would end after the third byte.
  const std::string image = home_file("face.png", bytes);
  // Confirms that the sample really contains the awkward characters: FB FF BF splits into the
  // 6-bit values 62, 63, 62, 63, which is "+/+/", and 00 01 gives "AAE=".
  ASSERT_EQ(testing::base64_of(bytes), "+/+/AAE=");
  struct Row {
    CommandCase command;
    Pairs form;
  };
  const Lines background = {std::string("POST ") + kBackgroundImage + " oauth"};
  // Only the background commands add skip_status, and tile appears only when --tile is given. Both
  // spellings of the background command lead to the same request, and an extra word after the
  // image is ignored.
  const Row rows[] = {
      {{.words = {"set", "profile_image", image, "ignored"},
        .out = "@alice's image has been updated.\n",
        .requests = Lines{std::string("POST ") + kProfileImage + " oauth"}},
       {{"image", "+/+/AAE="}}},
      {{.words = {"set", "profile_background_image", image},
        .out = "@alice's background image has been updated.\n",
        .requests = background},
       {{"image", "+/+/AAE="}, {"skip_status", "true"}}},
      {{.words = {"set", "background", image, "--tile"},
        .out = "@alice's background image has been updated.\n",
        .requests = background},
       {{"image", "+/+/AAE="}, {"skip_status", "true"}, {"tile", "true"}}},
  };
  // The fake has checked the signature over the form body.
  run_cases(fake, vell, rows, [&](const Row& row, const VellOutcome&) {
    const auto requests = fake.requests();
    ASSERT_EQ(requests.size(), 1u);
    // The image must not appear in the address, so the query has to be empty and everything is
    // looked for in the form.
    EXPECT_EQ(requests[0].raw_query, "");
    EXPECT_EQ(requests[0].header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(requests[0].form(), row.form);
  });
}

TEST_F(ProfileCommands, AnImageOfHundredsOfKilobytesIsSentWhole) {
  std::string bytes(700 * 1000, '\0');
  // As 131 and 251 have no common factor, the bytes run through all values from 0 to 250 before
  // repeating. Zero bytes, line breaks and bytes above 127 all occur, so a text-based read or a
  // cut at a zero would change the result.
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 131 % 251);
  const VellOutcome run = vell.run({"set", "avatar", home_file("large.jpg", bytes)});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "@alice's image has been updated.\n");
  ASSERT_EQ(fake.requests().size(), 1u);
  // The Base64 text is over 900,000 characters long, so a short target proves that it travels in
  // the body.
  EXPECT_LT(fake.requests()[0].target.size(), 100u);
  EXPECT_EQ(fake.requests()[0].form(), (Pairs{{"image", testing::base64_of(bytes)}}));
}

TEST_F(ProfileCommands, EachSetCommandNeedsItsArgument) {
  std::vector<CommandCase> cases;
  for (const char* word : {"bio", "language", "location", "name", "website", "profile_image",
                           "profile_background_image"}) {
    // The empty Lines is an explicit expectation that nothing was sent, and the message names the
    // full command, as in "set bio".
    cases.push_back({.words = {"set", word},
                     .status = 1,
                     .out = "",
                     .err = "vell: Missing required argument for command set " + std::string(word) +
                            ": expected at least 1 arguments\n",
                     .requests = Lines{}});
  }
  run_cases(fake, vell, cases);
}

TEST_F(ProfileCommands, ImageFilesThatCannotBeSentSendNothing) {
  ::mkdir((vell.home() + "/pictures").c_str(), 0700);
  const std::string empty = home_file("empty.png", "");
  // Well over the limit of 2097152 bytes, which is 2 MiB, but an ordinary file with a known size,
  // unlike the device in the list below.
  const std::string huge = home_file("huge.png", std::string(5 * 1000 * 1000, 'x'));
  // Pairs each path, as typed, with the reason expected after "I/O error: ". Absolute and "~/"
  // forms of a missing file must give the same message.
  const std::pair<std::string, std::string> files[] = {
      {vell.home() + "/missing.png", "No such file or directory (os error 2)"},
      {"~/missing.png", "No such file or directory (os error 2)"},
      {vell.home() + "/pictures", "Is a directory (os error 21)"},
      {empty, "~/empty.png is empty"},
      {huge, "~/huge.png is larger than 2097152 bytes"},
      // A device without end is read no further than the bound.
      {"/dev/zero", "/dev/zero is larger than 2097152 bytes"},
  };
  std::vector<CommandCase> cases;
  for (const char* word : {"profile_image", "profile_background_image"}) {
    for (const auto& [path, reason] : files) {
      // Both image commands run against all six files, making twelve cases, so neither can skip a
      // check that the other makes.
      cases.push_back({.words = {"set", word, path},
                       .status = 1,
                       .out = "",
                       .err = "vell: I/O error: " + reason + "\n",
                       .requests = Lines{}});
    }
  }
  run_cases(fake, vell, cases);
}

TEST_F(ProfileCommands, AFailedChangeIsNotConfirmed) {
  const std::string image = home_file("face.png", "PNG");
  struct Refusal {
    const char* name;
    Reply answer;
    std::string err;
  };
  const Refusal refusals[] = {
      {"403", Reply::error(403, "You are not allowed to change this"),
       "vell: You are not allowed to change this\n"},
      // Sent once: no retry even for a busy service.
      {"503", Reply::error(503, "Over capacity"), "vell: Over capacity\n"},
      // A success status that carries only errors is no success.
      {"errors only",
       Reply::json(R"({"errors": [{"code": 120, "message": "Account update failed"}]})"),
       "vell: Account update failed\n"},
  };
  std::vector<CommandCase> cases;
  for (const Refusal& refusal : refusals) {
    for (const Lines& words : {Lines{"set", "bio", "hi"}, Lines{"set", "profile_image", image}}) {
      // The same refusal is set for both paths because the loop pairs each refusal with a text
      // command and an image command; these answers take the place of the accepting ones from the
      // fixture. The label comes out as "403, bio", for example.
      cases.push_back({.name = std::string(refusal.name) + ", " + words[1],
                       .words = words,
                       .answers = {{"POST", kUpdateProfile, {refusal.answer}},
                                   {"POST", kProfileImage, {refusal.answer}}},
                       .status = 1,
                       .out = "",
                       .err = refusal.err});
    }
  }
  // The cases leave their request lines open, so the count is checked here. Exactly one request
  // shows both that the change was attempted and that it was not repeated.
  run_cases(fake, vell, cases,
            [&](const CommandCase&, const VellOutcome&) { EXPECT_EQ(fake.requests().size(), 1u); });
}

}  // namespace
}  // namespace vell
