/*
 * Reads posts page by page into one list until the limit, a failure or the end of the pages stops
 * it. collect_posts holds the loop, and its params are captured by reference, so what the
 * continuation changes in them after one page reaches the next request.
 * collect_posts_with_min_page only adjusts the page size beforehand and then hands over to that
 * loop.
 */
#include "api/timeline_posts.h"

#include <algorithm>
#include <string>

#include "api/api_response.h"
#include "api/bearer_requests.h"
#include "api/page_continuation.h"
#include "api/retry.h"
#include "api/signed_request.h"
#include "api/timeline_params.h"
#include "core/counts.h"
#include "core/utf8.h"
#include "records/post_page.h"

namespace vell {
namespace {

bool has_page_size(const Params& params) {
  return std::any_of(params.begin(), params.end(),
                     [](const auto& pair) { return pair.first == "max_results"; });
}

void add_page_size(Params& params, std::uint64_t limit) {
  if (!has_page_size(params)) {
    params.emplace_back("max_results", std::to_string(std::min(limit, kMaxPageSize)));
  }
}

}  // namespace

Expected<std::vector<TweetRecord>, ApiError> collect_posts(HttpBackend& backend,
                                                           std::string_view path, Params params,
                                                           bool bearer, std::uint64_t limit) {
  std::vector<TweetRecord> posts;
  if (limit == 0) return posts;
  add_page_size(params, limit);
  PageContinuation continuation("pagination_token");
  while (true) {
    // Each page's text is read straight into posts (records/post_page.h).
    auto answer = retry_text_by_rule([&] {
      return bearer ? get_bearer_text(backend, path, params)
                    : send_signed_text(backend, "GET", path, params);
    });
    if (!answer) return Unexpected(std::move(answer).error());
    PostPage page = read_post_page(answer->text);
    if (page.too_deep) return Unexpected(too_deep_answer(path));
    // A blank page is null, as parse_answer has it: no posts, no token.
    if (!page.json && !is_blank(answer->text)) {
      return Unexpected(not_json_answer(path, answer->content_type));
    }
    // Checked before the posts are taken, so a page that only reports errors ends the call instead
    // of passing for an empty one.
    if (auto failure = errors_without_data(page.outline)) return Unexpected(std::move(*failure));
    if (posts.empty()) {
      posts = std::move(page.posts);
    } else {
      for (auto& post : page.posts) posts.push_back(std::move(post));
    }
    if (posts.size() >= limit) {
      // With a limit of 150 the derived page size is 100, so two full pages give 200 posts and the
      // last 50 are cut here.
      posts.resize(static_cast<std::size_t>(limit));
      return posts;
    }
    if (!continuation.next(page.outline, params)) return posts;
  }
}

Expected<std::vector<TweetRecord>, ApiError> collect_posts_with_min_page(
    HttpBackend& backend, std::string_view path, Params params, bool bearer, std::uint64_t limit,
    std::uint64_t min_page_size) {
  if (limit == 0) return std::vector<TweetRecord>{};
  // Added here already, so that the derived size can be raised too: a limit of 3 with a minimum of
  // 5 gives "3", then "5", and collect_posts keeps that pair but still cuts to 3 posts.
  add_page_size(params, limit);
  for (auto& [key, value] : params) {
    if (key != "max_results") continue;
    const auto size = parse_count(value);
    // A value that parse_count cannot read is left as it is.
    if (size && *size < min_page_size) value = std::to_string(min_page_size);
  }
  return collect_posts(backend, path, std::move(params), bearer, limit);
}

}  // namespace vell
