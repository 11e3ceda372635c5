// The field and expansion parameters that reads send, spelled out here
// rather than taken from the code, so that a test pins them: a field dropped
// from the code's lists fails the tests that compare a request with these.
#pragma once

#include "support/fake_service.h"

namespace vell::testing {

// The "user.fields" of user reads: ten fields.
inline constexpr const char* kUserFieldList =
    "created_at,description,id,location,name,protected,public_metrics,url,username,verified";
// The "tweet.fields" of post reads: nine fields.
inline constexpr const char* kPostFieldList =
    "author_id,created_at,entities,geo,id,in_reply_to_user_id,public_metrics,source,text";
// The "list.fields" of list reads: eight fields.
inline constexpr const char* kListFieldList =
    "created_at,description,follower_count,id,member_count,name,owner_id,private";

// The fields of timeline-style reads, in the order sent.
inline const Pairs kStandardFields = {
    {"tweet.fields", kPostFieldList},
    {"expansions", "author_id,geo.place_id"},
    {"user.fields", kUserFieldList},
    {"place.fields", "contained_within,country,country_code,full_name,geo,id,name,place_type"},
};

// The fields of every user look-up, in the order sent: the users, their
// pinned posts, and those posts' fields.
inline const Pairs kUserLookupFields = {
    {"user.fields", kUserFieldList},
    {"expansions", "pinned_tweet_id"},
    {"tweet.fields", kPostFieldList},
};

// `pairs`, then the standard fields.
inline Pairs with_standard_fields(Pairs pairs) {
  pairs.insert(pairs.end(), kStandardFields.begin(), kStandardFields.end());
  return pairs;
}

// `pairs`, then the user look-up fields.
inline Pairs with_user_lookup_fields(Pairs pairs) {
  pairs.insert(pairs.end(), kUserLookupFields.begin(), kUserLookupFields.end());
  return pairs;
}

}  // namespace vell::testing
