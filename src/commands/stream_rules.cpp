#include "commands/stream_rules.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "api/app_only_listings.h"
#include "api/page_continuation.h"
#include "api/retry.h"
#include "core/utf8.h"
#include "records/json_access.h"

namespace vell {
namespace {

constexpr std::string_view kTagPrefix = "vell-core";
constexpr std::string_view kOr = " OR ";

std::vector<std::string> pack_rules(const std::vector<std::string>& terms) {
  std::vector<std::string> rules;
  std::string current;
  for (const std::string& term : terms) {
    const std::string_view trimmed = trim_white_space(term);
    if (trimmed.empty()) continue;
    if (current.empty()) {
      current = trimmed;
    } else if (current.size() + kOr.size() + trimmed.size() <= kMaxRuleBytes) {
      current += kOr;
      current += trimmed;
    } else {
      rules.push_back(std::move(current));
      current = trimmed;
    }
  }
  if (!current.empty()) rules.push_back(std::move(current));
  return rules;
}

std::string rule_tag(const Instant& now, std::size_t position) {
  const std::int64_t millis = now.seconds < 0 ? 0 : now.seconds * 1000 + now.nanos / 1'000'000;
  std::string tag(kTagPrefix);
  tag += '-';
  tag += std::to_string(millis);
  tag += '-';
  tag += std::to_string(position);
  return tag;
}

// A failure that tells the request was refused as a whole: a 4xx answer.
bool is_refusal(const ApiError& error) {
  const std::uint16_t status = message_status(error.text);
  return error.kind == ApiError::Kind::Message && status >= 400 && status <= 499;
}

bool contains(const std::vector<std::string>& texts, std::string_view text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// Adds to `ids` those of the app's rules whose tag is one of `tags` and
// that it does not hold yet, from every page of the listing; the pages read
// before a failure count too. True when the listing was read to its end.
Expected<bool, ApiError> add_tagged_rule_ids(HttpBackend& backend,
                                             const std::vector<std::string>& tags,
                                             std::vector<std::string>& ids) {
  return for_each_app_only_page(backend, kStreamRulesPath, {}, [&](const Json& page) {
    if (const Json* data = array_member(page, "data")) {
      for (const Json& rule : *data) {
        const std::string* id = string_member(rule, "id");
        const std::string* tag = string_member(rule, "tag");
        if (id != nullptr && tag != nullptr && contains(tags, *tag) && !contains(ids, *id)) {
          ids.push_back(*id);
        }
      }
    }
  });
}

// The service lists at most a thousand rules a page, and no app holds more
// rules than the page cap's pages carry; a listing that goes on past them is
// not one that the clean-up can trust to have shown this run's rules. The
// run tells of it as of any clean-up that failed ("Stream rules not
// deleted: ...").
ApiError listing_cut_short() {
  return ApiError::message("the app's stream rules run past " + std::to_string(kPageCap) +
                           " pages");
}

}  // namespace

Expected<void, CliError> add_stream_rules(HttpBackend& backend,
                                          const std::vector<std::string>& terms, const Clock& clock,
                                          AddedRules& added) {
  added = AddedRules();
  const std::vector<std::string> rules = pack_rules(terms);
  if (rules.empty()) return {};
  Json add = Json::array();
  for (std::size_t i = 0; i < rules.size(); ++i) {
    added.tags.push_back(rule_tag(clock(), i));
    add.push_back({{"value", rules[i]}, {"tag", added.tags.back()}});
  }
  int sent = 0;
  auto answer = post_stream_rules(backend, Json{{"add", std::move(add)}}, sent);
  if (answer) {
    if (const Json* data = array_member(*answer, "data")) {
      for (const Json& rule : *data) {
        if (const std::string* id = string_member(rule, "id")) added.ids.push_back(*id);
      }
    }
  }
  // Only one post whose answer names every rule, or refuses them all, tells
  // the whole outcome; after any other the rules are found by their tags.
  const bool told = answer ? added.ids.size() >= rules.size() : is_refusal(answer.error());
  added.unsure = sent > 1 || (sent == 1 && !told);
  if (!answer) return Unexpected(std::move(answer).error());
  return {};
}

Expected<void, CliError> delete_stream_rules(HttpBackend& backend, const AddedRules& added) {
  std::vector<std::string> ids = added.ids;
  std::optional<ApiError> listing_failure;
  if (added.unsure) {
    auto complete = add_tagged_rule_ids(backend, added.tags, ids);
    if (!complete) {
      listing_failure = std::move(complete).error();
    } else if (!*complete) {
      listing_failure = listing_cut_short();
    }
  }
  if (!ids.empty()) {
    auto answer = post_stream_rules(backend, Json{{"delete", {{"ids", ids}}}});
    if (!answer) {
      ApiError error = std::move(answer).error();
      if (listing_failure) error.take_statuses(*listing_failure);
      return Unexpected(std::move(error));
    }
  }
  if (listing_failure) return Unexpected(std::move(*listing_failure));
  return {};
}

std::vector<std::string> from_terms(const std::vector<std::string>& user_ids) {
  std::vector<std::string> terms;
  terms.reserve(user_ids.size());
  for (const std::string& id : user_ids) terms.push_back("from:" + id);
  return terms;
}

}  // namespace vell
