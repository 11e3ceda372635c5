// Small answers of the fake service that many command tests build.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "support/fake_service.h"

namespace vell::testing {

using Ids = std::vector<std::string>;

// A v2 user look-up answer: {"data": {"id": ID, "username": NAME}}.
inline Reply user_answer(const std::string& id, const std::string& name) {
  return Reply::json_value({{"data", {{"id", id}, {"username", name}}}});
}

// A v2 page of users named "u" + id, naming a next page when `token` is set.
inline Reply users_page(const Ids& ids, std::optional<std::string> token = std::nullopt) {
  Json data = Json::array();
  for (const auto& id : ids) data.push_back({{"id", id}, {"username", "u" + id}});
  Json body = {{"data", data}};
  if (token) body["meta"] = {{"next_token", *token}};
  return Reply::json_value(body);
}

// The ids first, first+1, ..., last as texts.
inline Ids id_range(int first, int last) {
  Ids ids;
  for (int i = first; i <= last; ++i) ids.push_back(std::to_string(i));
  return ids;
}

// One line of a post stream: post N, "post N", by @amy (user 42), as the
// service sends it, line feed included.
inline std::string stream_post_line(int n) {
  const std::string id = std::to_string(n);
  return Json{{"data", {{"id", id}, {"text", "post " + id}, {"author_id", "42"}}},
              {"includes", {{"users", {{{"id", "42"}, {"username", "amy"}}}}}}}
             .dump() +
         "\n";
}

}  // namespace vell::testing
