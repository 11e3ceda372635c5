#include "commands/query_filter.h"

#include <cstddef>
#include <optional>
#include <string>

#include "core/ascii.h"
#include "records/field_readers.h"

namespace vell {
namespace {

bool text_holds(const TweetRecord& post, std::string_view lowered_query) {
  std::string text = tweet_text(post, false);
  for (char& c : text) c = ascii_lower(c);
  return text.find(lowered_query) != std::string::npos;
}

// The position of the first post at or after `from` whose text holds
// `lowered_query` (a query already ASCII-lowercased); nothing when no post
// from there on does. An empty query is held by every text.
std::optional<std::size_t> query_matches(std::span<const TweetRecord> posts, std::size_t from,
                                         std::string_view lowered_query) {
  for (std::size_t i = from; i < posts.size(); ++i) {
    if (text_holds(posts[i], lowered_query)) return i;
  }
  return std::nullopt;
}

}  // namespace

std::vector<TweetRecord> filter_by_query(std::span<const TweetRecord> posts,
                                         std::string_view query) {
  if (query.empty()) return {posts.begin(), posts.end()};
  const std::string lowered = ascii_lowercase(query);
  std::vector<TweetRecord> matches;
  for (auto at = query_matches(posts, 0, lowered); at;
       at = query_matches(posts, *at + 1, lowered)) {
    matches.push_back(posts[*at]);
  }
  return matches;
}

std::vector<TweetRecord> filter_by_query(std::vector<TweetRecord>&& posts, std::string_view query) {
  std::vector<TweetRecord> kept = std::move(posts);
  if (query.empty()) return kept;
  const std::string lowered = ascii_lowercase(query);
  std::size_t count = 0;
  // Each match moves down over the posts already passed by.
  for (auto at = query_matches(kept, 0, lowered); at; at = query_matches(kept, *at + 1, lowered)) {
    if (*at != count) kept[count] = std::move(kept[*at]);
    ++count;
  }
  kept.erase(kept.begin() + static_cast<std::ptrdiff_t>(count), kept.end());
  return kept;
}

}  // namespace vell
