// The direct-message commands end to end: the listings in each layout with
// the other party named, the older event list standing in, the kind and
// direction filters, sending and deleting.
#include <gtest/gtest.h>

#include <algorithm>

#include "runner/run_command.h"
#include "support/fake_service.h"
#include "support/golden.h"
#include "support/test_backend.h"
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

  const std::pair<Lines, const char*> layouts[] = {
      {{"dms", "--long"}, "dm_received_long.txt"},
      {{"direct_messages", "-r"}, "dm_received_blocks_reversed.txt"},
  };
  for (const auto& [words, golden] : layouts) {
    run = vell.run(words);
    EXPECT_EQ(run.status, 0) << golden << ": " << run.err;
    testing::expect_golden(golden, run.out);
  }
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
  struct Case {
    Reply first;
    std::string out;
    std::string err;
    Lines requests;
  };
  const Lines fell_back = {"GET /2/dm_events oauth",
                           "GET /1.1/direct_messages/events/list.json oauth",
                           "GET /2/users/me oauth"};
  const Case cases[] = {
      {Reply::error(403, "Forbidden"), received, "", fell_back},
      {Reply::error(404, "Not Found"), received, "", fell_back},
      // Not retried, and no stand-in.
      {Reply::error(429, "Too Many Requests"), "", "Too Many Requests", {"GET /2/dm_events oauth"}},
      {Reply::error(500, "Internal error"), "", "Internal error", {"GET /2/dm_events oauth"}},
      // Those digits inside another failure's text are no refusal.
      {Reply::error(400, "Invalid id 4031404"),
       "",
       "Invalid id 4031404",
       {"GET /2/dm_events oauth"}},
  };
  for (const Case& c : cases) {
    fake.clear_requests();
    fake.on_get(kEvents, c.first);
    const VellOutcome run = vell.run({"direct_messages", "--csv", "-n", "200"});
    EXPECT_EQ(run.status, c.err.empty() ? 0 : 1) << c.err;
    EXPECT_EQ(run.out, c.out) << c.err;
    if (!c.err.empty()) {
      EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
    }
    EXPECT_EQ(request_lines(fake.requests()), c.requests) << c.err;
    EXPECT_EQ(fake.requests()[0].query_value("max_results"), "50");
    if (c.requests == fell_back) {
      EXPECT_EQ(fake.requests()[1].query, (Pairs{{"count", "50"}}));
    }
  }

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
  const std::pair<Lines, const char*> cases[] = {
      {{"dms"}, "20"},
      {{"dms", "-n", "0"}, "1"},
      {{"dms", "-n", "7"}, "7"},
      {{"dms", "--number", "200"}, "50"},
  };
  for (const auto& [words, sent] : cases) {
    fake.clear_requests();
    EXPECT_EQ(vell.run(words).status, 0);
    EXPECT_EQ(fake.requests()[0].query_value("max_results"), sent) << sent;
  }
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
  struct Case {
    Reply answer;
    Lines words;
    std::string out;
  };
  const Case cases[] = {
      {events(mixed),
       {"dms", "--csv"},
       kCsvHeader + "1,,bob,older kind\n2,,bob,newer kind\n4,,bob,no readable kind\n"
                    "6,,,no sender\n,,,\n"},
      {events(mixed), {"sms", "--csv"}, kCsvHeader + "5,,bob,mine\n"},
      // "events" wins over "data", even when it is no list.
      {Reply::json_value({{"events", "x"}, {"data", mixed}}), {"dms", "--csv"}, kCsvHeader},
      {Reply::json(R"({"data": {"id": "1"}})"), {"dms", "--csv"}, kCsvHeader},
      {Reply::json("[1, 2]"), {"dms", "--csv"}, kCsvHeader},
      {Reply::status_only(200), {"dms", "--long"}, ""},
      {Reply::json(R"({"data": []})"), {"dms"}, ""},
  };
  for (const Case& c : cases) {
    fake.on_get(kEvents, c.answer);
    const VellOutcome run = vell.run(c.words);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, c.out) << c.words[0] << " " << c.answer.body;
  }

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
  const std::pair<const char*, std::string> layouts[] = {
      {"--csv", kCsvHeader + "7,,,hi\n"},
      {"--long", "ID  Posted at  Screen name  Text\n7              @            hi  \n"},
      {"--reverse", "   @\n   hi\n\n"},
  };
  for (const auto& [flag, out] : layouts) {
    fake.clear_requests();
    const VellOutcome run = vell.run({"dms", flag});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, out) << flag;
    // The look-up was tried by the retry rule, then given up.
    EXPECT_EQ(fake.count("GET", "/2/users"), 3u);
  }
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
  struct Shown {
    const char* flag;
    std::string text;
    long lines;
  };
  const Shown shown[] = {
      {"--long", "@b\\x1b[1mob  \\x1b[2Jwiped\\x0d\\x1b]0;title\\x07 \\x9b6n next \xef\xbf\xbd", 2},
      {"--reverse",
       "   @b\\x1b[1mob\n   \\x1b[2Jwiped \\x1b]0;title\\x07 \\x9b6n next \xef\xbf\xbd\n\n", 3},
  };
  for (const auto& [flag, text, lines] : shown) {
    run = vell.run({"dms", flag});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find(text), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find_first_of("\x1b\r\x07"), std::string::npos) << flag;
    EXPECT_EQ(run.out.find("\xc2\x9b"), std::string::npos) << flag;
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), lines) << flag;
  }
}

