#include "records/post_page.h"

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "core/json_scan.h"
#include "records/record_ids.h"

namespace vell {
namespace {

using namespace std::string_view_literals;
using Slot = std::optional<Json>;

// The most posts a page of the service holds.
constexpr std::size_t kUsualPageSize = 100;

// What an id reader makes of a record's "id_str" and "id" members (object_id).
std::optional<std::string> id_text(const Slot& id_str, const Slot& id) {
  if (id_str && id_str->is_string()) return id_str->get<std::string>();
  if (id) return value_text(*id);
  return std::nullopt;
}

void set_id(std::optional<std::string> id, Json& out) {
  if (!id || id->empty()) return;
  out["id"] = *id;
  out["id_str"] = std::move(*id);
}

void move_into(Slot& slot, Json& out, const char* key) {
  if (slot) out[key] = std::move(*slot);
}

// The members of a v2 post that its rebuild reads (tweet_from_v2).
struct PostScratch {
  Slot id, id_str, text, full_text, created_at, source, entities, author_id;
  bool metrics_object = false;
  Slot retweet_count, like_count;
  bool geo_object = false;
  Slot place_id;
};

// The members of a v2 user that its rebuild reads (user_from_v2).
struct UserScratch {
  Slot id, id_str, username, created_at, name, verified, is_protected, description, location, url;
  bool metrics_object = false;
  Slot tweet_count, like_count, listed_count, following_count, followers_count;
  // included_record_size of the user as received, its members passed over
  // included; a member named twice counts twice, so never less.
  std::size_t size = 0;
};

// A rebuilt author, or a place, and what one copy of it costs.
struct Included {
  Json record;
  std::size_t size = 0;
};

// A rebuilt post whose author and place are looked up once "includes" has
// been read (it follows "data" in the service's answers).
struct PendingPost {
  TweetRecord record;
  std::optional<std::string> author;
  std::optional<std::string> place;
};

enum class Frame : std::uint8_t {
  Root,         // the answer's object
  Data,         // its "data" array
  Post,         // one element of "data"
  PostMetrics,  // a post's "public_metrics" object
  Geo,          // a post's "geo" object
  Includes,     // the answer's "includes" object
  Users,        // "includes"."users"
  User,         // one element of it
  UserMetrics,  // a user's "public_metrics" object
  Places,       // "includes"."places"
  Skip,         // a value passed over
  Build,        // a value built whole into a slot
};

// What the next value inside an object is for, as its key decided.
struct Next {
  enum class Use : std::uint8_t { Skip, Slot, Frame } use = Use::Skip;
  Slot* slot = nullptr;
  Frame frame =
      Frame::Skip;  // entered when the value is an object (an array for Data, Users, Places)
  bool* is_object = nullptr;  // set to whether the value was that container
};

// The SAX handler: builds the rebuilt posts, the authors and places of
// "includes", and the outline, from the parser's events. It stops the parse
// (and asks for the whole-answer path) at any shape it does not rebuild
// itself.
class PageReader final : public nlohmann::json_sax<Json> {
 public:
  bool needs_whole_answer() const { return whole_; }
  bool finished() const { return finished_; }
  bool too_deep() const { return too_deep_; }

  // Whether every author and place named can be copied within the copy limit
  // of one answer; when not, the whole-answer path decides which get theirs.
  bool copies_fit() const {
    std::size_t total = 0;
    for (const PendingPost& post : posts_) {
      if (post.author) {
        auto user = users_.find(*post.author);
        if (user != users_.end()) total += user->second.size;
      }
      if (post.place) {
        auto place = places_.find(*post.place);
        if (place != places_.end()) total += place->second.size;
      }
      if (total > kIncludedCopyLimit) return false;
    }
    return true;
  }

  PostPage result() {
    PostPage page;
    page.posts.reserve(posts_.size());
    for (PendingPost& post : posts_) {
      if (post.author) {
        auto user = users_.find(*post.author);
        if (user != users_.end()) {
          post.record["user"] = user->second.record;
        } else {
          const std::string& id = *post.author;
          post.record["user"] =
              Json{{"id", id}, {"id_str", id}, {"screen_name", id}, {"username", id}};
        }
      }
      if (post.place) {
        auto place = places_.find(*post.place);
        if (place != places_.end()) post.record["place"] = place->second.record;
      }
      page.posts.push_back(std::move(post.record));
    }
    page.outline = std::move(outline_);
    return page;
  }

