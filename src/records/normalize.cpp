#include "records/normalize.h"

#include <cstddef>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "records/field_readers.h"
#include "records/json_access.h"
#include "records/record_ids.h"

namespace vell {
namespace {

const RecordIndex kNoRecords;

// What is left of the copy limit of one answer.
class CopyBudget {
 public:
  // Whether the included record may be copied once more; charges it if so.
  bool take(const Json& record) {
    auto [known, added] = sizes_.try_emplace(&record, 0);
    if (added) known->second = included_record_size(record);
    if (known->second > left_) return false;
    left_ -= known->second;
    return true;
  }

 private:
  std::size_t left_ = kIncludedCopyLimit;
  std::unordered_map<const Json*, std::size_t> sizes_;  // measured once each
};

void set_id(const Json& record, Json& out) {
  auto id = object_id(record);
  if (id && !id->empty()) {
    out["id"] = *id;
    out["id_str"] = *id;
  }
}

// The index of includes.<key>, empty when the answer has none.
RecordIndex includes_index(const Json& response, std::string_view key) {
  const Json* includes = object_member(response, "includes");
  if (includes == nullptr) return {};
  const Json* records = array_member(*includes, key);
  return records == nullptr ? RecordIndex{} : index_by_id(*records);
}

// Whether a v2 `data` member holds records: an array of them, or one object.
// Any other value (null, a text, a number) holds none, and rebuilding it
// would make a record out of nothing.
bool holds_records(const Json& data) { return data.is_array() || data.is_object(); }

std::vector<Json> copies(const Json& array) {
  return std::vector<Json>(array.begin(), array.end());
}

// A v2 post as a v1.1 post, its author looked up in `users` and its place in
// `places`, the copies of included records charged to `budget`.
TweetRecord tweet_from_v2(const Json& post, const RecordIndex& users, const RecordIndex& places,
                          CopyBudget& budget);
// A v2 list as a v1.1 list, its owner looked up in `users`.
ListRecord list_from_v2(const Json& list, const RecordIndex& users, std::string_view web_base,
                        CopyBudget& budget);

UserRecord user_with_pinned_post(const Json& user, const RecordIndex& pinned, CopyBudget& budget) {
  UserRecord out = user_from_v2(user);
  if (const std::string* pin = string_member(user, "pinned_tweet_id")) {
    auto it = pinned.find(*pin);
    if (it != pinned.end() && budget.take(it->second)) {
      out["status"] = tweet_from_v2(it->second, kNoRecords, kNoRecords, budget);
    }
  }
  return out;
}

}  // namespace

std::size_t included_record_size(const Json& value) {
  std::size_t size = 0;
  std::vector<const Json*> pending{&value};
  while (!pending.empty()) {
    const Json& next = *pending.back();
    pending.pop_back();
    ++size;
    if (const std::string* text = next.get_ptr<const std::string*>()) {
      size += text->size();
    } else if (next.is_object()) {
      for (auto it = next.begin(); it != next.end(); ++it) {
        size += it.key().size();
        pending.push_back(&it.value());
      }
    } else if (next.is_array()) {
      for (const Json& element : next) pending.push_back(&element);
    }
  }
  return size;
}

UserRecord user_from_v2(const Json& user) {
  if (has_member(user, "screen_name")) return user;
  UserRecord out = Json::object();
  set_id(user, out);
  if (const std::string* name = string_member(user, "username")) {
    out["screen_name"] = *name;
    out["username"] = *name;
  }
  for (const char* key :
       {"created_at", "name", "verified", "protected", "description", "location", "url"}) {
    copy_member(user, key, out);
  }
  if (const Json* metrics = object_member(user, "public_metrics")) {
    copy_member(*metrics, "tweet_count", out, "statuses_count");
    copy_member(*metrics, "like_count", out, "favourites_count");
    copy_member(*metrics, "like_count", out, "favorites_count");
    copy_member(*metrics, "listed_count", out, "listed_count");
    copy_member(*metrics, "following_count", out, "friends_count");
    copy_member(*metrics, "followers_count", out, "followers_count");
  }
  return out;
}

namespace {

TweetRecord tweet_from_v2(const Json& post, const RecordIndex& users, const RecordIndex& places,
                          CopyBudget& budget) {
  if (has_member(post, "user")) return post;
  TweetRecord out = Json::object();
  set_id(post, out);

  const Json* text = member(post, "full_text");
  if (text == nullptr) text = member(post, "text");
  if (text != nullptr && text->is_string()) {
    out["text"] = *text;
    out["full_text"] = *text;
  }
  if (const std::string* created = string_member(post, "created_at")) out["created_at"] = *created;
  copy_member(post, "source", out);
  copy_member(post, "entities", out);
  if (const Json* metrics = object_member(post, "public_metrics")) {
    copy_member(*metrics, "retweet_count", out, "retweet_count");
    copy_member(*metrics, "like_count", out, "favorite_count");
  }

  if (const std::string* author = string_member(post, "author_id")) {
    auto it = users.find(*author);
    if (it != users.end() && budget.take(it->second)) {
      out["user"] = user_from_v2(it->second);
    } else {
      out["user"] = Json{
          {"id", *author}, {"id_str", *author}, {"screen_name", *author}, {"username", *author}};
    }
  }

  if (const Json* geo = object_member(post, "geo")) {
    if (const std::string* place_id = string_member(*geo, "place_id")) {
      auto it = places.find(*place_id);
      if (it != places.end() && budget.take(it->second)) out["place"] = it->second;
    }
  }
  return out;
}

ListRecord list_from_v2(const Json& list, const RecordIndex& users, std::string_view web_base,
                        CopyBudget& budget) {
  if (has_member(list, "slug") || has_member(list, "full_name")) return list;
  ListRecord out = Json::object();
  set_id(list, out);
  const std::string id = object_id(list).value_or(std::string());
  const std::string slug = string_or_empty(list, "name");
  out["slug"] = slug;

  copy_member(list, "created_at", out);
  copy_member(list, "description", out);
  copy_member(list, "member_count", out);
  if (has_member(list, "subscriber_count")) {
    copy_member(list, "subscriber_count", out);
  } else {
    copy_member(list, "follower_count", out, "subscriber_count");
  }

  if (has_member(list, "mode")) {
    copy_member(list, "mode", out);
  } else if (const Json* is_private = member(list, "private");
             is_private && is_private->is_boolean()) {
    out["mode"] = is_private->get<bool>() ? "private" : "public";
  }

  if (const std::string* owner_id = string_member(list, "owner_id")) {
    auto it = users.find(*owner_id);
    if (it != users.end() && budget.take(it->second)) {
      UserRecord owner = user_from_v2(it->second);
      const std::string owner_name = screen_name_of(owner);
      if (!owner_name.empty()) out["full_name"] = "@" + owner_name + "/" + slug;
      out["user"] = std::move(owner);
    }
  }

  std::string uri(web_base);
  uri += "/i/lists/";
  uri += id;
  out["uri"] = std::move(uri);
  return out;
}

// Whether an answer without `data` is itself one v1.1 user.
bool is_bare_user(const Json& response) {
  return has_member(response, "screen_name") || has_member(response, "id");
}

// The records of an answer of either version, in its order: the elements
// of an array answer or of its v1.1 array member `listed`; else those of the
// v2 `data`, each rebuilt by `rebuild(record, budget)` with one copy budget
// for the whole answer. An object without `data` is one record itself when
// `bare_record`, else none.
template <typename Rebuild>
std::vector<Json> answer_records(const Json& response, std::string_view listed, bool bare_record,
                                 const Rebuild& rebuild) {
  if (response.is_array()) return copies(response);
  if (!response.is_object()) return {};
  if (const Json* records = array_member(response, listed)) return copies(*records);

  const Json* data = member(response, "data");
  if (data == nullptr) {
    if (bare_record) return {response};
    return {};
  }
  if (!holds_records(*data)) return {};
  std::vector<Json> out;
  CopyBudget budget;
  if (data->is_array()) {
    out.reserve(data->size());
    for (const Json& record : *data) out.push_back(rebuild(record, budget));
  } else {
    out.push_back(rebuild(*data, budget));
  }
  return out;
}

}  // namespace

std::vector<UserRecord> normalize_users(const Json& response) {
  const RecordIndex pinned = includes_index(response, "tweets");
  return answer_records(response, "users", is_bare_user(response),
                        [&](const Json& user, CopyBudget& budget) {
                          return user_with_pinned_post(user, pinned, budget);
                        });
}

std::vector<TweetRecord> normalize_statuses(const Json& response) {
  const RecordIndex users = includes_index(response, "users");
  const RecordIndex places = includes_index(response, "places");
  return answer_records(response, "statuses", false, [&](const Json& post, CopyBudget& budget) {
    return tweet_from_v2(post, users, places, budget);
  });
}

std::vector<ListRecord> normalize_lists(const Json& response, std::string_view web_base) {
  const RecordIndex users = includes_index(response, "users");
  return answer_records(response, "lists", false, [&](const Json& list, CopyBudget& budget) {
    return list_from_v2(list, users, web_base, budget);
  });
}

bool has_fields(const Json& record) { return record.is_object() && !record.empty(); }

std::optional<Json> shown_record(std::vector<Json> records, const Json& answer) {
  if (records.empty()) {
    if (has_member(answer, "data") || !has_fields(answer)) return std::nullopt;
    return answer;
  }
  if (!has_fields(records.front())) return std::nullopt;
  return std::move(records.front());
}

}  // namespace vell
