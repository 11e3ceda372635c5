/*
 * Runs an HTTP server on its own thread and answers from a table of scripted replies, recording
 * what arrives. A request goes through handle(), which splits it up, applies the optional OAuth
 * and bearer checks, picks the route's next reply and stores the record; answer() then plays that
 * reply out, with its waits, chunks or broken ending. Routes, records, secrets and the stopping
 * flag are shared between the test's thread and the server's handlers under one mutex. Waits and
 * replies made by a callback run without holding it for long, so that other requests and the test
 * can go on.
 */
#include "support/fake_service.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <algorithm>
#include <cctype>

#include "support/paths.h"

namespace vell::testing {
namespace {

bool same_ignoring_case(std::string_view a, std::string_view b) {
  // std::equal reads as many characters of b as a has, so the sizes must be compared first. The
  // casts matter because std::tolower is undefined for negative char values.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

// The value of a hex digit in either case, or -1, which unescape() takes as a sign that the '%' is
// ordinary text.
int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Decodes percent escapes: with plus_is_blank, "a%2Fb+c" becomes "a/b c". A '%' without two hex
// digits after it is kept as it stands, so malformed input passes through instead of failing.
std::string unescape(std::string_view text, bool plus_is_blank) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (plus_is_blank && text[i] == '+') {
      out += ' ';
    } else if (text[i] == '%' && i + 2 < text.size() && hex_digit(text[i + 1]) >= 0 &&
               hex_digit(text[i + 2]) >= 0) {
      out += static_cast<char>(hex_digit(text[i + 1]) * 16 + hex_digit(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

// Splits at '&' and then at the first '=' before decoding, so an escaped %26 or %3D stays inside
// its name or value. Order and duplicates are kept; "a=1&&b" gives (a, 1) and (b, ""), the empty
// piece being skipped.
Pairs parse_form(std::string_view text) {
  Pairs pairs;
  while (!text.empty()) {
    const auto amp = text.find('&');
    const std::string_view piece = text.substr(0, amp);
    text = amp == std::string_view::npos ? std::string_view() : text.substr(amp + 1);
    if (piece.empty()) continue;
    const auto equals = piece.find('=');
    pairs.emplace_back(unescape(piece.substr(0, equals), true),
                       equals == std::string_view::npos ? std::string()
                                                        : unescape(piece.substr(equals + 1), true));
  }
  return pairs;
}

// RFC 3986 encoding as OAuth asks, written here apart from vell's own.
std::string oauth_encode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    // These characters stay as they are; other bytes become '%' and two upper-case hex digits. A
    // blank is thus "%20" and not '+', and '/' (0x2F) gives kHex[2] and kHex[15], "%2F". The case
    // of the digits matters, since the result is signed.
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      out += ch;
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

std::string hmac_sha1_base64(const std::string& key, const std::string& text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  HMAC(EVP_sha1(), key.data(), static_cast<int>(key.size()),
       reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest, &length);
  // The digest is raw bytes that may include zeros, so its length is passed along. The 20 bytes of
  // SHA-1 make 28 Base64 characters.
  return base64_of(std::string_view(reinterpret_cast<const char*>(digest), length));
}

}  // namespace

// ---- RecordedRequest

std::string RecordedRequest::header(std::string_view name) const {
  for (const auto& [key, value] : headers) {
    if (same_ignoring_case(key, name)) return value;
  }
  return {};
}

bool RecordedRequest::has_header(std::string_view name) const {
  return std::any_of(headers.begin(), headers.end(),
                     [&](const auto& header) { return same_ignoring_case(header.first, name); });
}

std::optional<std::string> RecordedRequest::query_value(std::string_view key) const {
  for (const auto& [name, value] : query) {
    if (name == key) return value;
  }
  return std::nullopt;
}

Pairs RecordedRequest::form() const { return parse_form(body); }

Json RecordedRequest::json() const { return Json::parse(body, nullptr, false); }

// ---- Reply

Reply Reply::json(std::string body, int status) {
  Reply reply;
  reply.status = status;
  reply.body = std::move(body);
  return reply;
}

Reply Reply::json_value(const Json& value, int status) { return json(value.dump(), status); }

Reply Reply::fixture(const std::string& name, int status) {
  return json(read_fixture(name), status);
}

Reply Reply::text(std::string body, int status, std::string content_type) {
  Reply reply = json(std::move(body), status);
  reply.content_type = std::move(content_type);
  return reply;
}

Reply Reply::error(int status, std::string message) {
  // Json::array makes the list an array outright, because nlohmann's braces choose between object
  // and array by the shape of what they hold.
  return json_value(Json{{"errors", Json::array({Json{{"message", std::move(message)}}})}}, status);
}

Reply Reply::status_only(int status) {
  Reply reply = text("", status, "text/plain");
  return reply;
}

Reply Reply::stream(std::vector<std::string> chunks) {
  Reply reply;
  reply.chunks = std::move(chunks);
  return reply;
}

Reply Reply::endless(std::string piece, int status) {
  Reply reply;
  reply.status = status;
  reply.repeat = std::move(piece);
  return reply;
}

// handle() sends the Reply that `make` returns in place of this one, so a delay, header or status
// belongs on the returned Reply; set on this outer one it has no effect.
Reply Reply::from_request(std::function<Reply(const RecordedRequest& request)> make) {
  Reply reply;
  reply.make = std::move(make);
  return reply;
}

Reply& Reply::after(std::chrono::milliseconds wait) {
  delay = wait;
  return *this;
}

Reply& Reply::with_header(std::string name, std::string value) {
  headers.emplace_back(std::move(name), std::move(value));
  return *this;
}

Reply& Reply::with_content_type(std::string type) {
  content_type = std::move(type);
  return *this;
}

Reply& Reply::with_chunk_delay(std::chrono::milliseconds wait) {
  chunk_delay = wait;
  return *this;
}

Reply& Reply::then_silence(std::chrono::milliseconds wait) {
  silence = wait;
  return *this;
}

Reply& Reply::then_drop() {
  drop = true;
  return *this;
}

Reply& Reply::then_repeat(std::string piece) {
  repeat = std::move(piece);
  return *this;
}

// ---- FakeService

FakeService::FakeService() : server_(std::make_unique<httplib::Server>()) {
  server_->set_keep_alive_timeout(1);
  const auto handler = [this](const httplib::Request& request, httplib::Response& response) {
    handle(request, response);
  };
  // POST bodies are read here rather than by httplib, which refuses a form
  // body of more than 8 KB (an uploaded image is far larger).
  const auto reading_handler = [this](const httplib::Request& request, httplib::Response& response,
                                      const httplib::ContentReader& read) {
    // The request is const and arrives here without its body, so a copy collects the pieces from
    // the reader. Returning true asks for the next piece.
    httplib::Request whole = request;
    read([&](const char* data, std::size_t length) {
      whole.body.append(data, length);
      return true;
    });
    handle(whole, response);
  };
  server_->Get(".*", handler);
  server_->Post(".*", reading_handler);
  server_->Put(".*", handler);
  server_->Patch(".*", handler);
  server_->Delete(".*", handler);
  // Binding comes before the thread starts, so the port is known when url_ is built. On failure
  // url_ stays empty and no thread exists, which the destructor allows for.
  const int port = server_->bind_to_any_port("127.0.0.1");
  if (port < 0) {
    ADD_FAILURE() << "the fake service could not bind a port on 127.0.0.1";
    return;
  }
  url_ = "http://127.0.0.1:" + std::to_string(port);
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  // stop() is ignored until the accept loop runs, so wait for it.
  while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

FakeService::~FakeService() {
  {
    // The flag is set under the mutex so that a pause() between testing it and going to sleep
    // cannot miss the signal. Waking the sleepers must come before the join below, or a handler in
    // a long wait would hold it up.
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  stopping_signal_.notify_all();
  // The thread is not joinable when the port could not be bound.
  if (thread_.joinable()) {
    server_->stop();
    thread_.join();
  }
}

ServiceBases FakeService::bases() const { return ServiceBases{url_, url_, url_}; }

FakeService& FakeService::on(std::string method, std::string path, std::vector<Reply> replies) {
  std::lock_guard lock(mutex_);
  // Dropping an earlier route first keeps one route for a method and path. The new one starts at
  // its first reply, whatever turn the old one had reached.
  routes_.erase(
      std::remove_if(routes_.begin(), routes_.end(),
                     [&](const Route& r) { return r.method == method && r.path == path; }),
      routes_.end());
  routes_.push_back(Route{std::move(method), std::move(path), std::move(replies), 0});
  return *this;
}

FakeService& FakeService::on(std::string method, std::string path, Reply reply) {
  return on(std::move(method), std::move(path), std::vector<Reply>{std::move(reply)});
}

FakeService& FakeService::on_get(std::string path, Reply reply) {
  return on("GET", std::move(path), std::move(reply));
}
FakeService& FakeService::on_get(std::string path, std::vector<Reply> replies) {
  return on("GET", std::move(path), std::move(replies));
}
FakeService& FakeService::on_post(std::string path, Reply reply) {
  return on("POST", std::move(path), std::move(reply));
}
FakeService& FakeService::on_post(std::string path, std::vector<Reply> replies) {
  return on("POST", std::move(path), std::move(replies));
}
FakeService& FakeService::on_delete(std::string path, Reply reply) {
  return on("DELETE", std::move(path), std::move(reply));
}
FakeService& FakeService::on_delete(std::string path, std::vector<Reply> replies) {
  return on("DELETE", std::move(path), std::move(replies));
}

FakeService& FakeService::serve_bearer_token(std::string token) {
  return on_post("/oauth2/token", Reply::json_value(Json{{"token_type", "bearer"},
                                                         {"access_token", std::move(token)}}));
}

FakeService& FakeService::check_oauth(std::string consumer_secret, std::string token_secret) {
  std::lock_guard lock(mutex_);
  oauth_secrets_.emplace(std::move(consumer_secret), std::move(token_secret));
  return *this;
}

FakeService& FakeService::check_bearer(std::string token) {
  std::lock_guard lock(mutex_);
  bearer_token_ = std::move(token);
  return *this;
}

std::vector<FakeService::Route> FakeService::routes() const {
  std::lock_guard lock(mutex_);
  return routes_;
}

FakeService& FakeService::restore_routes(std::vector<Route> routes) {
  // A snapshot from routes() may carry turns already taken, so they are set back to 0. The
  // argument is the function's own copy, so this part needs no lock.
  for (Route& route : routes) route.next = 0;
  std::lock_guard lock(mutex_);
  routes_ = std::move(routes);
  return *this;
}

std::vector<RecordedRequest> FakeService::requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

std::vector<RecordedRequest> FakeService::requests(std::string_view method,
                                                   std::string_view path) const {
  std::lock_guard lock(mutex_);
  std::vector<RecordedRequest> found;
  for (const auto& request : requests_) {
    if (request.method == method && request.path == path) found.push_back(request);
  }
  return found;
}

std::size_t FakeService::count(std::string_view method, std::string_view path) const {
  return requests(method, path).size();
}

std::vector<std::string> FakeService::unmatched() const {
  std::lock_guard lock(mutex_);
  return unmatched_;
}

void FakeService::clear_requests() {
  std::lock_guard lock(mutex_);
  requests_.clear();
  unmatched_.clear();
}

bool FakeService::pause(std::chrono::milliseconds wait) {
  std::unique_lock lock(mutex_);
  // wait_for releases the mutex while it sleeps, so other requests are still served; the caller
  // must not hold the mutex already. A wait of 0 just tests the flag.
  stopping_signal_.wait_for(lock, wait, [this] { return stopping_; });
  return !stopping_;
}

void FakeService::handle(const httplib::Request& request, httplib::Response& response) {
  RecordedRequest record;
  record.method = request.method;
  const std::string& target = request.target;
  record.target = target;
  // Without a '?' the mark is npos, and substr(0, npos) takes the whole target as the path.
  // "/2/tweets?a=1" gives the path "/2/tweets" and the raw query "a=1".
  const auto mark = target.find('?');
  record.path = target.substr(0, mark);
  if (mark != std::string::npos) record.raw_query = target.substr(mark + 1);
  record.query = parse_form(record.raw_query);
  for (const auto& header : request.headers) record.headers.push_back(header);
  record.body = request.body;

  std::optional<Reply> reply;
  std::optional<RecordedRequest> made_from;  // for a Reply made from the request
  {
    std::lock_guard lock(mutex_);
    const std::string authorization = record.header("Authorization");
    // The checks come before the route look-up, so a refused request does not use up one of the
    // route's replies. A request with another kind of Authorization, or none, goes on to the
    // routes.
    if (oauth_secrets_ && authorization.starts_with("OAuth ")) {
      record.oauth_problem =
          oauth_problem(record, url_, oauth_secrets_->first, oauth_secrets_->second);
      if (!record.oauth_problem.empty()) {
        reply =
            Reply::json(R"({"errors":[{"code":32,"message":"Could not authenticate you."}]})", 401);
      }
    }
    if (!reply && bearer_token_ && authorization.starts_with("Bearer ") &&
        authorization != "Bearer " + *bearer_token_) {
      reply = Reply::json(R"({"title":"Unauthorized","detail":"Unauthorized","status":401})", 401);
    }
    if (!reply) {
      auto route = std::find_if(routes_.begin(), routes_.end(), [&](const Route& r) {
        return r.method == record.method && r.path == record.path;
      });
      if (route == routes_.end() || route->replies.empty()) {
        unmatched_.push_back(record.method + " " + record.path);
        reply = Reply::error(404, "No route for " + record.method + " " + record.path);
      } else {
        // The turn keeps counting past the end and min() holds it at the last reply: with two
        // replies, turns 0, 1, 2 and 3 give replies 0, 1, 1 and 1. An empty list was handled
        // above, so size() - 1 cannot wrap.
        reply = route->replies[std::min(route->next, route->replies.size() - 1)];
        ++route->next;
      }
    }
    // The copy must be taken before the record is moved into requests_. The callback therefore
    // finds its own request already among the recorded ones.
    if (reply->make) made_from = record;
    requests_.push_back(std::move(record));
  }
  // Runs after the lock is released: a callback that calls requests() would otherwise lock the
  // same non-recursive mutex twice.
  if (made_from) reply = reply->make(*made_from);
  answer(*reply, response);
}

void FakeService::answer(const Reply& reply, httplib::Response& response) {
  // When the service is stopping, the wait ends early and the response is left unfilled.
  if (reply.delay.count() > 0 && !pause(reply.delay)) return;
  response.status = reply.status;
  response.set_header("Connection", "close");
  for (const auto& [name, value] : reply.headers) response.set_header(name, value);

  // Such a reply goes out whole with its length known. A chunk_delay alone does not change that,
  // since there are no chunks to space out.
  const bool plain =
      reply.chunks.empty() && reply.silence.count() == 0 && !reply.drop && reply.repeat.empty();
  if (plain) {
    response.set_content(reply.body, reply.content_type);
    return;
  }
  if (reply.chunks.empty() && reply.drop) {
    // Announce more than is sent, then hang up.
    auto body = std::make_shared<std::string>(reply.body);
    // A body of 10 bytes is announced as 26. Once the 10 are sent, returning false ends the
    // connection, so the client sees a body cut short. httplib calls the provider after this
    // method has returned, so the body is held by a shared_ptr rather than by reference to
    // `reply`.
    response.set_content_provider(body->size() + 16, reply.content_type,
                                  [this, body, silence = reply.silence](
                                      std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                    if (offset < body->size()) {
                                      sink.write(body->data() + offset, body->size() - offset);
                                      return true;
                                    }
                                    pause(silence);
                                    return false;
                                  });
    return;
  }
  struct Progress {
    std::size_t next = 0;
    bool silent_done = false;
  };
  // The provider is called again and again, and a call sends at most one piece; this shared state
  // remembers how far it has come. Like the chunks, it has to outlive this method.
  auto progress = std::make_shared<Progress>();
  auto chunks = std::make_shared<std::vector<std::string>>(reply.chunks);
  // A plain body combined with a silence or a repeat is sent as a single chunk, so one path serves
  // both forms.
  if (chunks->empty() && !reply.body.empty()) chunks->push_back(reply.body);
  auto repeat = std::make_shared<std::string>(reply.repeat);
  response.set_chunked_content_provider(
      reply.content_type,
      [this, progress, chunks, repeat, chunk_delay = reply.chunk_delay, silence = reply.silence,
       drop = reply.drop](std::size_t, httplib::DataSink& sink) {
        if (progress->next < chunks->size()) {
          // The delay comes before a chunk, the first one included, so three chunks at 50 ms take
          // about 150 ms.
          if (chunk_delay.count() > 0 && !pause(chunk_delay)) return false;
          const std::string& chunk = (*chunks)[progress->next++];
          return sink.write(chunk.data(), chunk.size());
        }
        // The flag makes the silence happen once, after the last chunk. Without it the silence
        // would come again before each repeated piece.
        if (!progress->silent_done) {
          progress->silent_done = true;
          if (silence.count() > 0 && !pause(silence)) return false;
        }
        if (!repeat->empty()) {
          // The zero pause checks for shutdown, and the write fails once the client has hung up;
          // either one ends the loop. A repeat is tested before the drop, so with both set the
          // drop is not reached.
          return pause(std::chrono::milliseconds(0)) && sink.write(repeat->data(), repeat->size());
        }
        // Returning false without done() leaves out the chunk that marks the end, so the client
        // sees a broken stream instead of a finished one.
        if (drop) return false;
        sink.done();
        return true;
      });
}

// ---- OAuth check

std::string base64_of(std::string_view bytes) {
  // Base64 turns each started group of 3 bytes into 4 characters, and EVP_EncodeBlock adds a NUL,
  // hence the extra 1. For 20 bytes that is 4 * 7 + 1 = 29; the returned count leaves the NUL out,
  // so the resize trims it to 28.
  std::string encoded(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(encoded.data()),
                                      reinterpret_cast<const unsigned char*>(bytes.data()),
                                      static_cast<int>(bytes.size()));
  encoded.resize(static_cast<std::size_t>(written));
  return encoded;
}

// Splits at commas before decoding, so a comma within a value has to arrive as %2C: OAuth a="1",
// b="x%2Cy" gives (a, 1) and (b, "x,y"). Pieces without '=' are skipped, and quotes are removed
// only as a pair. Another scheme gives an empty list.
Pairs oauth_header_params(std::string_view authorization) {
  Pairs params;
  if (!authorization.starts_with("OAuth ")) return params;
  std::string_view rest = authorization.substr(6);
  while (!rest.empty()) {
    const auto comma = rest.find(',');
    std::string_view piece = rest.substr(0, comma);
    rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    while (!piece.empty() && piece.front() == ' ') piece.remove_prefix(1);
    while (!piece.empty() && piece.back() == ' ') piece.remove_suffix(1);
    const auto equals = piece.find('=');
    if (equals == std::string_view::npos) continue;
    std::string_view value = piece.substr(equals + 1);
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
      value = value.substr(1, value.size() - 2);
    }
    // A '+' stays a plus here, unlike in a form; as a blank it would spoil a Base64 signature.
    params.emplace_back(unescape(piece.substr(0, equals), false), unescape(value, false));
  }
  return params;
}

// Rebuilds the signature from the request as received and compares it with the one sent. Missing
// or unexpected protocol fields are reported first, so the message names the cause rather than a
// mere mismatch.
std::string oauth_problem(const RecordedRequest& request, std::string_view origin,
                          std::string_view consumer_secret, std::string_view token_secret) {
  const Pairs header = oauth_header_params(request.header("Authorization"));
  if (header.empty()) return "no OAuth Authorization header";
  std::string signature;
  std::vector<std::pair<std::string, std::string>> signed_params;
  bool has_nonce = false;
  bool has_timestamp = false;
  for (const auto& [key, value] : header) {
    // The signature cannot cover itself, and OAuth leaves realm out of the signed parameters; the
    // other header fields are signed.
    if (key == "oauth_signature") {
      signature = value;
    } else if (key != "realm") {
      signed_params.emplace_back(key, value);
    }
    if (key == "oauth_signature_method" && value != "HMAC-SHA1") return "signature method " + value;
    if (key == "oauth_version" && value != "1.0") return "oauth_version " + value;
    has_nonce = has_nonce || (key == "oauth_nonce" && !value.empty());
    has_timestamp = has_timestamp || (key == "oauth_timestamp" && !value.empty());
  }
  if (signature.empty()) return "no oauth_signature";
  if (!has_nonce) return "no oauth_nonce";
  if (!has_timestamp) return "no oauth_timestamp";
  for (const auto& pair : request.query) signed_params.push_back(pair);
  // A form body takes part in the signature, while a JSON body does not. The prefix match also
  // accepts a charset after the type.
  if (request.header("Content-Type").starts_with("application/x-www-form-urlencoded")) {
    for (const auto& pair : request.form()) signed_params.push_back(pair);
  }
  // Encoding comes before sorting because OAuth orders the parameters by their encoded form, which
  // can differ from the order of the plain text.
  for (auto& [key, value] : signed_params) {
    key = oauth_encode(key);
    value = oauth_encode(value);
  }
  // Pairs compare by name and then by value, so repeated names get a fixed order: b=2, a=2, a=1
  // becomes "a=1&a=2&b=2".
  std::sort(signed_params.begin(), signed_params.end());
  std::string normalized;
  for (const auto& [key, value] : signed_params) {
    if (!normalized.empty()) normalized += '&';
    normalized += key + '=' + value;
  }
  // The parameters are encoded a second time as one block, so a blank in a value, "%20" by now,
  // ends up as "%2520". The path is used as sent, so its own escapes are encoded again too. The
  // three parts are joined by bare '&' signs.
  const std::string base = request.method + '&' + oauth_encode(std::string(origin) + request.path) +
                           '&' + oauth_encode(normalized);
  // The '&' stays even when the token secret is empty, so the key for "s" alone is "s&".
  const std::string key = oauth_encode(consumer_secret) + '&' + oauth_encode(token_secret);
  const std::string expected = hmac_sha1_base64(key, base);
  if (expected != signature) return "signature " + signature + " differs from " + expected;
  return {};
}

}  // namespace vell::testing
