// The rows of the commands whose bodies are not written yet: each of these
// paths answers "Unsupported command path" (status 2) until its file exists.
// One block per command file, named with the issue that builds it. That
// issue defines the block's function in its own file and deletes the block
// here, from its "// ----" line down to its last line, leaving the blank
// line after it, so that the deletions of neighbouring blocks merge cleanly.
#include "commands/command_rows.h"

namespace vell {

// ---- users.cpp (issue 14: user and relationship commands)
namespace {
// Until `whoami` is built it still gives its hint to a run without an account.
Expected<int, CliError> whoami_hint(CommandContext& context) {
  if (context.settings.configuration.default_profile) {
    return answer_unsupported_path(context.path, context.console.err);
  }
  (void)context.console.err.write(
      "You haven't authorized an account, run `vell authorize` to get started.\n");
  return 0;
}

constexpr CommandRow kUserRows[] = {
    {"", "users", 1, nullptr},
    {"", "whois", 1, nullptr},
    {"", "whoami", 0, whoami_hint, Needs::Backend, false, true},
    {"", "follow", 1, nullptr},
    {"", "unfollow", 1, nullptr},
    {"", "block", 1, nullptr},
    {"", "mute", 1, nullptr},
    {"", "muted", 0, nullptr},
    {"", "report_spam", 1, nullptr},
    {"", "does_follow", 1, nullptr},
    {"", "followers", 0, nullptr},
    {"", "followings", 0, nullptr},
    {"", "friends", 0, nullptr},
    {"", "leaders", 0, nullptr},
    {"", "groupies", 0, nullptr},
    {"", "followings_following", 1, nullptr},
    {"", "intersection", 1, nullptr},
    {"delete", "block", 1, nullptr},
    {"delete", "mute", 1, nullptr},
};
}  // namespace
std::span<const CommandRow> user_commands() { return kUserRows; }




}  // namespace vell
