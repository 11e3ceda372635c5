// The printers of lists: the listing of the `lists` command and the details
// of one list (`list information`).
#pragma once

#include <vector>

#include "cli/parsed_options.h"
#include "core/console.h"
#include "output/clock.h"
#include "records/normalize.h"

namespace vell {

// The lists in the listing order (sort_lists: `sort`, `unsorted`, `reverse`;
// the caller's list is left as it is): CSV lines (`csv`, which wins), an
// eight-column table (`long`, times with `relative_dates`), or one line per
// list, its `full_name` or "@owner/slug". An empty listing prints nothing.
void print_lists(const std::vector<ListRecord>& lists, const ParsedOptions& options,
                 OutputStream& out, const Clock& clock = system_clock());

// One list: with `csv` a heading line and one line of ten fields (the heading
// is written whatever the record holds); otherwise "Label: value" lines,
// those with an empty value left out. Times follow `relative_dates`.
void print_list_info(const Json& list, const ParsedOptions& options, OutputStream& out,
                     const Clock& clock = system_clock());

}  // namespace vell
