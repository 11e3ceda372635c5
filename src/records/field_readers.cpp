#include "records/field_readers.h"

#include "records/api_time.h"
#include "records/json_access.h"
#include "records/names.h"

namespace vell {
namespace {

std::string join(std::initializer_list<const std::string*> parts) {
  std::string out;
  for (const std::string* part : parts) {
    if (!out.empty()) out += ", ";
    out += *part;
  }
  return out;
}

}  // namespace

std::string expand_links(std::string text, const Json& urls) {
  if (!urls.is_array()) return text;
  for (const Json& entry : urls) {
    const std::string* url = string_member(entry, "url");
    const std::string* expanded = string_member(entry, "expanded_url");
    // An empty needle would match everywhere: such an entry names no link.
    if (url == nullptr || expanded == nullptr || url->empty()) continue;
    std::string result;
    std::size_t from = 0;
    for (std::size_t at = text.find(*url); at != std::string::npos; at = text.find(*url, from)) {
      result.append(text, from, at - from);
      result += *expanded;
      from = at + url->size();
    }
    if (from == 0) continue;
    result.append(text, from, std::string::npos);
    text = std::move(result);
  }
  return text;
}

std::string tweet_text(const Json& post, bool decode_uris) {
  std::string text;
  if (const Json* full = member(post, "full_text")) {
    text = as_string(*full) ? *as_string(*full) : std::string();
  } else {
    text = string_or_empty(post, "text");
  }
  if (!decode_uris) return text;
  const Json* entities = object_member(post, "entities");
  if (entities == nullptr) return text;
  const Json* urls = array_member(*entities, "urls");
  return urls == nullptr ? text : expand_links(std::move(text), *urls);
}

std::string screen_name_of(const Json& user) {
  if (has_member(user, "screen_name")) return string_or_empty(user, "screen_name");
  return string_or_empty(user, "username");
}

std::string screen_name_or(const Json& user, std::string_view fallback) {
  if (has_member(user, "screen_name")) {
    const std::string* name = string_member(user, "screen_name");
    return name != nullptr ? *name : strip_at(fallback);
  }
  if (const std::string* name = string_member(user, "username")) return *name;
  return strip_at(fallback);
}

std::string location_of(const Json& post) {
  static const std::string kEmpty;
  const Json* place = object_member(post, "place");
  const Json* attributes = place == nullptr ? nullptr : object_member(*place, "attributes");
  auto value = [](const Json* object, std::string_view key) -> const std::string* {
    if (object == nullptr) return &kEmpty;
    const std::string* s = string_member(*object, key);
    return s == nullptr ? &kEmpty : s;
  };
  const std::string* name = value(place, "name");
  const std::string* full_name = value(place, "full_name");
  const std::string* country = value(place, "country");
  const std::string* street = value(attributes, "street_address");
  const std::string* locality = value(attributes, "locality");
  const std::string* region = value(attributes, "region");
  auto all = [](std::initializer_list<const std::string*> parts) {
    for (const std::string* p : parts) {
      if (p->empty()) return false;
    }
    return true;
  };
  if (all({name, street, locality, region, country})) {
    return join({name, street, locality, region, country});
  }
  if (all({name, locality, region, country})) return join({name, locality, region, country});
  if (all({full_name, region, country})) return join({full_name, region, country});
  if (all({full_name, country})) return join({full_name, country});
  return full_name->empty() ? *name : *full_name;
}

std::optional<Instant> created_at_time(const Json& record) {
  const std::string* text = string_member(record, "created_at");
  if (text == nullptr) return std::nullopt;
  return parse_api_time(*text);
}

}  // namespace vell
