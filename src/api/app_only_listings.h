// The app-only listings read page by page to the page cap: a user's owned
// lists, the follow graph of a user and the members of a list, all through
// one page loop that the stream rules' listing shares. Ids go into the paths
// through path_segment. A page that reports errors and holds no data is the
// service's error (errors_without_data), never an empty page, and a page
// that is not JSON fails (parse_answer); either drops the pages read before
// it.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "api/api_error.h"
#include "api/http_backend.h"
#include "api/params.h"
#include "core/expected.h"
#include "core/json.h"
#include "records/normalize.h"

namespace vell {

// Every page of the app-only listing at `path`, each read with the bearer
// token by the retry rule and handed to `take` as it arrives, following
// "meta"."next_token" as "pagination_token" until no token comes back or
// the page cap is reached. The first failing page ends the call with its
// error; the pages handed over before it stay handed over. The result tells
// whether the listing was read to its end (false: the page cap cut it short).
Expected<bool, ApiError> for_each_app_only_page(HttpBackend& backend, std::string_view path,
                                                Params params,
                                                const std::function<void(const Json& page)>& take);

// Every list that the user owns, in the v1.1 layout, in the service's order.
Expected<std::vector<ListRecord>, ApiError> fetch_owned_lists(HttpBackend& backend,
                                                              std::string_view user_id);

// The ids of the user's followers when `kind` is "followers", else of the
// accounts the user follows; up to 51 pages of 1000.
Expected<std::vector<std::string>, ApiError> follow_graph_ids(HttpBackend& backend,
                                                              std::string_view user_id,
                                                              std::string_view kind);

// The same reads as follow_graph_ids, each page's ids handed to `take` as
// the page arrives instead of being collected, so that a caller that keeps
// the ids in a form of its own never holds them all as texts.
Expected<void, ApiError> for_each_follow_graph_page(
    HttpBackend& backend, std::string_view user_id, std::string_view kind,
    const std::function<void(std::vector<std::string>& ids)>& take);

// The ids of the list's members.
Expected<std::vector<std::string>, ApiError> list_member_ids(HttpBackend& backend,
                                                             std::string_view list_id);

}  // namespace vell
