// One answer of a paged read of posts, read from its text straight into the
// v1.1 posts that the listings print, with no document of the whole answer
// in between: only the members that the rebuild takes are built, each once,
// and every author is rebuilt once per answer, not once per post.
#pragma once

#include <string_view>
#include <vector>

#include "core/json.h"
#include "records/normalize.h"

namespace vell {

struct PostPage {
  // The posts exactly as normalize_statuses gives them for the parsed text.
  std::vector<TweetRecord> posts;
  // What the paginator reads to go on, or to stop at an answer that reports
  // only errors: for an answer that is an object, an object with the same
  // member names, "meta" and "errors" in full and every other member null;
  // otherwise the parsed answer itself, or null for a text that is not JSON.
  Json outline;
  // Whether the text was one JSON value, as read_json reads it (a blank
  // text is none).
  bool json = true;
  // Whether the text nests deeper than kMaxJsonDepth, as read_json has it
  // (`json` is then false).
  bool too_deep = false;
};

// The posts of an answer's text. Shapes that are not a v2 page (an array,
// "statuses", a single post, v1.1 records inside "data" or "includes") are
// parsed whole and go through normalize_statuses. Never fails: a text that
// is not JSON gives no posts, a null outline and `json` false; one nested
// too deep also `too_deep`.
PostPage read_post_page(std::string_view text);

}  // namespace vell
