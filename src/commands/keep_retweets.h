// Reposts picked out of a list of posts.
#pragma once

#include <vector>

#include "records/normalize.h"

namespace vell {

// The posts whose text (links not expanded) begins with "RT @", in order.
std::vector<TweetRecord> keep_retweets(std::vector<TweetRecord> posts);

}  // namespace vell
