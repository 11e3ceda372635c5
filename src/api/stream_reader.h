// Reading a streaming endpoint line by line into JSON values.
#pragma once

#include <string_view>

#include "api/api_error.h"
#include "api/http_backend.h"
#include "api/params.h"
#include "core/expected.h"

namespace vell {

// One GET with the bearer token, Accept application/json, read until the
// handler returns false, the body ends, a read fails or the connection stays
// silent for the backend's stream_idle_limit(). There is no limit on the
// whole stream. Each line (up to its line feed, or the rest at the end) must be
// valid UTF-8; its line end and Unicode white space are trimmed, blank lines
// and lines that are not one JSON value are skipped, every other value goes to
// the handler in order. A line longer than the client's body limit (its line
// end not counted) ends the stream with an error. A non-2xx answer gives its
// status message.
Expected<void, ApiError> stream_lines(HttpBackend& backend, std::string_view path, Params params,
                                      const StreamHandler& handler);

}  // namespace vell
