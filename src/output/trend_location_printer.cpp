/*
 * Sorts a list of trend locations and prints it in the chosen layout. The CSV lines and the table
 * take their cells from the same function, so both show the same values in the same columns; the
 * plain listing reads only the name. The sort works on the caller's own vector, which is still in
 * the new order after the call.
 */
#include "output/trend_location_printer.h"

#include <optional>
#include <span>
#include <string>

#include "output/text_layouts.h"
#include "records/json_access.h"
#include "records/record_ids.h"

namespace vell {
namespace {

// Matched to the cells of cells_of by position, for CSV and table alike, so the two orders must
// change together.
const std::vector<std::string> kHeadings = {"WOEID", "Parent ID", "Type", "Name", "Country"};

// Gives nothing in two cases, an absent member and a value for which value_text has no text;
// callers treat both alike.
std::optional<std::string> member_value_text(const Json& record, std::string_view key) {
  const Json* m = member(record, key);
  return m == nullptr ? std::nullopt : value_text(*m);
}

// `found` when there is one, else `value_text` of the location's
// `place_type`, else nothing.
std::optional<std::string> place_type_or(std::optional<std::string> found,
                                         const TrendLocation& location) {
  if (found) return found;
  return member_value_text(location, "place_type");
}

// The five cells of a location, in heading order.
std::vector<std::string> cells_of(const TrendLocation& location) {
  // `parentid` wins whenever it is present, whatever it holds.
  const std::optional<std::string> parent = has_member(location, "parentid")
                                                ? member_value_text(location, "parentid")
                                                : member_value_text(location, "parent_id");
  // Unlike the parent, the type falls back on a missing value and not on a missing key. A
  // `placeType` named "Town" wins over a `place_type` of "City", but a `placeType` without a
  // usable name still lets "City" through.
  std::optional<std::string> type;
  if (const Json* place_type = object_member(location, "placeType")) {
    type = member_value_text(*place_type, "name");
  }
  type = place_type_or(std::move(type), location);
  // Missing values become empty cells instead of being dropped, as a shorter row would shift later
  // values under the wrong headings.
  return {member_value_text(location, "woeid").value_or(std::string()),
          parent.value_or(std::string()), type.value_or(std::string()),
          member_value_text(location, "name").value_or(std::string()),
          member_value_text(location, "country").value_or(std::string())};
}

// WOEID,Parent ID,Type,Name,Country
std::string trend_location_csv_header() { return csv_row(kHeadings); }

// The five cells in heading order as one CSV line, without its line end.
std::string trend_location_csv_row(std::span<const std::string> cells) { return csv_row(cells); }

}  // namespace

void print_trend_locations(std::vector<TrendLocation>& locations, const PrintFormat& format,
                           const ListingOrder& order, OutputStream& out) {
  // Comes before the choice of layout, so that the three branches share one order.
  sort_trend_locations(locations, order);

  if (format.layout == PrintLayout::Csv) {
    // Written before the loop and without a check for an empty list, while print_table prints no
    // heading when it gets no rows.
    write_line(out, trend_location_csv_header());
    for (const TrendLocation& location : locations) {
      write_line(out, trend_location_csv_row(cells_of(location)));
    }
    return;
  }

  if (format.layout == PrintLayout::Long) {
    std::vector<TableRow> rows;
    rows.reserve(locations.size());
    for (const TrendLocation& location : locations) rows.push_back(cells_of(location));
    print_table(kHeadings, std::move(rows), out);
    return;
  }

  for (const TrendLocation& location : locations) {
    // A location without a string name is skipped without a blank line, so there can be fewer
    // lines than locations.
    if (const std::string* name = string_member(location, "name")) {
      write_one_line(out, *name);
    }
  }
}

}  // namespace vell
