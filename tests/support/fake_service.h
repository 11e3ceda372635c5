// FakeService: a fake of the X API on 127.0.0.1, for tests that drive the
// request layer and the commands end to end without the internet.
//
//   vell::testing::FakeService fake;            // listens on a random free port
//   fake.on_get("/2/users/me", Reply::fixture("v2_user.json"))
//       .on_get("/2/tweets", {Reply::error(503, "busy"), Reply::json(R"({"data":[]})")})
//       .serve_bearer_token("app-token");        // POST /oauth2/token
//   fake.check_oauth("consumer-secret", "token-secret");
//
//   HttpBackend backend = testing::backend_for(fake);   // support/test_backend.h
//   ... run the code under test ...
//
//   ASSERT_EQ(fake.count("GET", "/2/tweets"), 2u);
//   const RecordedRequest& last = fake.requests().back();
//   EXPECT_EQ(last.query_value("max_results"), "20");
//   EXPECT_TRUE(fake.unmatched().empty());
//
// Declare the FakeService before the backend that talks to it, so the backend
// (and its connections) go first. support/sample_account.h holds an account
// whose secrets match check_oauth(kConsumerSecret, kTokenSecret).
//
// Routes match the method and the path exactly as sent: still percent-encoded
// and without the query ("/2/users/by/username/a%2Fb"). A route given one
// Reply answers with it every time; given several, it answers with them in
// turn and repeats the last. A request without a route gets a 404 whose
// "errors" message names it, and is listed by unmatched(). routes() takes
// the routes as they stand and restore_routes() puts exactly those back,
// each from its first reply again: a table of command cases
// (support/command_cases.h) starts every case from its shared routes so.
//
// Every request is recorded (method, path, query pairs in order, headers,
// body), including unmatched ones and those refused by the checks below.
//
// check_oauth(): every request whose Authorization starts with "OAuth " must
// carry a valid HMAC-SHA1 signature for the given secrets (the fake computes
// it on its own, from the request as received: query pairs and a form body
// take part); a bad one gets 401 "Could not authenticate you." and its
// RecordedRequest::oauth_problem says why. check_bearer() does the same for
// "Bearer " tokens.
//
// A Reply can wait before its head (after), stream its body in chunks
// (Reply::stream, with_chunk_delay), fall silent after the chunks
// (then_silence), end the connection abruptly instead of finishing
// (then_drop: a plain body is then cut short of its announced length), or
// never finish, sending one piece again and again until the client hangs up
// (then_repeat, Reply::endless).
// Waits end early when the FakeService is destroyed. Reply::from_request
// makes the answer when the request arrives, from the request and what came
// before it (an answer that echoes what the client sent earlier).
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "api/service_bases.h"
#include "core/json.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace vell::testing {

using Pairs = std::vector<std::pair<std::string, std::string>>;

struct RecordedRequest {
  std::string method;
  std::string target;     // the request target exactly as sent
  std::string path;       // as sent: percent-encoded, no query
  std::string raw_query;  // as sent, without the '?'
  Pairs query;            // decoded ('+' is a blank), in the order sent
  Pairs headers;          // as received
  std::string body;
  std::string oauth_problem;  // why check_oauth refused it; empty otherwise

  // First value of a header (names compared ignoring case); "" when absent.
  std::string header(std::string_view name) const;
  bool has_header(std::string_view name) const;
  // First value of a query parameter.
  std::optional<std::string> query_value(std::string_view key) const;
  // The body decoded as application/x-www-form-urlencoded.
  Pairs form() const;
  // The body parsed as JSON (a discarded value when it is not JSON).
  Json json() const;
};

struct Reply {
  int status = 200;
  std::string content_type = "application/json";
  std::string body;
  Pairs headers;
  std::vector<std::string> chunks;  // when not empty: sent one by one, chunked
  std::chrono::milliseconds delay{0};
  std::chrono::milliseconds chunk_delay{0};
  std::chrono::milliseconds silence{0};
  bool drop = false;
  std::string repeat;  // when not empty: sent without end after the chunks
  // When set: called as the request arrives, and its Reply is sent instead.
  std::function<Reply(const RecordedRequest& request)> make;

