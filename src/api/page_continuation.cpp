#include "api/page_continuation.h"

#include <string>

#include "records/json_access.h"

namespace vell {

bool PageContinuation::next(const Json& body, Params& params) {
  if (!body.is_object() || body.empty()) return false;
  ++pages_;
  const Json* meta = object_member(body, "meta");
  const std::string* token = meta == nullptr ? nullptr : string_member(*meta, "next_token");
  if (token == nullptr) return false;
  std::erase_if(params, [&](const auto& pair) { return pair.first == token_key_; });
  params.emplace_back(std::string(token_key_), *token);
  cut_short_ = pages_ >= kPageCap;
  return !cut_short_;
}

}  // namespace vell
