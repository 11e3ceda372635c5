// The requests and answers that the post commands share: a new post's JSON
// body, its media, its sending and its confirmation; the read of one post and
// the post it carries; the reposts among a list of posts.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "api/http_backend.h"
#include "commands/cli_error.h"
#include "core/console.h"
#include "core/expected.h"
#include "core/json.h"
#include "records/normalize.h"

namespace vell {

// With a file: uploads it (upload_media) and sets the body's "media" to
// {"media_ids": [the returned id]}. Without one: nothing.
Expected<void, CliError> attach_media(HttpBackend& backend, Json& body,
                                      const std::optional<std::string>& file);

// One signed POST of the body to "/2/tweets"; the new post's id (the
// answer's own id, else its "data" id, else the empty text).
Expected<std::string, CliError> send_post(HttpBackend& backend, Json body);

// The confirmation line, then, when the new id is known, a blank line and
// the hint "Run `vell delete status {id}` to delete.".
void confirm_post(OutputStream& out, const std::string& confirmation, const std::string& new_id);

// The first post of the answer in the v1.1 layout, else the answer itself.
TweetRecord source_post(const Json& answer);

// The posts whose text (links not expanded) begins with "RT @", in order.
std::vector<TweetRecord> keep_retweets(std::vector<TweetRecord> posts);

}  // namespace vell
