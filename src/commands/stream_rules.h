// The rules of the filtered stream: the terms of a command packed into rule
// texts, added in one request before the stream opens and deleted by their
// ids when it has ended. Rules always go with the app-only bearer token.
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

// The terms, without white space at either end and blank ones dropped, joined
// with " OR " into rules of at most kMaxRuleBytes (a term that does not fit
// starts the next rule; a single longer term stands alone, unshortened), then
// added in one request retried by the rule of post_stream_rules. Each rule is
// tagged "vell-core-{milliseconds since 1970 by the clock}-{position}". The
// result is the ids the service lists as created (string ids only). No rules:
// no request and no ids.
Expected<std::vector<std::string>, CliError> add_stream_rules(HttpBackend& backend,
                                                              const std::vector<std::string>& terms,
                                                              const Clock& clock);

// One request deleting the rules; no ids, no request. The answer is not read.
Expected<void, CliError> delete_stream_rules(HttpBackend& backend,
                                             const std::vector<std::string>& ids);

// "from:{id}" for each user id, in order.
std::vector<std::string> from_terms(const std::vector<std::string>& user_ids);

}  // namespace vell
