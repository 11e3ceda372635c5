// One post, posting and replying end to end: the look-ups, the JSON bodies
// sent, media attached, the confirmations.
#include <gtest/gtest.h>

#include "support/command_cases.h"
#include "support/fake_service.h"
#include "support/standard_fields.h"
#include "support/temp_dir.h"
#include "support/vell_session.h"

namespace vell {
namespace {

using testing::Answer;
using testing::cases_for;
using testing::CommandCase;
using testing::FakeService;
using testing::kStandardFields;
using testing::Pairs;
using testing::Reply;
using testing::request_lines;
using testing::run_cases;
using testing::VellOutcome;
using testing::VellSession;
using testing::with_standard_fields;

using Lines = std::vector<std::string>;

constexpr const char* kPostId = "1800000000000000001";
const std::string kPostPath = std::string("/2/tweets/") + kPostId;

// A 200 answer that reports the post as gone, in the service's v2 shape.
Reply post_not_found() {
  return Reply::json(R"({"errors": [{"value": "9", "detail": "Could not find tweet with id: [9].",
                         "title": "Not Found Error", "resource_type": "tweet"}]})");
}

// A v2 answer of one post by `author` with `text`.
Reply post_by(const std::string& author, const std::string& text) {
  return Reply::json_value({{"data", {{"id", kPostId}, {"author_id", "9"}, {"text", text}}},
                            {"includes", {{"users", {{{"id", "9"}, {"username", author}}}}}}});
}

class PostCommands : public ::testing::Test {
 protected:
  // The JSON body of the one POST /2/tweets sent.
  Json posted_body() const {
    const auto posts = fake.requests("POST", "/2/tweets");
    EXPECT_EQ(posts.size(), 1u);
    return posts.empty() ? Json() : posts[0].json();
  }

  FakeService fake;
  VellSession vell{fake};
};

TEST_F(PostCommands, StatusInEachLayout) {
  fake.on_get(kPostPath, Reply::fixture("v2_post.json"));
  // One app-only read each, with the standard fields.
  const Lines read = {"GET " + kPostPath + " bearer"};
  const CommandCase layouts[] = {
      {.words = {"status", kPostId}, .golden = "status_command_rows.txt", .requests = read},
      {.words = {"status", kPostId, "--long"},
       .golden = "status_command_long.txt",
       .requests = read},
      {.words = {"status", kPostId, "--csv", "--decode-uris"},
       .golden = "status_command.csv",
       .requests = read},
  };
  run_cases(fake, vell, layouts, [&](const CommandCase&, const VellOutcome&) {
    EXPECT_EQ(fake.requests()[0].query, kStandardFields);
  });
}

TEST_F(PostCommands, StatusExpandsEachLinkOnce) {
  // Eight entries whose expansion holds the short link twelve times: applied
  // one after another they would grow the text to gigabytes.
  fake.on_get(kPostPath, Reply::fixture("multiplying_links_post.json"));
  std::string expanded;
  for (int i = 0; i < 12; ++i) expanded += "https://t.co/a";
  for (const char* layout : {"--csv", "--long"}) {
    SCOPED_TRACE(layout);
    const VellOutcome run = vell.run({"status", kPostId, "--decode-uris", layout});
    EXPECT_EQ(run.status, 0) << run.err;
    const std::size_t at = run.out.find("see " + expanded);
    ASSERT_NE(at, std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("https://t.co/a", at + 4 + expanded.size()), std::string::npos)
        << run.out;
  }
}

TEST_F(PostCommands, AnAnswerThatNeverEndsFailsAtTheLimit) {
  fake.on_get(kPostPath, Reply::endless(std::string(256 << 10, ' ')));
  const VellOutcome run = vell.run({"status", kPostId});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "vell: error reading the answer from url (" + fake.url() + kPostPath +
                         "): the answer is longer than the limit of 64 MiB\n");
  EXPECT_EQ(fake.count("GET", kPostPath), 1u);  // not tried again
}