  // Scalars.
  bool null() override { return scalar(nullptr); }
  bool boolean(bool value) override { return scalar(value); }
  bool number_integer(number_integer_t value) override { return scalar(value); }
  bool number_unsigned(number_unsigned_t value) override { return scalar(value); }
  bool number_float(number_float_t value, const string_t&) override { return scalar(value); }
  bool string(string_t& value) override { return scalar(value); }
  bool binary(binary_t&) override { return false; }

  bool start_object(std::size_t) override { return start(Json::value_t::object); }
  bool start_array(std::size_t) override { return start(Json::value_t::array); }

  bool key(string_t& name) override {
    if (measure_ != nullptr) *measure_ += name.size();
    switch (frames_.back()) {
      case Frame::Skip:
        return true;
      case Frame::Build:
        build_key_ = &(*built_.back())[name];
        return true;
      default:
        next_ = route(frames_.back(), name);
        return !whole_;
    }
  }

  bool end_object() override { return end(); }
  bool end_array() override { return end(); }

  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
    return false;
  }

 private:
  Next slot(Slot& target) { return Next{Next::Use::Slot, &target, Frame::Skip, nullptr}; }
  Next frame(Frame kind, bool* is_object = nullptr) {
    return Next{Next::Use::Frame, nullptr, kind, is_object};
  }

  // What the value of member `name` of an object of kind `in` is for.
  Next route(Frame in, const std::string& key_name) {
    const std::string_view name = key_name;
    switch (in) {
      case Frame::Root:
        outline_[key_name] = nullptr;
        if (name == "meta"sv) return slot(meta_);
        if (name == "errors"sv) return slot(errors_);
        if (name == "data"sv) {
          posts_.clear();
          posts_.reserve(kUsualPageSize);
          return frame(Frame::Data);
        }
        if (name == "includes"sv) {
          users_.clear();
          places_.clear();
          return frame(Frame::Includes);
        }
        if (name == "statuses"sv) return frame(Frame::Skip);  // an array is a v1.1 answer
        return {};
      case Frame::Post:
        if (name == "id"sv) return slot(post_.id);
        if (name == "id_str"sv) return slot(post_.id_str);
        if (name == "text"sv) return slot(post_.text);
        if (name == "full_text"sv) return slot(post_.full_text);
        if (name == "created_at"sv) return slot(post_.created_at);
        if (name == "source"sv) return slot(post_.source);
        if (name == "entities"sv) return slot(post_.entities);
        if (name == "author_id"sv) return slot(post_.author_id);
        if (name == "public_metrics"sv) {
          post_.retweet_count.reset();
          post_.like_count.reset();
          return frame(Frame::PostMetrics, &post_.metrics_object);
        }
        if (name == "geo"sv) {
          post_.place_id.reset();
          return frame(Frame::Geo, &post_.geo_object);
        }
        if (name == "user"sv) whole_ = true;  // already a v1.1 post: kept whole
        return {};
      case Frame::PostMetrics:
        if (name == "retweet_count"sv) return slot(post_.retweet_count);
        if (name == "like_count"sv) return slot(post_.like_count);
        return {};
      case Frame::Geo:
        if (name == "place_id"sv) return slot(post_.place_id);
        return {};
      case Frame::Includes:
        if (name == "users"sv) {
          users_.clear();
          return frame(Frame::Users);
        }
        if (name == "places"sv) {
          places_.clear();
          return frame(Frame::Places);
        }
        return {};
      case Frame::User:
        if (name == "id"sv) return slot(user_.id);
        if (name == "id_str"sv) return slot(user_.id_str);
        if (name == "username"sv) return slot(user_.username);
        if (name == "created_at"sv) return slot(user_.created_at);
        if (name == "name"sv) return slot(user_.name);
        if (name == "verified"sv) return slot(user_.verified);
        if (name == "protected"sv) return slot(user_.is_protected);
        if (name == "description"sv) return slot(user_.description);
        if (name == "location"sv) return slot(user_.location);
        if (name == "url"sv) return slot(user_.url);
        if (name == "public_metrics"sv) {
          user_.tweet_count.reset();
          user_.like_count.reset();
          user_.listed_count.reset();
          user_.following_count.reset();
          user_.followers_count.reset();
          return frame(Frame::UserMetrics, &user_.metrics_object);
        }
        if (name == "screen_name"sv) whole_ = true;  // already a v1.1 user: kept whole
        return {};
      case Frame::UserMetrics:
        if (name == "tweet_count"sv) return slot(user_.tweet_count);
        if (name == "like_count"sv) return slot(user_.like_count);
        if (name == "listed_count"sv) return slot(user_.listed_count);
        if (name == "following_count"sv) return slot(user_.following_count);
        if (name == "followers_count"sv) return slot(user_.followers_count);
        return {};
      default:
        return {};
    }
  }

