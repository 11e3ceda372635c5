/*
 * Filters the by-value list in place, so a caller that moves its posts in copies none.
 */
#include "commands/keep_retweets.h"

#include <algorithm>

#include "records/field_readers.h"

namespace vell {

std::vector<TweetRecord> keep_retweets(std::vector<TweetRecord> posts) {
  std::erase_if(
      posts, [](const TweetRecord& post) { return !tweet_text(post, false).starts_with("RT @"); });
  return posts;
}

}  // namespace vell
