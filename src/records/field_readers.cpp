#include "records/field_readers.h"

#include <re2/re2.h>

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <vector>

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
  // The usable entries, one per short link: the first entry of a link wins.
  std::vector<std::string_view> links;
  std::unordered_map<std::string_view, const std::string*> expansions;
  for (const Json& entry : urls) {
    const std::string* url = string_member(entry, "url");
    const std::string* expanded = string_member(entry, "expanded_url");
    // An empty needle would match everywhere: such an entry names no link.
    if (url == nullptr || expanded == nullptr || url->empty()) continue;
    if (expansions.emplace(*url, expanded).second) links.push_back(*url);
  }
  if (links.empty()) return text;

  // One pass over the text as received: each short link is replaced once,
  // and what an expansion inserts is never searched again, so no entry can
  // multiply the text. Where two links start at the same place, the longer
  // one is taken.
  std::string result;
  std::size_t from = 0;
  // The bound, and the result's length were it to end now with the rest of
  // the text as sent; each replacement keeps the one within the other.
  const std::size_t limit = std::max(kExpandedTextLimit, text.size());
  std::size_t length = text.size();
  // Replaces the link at `at`, or answers false when its expansion would
  // take the result past the bound.
  const auto replace = [&](std::size_t at, std::string_view link) {
    const std::string& expansion = *expansions.at(link);
    if (expansion.size() > link.size() && expansion.size() - link.size() > limit - length) {
      return false;
    }
    length = length - link.size() + expansion.size();
    result.append(text, from, at - from);
    result += expansion;
    from = at + link.size();
    return true;
  };
  if (links.size() == 1) {
    const std::string_view link = links.front();
    std::size_t at = text.find(link);
    while (at != std::string::npos && replace(at, link)) at = text.find(link, from);
  } else {
    // All links in one leftmost-longest search, linear in the text.
    std::string pattern;
    for (std::string_view link : links) {
      if (!pattern.empty()) pattern += '|';
      pattern += RE2::QuoteMeta(re2::StringPiece(link.data(), link.size()));
    }
    RE2::Options options;
    options.set_encoding(RE2::Options::EncodingLatin1);  // bytes, compared exactly
    options.set_longest_match(true);
    options.set_log_errors(false);
    const RE2 any_link(pattern, options);
    // Past the matcher's memory bound (thousands of links) the text stays as sent.
    if (!any_link.ok()) return text;
    const re2::StringPiece input(text);
    re2::StringPiece found;
    while (from < text.size() &&
           any_link.Match(input, from, text.size(), RE2::UNANCHORED, &found, 1)) {
      if (!replace(static_cast<std::size_t>(found.data() - text.data()),
                   std::string_view(found.data(), found.size()))) {
        break;
      }
    }
  }
  if (from == 0) return text;
  result.append(text, from, std::string::npos);
  return result;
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
