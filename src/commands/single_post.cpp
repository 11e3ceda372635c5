#include "commands/single_post.h"

#include <string>

#include "records/json_access.h"

namespace vell {
namespace {

std::string error_texts(const Json& errors) {
  std::string joined;
  if (errors.is_array()) {
    for (const Json& error : errors) {
      const std::string* text = string_member(error, "message");
      if (text == nullptr) text = string_member(error, "detail");
      if (text == nullptr) text = string_member(error, "title");
      if (text == nullptr) continue;
      if (!joined.empty()) joined += ", ";
      joined += *text;
    }
  }
  return joined.empty() ? std::string("Unknown error") : joined;
}

}  // namespace

Expected<Json, CliError> checked_post_answer(Expected<Json, ApiError> answer) {
  if (!answer) return Unexpected<CliError>(std::move(answer).error());
  if (has_member(*answer, "errors") && !has_member(*answer, "data")) {
    return Unexpected<CliError>(ApiError::message(error_texts((*answer)["errors"])));
  }
  return std::move(answer).value();
}

TweetRecord source_post(const Json& answer) {
  std::vector<TweetRecord> posts = normalize_statuses(answer);
  return posts.empty() ? answer : std::move(posts.front());
}

}  // namespace vell
