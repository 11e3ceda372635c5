#include "commands/stream_events.h"

#include <cstdlib>

#include "core/counts.h"
#include "core/utf8.h"
#include "output/text_layouts.h"
#include "records/api_time.h"
#include "records/field_readers.h"
#include "records/json_access.h"
#include "records/record_ids.h"
#include "records/time_format.h"

namespace vell {
namespace {

// The widths of the first three columns of the column lines, in characters.
constexpr std::size_t kIdWidth = 18;
constexpr std::size_t kTimeWidth = 12;
constexpr std::size_t kNameWidth = 20;

constexpr std::string_view kMatrixStart = "\x1b[1;32;40m";
constexpr std::string_view kMatrixEnd = "\x1b[0m";

// The author of a post whose event names none.
constexpr std::string_view kUnknownAuthor = "unknown";

// `cell` and blanks up to `width` characters; a longer cell is kept whole.
void append_column(std::string& line, std::string_view cell, std::size_t width) {
  append_padded(line, cell, width);
  line += "  ";
}

std::string column_line(std::string_view id, std::string_view time, std::string_view name,
                        std::string_view text) {
  std::string line;
  line.reserve(kIdWidth + kTimeWidth + kNameWidth + text.size() + 8);
  append_column(line, id, kIdWidth);
  append_column(line, time, kTimeWidth);
  append_column(line, name, kNameWidth);
  line += text;
  line += '\n';
  return line;
}

bool below_limit(std::uint64_t count, const std::optional<std::uint64_t>& limit) {
  return !limit || count < *limit;
}

std::string_view string_or_none(const Json& record, std::string_view key) {
  const std::string* text = string_member(record, key);
  return text != nullptr ? std::string_view(*text) : std::string_view();
}

// The post of a stream event, read in place: it points into the event, which
// must outlive it.
struct StreamPost {
  // An event in the older layout (it has a top-level "text"), used as it is.
  const Json* record = nullptr;
  // Otherwise the parts of the event's "data": the id and the time (empty
  // when they are no strings), the text, the author's id ("unknown" when it
  // names none) and name (from "includes", else the author's id).
  std::string_view id;
  std::string_view text;
  std::string_view created_at;
  std::string_view author_id;
  std::string_view screen_name;
};

// The name of the author `author_id` among the `users` of an event's
// "includes": the first user object whose string "id" equals it and that has
// a string "username" (or, without a "username" member, a string
// "screen_name"); nullptr when none has.
const std::string* event_author_username(const Json& users, std::string_view author_id) {
  if (!users.is_array()) return nullptr;
  for (const Json& user : users) {
    const std::string* id = string_member(user, "id");
    if (id == nullptr || *id != author_id) continue;
    // A "username" member decides, even when it is no string.
    const Json* name = member(user, "username");
    if (name == nullptr) name = member(user, "screen_name");
    if (name == nullptr) continue;
    if (const std::string* text = as_string(*name)) return text;
  }
  return nullptr;
}

// The post of an event: an object with a top-level "text" is a post in the
// older layout; otherwise its "data" must be an object with a string "text".
// Anything else (system messages, error objects) is no post.
std::optional<StreamPost> stream_event_to_tweet(const Json& event) {
  if (!event.is_object()) return std::nullopt;
  StreamPost post;
  if (has_member(event, "text")) {
    post.record = &event;
    return post;
  }
  const Json* data = object_member(event, "data");
  if (data == nullptr) return std::nullopt;
  const std::string* text = string_member(*data, "text");
  if (text == nullptr) return std::nullopt;

  post.text = *text;
  post.id = string_or_none(*data, "id");
  post.created_at = string_or_none(*data, "created_at");
  const std::string* author = string_member(*data, "author_id");
  post.author_id = author != nullptr ? std::string_view(*author) : kUnknownAuthor;
  post.screen_name = post.author_id;
  if (const Json* includes = object_member(event, "includes")) {
    if (const Json* users = array_member(*includes, "users")) {
      if (const std::string* name = event_author_username(*users, post.author_id)) {
        post.screen_name = *name;
      }
    }
  }
  return post;
}

// What a post prints: its id, time, author's name and text.
struct PrintedPost {
  std::string id;
  std::optional<Instant> time;
  std::string name;
  std::string text;
};

PrintedPost printed(const StreamPost& post, bool decode_uris) {
  if (post.record != nullptr) {
    static const Json kNoUser;
    const Json* user = member(*post.record, "user");
    return {object_id(*post.record).value_or(std::string()), created_at_time(*post.record),
            screen_name_of(user != nullptr ? *user : kNoUser),
            tweet_text(*post.record, decode_uris)};
  }
  // A rebuilt post has no links to expand.
  return {std::string(post.id), parse_api_time(post.created_at), std::string(post.screen_name),
          std::string(post.text)};
}

}  // namespace

std::optional<std::uint64_t> stream_max_events() {
  for (const char* name : {"VELL_STREAM_MAX_EVENTS", "QUIB_STREAM_MAX_EVENTS"}) {
    // The first one set to UTF-8 text decides, even when it reads as no count.
    const char* value = std::getenv(name);
    if (value != nullptr && is_valid_utf8(value)) return parse_count(value);
  }
  return std::nullopt;
}

Expected<bool, IoError> put_stream_text(OutputStream& out, std::string_view text) {
  auto written = out.write(text);
  if (written) written = out.flush();
  if (written) return true;
  if (written.error().is_broken_pipe()) return false;
  return Unexpected(std::move(written).error());
}

std::string stream_heading(PrintLayout layout) {
  switch (layout) {
    case PrintLayout::Csv:
      return tweet_csv_header() + '\n';
    case PrintLayout::Long:
      return column_line("ID", "Posted at", "Screen name", "Text");
    case PrintLayout::Human:
      break;
  }
  return {};
}

bool on_stream_event(EventPrinter& printer, const Json& event) {
  const std::optional<StreamPost> post = stream_event_to_tweet(event);
  if (!post) return true;
  const auto [id, time, name, text] = printed(*post, printer.format.decode_uris);

  std::string written;
  switch (printer.format.layout) {
    case PrintLayout::Csv:
      written = csv_row({id, time ? csv_time(*time) : std::string(), name, text});
      written += '\n';
      break;
    case PrintLayout::Long:
      written = column_line(one_line_text(id),
                            ls_time(time, printer.format.relative_dates, printer.clock()),
                            one_line_text(at_name(name)), one_line_text(text));
      break;
    case PrintLayout::Human: {
      StringOutputStream block;
      print_tweet_block(block, name, text);
      written = block.take();
      break;
    }
  }
  auto delivered = put_stream_text(printer.out, written);
  ++printer.count;
  if (!delivered) printer.write_error = std::move(delivered).error();
  return delivered && *delivered && below_limit(printer.count, printer.limit);
}

bool on_matrix_event(MatrixPrinter& printer, const Json& event) {
  const std::optional<StreamPost> post = stream_event_to_tweet(event);
  if (!post) return true;
  const std::string text =
      post->record != nullptr ? tweet_text(*post->record, false) : std::string(post->text);

  // The kept characters, last first; whole characters, never their bytes.
  std::string kept;
  for (std::size_t at = text.size(); at > 0;) {
    std::size_t start = at - 1;
    while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
    const Utf8Char c = utf8_char_at(text, start);
    if (c.length == at - start && c.code_point >= 0x3000 && c.code_point <= 0x309F) {
      kept.append(text, start, at - start);
    }
    at = start;
  }
  if (!kept.empty()) {
    auto delivered = put_stream_text(printer.out, concat({kMatrixStart, kept, kMatrixEnd}));
    ++printer.count;
    if (!delivered) printer.write_error = std::move(delivered).error();
    if (!delivered || !*delivered) return false;
  }
  return below_limit(printer.count, printer.limit);
}

}  // namespace vell