  // The use of a value that starts now, by where it stands.
  Next use_of_value() {
    if (frames_.empty()) return frame(Frame::Root);
    switch (frames_.back()) {
      case Frame::Data:
        return frame(Frame::Post);
      case Frame::Users:
        return frame(Frame::User);
      case Frame::Places:
        return slot(place_);
      default:
        return next_;
    }
  }

  // A value that is neither built nor skipped, nor a container of the
  // expected kind, still counts: an element of "data" that is not an
  // object is rebuilt as an empty post.
  void odd_value(const Next& use) {
    if (use.is_object != nullptr) *use.is_object = false;
    if (use.frame == Frame::Post) posts_.push_back({Json::object(), std::nullopt, std::nullopt});
  }

  template <class Value>
  bool scalar(Value&& value) {
    if (measure_ != nullptr) {
      ++*measure_;
      if constexpr (std::is_same_v<std::decay_t<Value>, std::string>) *measure_ += value.size();
    }
    switch (frames_.empty() ? Frame::Root : frames_.back()) {
      case Frame::Skip:
        return true;
      case Frame::Build:
        add_built(Json(std::forward<Value>(value)));
        return true;
      default:
        break;
    }
    const Next use = use_of_value();
    if (frames_.empty()) {
      finished_ = true;  // an answer that is one scalar holds no posts
      return true;
    }
    if (use.use == Next::Use::Slot) {
      use.slot->emplace(std::forward<Value>(value));
      value_done();
    } else if (use.use == Next::Use::Frame) {
      odd_value(use);
    }
    return true;
  }

  bool start(Json::value_t kind) {
    if (++depth_ > kMaxJsonDepth) {
      too_deep_ = true;
      return false;
    }
    if (measure_ != nullptr) ++*measure_;
    if (!frames_.empty() && frames_.back() == Frame::Skip) {
      ++skip_depth_;
      return true;
    }
    if (!frames_.empty() && frames_.back() == Frame::Build) {
      built_.push_back(add_built(Json(kind)));
      return true;
    }
    const Next use = use_of_value();
    if (use.use == Next::Use::Slot) {
      use.slot->emplace(kind);
      built_.assign(1, &**use.slot);
      frames_.push_back(Frame::Build);
      return true;
    }
    if (use.use == Next::Use::Frame) {
      const bool wants_array =
          use.frame == Frame::Data || use.frame == Frame::Users || use.frame == Frame::Places;
      const bool fits = wants_array ? kind == Json::value_t::array : kind == Json::value_t::object;
      if (fits && use.frame != Frame::Skip) {
        if (use.is_object != nullptr) *use.is_object = true;
        enter(use.frame);
        return true;
      }
      // Shapes rebuilt on the whole-answer path: an answer that is an
      // array, "statuses" that is an array, "data" that is one post.
      if ((frames_.empty() && kind == Json::value_t::array) ||
          (use.frame == Frame::Skip && kind == Json::value_t::array) ||
          (use.frame == Frame::Data && kind == Json::value_t::object)) {
        whole_ = true;
        return false;
      }
      odd_value(use);
    }
    frames_.push_back(Frame::Skip);
    skip_depth_ = 1;
    return true;
  }

  void enter(Frame kind) {
    if (kind == Frame::Root) outline_ = Json::object();
    if (kind == Frame::Post) post_ = PostScratch{};
    if (kind == Frame::User) {
      user_ = UserScratch{};
      user_.size = 1;  // the object itself, counted as it opened
      measure_ = &user_.size;
    }
    frames_.push_back(kind);
  }

  bool end() {
    --depth_;
    switch (frames_.back()) {
      case Frame::Skip:
        if (--skip_depth_ > 0) return true;
        frames_.pop_back();
        value_done();
        return true;
      case Frame::Build:
        built_.pop_back();
        if (!built_.empty()) return true;
        frames_.pop_back();
        value_done();
        return true;
      case Frame::Post:
        finish_post();
        break;
      case Frame::User:
        measure_ = nullptr;
        finish_user();
        break;
      case Frame::Root:
        if (meta_) outline_["meta"] = std::move(*meta_);
        if (errors_) outline_["errors"] = std::move(*errors_);
        finished_ = true;
        break;
      default:
        break;
    }
    frames_.pop_back();
    return true;
  }

  // A value of an array frame is complete.
  void value_done() {
    if (frames_.empty() || frames_.back() != Frame::Places || !place_) return;
    if (auto id = object_id(*place_)) {
      const std::size_t size = included_record_size(*place_);
      places_.insert_or_assign(std::move(*id), Included{std::move(*place_), size});
    }
    place_.reset();
  }

