// The fixed field and expansion parameters of v2 reads.
#pragma once

#include "api/params.h"

namespace vell {

// The post, expansion, user and place fields of timeline-style reads, in
// this order: "tweet.fields", "expansions", "user.fields", "place.fields".
Params standard_fields();

// The parameters of every user lookup, in this order: "user.fields",
// "expansions" (the pinned post), "tweet.fields".
Params user_lookup_fields();

// The values shared by both lists.
inline constexpr const char* kUserFields =
    "created_at,description,id,location,name,protected,public_metrics,url,username,verified";
inline constexpr const char* kTweetFields =
    "author_id,created_at,entities,geo,id,in_reply_to_user_id,public_metrics,source,text";

// The "list.fields" of every read of lists: a user's lists and one list.
inline constexpr const char* kListFields =
    "created_at,description,follower_count,id,member_count,name,owner_id,private";

}  // namespace vell
