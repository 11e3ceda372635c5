#include "commands/stream_events.h"

#include <cstdlib>

#include "core/counts.h"
#include "core/utf8.h"
#include "output/terminal_text.h"
#include "output/text_layouts.h"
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

// Gathers what a layout writes, so that an event goes out in one write.
class Gathered final : public OutputStream {
 public:
  Expected<void, IoError> write(std::string_view bytes) override {
    text.append(bytes);
    return {};
  }
  std::string text;
};

// `cell` and blanks up to `width` characters; a longer cell is kept whole.
void append_column(std::string& line, std::string_view cell, std::size_t width) {
  line += cell;
  std::size_t chars = 0;
  for (char c : cell) chars += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  if (chars < width) line.append(width - chars, ' ');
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

// Writes the event's text and flushes it; false when either fails.
bool put(OutputStream& out, std::string_view text) {
  return out.write(text).has_value() && out.flush().has_value();
}

bool below_limit(std::uint64_t count, const std::optional<std::uint64_t>& limit) {
  return !limit || count < *limit;
}

std::optional<std::uint64_t> max_events_from(const char* name, bool& decided) {
  const char* value = std::getenv(name);
  if (value == nullptr || !is_valid_utf8(value)) return std::nullopt;
  decided = true;
  return parse_count(value);
}

std::string string_or(const Json& record, std::string_view key, std::string_view fallback) {
  const std::string* text = string_member(record, key);
  return text != nullptr ? *text : std::string(fallback);
}

}  // namespace

std::optional<std::uint64_t> stream_max_events() {
  for (const char* name : {"VELL_STREAM_MAX_EVENTS", "QUIB_STREAM_MAX_EVENTS"}) {
    bool decided = false;
    std::optional<std::uint64_t> limit = max_events_from(name, decided);
    if (decided) return limit;
  }
  return std::nullopt;
}

std::optional<std::string> event_author_username(const Json& users, std::string_view author_id) {
  if (!users.is_array()) return std::nullopt;
  for (const Json& user : users) {
    const std::string* id = string_member(user, "id");
    if (id == nullptr || *id != author_id) continue;
    // A "username" member decides, even when it is no string.
    const Json* name = member(user, "username");
    if (name == nullptr) name = member(user, "screen_name");
    if (name == nullptr) continue;
    if (const std::string* text = as_string(*name)) return *text;
  }
  return std::nullopt;
}

std::optional<TweetRecord> stream_event_to_tweet(const Json& event) {
  if (!event.is_object()) return std::nullopt;
  if (has_member(event, "text")) return event;
  const Json* data = object_member(event, "data");
  if (data == nullptr) return std::nullopt;
  const std::string* text = string_member(*data, "text");
  if (text == nullptr) return std::nullopt;

  const std::string author = string_or(*data, "author_id", "unknown");
  std::optional<std::string> name;
  if (const Json* includes = object_member(event, "includes")) {
    if (const Json* users = array_member(*includes, "users")) {
      name = event_author_username(*users, author);
    }
  }
  const std::string id = string_or(*data, "id", "");
  return Json{{"id", id},
              {"id_str", id},
              {"text", *text},
              {"created_at", string_or(*data, "created_at", "")},
              {"user", {{"screen_name", name ? *name : author}, {"id", author}}}};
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
  const std::optional<TweetRecord> post = stream_event_to_tweet(event);
  if (!post) return true;

  static const Json kNoUser;
  const Json* user = member(*post, "user");
  const std::string id = object_id(*post).value_or(std::string());
  const std::optional<Instant> time = created_at_time(*post);
  const std::string name = screen_name_of(user != nullptr ? *user : kNoUser);
  const std::string text = tweet_text(*post, printer.format.decode_uris);

  std::string written;
  switch (printer.format.layout) {
    case PrintLayout::Csv:
      written = csv_row({id, time ? csv_time(*time) : std::string(), name, text});
      written += '\n';
      break;
    case PrintLayout::Long:
      written = column_line(
          terminal_text(id), ls_time(time, printer.format.relative_dates, printer.clock()),
          terminal_text(at_name(name)), terminal_text(line_feeds_to_blanks(text)));
      break;
    case PrintLayout::Human: {
      Gathered block;
      print_tweet_block(block, name, text);
      written = std::move(block.text);
      break;
    }
  }
  const bool delivered = put(printer.out, written);
  ++printer.count;
  return delivered && below_limit(printer.count, printer.limit);
}

bool on_matrix_event(MatrixPrinter& printer, const Json& event) {
  const std::optional<TweetRecord> post = stream_event_to_tweet(event);
  if (!post) return true;
  const std::string text = tweet_text(*post, false);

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
    const bool delivered = put(printer.out, concat({kMatrixStart, kept, kMatrixEnd}));
    ++printer.count;
    if (!delivered) return false;
  }
  return below_limit(printer.count, printer.limit);
}

}  // namespace vell