TEST_F(DirectMessageCommands, AnUnknownOwnIdIsAnError) {
  fake.on_get(kEvents, Reply::fixture("dm_events_v2.json"))
      .on_get("/2/users/me", Reply::json(R"({"data": {"username": "alice"}})"));
  for (const char* word : {"direct_messages", "direct_messages_sent"}) {
    fake.clear_requests();
    const VellOutcome run = vell.run({word});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "vell: Could not find the authenticated user's id\n");
    EXPECT_EQ(request_lines(fake.requests()),
              (Lines{"GET /2/dm_events oauth", "GET /2/users/me oauth"}));
  }
}

TEST_F(DirectMessageCommands, DmSendsTheWordsToTheUser) {
  fake.on_get("/2/users/by/username/alice", Reply::fixture("v2_user.json"))
      .on_post("/2/dm_conversations/with/101/messages",
               Reply::json(R"({"data": {"dm_event_id": "1"}})", 201))
      .on_post("/2/dm_conversations/with/123/messages", Reply::json("{}", 201))
      .on_post("/2/dm_conversations/with/1%2F2/messages", Reply::json("{}", 201));
  struct Case {
    Lines words;
    Lines requests;
    std::string text;
    std::string out;
  };
  const Case cases[] = {
      {{"dm", "alice", "see", "you"},
       {"GET /2/users/by/username/alice bearer",
        "POST /2/dm_conversations/with/101/messages oauth"},
       "see you",
       "Direct Message sent from @alice to @alice.\n"},
      {{"m", "@alice", " spaced ", ""},
       {"GET /2/users/by/username/alice bearer",
        "POST /2/dm_conversations/with/101/messages oauth"},
       " spaced  ",
       "Direct Message sent from @alice to @alice.\n"},
      {{"dm", "123", "hi", "--id"},
       {"POST /2/dm_conversations/with/123/messages oauth"},
       "hi",
       "Direct Message sent from @alice to @123.\n"},
      // A typed id is one path segment.
      {{"dm", "-i", "1/2", "hi"},
       {"POST /2/dm_conversations/with/1%2F2/messages oauth"},
       "hi",
       "Direct Message sent from @alice to @1/2.\n"},
  };
  for (const Case& c : cases) {
    fake.clear_requests();
    const VellOutcome run = vell.run(c.words);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(request_lines(fake.requests()), c.requests);
    EXPECT_TRUE(fake.requests().back().query.empty());
    EXPECT_EQ(fake.requests().back().json(), (Json{{"text", c.text}}));
  }
}