  Json* add_built(Json value) {
    Json& parent = *built_.back();
    if (parent.is_array()) {
      parent.push_back(std::move(value));
      return &parent.back();
    }
    *build_key_ = std::move(value);
    return build_key_;
  }

  void finish_post() {
    PendingPost post{Json::object(), std::nullopt, std::nullopt};
    Json& out = post.record;
    set_id(id_text(post_.id_str, post_.id), out);
    Slot& text = post_.full_text ? post_.full_text : post_.text;
    if (text && text->is_string()) {
      out["text"] = *text;
      out["full_text"] = std::move(*text);
    }
    if (post_.created_at && post_.created_at->is_string()) {
      out["created_at"] = std::move(*post_.created_at);
    }
    move_into(post_.source, out, "source");
    move_into(post_.entities, out, "entities");
    if (post_.metrics_object) {
      move_into(post_.retweet_count, out, "retweet_count");
      move_into(post_.like_count, out, "favorite_count");
    }
    if (post_.author_id && post_.author_id->is_string()) {
      post.author = std::move(post_.author_id->get_ref<std::string&>());
    }
    if (post_.geo_object && post_.place_id && post_.place_id->is_string()) {
      post.place = std::move(post_.place_id->get_ref<std::string&>());
    }
    posts_.push_back(std::move(post));
  }

  void finish_user() {
    std::optional<std::string> key = id_text(user_.id_str, user_.id);
    if (!key) return;  // a record without an id is not indexed
    UserRecord out = Json::object();
    set_id(key, out);
    if (user_.username && user_.username->is_string()) {
      out["screen_name"] = *user_.username;
      out["username"] = std::move(*user_.username);
    }
    move_into(user_.created_at, out, "created_at");
    move_into(user_.name, out, "name");
    move_into(user_.verified, out, "verified");
    move_into(user_.is_protected, out, "protected");
    move_into(user_.description, out, "description");
    move_into(user_.location, out, "location");
    move_into(user_.url, out, "url");
    if (user_.metrics_object) {
      move_into(user_.tweet_count, out, "statuses_count");
      if (user_.like_count) out["favourites_count"] = *user_.like_count;
      move_into(user_.like_count, out, "favorites_count");
      move_into(user_.listed_count, out, "listed_count");
      move_into(user_.following_count, out, "friends_count");
      move_into(user_.followers_count, out, "followers_count");
    }
    users_.insert_or_assign(std::move(*key), Included{std::move(out), user_.size});
  }

  std::vector<Frame> frames_;
  Next next_;
  std::size_t skip_depth_ = 0;
  std::vector<Json*> built_;
  Json* build_key_ = nullptr;

  PostScratch post_;
  UserScratch user_;
  Slot place_;
  Slot meta_;
  Slot errors_;
  std::vector<PendingPost> posts_;
  std::unordered_map<std::string, Included> users_;
  std::unordered_map<std::string, Included> places_;
  Json outline_;
  std::size_t* measure_ = nullptr;  // the size of the user being read
  std::size_t depth_ = 0;
  bool whole_ = false;
  bool finished_ = false;
  bool too_deep_ = false;
};

PostPage not_json() {
  PostPage page;
  page.json = false;
  return page;
}

PostPage too_deep_page() {
  PostPage page = not_json();
  page.too_deep = true;
  return page;
}

PostPage whole_answer(std::string_view text) {
  Expected<Json, JsonFault> value = read_json(text);
  if (!value) return value.error() == JsonFault::TooDeep ? too_deep_page() : not_json();
  PostPage page;
  page.outline = std::move(value).value();
  page.posts = normalize_statuses(page.outline);
  return page;
}

}  // namespace

PostPage read_post_page(std::string_view text) {
  {
    PageReader reader;
    switch (scan_json(text, reader)) {
      case JsonScan::Done:
        if (reader.copies_fit()) return reader.result();
        return whole_answer(text);
      case JsonScan::Stopped:
        // Too deep, or a shape for the whole-answer path.
        return reader.too_deep() ? too_deep_page() : whole_answer(text);
      case JsonScan::Refused:
        break;
    }
  }
  // A text the quick reader is not sure of: nlohmann's parser decides.
  PageReader reader;
  const bool parsed = sax_parse_json(text, reader);
  if (reader.too_deep()) return too_deep_page();
  if (reader.needs_whole_answer()) return whole_answer(text);
  if (!parsed || !reader.finished()) return not_json();
  if (!reader.copies_fit()) return whole_answer(text);
  return reader.result();
}

}  // namespace vell
