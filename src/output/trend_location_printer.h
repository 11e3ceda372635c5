// The listing of the locations that have trends (`trend_locations`).
#pragma once

#include <vector>

#include "core/console.h"
#include "output/print_format.h"
#include "records/listing_order.h"

namespace vell {

// Orders the locations in place (sort_trend_locations) and prints them: CSV
// (the heading even for an empty list), a five-column table, or the name of
// each location whose `name` is a string, one per line.
void print_trend_locations(std::vector<TrendLocation>& locations, const PrintFormat& format,
                           const ListingOrder& order, OutputStream& out);

}  // namespace vell
