// The one error type that reaches the entry point. The lower layers return
// their own errors (RcError, ApiError, IoError); the commands and the runner
// pass them up inside this one, beside the commands' own errors about what
// was typed (MissingArgument, InputError).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "api/api_error.h"
#include "core/io_error.h"
#include "settings/rc_error.h"

namespace vell {

struct MissingArgument {
  std::string command;  // the command path words joined by single blanks
  std::uint64_t expected;
};

// A command's own error about what the user typed: a refusal before any
// request (an empty id, a user id that is not a number, a list without its
// name), or a typed user, list or post that the answers leave without the id
// the command needs. Never a refusal of the service: it is shown as its text,
// whole, with no status head cut and no rate-limit hint, whatever the typed
// words hold.
struct InputError {
  std::string text;
};

// Variants in this order: Rc, Api, Io, MissingArgument, Input.
using CliError = std::variant<RcError, ApiError, IoError, MissingArgument, InputError>;

// The display text of an error, before any status head is cut off.
std::string cli_error_text(const CliError& error);

// The text shown for the error wherever it is reported: an API message loses
// its "NNN: " status head; every other error shows its display text whole.
std::string error_display_text(const CliError& error);

// Adds the statuses that `other`, another failure of the same run, was
// answered with to `error`, when both are ApiErrors: the hint after the one
// error reported sees every refusal of the run.
void take_statuses(CliError& error, const CliError& other);

inline constexpr std::string_view kRateLimitHint =
    "Hint: X API rate limit reached. Wait for the limit window to reset and retry.";
inline constexpr std::string_view kPermissionAndRateLimitHint =
    "Hint: X API access appears limited by both permissions and rate limits. Confirm endpoint "
    "access for this account/app and retry after the rate-limit window resets.";

// The hint line that follows the error, if any: for an ApiError on whose way
// the service answered 429, the permission-and-rate-limit hint when it also
// answered 403, else the rate-limit hint. The statuses decide, never the
// digits of a text (a typed name, or the service's message that echoes it).
std::optional<std::string_view> error_hint(const CliError& error);

// A lower layer's error of several kinds (each a kind of CliError) as the
// CliError of the same kind.
template <class... Kinds>
CliError to_cli_error(std::variant<Kinds...> error) {
  return std::visit([](auto& kind) -> CliError { return std::move(kind); }, error);
}

}  // namespace vell
