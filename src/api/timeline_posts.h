// Posts of a timeline-like path, read page by page up to a limit.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "api/api_error.h"
#include "api/http_backend.h"
#include "api/params.h"
#include "core/expected.h"
#include "records/normalize.h"

namespace vell {

// Up to `limit` posts of `path` (its ids already in place, each through
// path_segment), in the service's order. A limit of 0 sends nothing. When
// `params` has no "max_results" pair, "max_results" = min(limit, 100) is
// added; a caller's pair wins. Pages are read with the bearer token
// (`bearer`) or signed, each by the retry rule, following "meta"."next_token"
// as "pagination_token" until the limit is reached, no token comes back, or
// 51 pages were read. The first failing page ends the call with its error;
// a 2xx page that reports errors and holds no data (a user or list the
// service does not know) fails the same way with the service's messages, and
// a 2xx page that is not JSON with not_json_answer, one nested deeper than
// kMaxJsonDepth with too_deep_answer. Pages read before a failing one are
// dropped.
Expected<std::vector<TweetRecord>, ApiError> collect_posts(HttpBackend& backend,
                                                           std::string_view path, Params params,
                                                           bool bearer, std::uint64_t limit);

// The smallest "max_results" some paths accept (the service answers 400 to
// less): a user's posts and mentions, and likes and recent search.
inline constexpr std::uint64_t kMinPageUserPosts = 5;
inline constexpr std::uint64_t kMinPageLikesAndSearch = 10;

// collect_posts for a path with a smallest page size: a "max_results" below
// `min_page_size` (the caller's, or the one derived from the limit) asks for
// `min_page_size` instead, and the result is still cut to `limit` posts.
Expected<std::vector<TweetRecord>, ApiError> collect_posts_with_min_page(
    HttpBackend& backend, std::string_view path, Params params, bool bearer, std::uint64_t limit,
    std::uint64_t min_page_size);

}  // namespace vell
