/*
 * Holds the steps that writing a post goes through: the upload fills the body, the send yields the
 * new id, and the confirmation uses that id. The remaining functions work on posts already read,
 * picking one out of an answer or filtering a list.
 */
#include "commands/post_requests.h"

#include "api/api_response.h"
#include "api/http_backend.h"
#include "api/media_upload.h"
#include "output/terminal_text.h"
#include "records/field_readers.h"
#include "records/record_ids.h"

namespace vell {
namespace {

// The "media" member of the body, inserted as null when missing; a null
// body becomes an empty object first.
Json& media_entry(Json& body) {
  // The returned reference points into `body`, so it is usable only as long as that object lives.
  if (body.is_null()) body = Json::object();
  return body["media"];
}

}  // namespace

Expected<void, CliError> attach_media(HttpBackend& backend, Json& body,
                                      const std::optional<std::string>& file) {
  if (!file) return {};
  auto media_id = upload_media(backend, *file);
  if (!media_id) return Unexpected(to_cli_error(std::move(media_id).error()));
  // Reached only after a successful upload, so a failed one leaves the body as it was. An earlier
  // "media" value is replaced.
  media_entry(body) = Json{{"media_ids", Json::array({*media_id})}};
  return {};
}

Expected<std::string, CliError> send_post(HttpBackend& backend, Json body) {
  auto answer = checked_answer(backend.post_json("/2/tweets", std::move(body)));
  if (!answer) return Unexpected(std::move(answer).error());
  // An accepted post whose answer carries no id still counts as success; the empty text makes
  // confirm_post leave out its hint.
  return id_or_data_id(object_id(*answer), *answer).value_or(std::string());
}

void confirm_post(OutputStream& out, const std::string& confirmation, const std::string& new_id) {
  (void)out.write(confirmation);
  if (new_id.empty()) return;
  (void)out.write("\n");
  (void)out.write("Run `vell delete status " + terminal_line(new_id) + "` to delete.\n");
}

TweetRecord source_post(const Json& answer) {
  std::vector<TweetRecord> posts = normalize_statuses(answer);
  return posts.empty() ? answer : std::move(posts.front());
}

std::vector<TweetRecord> keep_retweets(std::vector<TweetRecord> posts) {
  // The predicate names the posts to drop, hence the negation: "RT @bob: hi" stays, while "rt
  // @bob" goes because case counts.
  std::erase_if(
      posts, [](const TweetRecord& post) { return !tweet_text(post, false).starts_with("RT @"); });
  return posts;
}

}  // namespace vell
