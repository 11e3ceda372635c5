// The rules of the filtered stream: the terms of a command packed into rule
// texts, added in one request before the stream opens and deleted when it
// has ended, by the ids the add reported and, when the add's outcome is
// unknown, by the tags it sent. Rules always go with the app-only bearer
// token.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "api/http_backend.h"
#include "commands/cli_error.h"
#include "core/expected.h"
#include "output/clock.h"

namespace vell {

// The longest rule text that several terms are joined into, in bytes.
inline constexpr std::size_t kMaxRuleBytes = 512;

// What one add left with the app: the rules it sent and the ids the service
// reported as created.
struct AddedRules {
  std::vector<std::string> tags;  // one per rule sent, in order
  std::vector<std::string> ids;   // the string ids of the answer's "data"
  // The service may hold rules of this add that `ids` does not name: the
  // post went out more than once (a retry after a 5xx or 429 answer), its
  // answer named fewer ids than rules sent, or it failed other than by a 4xx
  // answer (a 5xx, a time-out, a lost connection, an abandoned request).
  bool unsure = false;
};

// The terms, without white space at either end and blank ones dropped, joined
// with " OR " into rules of at most kMaxRuleBytes (a term that does not fit
// starts the next rule; a single longer term stands alone, unshortened), then
// added in one request retried by the rule of post_stream_rules. Each rule is
// tagged "vell-core-{milliseconds since 1970 by the clock}-{position}", the
// same tags on every attempt. `added` tells what the request left, even when
// it failed. No rules: no request, nothing added.
Expected<void, CliError> add_stream_rules(HttpBackend& backend,
                                          const std::vector<std::string>& terms, const Clock& clock,
                                          AddedRules& added);

// Deletes what an add left: its ids and, when it is unsure, every rule of the
// app's listing (GET on the rule endpoint, page by page) whose tag is one of
// its tags, in one request whose answer is not read. Nothing to delete: no
// delete request. A listing that fails, or that the page cap cuts short,
// still lets the ids found go; its error is the result then, unless the
// delete failed too.
Expected<void, CliError> delete_stream_rules(HttpBackend& backend, const AddedRules& added);

// "from:{id}" for each user id, in order.
std::vector<std::string> from_terms(const std::vector<std::string>& user_ids);

}  // namespace vell
