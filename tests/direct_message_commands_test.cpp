// The direct-message commands end to end: the listings in each layout with
// the other party named, the older event list standing in, the kind and
// direction filters, sending and deleting.
#include <gtest/gtest.h>

#include <algorithm>

#include "runner/run_command.h"
#include "support/command_cases.h"
#include "support/fake_service.h"
#include "support/test_backend.h"
#include "support/vell_session.h"

namespace vell {
namespace {

using testing::Answer;
using testing::cases_for;
using testing::CommandCase;
using testing::FakeService;
using testing::Pairs;
using testing::Reply;
using testing::request_lines;
using testing::run_cases;
using testing::VellOutcome;
using testing::VellSession;

using Lines = std::vector<std::string>;

constexpr const char* kEvents = "/2/dm_events";
constexpr const char* kOlderEvents = "/1.1/direct_messages/events/list.json";

const std::string kCsvHeader = "ID,Posted at,Screen name,Text\n";

// A v2 answer holding the events, with user 202 (bob) in its includes.
Reply events(const Json& list) {
  return Reply::json_value(
      {{"data", list}, {"includes", {{"users", {{{"id", "202"}, {"username", "bob"}}}}}}});
}

class DirectMessageCommands : public ::testing::Test {
 protected:
  // Who we are (101, alice), and the partners the look-up finds (303, 505).
  void serve_account() {
    fake.on_get("/2/users/me", Reply::fixture("v2_user.json"))
        .on_get("/2/users", Reply::fixture("dm_partners.json"));
  }

