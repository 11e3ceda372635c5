// The continuation step shared by the paginators (timeline_posts.h,
// app_only_listings.h, search_users.h): a page's "meta"."next_token" becomes
// the parameter of the next request, up to the page cap.
#pragma once

#include <cstddef>
#include <string_view>

#include "api/params.h"
#include "core/json.h"

namespace vell {

// No call of a paginator sends more requests than this (retries not counted).
inline constexpr std::size_t kPageCap = 51;

class PageContinuation {
 public:
  // `token_key` is the parameter the token is sent back under.
  explicit PageContinuation(std::string_view token_key) : token_key_(token_key) {}

  // Called after each page: counts a body that is an object with members and,
  // when it carries a string "meta"."next_token" (an empty one too), replaces
  // every `token_key` pair of `params` by one with that token at the end.
  // Returns whether to send the next request: false when the body cannot go
  // on, carries no token, or the page cap has been reached.
  bool next(const Json& body, Params& params);
  // Whether the page cap ended the reading while a token still pointed on.
  bool cut_short() const { return cut_short_; }

 private:
  std::string_view token_key_;
  std::size_t pages_ = 0;
  bool cut_short_ = false;
};

}  // namespace vell
