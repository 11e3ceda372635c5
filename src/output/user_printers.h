// The printers of users: a listing of many (followers, list members, user
// searches) and the detail view of one (whois, whoami). CSV, a
// sixteen-column table or the default layout, as the print format says.
#pragma once

#include <vector>

#include "core/console.h"
#include "output/clock.h"
#include "output/print_format.h"
#include "records/listing_order.h"
#include "records/normalize.h"

namespace vell {

// The users in the listing order (user_order; the caller's list is left as
// it is): CSV lines, the table, or one bare screen name per line. An empty
// listing prints nothing.
void print_users(const std::vector<UserRecord>& users, const PrintFormat& format,
                 const ListingOrder& order, OutputStream& out, const Clock& clock = system_clock());

// One user (or a JSON null): as CSV or the table, print_users of that one;
// otherwise label/value rows with absolute times and their distances to now.
void print_user(const UserRecord& user, const PrintFormat& format, OutputStream& out,
                const Clock& clock = system_clock());

}  // namespace vell
