/*
 * Reads post records into plain strings and hands the finished cells to the shared layouts, once
 * for a listing and once for a single post. A value that is missing from a record becomes an empty
 * text, so rows keep their number of cells. The CSV branches write the text as read and do not
 * consult the clock, while escaping for a terminal happens later, inside the table, row and block
 * layouts. Headings and cells are matched by position alone, so a new column has to be added to
 * both in the same place.
 */
#include "output/post_printers.h"

#include <algorithm>
#include <optional>

#include "core/counts.h"
#include "output/text_layouts.h"
#include "records/field_readers.h"
#include "records/json_access.h"
#include "records/record_ids.h"
#include "records/time_format.h"

namespace vell {
namespace {

// Only the table uses this list; the CSV heading comes from tweet_csv_header, so a changed column
// has to be changed there too.
const std::vector<std::string> kListingHeadings = {"ID", "Posted at", "Screen name", "Text"};
const std::vector<std::string> kStatusHeadings = {
    "ID", "Posted at", "Screen name", "Text", "Retweets", "Favorites", "Source", "Location"};

// The author of a post; a JSON null when it names none.
const Json& author_of(const TweetRecord& post) {
  // Static because a reference to it is returned: a local object would be gone before the caller
  // could read it.
  static const Json kNone;
  const Json* user = member(post, "user");
  return user == nullptr ? kNone : *user;
}

std::string csv_time_or_empty(const std::optional<Instant>& time) {
  return time ? csv_time(*time) : std::string();
}

// The posts in printing order, as pointers into the caller's list.
std::vector<const TweetRecord*> in_order(const std::vector<TweetRecord>& posts, bool reverse) {
  // Pointers spare a copy of each record, but they stay valid only while the caller's list is
  // neither changed nor destroyed.
  std::vector<const TweetRecord*> ordered;
  ordered.reserve(posts.size());
  for (const TweetRecord& post : posts) ordered.push_back(&post);
  // Only the pointers change places, so the caller's list keeps its order: posts A, B, C print as
  // C, B, A.
  if (reverse) std::reverse(ordered.begin(), ordered.end());
  return ordered;
}

// The client name of a `source`: everything between '<' and '>' dropped,
// the brackets too; a stray '>' is dropped, an unclosed '<' drops the rest.
std::string strip_markup(std::string_view source) {
  std::string out;
  // A flag and not a depth, so the first '>' ends the markup however many '<' came before:
  // "<a<b>c>d" gives "cd".
  bool inside = false;
  for (char c : source) {
    if (c == '<') {
      inside = true;
    } else if (c == '>') {
      inside = false;
    } else if (!inside) {
      out += c;
    }
  }
  return out;
}

}  // namespace

void print_tweets(const std::vector<TweetRecord>& posts, const PrintFormat& format,
                  OutputStream& out, const Clock& clock) {
  if (posts.empty()) return;
  const auto ordered = in_order(posts, format.reverse);
  const bool decode_uris = format.decode_uris;

  if (format.layout == PrintLayout::Csv) {
    write_line(out, tweet_csv_header());
    // One buffer serves the whole listing; write_csv_line clears it before each line.
    std::string line;
    for (const TweetRecord* post : ordered) {
      // The fields are passed as views of temporary strings, which live until this statement ends.
      // The list must therefore not be stored for later use.
      write_csv_line(
          out, line,
          {object_id(*post).value_or(std::string()), csv_time_or_empty(created_at_time(*post)),
           screen_name_of(author_of(*post)), tweet_text(*post, decode_uris)});
    }
    return;
  }

  if (format.layout == PrintLayout::Long) {
    // Read once, so that the relative times of all rows are measured from the same instant.
    const Instant now = clock();
    const bool relative = format.relative_dates;
    std::vector<TableRow> rows;
    rows.reserve(ordered.size());
    for (const TweetRecord* post : ordered) {
      rows.push_back({object_id(*post).value_or(std::string()),
                      ls_time(created_at_time(*post), relative, now),
                      at_name(screen_name_of(author_of(*post))), tweet_text(*post, decode_uris)});
    }
    print_table(kListingHeadings, std::move(rows), out);
    return;
  }

  for (const TweetRecord* post : ordered) {
    print_tweet_block(out, screen_name_of(author_of(*post)), tweet_text(*post, decode_uris));
  }
}

void print_status(const TweetRecord& post, const PrintFormat& format, OutputStream& out,
                  const Clock& clock) {
  // The fields are read before the layout is chosen, so the three branches below show the same
  // values and differ only in their form.
  const std::string id = object_id(post).value_or(std::string());
  const std::optional<Instant> time = created_at_time(post);
  // This view takes the `screen_name` member only, without the `username`
  // fall-back of the listings.
  std::string name;
  if (const Json* user = object_member(post, "user")) name = string_or_empty(*user, "screen_name");
  const std::string text = tweet_text(post, format.decode_uris);
  const std::int64_t retweets = count_key(post, "retweet_count");
  const std::int64_t favorites = count_key(post, "favorite_count");
  const std::string source = strip_markup(string_or_empty(post, "source"));
  const std::string location = location_of(post);

  if (format.layout == PrintLayout::Csv) {
    write_line(out, csv_row(kStatusHeadings));
    // Counts are plain digits here and in the table, so 1234567 stays in one piece; the
    // label/value rows pass them through number_with_delimiter.
    write_line(out, csv_row({id, csv_time_or_empty(time), name, text, std::to_string(retweets),
                             std::to_string(favorites), source, location}));
    return;
  }

  if (format.layout == PrintLayout::Long) {
    std::vector<TableRow> rows;
    rows.push_back({id, ls_time(time, format.relative_dates, clock()), at_name(name), text,
                    std::to_string(retweets), std::to_string(favorites), source, location});
    print_table(kStatusHeadings, std::move(rows), out);
    return;
  }

  // Stays empty when the post has no time; the "Posted at" row is still printed, with an empty
  // value.
  std::string posted_at;
  if (time) {
    // One reading serves both the time and its distance, so the two agree. The time is asked for
    // with `relative` false, as the distance follows in brackets.
    const Instant now = clock();
    posted_at = concat({ls_time(time, false, now), " (", time_ago_in_words(*time, now), " ago)"});
  }
  std::vector<KeyValueRow> rows = {
      {"ID", id},
      {"Text", text},
      {"Screen name", at_name(name)},
      {"Posted at", posted_at},
      {"Retweets", number_with_delimiter(retweets)},
      {"Favorites", number_with_delimiter(favorites)},
      {"Source", source},
  };
  // The one row that is left out when its value is empty.
  if (!location.empty()) rows.emplace_back("Location", location);
  print_key_values(rows, out);
}

}  // namespace vell
