/*
 * Turns list records into text for the terminal or for CSV. Small helpers read the record's
 * members as text, with an empty string standing in for what is missing, so the printers can lay
 * out incomplete records without checks of their own. The listing printer works through a sorted
 * sequence of indexes and picks one of three layouts; the details printer gathers its values once
 * and then writes either CSV or labelled lines. Both take the time from the clock passed in, and
 * only for the views that are not CSV.
 */
#include "output/list_printers.h"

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

const Json kNone;

// Matched to the cells of listing_cells by position, so a change to the order or number of either
// must be made in both.
const std::vector<std::string> kListHeadings = {
    "ID", "Created at", "Screen name", "Slug", "Members", "Subscribers", "Mode", "Description"};

// Gives an empty string both when the member is absent and when value_text finds no text for it.
std::string member_text(const Json& record, std::string_view key) {
  const Json* m = member(record, key);
  if (m == nullptr) return {};
  return value_text(*m).value_or(std::string());
}

std::string owner_name(const ListRecord& list) {
  const Json* owner = member(list, "user");
  return screen_name_of(owner == nullptr ? kNone : *owner);
}

// `uri` whenever the list has it, whatever it holds; else `url`.
std::string url_text(const ListRecord& list) {
  // The test is for presence, not content: a `uri` without text gives an empty result even when
  // `url` has one.
  return has_member(list, "uri") ? member_text(list, "uri") : member_text(list, "url");
}

// The cells shared by both views after the time cell.
std::vector<std::string> listing_cells(const ListRecord& list, std::string time,
                                       std::string owner) {
  // The time and owner come in ready-made because the two views format them differently: CSV
  // passes csv_time and the bare name, the table passes ls_time and the name through at_name.
  return {object_id(list).value_or(std::string()),
          std::move(time),
          std::move(owner),
          member_text(list, "slug"),
          member_text(list, "member_count"),
          member_text(list, "subscriber_count"),
          member_text(list, "mode"),
          member_text(list, "description")};
}

// "@owner/slug", or the list's own `full_name` string when it has one.
std::string default_line(const ListRecord& list) {
  if (const std::string* full_name = string_member(list, "full_name")) return *full_name;
  return concat({"@", owner_name(list), "/", string_or_empty(list, "slug")});
}

}  // namespace

void print_lists(const std::vector<ListRecord>& lists, const PrintFormat& format,
                 const ListingOrder& listing, OutputStream& out, const Clock& clock) {
  // Returns before the layouts are looked at, so an empty CSV listing has no heading line either.
  if (lists.empty()) return;
  // Positions in `lists`, not records: an order of 2, 0, 1 prints lists[2] first.
  const std::vector<std::size_t> order = list_order(lists, listing);

  if (format.layout == PrintLayout::Csv) {
    write_line(out, csv_row(kListHeadings));
    for (std::size_t at : order) {
      const ListRecord& list = lists[at];
      const auto time = created_at_time(list);
      write_line(out, csv_row(listing_cells(list, time ? csv_time(*time) : std::string(),
                                            owner_name(list))));
    }
    return;
  }

  if (format.layout == PrintLayout::Long) {
    // Read once before the loop, so that every row's relative time is measured from the same
    // instant.
    const Instant now = clock();
    const bool relative = format.relative_dates;
    std::vector<TableRow> rows;
    rows.reserve(order.size());
    for (std::size_t at : order) {
      const ListRecord& list = lists[at];
      rows.push_back(listing_cells(list, ls_time(created_at_time(list), relative, now),
                                   at_name(owner_name(list))));
    }
    print_table(kListHeadings, std::move(rows), out);
    return;
  }

  // Reached for any layout other than Csv and Long.
  for (std::size_t at : order) write_one_line(out, default_line(lists[at]));
}

void print_list_info(const Json& list, const PrintFormat& format, OutputStream& out,
                     const Clock& clock) {
  const std::string id = object_id(list).value_or(std::string());
  const std::string description = member_text(list, "description");
  const std::string slug = member_text(list, "slug");
  const std::string owner = owner_name(list);
  const std::optional<Instant> time = created_at_time(list);
  const bool following = member_is_true(list, "following");
  const std::string mode = member_text(list, "mode");
  const std::string url = url_text(list);

  if (format.layout == PrintLayout::Csv) {
    // These ten headings pair by position with the ten fields of the next row.
    write_line(out, csv_row({"ID", "Description", "Slug", "Screen name", "Created at", "Members",
                             "Subscribers", "Following", "Mode", "URL"}));
    write_line(out,
               csv_row({id, description, slug, owner, time ? csv_time(*time) : std::string(),
                        member_text(list, "member_count"), member_text(list, "subscriber_count"),
                        following ? "Yes" : "No", mode, url}));
    return;
  }

  const KeyValueRow rows[] = {
      {"ID", id},
      {"Description", description},
      {"Slug", slug},
      {"Screen name", at_name(owner)},
      {"Created at", ls_time(time, format.relative_dates, clock())},
      {"Members", number_with_delimiter(count_key(list, "member_count"))},
      {"Subscribers", number_with_delimiter(count_key(list, "subscriber_count"))},
      {"Status", following ? "Following" : "Not following"},
      {"Mode", mode},
      {"URL", url},
  };
  std::vector<KeyValueRow> shown;
  for (const KeyValueRow& row : rows) {
    // A list with no description loses that whole line rather than showing a bare label. The
    // Status line always stays, since both of its texts are non-empty.
    if (!row.second.empty()) shown.push_back(row);
  }
  print_labelled_lines(shown, out);
}

}  // namespace vell
