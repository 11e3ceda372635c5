// The filter of the searches that read a timeline or a list and keep the
// posts whose text holds the query. Letters A to Z match either case; every
// other byte, those of letters beyond ASCII included, must match exactly.
// The text is the post's own, its short links not expanded (even when the
// listing prints them expanded).
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "records/normalize.h"

namespace vell {

// Copies of the posts whose text holds the query, in their order; an empty
// query keeps every post.
std::vector<TweetRecord> filter_by_query(std::span<const TweetRecord> posts,
                                         std::string_view query);

// The same on a list the caller gives up: the matches are moved, not copied.
std::vector<TweetRecord> filter_by_query(std::vector<TweetRecord>&& posts, std::string_view query);

}  // namespace vell