TEST_F(DirectMessageCommands, TooFewArgumentsFailBeforeAnyRequest) {
  // The command line itself refuses `dm USER` without a message.
  const VellOutcome typed = vell.run({"dm", "alice"});
  EXPECT_EQ(typed.status, 2);
  EXPECT_EQ(typed.out, "");

  // The runner holds the same minimums.
  HttpBackend backend = testing::backend_for(fake, std::string("token"));
  const std::tuple<Lines, Lines, std::uint64_t> cases[] = {
      {{"dm"}, {"alice"}, 2},
      {{"delete", "dm"}, {}, 1},
  };
  for (const auto& [path, args, minimum] : cases) {
    StringOutputStream out;
    StringOutputStream err;
    StringInputStream in("");
    Console console{out, err, in};
    const auto status = run_command(path, ParsedOptions{}, args, vell.settings_path(), fake.bases(),
                                    console, system_clock(), &backend);
    ASSERT_FALSE(status.has_value());
    const auto* missing = std::get_if<MissingArgument>(&status.error());
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->command, path.size() == 1 ? "dm" : "delete dm");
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
  struct Case {
    Lines words;
    std::string err;
    Lines requests;
  };
  const Case cases[] = {
      {{"dm", "nobody", "hi"},
       "vell: Could not find user with username: [nobody].\n",
       {"GET /2/users/by/username/nobody bearer"}},
      {{"dm", "", "hi", "--id"}, "vell: Could not find the id of user ''\n", {}},
  };
  for (const Case& c : cases) {
    fake.clear_requests();
    const VellOutcome run = vell.run(c.words);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(request_lines(fake.requests()), c.requests) << c.err;
  }

  // The service refuses the message, or answers that it was not sent.
  const std::pair<Reply, const char*> refusals[] = {
      {Reply::error(403, "You cannot send messages to this user."),
       "vell: You cannot send messages to this user.\n"},
      {Reply::json(R"({"errors": [{"message": "Recipient not found"}]})"),
       "vell: Recipient not found\n"},
  };
  for (const auto& [answer, err] : refusals) {
    fake.on_post("/2/dm_conversations/with/101/messages", answer);
    const VellOutcome run = vell.run({"dm", "alice", "hi"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, err);
  }
}

TEST_F(DirectMessageCommands, DeleteDmDeletesEachIdInOrder) {
  fake.on_delete("/2/dm_events/42", Reply::json(R"({"data": {"deleted": true}})"))
      .on_delete("/2/dm_events/1%2F2", Reply::json(R"({"data": {"deleted": true}})"))
      .on_delete("/2/dm_events/13", Reply::error(404, "Not Found"));
  struct Case {
    Lines words;
    int status;
    std::string err;
    Lines requests;
  };
  const Case cases[] = {
      {{"delete", "dm", " 42 ", "1/2", "--force"},
       0,
       "",
       {"DELETE /2/dm_events/42 oauth", "DELETE /2/dm_events/1%2F2 oauth"}},
      // The first failure ends it; the deletion before stays done.
      {{"delete", "m", "42", "13", "1/2"},
       1,
       "vell: Not Found\n",
       {"DELETE /2/dm_events/42 oauth", "DELETE /2/dm_events/13 oauth"}},
      // A blank id anywhere: nothing is deleted.
      {{"delete", "dm", "42", " "}, 1, "vell: Direct message id must not be empty\n", {}},
      {{"delete", "dm"},
       1,
       "vell: Missing required argument for command delete dm: expected at least 1 arguments\n",
       {}},
  };
  for (const Case& c : cases) {
    fake.clear_requests();
    const VellOutcome run = vell.run(c.words);
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(request_lines(fake.requests()), c.requests) << c.err;
    for (const auto& request : fake.requests()) EXPECT_TRUE(request.query.empty());
  }
}

}  // namespace
}  // namespace vell
