#include "commands/stream_rules.h"

#include <string_view>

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

}  // namespace

Expected<std::vector<std::string>, CliError> add_stream_rules(HttpBackend& backend,
                                                              const std::vector<std::string>& terms,
                                                              const Clock& clock) {
  const std::vector<std::string> rules = pack_rules(terms);
  if (rules.empty()) return std::vector<std::string>();
  Json add = Json::array();
  for (std::size_t i = 0; i < rules.size(); ++i) {
    add.push_back({{"value", rules[i]}, {"tag", rule_tag(clock(), i)}});
  }
  auto answer = post_stream_rules(backend, Json{{"add", std::move(add)}});
  if (!answer) return Unexpected(std::move(answer).error());

  std::vector<std::string> ids;
  if (const Json* data = array_member(*answer, "data")) {
    for (const Json& rule : *data) {
      if (const std::string* id = string_member(rule, "id")) ids.push_back(*id);
    }
  }
  return ids;
}

Expected<void, CliError> delete_stream_rules(HttpBackend& backend,
                                             const std::vector<std::string>& ids) {
  if (ids.empty()) return {};
  auto answer = post_stream_rules(backend, Json{{"delete", {{"ids", ids}}}});
  if (!answer) return Unexpected(std::move(answer).error());
  return {};
}

std::vector<std::string> from_terms(const std::vector<std::string>& user_ids) {
  std::vector<std::string> terms;
  terms.reserve(user_ids.size());
  for (const std::string& id : user_ids) terms.push_back("from:" + id);
  return terms;
}

}  // namespace vell
