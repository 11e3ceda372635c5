// Building request URLs: joining the base and a path, the query string, and
// the percent-encodings the service expects.
#pragma once

#include <string>
#include <string_view>

#include "api/params.h"

namespace vell {

// A path that starts with "http://" or "https://" is the whole URL; any other
// path is appended to the base as it is.
std::string join_url(std::string_view base, std::string_view path);

// RFC 3986 percent-encoding: ASCII letters, digits and "-._~" kept, every
// other byte as "%XX" (upper-case hex). Used by OAuth and the bearer request.
std::string percent_encode(std::string_view text);

// application/x-www-form-urlencoded serialisation of the pairs, in order:
// letters, digits and "*-._" kept, a blank as "+", every other byte "%XX".
std::string form_urlencode(const Params& params);

// Decoding of one form-encoded component: '+' is a blank, "%XX" that byte,
// and any other '%' stays as it is. The result is bytes, not checked UTF-8.
std::string form_decode(std::string_view text);

// The URL followed by "?" and the form-encoded parameters, or the URL alone
// when there are none.
std::string url_with_query(std::string_view url, const Params& params);

// User text (an id, a screen name, a list slug) made safe to insert as one
// segment of a URL path: "/", "?", "#", "%" and every byte outside the
// unreserved set are percent-encoded, and a segment of only "." or ".." has
// its dots encoded, so the text can never reach another endpoint.
std::string path_segment(std::string_view text);

}  // namespace vell
