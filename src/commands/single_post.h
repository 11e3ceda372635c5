// The answer of a read of one post, and the post it carries.
#pragma once

#include "api/api_error.h"
#include "commands/cli_error.h"
#include "core/expected.h"
#include "core/json.h"
#include "records/normalize.h"

namespace vell {

// The answer unchanged, or its failure; a 2xx answer that is an object with
// "errors" and no "data" (a post that is gone or hidden) is the error made of
// its error texts: each one's "message", else "detail", else "title", joined
// by ", " ("Unknown error" when none is readable).
Expected<Json, CliError> checked_post_answer(Expected<Json, ApiError> answer);

// The first post of the answer in the v1.1 layout, else the answer itself.
TweetRecord source_post(const Json& answer);

}  // namespace vell
