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

// The look-up answer of bob, user 102.
inline Reply bob() { return user_answer("102", "bob"); }

// A v2 page of users named "u" + id, naming a next page when `token` is set.
inline Reply users_page(const Ids& ids, std::optional<std::string> token = std::nullopt) {
  Json data = Json::array();
  for (const auto& id : ids) data.push_back({{"id", id}, {"username", "u" + id}});
  Json body = {{"data", data}};
  if (token) body["meta"] = {{"next_token", *token}};
  return Reply::json_value(body);
}

// A v2 page of `count` posts by bob (user 102, in the page's "includes"),
// ids first, first+1, ..., each "post " + id, posted at
// 2024-01-01T00:00:00.000Z; naming a next page when `token` is set (an empty
// token is still a token).
inline Reply post_page(int first, int count, std::optional<std::string> token = std::nullopt) {
  Json data = Json::array();
  for (int i = 0; i < count; ++i) {
    const std::string id = std::to_string(first + i);
    data.push_back({{"id", id},
                    {"author_id", "102"},
                    {"created_at", "2024-01-01T00:00:00.000Z"},
                    {"text", "post " + id}});
  }
  Json body = {{"data", data}, {"includes", {{"users", {{{"id", "102"}, {"username", "bob"}}}}}}};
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
