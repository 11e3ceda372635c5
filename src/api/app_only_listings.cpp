/*
 * Reads listings by running one request per page through for_each_app_only_page, which owns the
 * retries, the error check and the continuation. The id listings go through read_id_pages, which
 * turns each page into ids and either hands them on or, by way of read_ids, collects them; owned
 * lists are normalized page by page instead. Pages are read strictly one after another, because
 * each request needs the token from the page before.
 */
#include "api/app_only_listings.h"

#include <utility>

#include "api/api_response.h"
#include "api/bearer_requests.h"
#include "api/page_continuation.h"
#include "api/request_fields.h"
#include "api/retry.h"
#include "api/url.h"
#include "records/record_ids.h"

namespace vell {
namespace {

// The user ids of a listing of users, `page_size` to a page, handed to
// `take` page by page.
template <class Take>
Expected<void, ApiError> read_id_pages(HttpBackend& backend, const std::string& path,
                                       const char* page_size, const Take& take) {
  Params params = {{"max_results", page_size}, {"user.fields", "id,username"}};
  auto done = for_each_app_only_page(backend, path, std::move(params), [&](const Json& page) {
    std::vector<std::string> ids = response_ids(page);
    // The ids are passed as a modifiable local, so `take` may move the strings out, but it must
    // not keep a reference to the vector, which ends with this page.
    take(ids);
  });
  // Only a failure is passed on; the flag for a listing cut short is dropped, so success here also
  // covers one that stopped at the page cap.
  if (!done) return Unexpected(std::move(done).error());
  return {};
}

// The same ids collected in the order received.
Expected<std::vector<std::string>, ApiError> read_ids(HttpBackend& backend, const std::string& path,
                                                      const char* page_size) {
  std::vector<std::string> ids;
  auto done = read_id_pages(backend, path, page_size, [&](std::vector<std::string>& page) {
    for (auto& id : page) ids.push_back(std::move(id));
  });
  // If the third page fails, the ids of the first two are discarded with the local vector and the
  // caller sees only the error.
  if (!done) return Unexpected(std::move(done).error());
  return ids;
}

std::string follow_graph_path(std::string_view user_id, std::string_view kind) {
  const char* tail = kind == "followers" ? "/followers" : "/following";
  return "/2/users/" + path_segment(user_id) + tail;
}

}  // namespace

Expected<bool, ApiError> for_each_app_only_page(HttpBackend& backend, std::string_view path,
                                                Params params,
                                                const std::function<void(const Json& page)>& take) {
  // One continuation serves the whole listing, because it keeps the state that the page cap
  // depends on; made anew inside the loop, it would start over on each page.
  PageContinuation continuation("pagination_token");
  while (true) {
    auto page = with_retry(backend, get_bearer, path, params);
    if (!page) return Unexpected(std::move(page).error());
    // Tested before `take`, so a callback is never given an answer that holds only errors.
    if (auto failure = errors_without_data(*page)) return Unexpected(std::move(*failure));
    take(*page);
    // While pages remain, next() prepares `params` for the following request, which is why the
    // loop reuses the same object.
    if (!continuation.next(*page, params)) return !continuation.cut_short();
  }
}

Expected<std::vector<ListRecord>, ApiError> fetch_owned_lists(HttpBackend& backend,
                                                              std::string_view user_id) {
  const std::string path = "/2/users/" + path_segment(user_id) + "/owned_lists";
  Params params = {
      {"max_results", "100"},
      {"list.fields", kListFields},
      {"expansions", "owner_id"},
      {"user.fields", kUserFields},
  };
  std::vector<ListRecord> lists;
  auto done = for_each_app_only_page(backend, path, std::move(params), [&](const Json& page) {
    for (auto& list : normalize_lists(page, backend.web_base())) lists.push_back(std::move(list));
  });
  if (!done) return Unexpected(std::move(done).error());
  return lists;
}

Expected<std::vector<std::string>, ApiError> follow_graph_ids(HttpBackend& backend,
                                                              std::string_view user_id,
                                                              std::string_view kind) {
  return read_ids(backend, follow_graph_path(user_id, kind), "1000");
}

Expected<void, ApiError> for_each_follow_graph_page(
    HttpBackend& backend, std::string_view user_id, std::string_view kind,
    const std::function<void(std::vector<std::string>& ids)>& take) {
  return read_id_pages(backend, follow_graph_path(user_id, kind), "1000", take);
}

Expected<std::vector<std::string>, ApiError> list_member_ids(HttpBackend& backend,
                                                             std::string_view list_id) {
  // With 100 ids to a page, the cap of 51 pages is reached at 5,100 members, against 51,000 ids
  // for the follow graph.
  return read_ids(backend, "/2/lists/" + path_segment(list_id) + "/members", "100");
}

}  // namespace vell