  FakeService fake;
  VellSession vell{fake};
};

TEST_F(DirectMessageCommands, ReceivedMessagesInEachLayout) {
  serve_account();
  fake.on_get(kEvents, Reply::fixture("dm_events_v2.json"));

  // Partners named from the answer's includes (bob) and by the look-up
  // (erin); 404 is found nowhere. The sent message and the join event are
  // left out. CSV keeps the text whole.
  VellOutcome run = vell.run({"direct_messages", "--csv", "--decode-uris"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, kCsvHeader +
                         "9101,2024-06-30 09:15:00 +0000,bob,See https://example.com/a\n"
                         "9104,2024-06-29 22:05:00 +0000,erin,"
                         "\"Lunch, then \"\"the walk\"\"\nat two\n\nBring a coat\"\n"
                         "9105,2023-11-02 08:00:00 +0000,,Long ago\n");
  EXPECT_EQ(request_lines(fake.requests()),
            (Lines{"GET /2/dm_events oauth", "GET /2/users/me oauth", "GET /2/users bearer"}));
  EXPECT_EQ(fake.requests()[0].query,
            (Pairs{{"max_results", "20"},
                   {"event_types", "MessageCreate"},
                   {"dm_event.fields", "id,sender_id,text,created_at,dm_conversation_id,urls"},
                   {"expansions", "sender_id,participant_ids"},
                   {"user.fields", "id,username"}}));
  // The missing partners in one batch, in byte order.
  EXPECT_EQ(fake.requests()[2].query_value("ids"), "404,505");

  const CommandCase layouts[] = {
      {.words = {"dms", "--long"}, .golden = "dm_received_long.txt"},
      {.words = {"direct_messages", "-r"}, .golden = "dm_received_blocks_reversed.txt"},
  };
  run_cases(fake, vell, layouts);
}

TEST_F(DirectMessageCommands, SentMessagesShowOnlyTheOwnAccountsMessages) {
  serve_account();
  fake.on_get(kEvents, Reply::fixture("dm_events_v2.json"));
  const VellOutcome run = vell.run({"direct_messages_sent", "--csv"});
  EXPECT_EQ(run.status, 0) << run.err;
  // The partner comes from the conversation id, its name from the look-up.
  EXPECT_EQ(run.out, kCsvHeader + "9102,2024-06-30 09:20:00 +0000,carol,On my way\n");
  EXPECT_EQ(fake.requests("GET", "/2/users")[0].query_value("ids"), "303");
}

TEST_F(DirectMessageCommands, TheOlderListStandsInOnlyWhenTheNewerIsRefused) {
  serve_account();
  fake.on_get(kOlderEvents, Reply::fixture("dm_events_v1.json"));
  const std::string received =
      kCsvHeader + "8001,2024-06-30 09:15:00 +0000,carol,Old list https://t.co/b2\n";
  const Lines words = {"direct_messages", "--csv", "-n", "200"};
  const Lines fell_back = {"GET /2/dm_events oauth",
                           "GET /1.1/direct_messages/events/list.json oauth",
                           "GET /2/users/me oauth"};
  const auto first = [](Reply answer) {
    return std::vector<Answer>{{"GET", kEvents, {std::move(answer)}}};
  };
  struct Row {
    CommandCase command;
    std::string reason;  // what standard error holds
  };
  const Row rows[] = {
      {{.name = "403",
        .words = words,
        .answers = first(Reply::error(403, "Forbidden")),
        .out = received,
        .requests = fell_back},
       ""},
      {{.name = "404",
        .words = words,
        .answers = first(Reply::error(404, "Not Found")),
        .out = received,
        .requests = fell_back},
       ""},
      // Not retried, and no stand-in.
      {{.name = "429",
        .words = words,
        .answers = first(Reply::error(429, "Too Many Requests")),
        .status = 1,
        .out = "",
        .requests = Lines{"GET /2/dm_events oauth"}},
       "Too Many Requests"},
      {{.name = "500",
        .words = words,
        .answers = first(Reply::error(500, "Internal error")),
        .status = 1,
        .out = "",
        .requests = Lines{"GET /2/dm_events oauth"}},
       "Internal error"},
      // Those digits inside another failure's text are no refusal.
      {{.name = "400 naming 403 and 404",
        .words = words,
        .answers = first(Reply::error(400, "Invalid id 4031404")),
        .status = 1,
        .out = "",
        .requests = Lines{"GET /2/dm_events oauth"}},
       "Invalid id 4031404"},
  };
  run_cases(fake, vell, rows, [&](const Row& row, const VellOutcome& run) {
    if (!row.reason.empty()) {
      EXPECT_NE(run.err.find(row.reason), std::string::npos) << run.err;
    }
    EXPECT_EQ(fake.requests()[0].query_value("max_results"), "50");
    if (row.command.requests == fell_back) {
      EXPECT_EQ(fake.requests()[1].query, (Pairs{{"count", "50"}}));
    }
  });

  // The older list's users object names by key and by "id_str".
  fake.on_get(kEvents, Reply::error(403, "Forbidden"));
  VellOutcome run = vell.run({"sms", "--csv"});
  EXPECT_EQ(run.out, kCsvHeader + "8002,2024-06-30 09:16:40 +0000,frank,Sent the old way\n");

  // When the stand-in fails too, its error is the one shown.
  fake.on_get(kOlderEvents, Reply::error(401, "Unauthorized"));
  run = vell.run({"direct_messages"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "vell: Unauthorized\n");
}

TEST_F(DirectMessageCommands, TheCountIsOneToFifty) {
  serve_account();
  fake.on_get(kEvents, events(Json::array()));
  struct Row {
    CommandCase command;
    std::string sent;  // as "max_results"
  };
  const Row rows[] = {
      {{.words = {"dms"}}, "20"},
      {{.words = {"dms", "-n", "0"}}, "1"},
      {{.words = {"dms", "-n", "7"}}, "7"},
      {{.words = {"dms", "--number", "200"}}, "50"},
  };
  run_cases(fake, vell, rows, [&](const Row& row, const VellOutcome&) {
    EXPECT_EQ(fake.requests()[0].query_value("max_results"), row.sent);
  });
}

TEST_F(DirectMessageCommands, KindsDirectionsAndMalformedAnswers) {
  serve_account();
  const Json mixed = Json::parse(R"([
    {"id": "1", "type": "message_create", "sender_id": "202", "text": "older kind"},
    {"id": "2", "event_type": "MessageCreate", "sender_id": "202", "text": "newer kind"},
    {"id": "3", "event_type": "ParticipantsLeave", "sender_id": "202", "text": "dropped"},
    {"id": "4", "type": 7, "sender_id": "202", "text": "no readable kind"},
    {"id": "5", "sender_id": "101", "dm_conversation_id": "101-202", "text": "mine"},
    {"id": "6", "text": "no sender"},
    "not an event"
  ])");
  const auto answer = [](Reply reply) {
    return std::vector<Answer>{{"GET", kEvents, {std::move(reply)}}};
  };
  const CommandCase cases[] = {
      {.name = "received, of every kind",
       .words = {"dms", "--csv"},
       .answers = answer(events(mixed)),
       .out = kCsvHeader + "1,,bob,older kind\n2,,bob,newer kind\n4,,bob,no readable kind\n"
                           "6,,,no sender\n,,,\n"},
      {.name = "sent",
       .words = {"sms", "--csv"},
       .answers = answer(events(mixed)),
       .out = kCsvHeader + "5,,bob,mine\n"},
      // "events" wins over "data", even when it is no list.
      {.name = "events that are no list",
       .words = {"dms", "--csv"},
       .answers = answer(Reply::json_value({{"events", "x"}, {"data", mixed}})),
       .out = kCsvHeader},
      {.name = "data that is no list",
       .words = {"dms", "--csv"},
       .answers = answer(Reply::json(R"({"data": {"id": "1"}})")),
       .out = kCsvHeader},
      {.name = "a bare array",
       .words = {"dms", "--csv"},
       .answers = answer(Reply::json("[1, 2]")),
       .out = kCsvHeader},
      {.name = "an empty answer",
       .words = {"dms", "--long"},
       .answers = answer(Reply::status_only(200)),
       .out = ""},
      {.name = "no events",
       .words = {"dms"},
       .answers = answer(Reply::json(R"({"data": []})")),
       .out = ""},
  };
  run_cases(fake, vell, cases);

  // An answer that is not JSON is no empty listing.
  fake.on_get(kEvents, Reply::text("not JSON at all"));
  const VellOutcome run = vell.run({"dms", "--csv"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "vell: the answer of /2/dm_events is not JSON (content type text/plain)\n");
}

TEST_F(DirectMessageCommands, PartnersFoundNowhereKeepAnEmptyName) {
  fake.on_get("/2/users/me", Reply::fixture("v2_user.json"))
      .on_get(kEvents, events(Json::parse(R"([{"id": "7", "sender_id": "808", "text": "hi"}])")))
      .on_get("/2/users", Reply::error(500, "Internal error"));
  const CommandCase layouts[] = {
      {.words = {"dms", "--csv"}, .out = kCsvHeader + "7,,,hi\n", .err = ""},
      {.words = {"dms", "--long"},
       .out = "ID  Posted at  Screen name  Text\n7              @            hi  \n",
       .err = ""},
      {.words = {"dms", "--reverse"}, .out = "   @\n   hi\n\n", .err = ""},
  };
  run_cases(fake, vell, layouts, [&](const CommandCase&, const VellOutcome&) {
    // The look-up was tried by the retry rule, then given up.
    EXPECT_EQ(fake.count("GET", "/2/users"), 3u);
  });
}

TEST_F(DirectMessageCommands, HostileTextsAreShownEscapedButKeptWholeInCsv) {
  // Terminal escapes, BEL, a C1 control, a carriage return, a line feed, and
  // a byte that is no UTF-8 (the request layer reads it as U+FFFD).
  fake.on_get("/2/users/me", Reply::fixture("v2_user.json"))
      .on_get(kEvents, Reply::json(R"({"data": [{"id": "1", "sender_id": "202",
          "text": "\u001b[2Jwiped\r\u001b]0;title\u0007 \u009b6n\nnext )"
                                   "\x9b"
                                   R"("}],
          "includes": {"users": [{"id": "202", "username": "b\u001b[1mob"}]}})"));

  VellOutcome run = vell.run({"dms", "--csv"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, kCsvHeader +
                         "1,,b\x1b[1mob,\"\x1b[2Jwiped\r\x1b]0;title\x07 \xc2\x9b"
                         "6n\nnext \xef\xbf\xbd\"\n");

  // The table keeps one line per message; the block wraps at the white space.
  struct Row {
    CommandCase command;
    std::string text;  // somewhere in the out
    long lines;
  };
  const Row rows[] = {
      {{.words = {"dms", "--long"}},
       "@b\\x1b[1mob  \\x1b[2Jwiped \\x1b]0;title\\x07 \\x9b6n next \xef\xbf\xbd",
       2},
      {{.words = {"dms", "--reverse"}},
       "   @b\\x1b[1mob\n   \\x1b[2Jwiped \\x1b]0;title\\x07 \\x9b6n next \xef\xbf\xbd\n\n",
       3},
  };
  run_cases(fake, vell, rows, [](const Row& row, const VellOutcome& shown) {
    EXPECT_NE(shown.out.find(row.text), std::string::npos) << shown.out;
    EXPECT_EQ(shown.out.find_first_of("\x1b\r\x07"), std::string::npos);
    EXPECT_EQ(shown.out.find("\xc2\x9b"), std::string::npos);
    EXPECT_EQ(std::count(shown.out.begin(), shown.out.end(), '\n'), row.lines);
  });
}

TEST_F(DirectMessageCommands, AnUnknownOwnIdIsAnError) {
  fake.on_get(kEvents, Reply::fixture("dm_events_v2.json"))
      .on_get("/2/users/me", Reply::json(R"({"data": {"username": "alice"}})"));
  const CommandCase failed = {.status = 1,
                              .out = "",
                              .err = "vell: Could not find the authenticated user's id\n",
                              .requests = Lines{"GET /2/dm_events oauth", "GET /2/users/me oauth"}};
  run_cases(fake, vell, cases_for({{"direct_messages"}, {"direct_messages_sent"}}, failed));
}

TEST_F(DirectMessageCommands, DmSendsTheWordsToTheUser) {
  fake.on_get("/2/users/by/username/alice", Reply::fixture("v2_user.json"))
      .on_post("/2/dm_conversations/with/101/messages",
               Reply::json(R"({"data": {"dm_event_id": "1"}})", 201))
      .on_post("/2/dm_conversations/with/123/messages", Reply::json("{}", 201))
      .on_post("/2/dm_conversations/with/1%2F2/messages", Reply::json("{}", 201));
  struct Row {
    CommandCase command;
    std::string text;  // the message sent
  };
  const Row rows[] = {
      {{.words = {"dm", "alice", "see", "you"},
        .out = "Direct Message sent from @alice to @alice.\n",
        .requests = Lines{"GET /2/users/by/username/alice bearer",
                          "POST /2/dm_conversations/with/101/messages oauth"}},
       "see you"},
      {{.words = {"m", "@alice", " spaced ", ""},
        .out = "Direct Message sent from @alice to @alice.\n",
        .requests = Lines{"GET /2/users/by/username/alice bearer",
                          "POST /2/dm_conversations/with/101/messages oauth"}},
       " spaced  "},
      {{.words = {"dm", "123", "hi", "--id"},
        .out = "Direct Message sent from @alice to @123.\n",
        .requests = Lines{"POST /2/dm_conversations/with/123/messages oauth"}},
       "hi"},
      // A typed id is one path segment.
      {{.words = {"dm", "-i", "1/2", "hi"},
        .out = "Direct Message sent from @alice to @1/2.\n",
        .requests = Lines{"POST /2/dm_conversations/with/1%2F2/messages oauth"}},
       "hi"},
  };
  run_cases(fake, vell, rows, [&](const Row& row, const VellOutcome&) {
    EXPECT_TRUE(fake.requests().back().query.empty());
    EXPECT_EQ(fake.requests().back().json(), (Json{{"text", row.text}}));
  });
}

TEST_F(DirectMessageCommands, TooFewArgumentsFailBeforeAnyRequest) {
  // The command line itself refuses `dm USER` without a message.
  const VellOutcome typed = vell.run({"dm", "alice"});
  EXPECT_EQ(typed.status, 2);
  EXPECT_EQ(typed.out, "");

  // The runner holds the same minimums.
  HttpBackend backend = testing::backend_for(fake, std::string("token"));
  // Each path, its arguments, the command as the error names it, and its minimum.
  const std::tuple<Lines, Lines, const char*, std::uint64_t> cases[] = {
      {{"dm"}, {"alice"}, "dm", 2},
      {{"delete", "dm"}, {}, "delete dm", 1},
  };
  for (const auto& [path, args, command, minimum] : cases) {
    SCOPED_TRACE(command);
    StringOutputStream out;
    StringOutputStream err;
    StringInputStream in("");
    Console console{out, err, in};
    const auto status = run_command(path, ParsedOptions{}, args, vell.settings_path(), fake.bases(),
                                    console, system_clock(), &backend);
    ASSERT_FALSE(status.has_value());
    const auto* missing = std::get_if<MissingArgument>(&status.error());
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->command, command);
    EXPECT_EQ(missing->expected, minimum);
    EXPECT_EQ(out.text() + err.text(), "");
  }
  EXPECT_TRUE(fake.requests().empty());
}

TEST_F(DirectMessageCommands, DmFailuresSendOrConfirmNothing) {
  fake.on_get("/2/users/by/username/nobody",
              Reply::json(
                  R"({"errors": [{"detail": "Could not find user with username: [nobody]."}]})"))
      .on_get("/2/users/by/username/alice", Reply::fixture("v2_user.json"));
  const CommandCase cases[] = {
      {.words = {"dm", "nobody", "hi"},
       .status = 1,
       .out = "",
       .err = "vell: Could not find user with username: [nobody].\n",
       .requests = Lines{"GET /2/users/by/username/nobody bearer"}},
      {.words = {"dm", "", "hi", "--id"},
       .status = 1,
       .out = "",
       .err = "vell: Could not find the id of user ''\n",
       .requests = Lines{}},
      // The service refuses the message, or answers that it was not sent.
      {.name = "a refusal",
       .words = {"dm", "alice", "hi"},
       .answers = {{"POST",
                    "/2/dm_conversations/with/101/messages",
                    {Reply::error(403, "You cannot send messages to this user.")}}},
       .status = 1,
       .out = "",
       .err = "vell: You cannot send messages to this user.\n"},
      {.name = "errors only",
       .words = {"dm", "alice", "hi"},
       .answers = {{"POST",
                    "/2/dm_conversations/with/101/messages",
                    {Reply::json(R"({"errors": [{"message": "Recipient not found"}]})")}}},
       .status = 1,
       .out = "",
       .err = "vell: Recipient not found\n"},
  };
  run_cases(fake, vell, cases);
}

TEST_F(DirectMessageCommands, DeleteDmDeletesEachIdInOrder) {
  fake.on_delete("/2/dm_events/42", Reply::json(R"({"data": {"deleted": true}})"))
      .on_delete("/2/dm_events/1%2F2", Reply::json(R"({"data": {"deleted": true}})"))
      .on_delete("/2/dm_events/13", Reply::error(404, "Not Found"));
  const CommandCase cases[] = {
      {.words = {"delete", "dm", " 42 ", "1/2", "--force"},
       .out = "",
       .err = "",
       .requests = Lines{"DELETE /2/dm_events/42 oauth", "DELETE /2/dm_events/1%2F2 oauth"}},
      // The first failure ends it; the deletion before stays done.
      {.words = {"delete", "m", "42", "13", "1/2"},
       .status = 1,
       .out = "",
       .err = "vell: Not Found\n",
       .requests = Lines{"DELETE /2/dm_events/42 oauth", "DELETE /2/dm_events/13 oauth"}},
      // A blank id anywhere: nothing is deleted.
      {.words = {"delete", "dm", "42", " "},
       .status = 1,
       .out = "",
       .err = "vell: Direct message id must not be empty\n",
       .requests = Lines{}},
      {.words = {"delete", "dm"},
       .status = 1,
       .out = "",
       .err = "vell: Missing required argument for command delete dm: expected at least 1 "
              "arguments\n",
       .requests = Lines{}},
  };
  run_cases(fake, vell, cases, [&](const CommandCase&, const VellOutcome&) {
    for (const auto& request : fake.requests()) EXPECT_TRUE(request.query.empty());
  });
}

}  // namespace
}  // namespace vell
