#include "api/request_fields.h"

namespace vell {

Params standard_fields() {
  return {
      {"tweet.fields", kTweetFields},
      {"expansions", "author_id,geo.place_id"},
      {"user.fields", kUserFields},
      {"place.fields", "contained_within,country,country_code,full_name,geo,id,name,place_type"},
  };
}

Params user_lookup_fields() {
  return {
      {"user.fields", kUserFields},
      {"expansions", "pinned_tweet_id"},
      {"tweet.fields", kTweetFields},
  };
}

}  // namespace vell
