// `open USER`: prints the web address of a profile or a post. No request is
// made and no browser is started.
#pragma once

#include "commands/command_context.h"

namespace vell {

// With `status` the post's page ("/i/web/status/{id}"), else with `id` the
// user's page by id ("/i/user/{id}"), else "/{name}" without leading '@'s;
// all on the web base.
Expected<int, CliError> open_command(CommandContext& context);

}  // namespace vell
