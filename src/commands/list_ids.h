// The list a command names, as the id its request paths take. A list is
// typed "[owner/]list" (the active user owns it when no owner is given), or
// as its id under the `id` option.
#pragma once

#include <string>
#include <string_view>

#include "api/http_backend.h"
#include "commands/cli_error.h"
#include "core/expected.h"

namespace vell {

// The id of the list `argument` names (resolve_list_id, `default_owner`
// owning a list typed without one). Never empty: an empty id, owner or list
// part is an error before any request ("alice/" would otherwise reach
// "/2/lists/", a different endpoint). An owner or list that the answers leave
// without an id ends with lookup_failure's "Could not find user '{}'" or
// "Could not find list '{}'" (commands/ids.h), before any further request.
Expected<std::string, CliError> list_id_of(HttpBackend& backend, std::string_view argument,
                                           bool is_id, std::string_view default_owner);

}  // namespace vell