TEST_F(PostCommands, APostThatIsGoneIsAnError) {
  fake.on_get("/2/tweets/9", post_not_found());
  run_cases(fake, vell,
            cases_for({{"status", "9"}, {"reply", "9", "hi"}},
                      {.status = 1,
                       .out = "",
                       .err = "vell: Could not find tweet with id: [9].\n",
                       .requests = Lines{"GET /2/tweets/9 bearer"}}));
}

// An answer that holds no post is an error in every layout, never a blank
// post: an empty body, an empty object, a data member without a post.
TEST_F(PostCommands, AnAnswerWithoutThePostIsAnError) {
  std::vector<CommandCase> cases;
  for (const char* body : {"", "{}", R"({"data": null})", R"({"data": {}})", "[null]"}) {
    for (const char* layout : {"--decode-uris", "--long", "--csv"}) {
      cases.push_back({.name = std::string("status ") + layout + " answered '" + body + "'",
                       .words = {"status", "9", layout},
                       .answers = {{"GET", "/2/tweets/9", {Reply::json(body)}}},
                       .status = 1,
                       .out = "",
                       .err = "vell: Could not find the tweet\n",
                       .requests = Lines{"GET /2/tweets/9 bearer"}});
    }
  }
  run_cases(fake, vell, cases);
}

TEST_F(PostCommands, UpdatePostsTheWordsAsTyped) {
  fake.on_post("/2/tweets", Reply::json(R"({"data": {"id": "555", "text": "hello world"}})"));
  struct Row {
    CommandCase command;
    std::string text;  // posted
  };
  const std::string posted = "Tweet posted by @alice.\n\nRun `vell delete status 555` to delete.\n";
  const Row rows[] = {
      {{.words = {"update", "hello", "world"},
        .out = posted,
        .requests = Lines{"POST /2/tweets oauth"}},
       "hello world"},
      // Joined, never trimmed.
      {{.words = {"tweet", " spaced ", "", "out "},
        .out = posted,
        .requests = Lines{"POST /2/tweets oauth"}},
       " spaced   out "},
  };
  run_cases(fake, vell, rows, [&](const Row& row, const VellOutcome&) {
    EXPECT_EQ(posted_body(), (Json{{"text", row.text}}));
    EXPECT_TRUE(fake.requests()[0].query.empty());
  });
}

TEST_F(PostCommands, UpdateWithOnlyAFileAttachesIt) {
  const std::string picture = vell.home() + "/pic.png";
  testing::write_text_file(picture, "PNG");
  fake.on_post("/1.1/media/upload.json", Reply::json(R"({"media_id_string": "777"})"))
      .on_post("/2/tweets", Reply::json(R"({"data": {"text": ""}})"));
  const VellOutcome run = vell.run({"update", "--file", "~/pic.png"});
  EXPECT_EQ(run.status, 0) << run.err;
  // The answer names no new id: the delete hint is left out.
  EXPECT_EQ(run.out, "Tweet posted by @alice.\n");
  EXPECT_EQ(request_lines(fake.requests()),
            (Lines{"POST /1.1/media/upload.json oauth", "POST /2/tweets oauth"}));
  EXPECT_EQ(fake.requests()[0].form(), (Pairs{{"media_data", "UE5H"}}));
  EXPECT_EQ(posted_body(), Json::parse(R"({"media": {"media_ids": ["777"]}, "text": ""})"));
}

