// The field and expansion parameters that timeline-style reads send, spelled
// out here rather than taken from the code, so that a test pins them.
#pragma once

#include "api/request_fields.h"
#include "support/fake_service.h"

namespace vell::testing {

inline const Pairs kStandardFields = {
    {"tweet.fields", kTweetFields},
    {"expansions", "author_id,geo.place_id"},
    {"user.fields", kUserFields},
    {"place.fields", "contained_within,country,country_code,full_name,geo,id,name,place_type"},
};

// `pairs`, then the standard fields.
inline Pairs with_standard_fields(Pairs pairs) {
  pairs.insert(pairs.end(), kStandardFields.begin(), kStandardFields.end());
  return pairs;
}

}  // namespace vell::testing
