// The listing of the locations that have trends (`trend_locations`).
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/console.h"
#include "output/print_format.h"
#include "records/listing_order.h"

namespace vell {

// WOEID,Parent ID,Type,Name,Country
std::string trend_location_csv_header();

// The five cells in heading order as one CSV line, without its line end.
std::string trend_location_csv_row(std::span<const std::string> cells);

// `found` when there is one, else `value_text` of the location's
// `place_type`, else nothing.
std::optional<std::string> place_type_or(std::optional<std::string> found,
                                         const TrendLocation& location);

// Orders the locations in place (sort_trend_locations) and prints them: CSV
// (the heading even for an empty list), a five-column table, or the name of
// each location whose `name` is a string, one per line.
void print_trend_locations(std::vector<TrendLocation>& locations, const PrintFormat& format,
                           const ListingOrder& order, OutputStream& out);

}  // namespace vell
