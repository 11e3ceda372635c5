/*
 * Prints user records as a listing or as the detail view of one user. Listings are driven by a
 * list of positions from user_order, so the records themselves are not moved. A single user in CSV
 * or table layout goes through the listing code as a list of one, which keeps those two forms the
 * same for both printers. The default detail view builds its own label/value rows and leaves out
 * some that have nothing to show. The headings, the CSV fields and the table cells are three
 * parallel lists that must keep the same order.
 */
#include "output/user_printers.h"

#include <optional>
#include <string>

#include "core/counts.h"
#include "output/text_layouts.h"
#include "records/field_readers.h"
#include "records/json_access.h"
#include "records/listing_order.h"
#include "records/record_ids.h"
#include "records/time_format.h"

namespace vell {
namespace {

// Lives as long as the program, so status_of can return a reference to it for a user without a
// status.
const Json kNone;

// `value_text` of the member, or the empty text.
std::string member_text(const Json& record, std::string_view key) {
  // Shows the value in its text form without digit grouping; the detail view reads its counts with
  // count_key instead.
  const Json* m = member(record, key);
  if (m == nullptr) return {};
  return value_text(*m).value_or(std::string());
}

std::string yes_no(const Json& record, std::string_view key) {
  return member_is_true(record, key) ? "Yes" : "No";
}

// `favourites_count` whenever the user has it, whatever it holds; else
// `favorites_count`.
std::string_view favourites_member(const UserRecord& user) {
  // Returns the key and not the value, so that the listings can read it as text and the detail
  // view as a count. The views refer to string literals and do not expire.
  return has_member(user, "favourites_count") ? "favourites_count" : "favorites_count";
}

const Json& status_of(const UserRecord& user) {
  const Json* status = member(user, "status");
  return status == nullptr ? kNone : *status;
}

std::optional<Instant> last_post_time(const UserRecord& user) {
  const Json* status = object_member(user, "status");
  // No time comes back both for a user without a status object and for a status whose own time
  // cannot be read.
  return status == nullptr ? std::nullopt : created_at_time(*status);
}

std::string csv_time_or_empty(const std::optional<Instant>& time) {
  return time ? csv_time(*time) : std::string();
}

// The post text of the CSV Status field: as stored, links not expanded.
std::string csv_status_text(const UserRecord& user) {
  const Json* status = object_member(user, "status");
  if (status == nullptr) return {};
  // The presence of `full_text` decides, not its content: when it is there but has no text, the
  // field stays empty and `text` is not tried.
  return has_member(*status, "full_text") ? member_text(*status, "full_text")
                                          : member_text(*status, "text");
}

// Differs from table_cells in three ways: times go through csv_time, the screen name has no "@",
// and the status text is not passed through tweet_text.
std::vector<std::string> csv_fields(const UserRecord& user) {
  return {object_id(user).value_or(std::string()),
          csv_time_or_empty(created_at_time(user)),
          csv_time_or_empty(last_post_time(user)),
          member_text(user, "statuses_count"),
          member_text(user, favourites_member(user)),
          member_text(user, "listed_count"),
          member_text(user, "friends_count"),
          member_text(user, "followers_count"),
          screen_name_of(user),
          member_text(user, "name"),
          yes_no(user, "verified"),
          yes_no(user, "protected"),
          member_text(user, "description"),
          csv_status_text(user),
          member_text(user, "location"),
          member_text(user, "url")};
}

// Takes `now` from the caller instead of a clock, so that all rows of a table share one instant.
TableRow table_cells(const UserRecord& user, bool relative, bool decode_uris, const Instant& now) {
  return {object_id(user).value_or(std::string()),
          ls_time(created_at_time(user), relative, now),
          ls_time(last_post_time(user), relative, now),
          member_text(user, "statuses_count"),
          member_text(user, favourites_member(user)),
          member_text(user, "listed_count"),
          member_text(user, "friends_count"),
          member_text(user, "followers_count"),
          at_name(screen_name_of(user)),
          member_text(user, "name"),
          yes_no(user, "verified"),
          yes_no(user, "protected"),
          member_text(user, "description"),
          tweet_text(status_of(user), decode_uris),
          member_text(user, "location"),
          member_text(user, "url")};
}

// The sixteen headings of the CSV heading line and of the table.
const std::vector<std::string>& user_headings() {
  // Built on the first call and kept, which makes the returned reference valid for later use.
  static const std::vector<std::string> headings = {
      "ID",        "Since",     "Last tweeted at", "Tweets", "Favorites", "Listed",
      "Following", "Followers", "Screen name",     "Name",   "Verified",  "Protected",
      "Bio",       "Status",    "Location",        "URL"};
  return headings;
}

}  // namespace

void print_users(const std::vector<UserRecord>& users, const PrintFormat& format,
                 const ListingOrder& listing, OutputStream& out, const Clock& clock) {
  // An empty list prints nothing in any layout, so CSV output has no heading line then either.
  if (users.empty()) return;
  // Holds positions in `users`, not records: an order of 2, 0, 1 prints the third record first.
  // The positions fit only as long as the list is unchanged.
  const std::vector<std::size_t> order = user_order(users, listing);

  if (format.layout == PrintLayout::Csv) {
    write_line(out, csv_row(user_headings()));
    for (std::size_t at : order) write_line(out, csv_row(csv_fields(users[at])));
    return;
  }

  if (format.layout == PrintLayout::Long) {
    const Instant now = clock();
    const bool relative = format.relative_dates;
    const bool decode_uris = format.decode_uris;
    std::vector<TableRow> rows;
    rows.reserve(order.size());
    for (std::size_t at : order) rows.push_back(table_cells(users[at], relative, decode_uris, now));
    print_table(user_headings(), std::move(rows), out);
    return;
  }

  // Names read in arrival order, the records' own order in memory.
  std::vector<std::string> names;
  names.reserve(users.size());
  // One entry per user, even when the name is empty, because the loop below uses positions in
  // `users` as positions in `names`. Skipping one would put the wrong name on later lines.
  for (const UserRecord& user : users) names.push_back(screen_name_of(user));
  for (std::size_t at : order) write_one_line(out, names[at]);
}

void print_user(const UserRecord& user, const PrintFormat& format, OutputStream& out,
                const Clock& clock) {
  if (format.layout != PrintLayout::Human) {
    // The user is copied into a list of one. A default order is enough, since a single record has
    // nothing to be sorted against.
    print_users(std::vector<UserRecord>{user}, format, ListingOrder{}, out, clock);
    return;
  }

  std::vector<KeyValueRow> rows;
  rows.emplace_back("ID", object_id(user).value_or(std::string()));

  // Stays empty for a user without a creation time, and the "Since" row is printed all the same.
  std::string since;
  if (const auto time = created_at_time(user)) {
    const Instant now = clock();
    since = concat({ls_time(time, false, now), " (", time_ago_in_words(*time, now), " ago)"});
  }
  rows.emplace_back("Since", std::move(since));

  // The row depends on the key being present, not on the status having text. The distance in
  // brackets is added only when the post has a readable time.
  if (has_member(user, "status")) {
    std::string update = tweet_text(status_of(user), format.decode_uris);
    if (const auto time = last_post_time(user)) {
      update += concat({" (", time_ago_in_words(*time, clock()), " ago)"});
    }
    rows.emplace_back("Last update", std::move(update));
  }

  rows.emplace_back("Screen name", at_name(screen_name_of(user)));
  if (auto name = non_empty_string_member(user, "name")) {
    // The verified mark is part of the label, so it shows only for a user with a non-empty name.
    // At 15 characters this label is then the longest, and print_key_values moves all values to
    // the right to suit.
    rows.emplace_back(member_is_true(user, "verified") ? "Name (Verified)" : "Name",
                      std::move(*name));
  }
  // The five count rows are printed unconditionally, unlike the name, bio, location and URL, which
  // need a non-empty string.
  rows.emplace_back("Tweets", number_with_delimiter(count_key(user, "statuses_count")));
  rows.emplace_back("Favorites", number_with_delimiter(count_key(user, favourites_member(user))));
  rows.emplace_back("Listed", number_with_delimiter(count_key(user, "listed_count")));
  rows.emplace_back("Following", number_with_delimiter(count_key(user, "friends_count")));
  rows.emplace_back("Followers", number_with_delimiter(count_key(user, "followers_count")));
  if (auto bio = non_empty_string_member(user, "description")) {
    rows.emplace_back("Bio", std::move(*bio));
  }
  if (auto location = non_empty_string_member(user, "location")) {
    rows.emplace_back("Location", std::move(*location));
  }
  if (auto url = non_empty_string_member(user, "url")) rows.emplace_back("URL", std::move(*url));
  print_key_values(rows, out);
}

}  // namespace vell