TEST_F(PostCommands, UpdateFailuresSendNoPost) {
  VellOutcome run = vell.run({"update"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err,
            "vell: Missing required argument for command update: expected at least 1 "
            "arguments\n");

  run = vell.run({"update", "hi", "-f", vell.home() + "/missing.png"});
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(run.err.starts_with("vell: I/O error: ")) << run.err;

  fake.on_post("/1.1/media/upload.json", Reply::json("{}"));
  run = vell.run({"update", "hi", "-f", vell.settings_path()});
  EXPECT_EQ(run.err, "vell: I/O error: Media upload did not return a media_id\n");
  EXPECT_EQ(fake.count("POST", "/2/tweets"), 0u);
  EXPECT_EQ(run.out, "");
}

TEST_F(PostCommands, ReplyAddressesTheAuthorAndWithAllEveryoneMentioned) {
  fake.on_post("/2/tweets", Reply::json(R"({"data": {"id": "556"}})"));
  const auto post = [](const std::string& author, const std::string& text) {
    return std::vector<Answer>{{"GET", kPostPath, {post_by(author, text)}}};
  };
  const Lines sent = {"GET " + kPostPath + " bearer", "POST /2/tweets oauth"};
  const std::string hint = "\nRun `vell delete status 556` to delete.\n";
  struct Row {
    CommandCase command;
    std::string text;  // posted
  };
  const Row rows[] = {
      {{.words = {"reply", kPostId, "thanks", "!"},
        .answers = post("bob", "hi"),
        .out = "Reply posted by @alice to @bob.\n" + hint,
        .requests = sent},
       "@bob thanks !"},
      // In byte order before the '@' is added, exact repeats dropped, the
      // active user left out ignoring case.
      {{.words = {"reply", kPostId, "--all"},
        .answers = post("zed", "cc @alice, @Zed and (@@zed) me@x @ @_ @zed"),
        .out = "Reply posted by @alice to @zed @Zed @_ @zed.\n" + hint,
        .requests = sent},
       "@zed @Zed @_ @zed"},
      {{.words = {"reply", kPostId, "ok"},
        .answers = post("zed", "hi @bob"),
        .out = "Reply posted by @alice to @zed.\n" + hint,
        .requests = sent},
       "@zed ok"},
      // A name taken from someone's text goes to the service as it is, but
      // reaches the terminal only as text.
      {{.words = {"reply", kPostId, "--all"},
        .answers = post("zed", "hi @bob\x1b[2Jx"),
        .out = "Reply posted by @alice to @bob\\x1b[2Jx @zed.\n" + hint,
        .requests = sent},
       "@bob\x1b[2Jx @zed"},
      // A post by the active user: nobody to address.
      {{.words = {"reply", kPostId},
        .answers = post("ALICE", "note to self"),
        .out = "Reply posted by @alice to .\n" + hint,
        .requests = sent},
       ""},
  };
  run_cases(fake, vell, rows, [&](const Row& row, const VellOutcome&) {
    EXPECT_EQ(fake.requests()[0].query, kStandardFields);
    EXPECT_EQ(posted_body(),
              (Json{{"text", row.text}, {"reply", {{"in_reply_to_tweet_id", kPostId}}}}));
  });
}

TEST_F(PostCommands, ReplyWithAFileUploadsAfterReadingThePost) {
  testing::write_text_file(vell.home() + "/pic.png", "PNG");
  fake.on_get(kPostPath, post_by("bob", "hi"))
      .on_post("/1.1/media/upload.json", Reply::json(R"({"media_id": 778})"))
      .on_post("/2/tweets", Reply::json(R"({"id": "557"})"));
  const VellOutcome run = vell.run({"reply", kPostId, "look", "-f", vell.home() + "/pic.png"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "Reply posted by @alice to @bob.\n\nRun `vell delete status 557` to delete.\n");
  EXPECT_EQ(request_lines(fake.requests()),
            (Lines{"GET " + kPostPath + " bearer", "POST /1.1/media/upload.json oauth",
                   "POST /2/tweets oauth"}));
  EXPECT_EQ(posted_body(), Json::parse(R"({"media": {"media_ids": ["778"]},
      "reply": {"in_reply_to_tweet_id": "1800000000000000001"}, "text": "@bob look"})"));
}

}  // namespace
}  // namespace vell
