// The printers of posts: a listing of many (timelines, searches, likes) and
// the detail view of one. Each picks the layout of the print format (CSV,
// the column table or the default human layout), and never fails.
#pragma once

#include <vector>

#include "core/console.h"
#include "output/clock.h"
#include "output/print_format.h"
#include "records/normalize.h"

namespace vell {

// The posts in the order given, turned round with `reverse`: CSV lines under
// tweet_csv_header, a four-column table, or one block per post. An empty
// listing prints nothing, not even a heading.
void print_tweets(const std::vector<TweetRecord>& posts, const PrintFormat& format,
                  OutputStream& out, const Clock& clock = system_clock());

// One post: CSV heading and line of eight fields, a one-row table, or
// label/value rows with the time and its distance to now. Relative dates
// apply to the table only; `reverse` is not read.
void print_status(const TweetRecord& post, const PrintFormat& format, OutputStream& out,
                  const Clock& clock = system_clock());

}  // namespace vell
