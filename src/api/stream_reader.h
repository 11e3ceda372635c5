// Reading a streaming endpoint line by line into JSON values.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "api/api_error.h"
#include "api/http_backend.h"
#include "api/params.h"
#include "core/expected.h"

namespace vell {

// The line reading of stream_lines: gathers the body's bytes into lines and
// hands their values to the handler.
class StreamLineReader {
 public:
  // `line_limit`: the most bytes of one line, its line end not counted.
  StreamLineReader(const StreamHandler& handler, std::size_t line_limit);

  // Takes the next bytes of the body. False when reading must stop: the
  // handler said so, a line is not UTF-8, a line is longer than the limit, or
  // a line nests deeper than kMaxJsonDepth.
  bool feed(std::string_view bytes);
  // The body ended: its last line may lack a line feed.
  void finish();

  bool invalid_utf8() const { return invalid_utf8_; }
  bool too_long() const { return too_long_; }
  bool too_deep() const { return too_deep_; }

 private:
  bool refuse();
  bool take(std::string_view line);

  const StreamHandler& handler_;
  const std::size_t line_limit_;
  std::string pending_;
  bool invalid_utf8_ = false;
  bool too_long_ = false;
  bool too_deep_ = false;
};

// One GET with the bearer token, Accept application/json, read until the
// handler returns false, the body ends, a read fails or the connection stays
// silent for the backend's stream_idle_limit(). There is no limit on the
// whole stream. Each line (up to its line feed, or the rest at the end) must be
// valid UTF-8; its line end and Unicode white space are trimmed, blank lines
// and lines that are not one JSON value are skipped, every other value goes to
// the handler in order. A line longer than the client's body limit (its line
// end not counted) ends the stream with an error, and so does a line that
// nests deeper than kMaxJsonDepth ("stream line nested deeper than the limit
// of 512 levels"), after the values before it. A non-2xx answer gives its
// status message. When the client's watched stop flag ends the stream
// (HttpClient::watch_stop_flag), or its stream check does
// (HttpClient::set_stream_check), the call succeeds.
Expected<void, ApiError> stream_lines(HttpBackend& backend, std::string_view path, Params params,
                                      const StreamHandler& handler);

}  // namespace vell
