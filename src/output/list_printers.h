// The printers of lists: the listing of the `lists` command and the details
// of one list (`list information`).
#pragma once

#include <vector>

#include "core/console.h"
#include "output/clock.h"
#include "output/print_format.h"
#include "records/listing_order.h"
#include "records/normalize.h"

namespace vell {

// The lists in the listing order (list_order; the caller's list is left as
// it is): CSV lines, an eight-column table (times relative with
// `relative_dates`), or one line per list, its `full_name` or "@owner/slug".
// An empty listing prints nothing.
void print_lists(const std::vector<ListRecord>& lists, const PrintFormat& format,
                 const ListingOrder& order, OutputStream& out, const Clock& clock = system_clock());

// One list: as CSV a heading line and one line of ten fields (the heading is
// written whatever the record holds); otherwise (the table layout too)
// "Label: value" lines, those with an empty value left out. Times follow
// `relative_dates`.
void print_list_info(const Json& list, const PrintFormat& format, OutputStream& out,
                     const Clock& clock = system_clock());

}  // namespace vell