  static Reply json(std::string body, int status = 200);
  // The value serialised.
  static Reply json_value(const Json& value, int status = 200);
  // The text of tests/fixtures/<name>, as JSON.
  static Reply fixture(const std::string& name, int status = 200);
  static Reply text(std::string body, int status = 200, std::string content_type = "text/plain");
  // {"errors":[{"message": message}]} with the status.
  static Reply error(int status, std::string message);
  // A bare status with an empty body.
  static Reply status_only(int status);
  // A 200 answer whose body is the chunks, each sent as it comes.
  static Reply stream(std::vector<std::string> chunks);
  // An answer whose body never ends: `piece` again and again.
  static Reply endless(std::string piece, int status = 200);
  // The Reply that `make` returns for the request. It runs outside the
  // fake's lock, so it may read the requests recorded so far.
  static Reply from_request(std::function<Reply(const RecordedRequest& request)> make);

  Reply& after(std::chrono::milliseconds wait);
  Reply& with_header(std::string name, std::string value);
  Reply& with_content_type(std::string type);
  Reply& with_chunk_delay(std::chrono::milliseconds wait);
  Reply& then_silence(std::chrono::milliseconds wait);
  Reply& then_drop();
  Reply& then_repeat(std::string piece);
};

class FakeService {
 public:
  // A route: the method and path it answers, its replies, and the turn of
  // the reply it gives next.
  struct Route {
    std::string method;
    std::string path;
    std::vector<Reply> replies;
    std::size_t next = 0;
  };

  FakeService();
  ~FakeService();
  FakeService(const FakeService&) = delete;
  FakeService& operator=(const FakeService&) = delete;

  // "http://127.0.0.1:PORT"
  const std::string& url() const { return url_; }
  // All three service bases pointed at url().
  ServiceBases bases() const;

  FakeService& on(std::string method, std::string path, Reply reply);
  FakeService& on(std::string method, std::string path, std::vector<Reply> replies);
  FakeService& on_get(std::string path, Reply reply);
  FakeService& on_get(std::string path, std::vector<Reply> replies);
  FakeService& on_post(std::string path, Reply reply);
  FakeService& on_post(std::string path, std::vector<Reply> replies);
  FakeService& on_delete(std::string path, Reply reply);
  FakeService& on_delete(std::string path, std::vector<Reply> replies);

  // POST /oauth2/token answering {"token_type":"bearer","access_token":token}.
  FakeService& serve_bearer_token(std::string token = "fake-bearer-token");

  FakeService& check_oauth(std::string consumer_secret, std::string token_secret);
  FakeService& check_bearer(std::string token);

  // The routes as they stand, and a way back to them: restore_routes drops
  // every route set since and starts each route's replies over from the
  // first. The checks above and the recorded requests stay as they are.
  std::vector<Route> routes() const;
  FakeService& restore_routes(std::vector<Route> routes);

  // Snapshots of the requests received so far, in arrival order.
  std::vector<RecordedRequest> requests() const;
  std::vector<RecordedRequest> requests(std::string_view method, std::string_view path) const;
  std::size_t count(std::string_view method, std::string_view path) const;
  // "METHOD path" of every request that had no route.
  std::vector<std::string> unmatched() const;
  void clear_requests();

 private:
  void handle(const httplib::Request& request, httplib::Response& response);
  void answer(const Reply& reply, httplib::Response& response);
  // Sleeps up to `wait`; false when the service is shutting down.
  bool pause(std::chrono::milliseconds wait);

  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  std::string url_;

  mutable std::mutex mutex_;
  std::condition_variable stopping_signal_;
  bool stopping_ = false;
  std::vector<Route> routes_;
  std::vector<RecordedRequest> requests_;
  std::vector<std::string> unmatched_;
  std::optional<std::pair<std::string, std::string>> oauth_secrets_;
  std::optional<std::string> bearer_token_;
};

// Why an OAuth 1.0a Authorization header does not sign the request for the
// secrets, or "" when it does. `origin` is the scheme, host and port the
// request was sent to ("http://127.0.0.1:PORT"). Computed independently of
// vell's own signer.
std::string oauth_problem(const RecordedRequest& request, std::string_view origin,
                          std::string_view consumer_secret, std::string_view token_secret);

// The parameters of an OAuth Authorization header, decoded, in order.
Pairs oauth_header_params(std::string_view authorization);

// The standard Base64 of the bytes, with padding, computed by OpenSSL rather
// than by vell's own encoder.
std::string base64_of(std::string_view bytes);

}  // namespace vell::testing
