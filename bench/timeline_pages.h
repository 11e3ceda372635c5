// The 200-post timeline that the benchmarks read: two v2 pages of 100 posts
// by 20 authors, shaped as the service answers the timeline's standard field
// sets (links, mentions, counts, a place now and then), about 70 KB each.
#pragma once

#include <string>

#include "core/json.h"

namespace vell::bench {

inline constexpr int kPostsPerPage = 100;
inline constexpr const char* kNextToken = "7140dibdnow9c7btw3z2";

// Page 0 or 1; page 0 names page 1 by kNextToken in "meta"."next_token".
Json timeline_page(int page);

// The answer to the look-up of the user whose posts the pages hold.
Json timeline_owner(const std::string& id, const std::string& username);

}  // namespace vell::bench
