// The printers of users: a listing of many (followers, list members, user
// searches) and the detail view of one (whois, whoami). CSV (`csv`, which
// wins), a sixteen-column table (`long`) or the default layout.
#pragma once

#include <string>
#include <vector>

#include "cli/parsed_options.h"
#include "core/console.h"
#include "output/clock.h"
#include "records/normalize.h"

namespace vell {

// The sixteen headings of the CSV heading line and of the table.
const std::vector<std::string>& user_headings();

// The users in the listing order (sort_users: `sort`, `unsorted`, `reverse`;
// the caller's list is left as it is): CSV lines, the table, or one bare
// screen name per line. An empty listing prints nothing. Also reads `csv`,
// `long`, `relative_dates` and `decode_uris`.
void print_users(const std::vector<UserRecord>& users, const ParsedOptions& options,
                 OutputStream& out, const Clock& clock = system_clock());

// One user (or a JSON null): with `csv` or `long`, print_users of that one;
// otherwise label/value rows with absolute times and their distances to now.
void print_user(const UserRecord& user, const ParsedOptions& options, OutputStream& out,
                const Clock& clock = system_clock());

}  // namespace vell
