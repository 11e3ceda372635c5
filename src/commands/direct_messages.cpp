// The direct-message commands: the messages received and sent
// (`direct_messages`, `direct_messages_sent`), sending one (`dm`) and deleting
// by id (`delete dm`).
//
// A listing reads one page of message events (the older event list stands
// in when the service refuses the newer one), keeps the messages of its
// direction, names the other party of each from the users the answer
// carries and one batch look-up of the rest, and prints nothing until all
// of that is done.
#include <algorithm>
#include <span>

#include "api/api_response.h"
#include "api/http_backend.h"
#include "api/url.h"
#include "api/user_lookup.h"
#include "commands/command_rows.h"
#include "commands/ids.h"
#include "commands/option_values.h"
#include "core/ascii.h"
#include "output/terminal_text.h"
#include "output/text_layouts.h"
#include "records/dm_fields.h"
#include "records/field_readers.h"
#include "records/json_access.h"
#include "records/names.h"
#include "records/record_ids.h"
#include "records/time_format.h"

namespace vell {
namespace {

constexpr std::uint64_t kDefaultCount = 20;
constexpr std::uint64_t kMaxCount = 50;

// ---- Reading the events.

// The `number` option (20 without it) within 1..50, as decimal text.
std::string message_count(const ParsedOptions& options) {
  return std::to_string(
      std::clamp<std::uint64_t>(number_option(options).value_or(kDefaultCount), 1, kMaxCount));
}

// Whether the service refused the newer event list outright (403 or 404),
// so that the older one is worth asking.
bool refused(const ApiError& error) { return error.status == 403 || error.status == 404; }

// The answer holding the events: the newer list, else, when that is
// refused, the older one. Neither read is retried.
Expected<Json, CliError> read_events(HttpBackend& backend, const std::string& count) {
  auto answer = backend.get(
      "/2/dm_events", {{"max_results", count},
                       {"event_types", "MessageCreate"},
                       {"dm_event.fields", "id,sender_id,text,created_at,dm_conversation_id,urls"},
                       {"expansions", "sender_id,participant_ids"},
                       {"user.fields", "id,username"}});
  if (answer) return std::move(answer).value();
  if (!refused(answer.error())) return Unexpected(std::move(answer).error());
  auto older = backend.get("/1.1/direct_messages/events/list.json", {{"count", count}});
  if (!older) {
    ApiError error = std::move(older).error();
    error.take_statuses(answer.error());
    return Unexpected(std::move(error));
  }
  return std::move(older).value();
}

// The answer's event list ("events", else "data"), taken out of it; nothing
// when that member is not an array or the answer is not an object.
Json::array_t take_events(Json& answer) {
  if (!answer.is_object()) return {};
  auto list = answer.find("events");
  if (list == answer.end()) list = answer.find("data");
  if (list == answer.end() || !list->is_array()) return {};
  return std::move(*list->get_ptr<Json::array_t*>());
}

// An event is a message unless its kind ("type", else "event_type") is a
// text that, in small letters and without '_', is not "messagecreate". An
// event without a readable kind counts as a message.
bool is_message(const Json& event) {
  const Json* kind = member(event, "type");
  if (kind == nullptr) kind = member(event, "event_type");
  const std::string* text = kind == nullptr ? nullptr : as_string(*kind);
  if (text == nullptr) return true;
  std::string folded;
  for (char c : *text) {
    if (c != '_') folded += ascii_lower(c);
  }
  return folded == "messagecreate";
}

// ---- Naming the other party.

void enter_records(RecordIndex& names, const Json& records) {
  for (const Json& record : records) {
    if (auto id = object_id(record)) names.insert_or_assign(std::move(*id), record);
  }
}

// The users the answer carries: those of "includes", then its top-level
// "users" (an array of records, or an object of records by id, each also
// entered under its own "id_str").
RecordIndex names_in_answer(const Json& answer) {
  RecordIndex names;
  if (const Json* includes = object_member(answer, "includes")) {
    if (const Json* users = array_member(*includes, "users")) enter_records(names, *users);
  }
  const Json* users = member(answer, "users");
  if (users == nullptr) return names;
  if (users->is_array()) {
    enter_records(names, *users);
  } else if (users->is_object()) {
    for (const auto& [key, record] : users->items()) {
      names.insert_or_assign(key, record);
      if (const std::string* id = string_member(record, "id_str")) {
        names.insert_or_assign(*id, record);
      }
    }
  }
  return names;
}

// Adds the partners the table lacks, asked in one batch look-up, each id
// once. A failed look-up leaves them unnamed: the messages are still worth
// showing.
void look_up_missing_partners(HttpBackend& backend, const Json::array_t& events,
                              const std::string& own_id, bool sent, RecordIndex& names) {
  std::vector<std::string> missing = new_dm_partners(events, own_id, sent, names);
  if (missing.empty()) return;
  std::sort(missing.begin(), missing.end());
  missing.erase(std::unique(missing.begin(), missing.end()), missing.end());
  auto users = users_by_ids(backend, missing);
  if (!users) return;
  for (UserRecord& user : *users) {
    if (auto id = object_id(user)) names.insert_or_assign(std::move(*id), std::move(user));
  }
}

std::string partner_name(const RecordIndex& names, const std::string& partner_id) {
  const auto found = names.find(partner_id);
  return found == names.end() ? std::string() : screen_name_of(found->second);
}

// ---- Printing.

struct Message {
  std::string id;
  std::optional<Instant> time;
  std::string partner;
  std::string text;
};

void print_messages(const std::vector<Message>& messages, const PrintFormat& format,
                    OutputStream& out, const Instant& now) {
  switch (format.layout) {
    case PrintLayout::Csv:
      write_line(out, tweet_csv_header());
      for (const Message& m : messages) {
        write_line(out,
                   csv_row({m.id, m.time ? csv_time(*m.time) : std::string(), m.partner, m.text}));
      }
      return;
    case PrintLayout::Long: {
      std::vector<TableRow> rows;
      rows.reserve(messages.size());
      for (const Message& m : messages) {
        rows.push_back(
            {m.id, ls_time(m.time, format.relative_dates, now), at_name(m.partner), m.text});
      }
      print_table({"ID", "Posted at", "Screen name", "Text"}, std::move(rows), out);
      return;
    }
    case PrintLayout::Human:
      for (const Message& m : messages) print_tweet_block(out, m.partner, m.text);
      return;
  }
}

// `direct_messages` and `direct_messages_sent`: the latest messages the
// authenticated account received, or sent.
Expected<int, CliError> run_direct_messages(CommandContext& context, bool sent) {
  HttpBackend& backend = context.backend();
  auto answer = read_events(backend, message_count(context.options));
  if (!answer) return Unexpected(std::move(answer).error());
  // Without the own id every message would pass for a received one.
  auto own_id = own_user_id(backend);
  if (!own_id) return Unexpected(std::move(own_id).error());

  Json::array_t events = take_events(*answer);
  std::erase_if(events, [&](const Json& event) {
    return !is_message(event) || (dm_sender_id(event) == *own_id) != sent;
  });
  const PrintFormat format = read_print_format(context.options);
  if (format.reverse) std::reverse(events.begin(), events.end());

  RecordIndex names = names_in_answer(*answer);
  look_up_missing_partners(backend, events, *own_id, sent, names);

  std::vector<Message> messages;
  messages.reserve(events.size());
  for (const Json& event : events) {
    messages.push_back({string_or_empty(event, "id"), dm_time(event),
                        partner_name(names, dm_partner_id(event, *own_id, sent)),
                        dm_text(event, format.decode_uris)});
  }
  print_messages(messages, format, context.console.out, context.clock());
  return 0;
}

Expected<int, CliError> direct_messages(CommandContext& context) {
  return run_direct_messages(context, false);
}

Expected<int, CliError> direct_messages_sent(CommandContext& context) {
  return run_direct_messages(context, true);
}

// ---- Sending and deleting.

// `dm USER MESSAGE...`: sends the words joined with blanks to USER (a screen
// name, or an id with `id`); confirms with "Direct Message sent from @{} to
// @{}.".
Expected<int, CliError> dm(CommandContext& context) {
  HttpBackend& backend = context.backend();
  const std::string& user = context.args.front();
  auto recipient = nonempty_user_id(backend, user, context.options.flag(kId));
  if (!recipient) return Unexpected(std::move(recipient).error());
  Json body = {{"text", join_words(std::span(context.args).subspan(1))}};
  const std::string path = "/2/dm_conversations/with/" + path_segment(*recipient) + "/messages";
  if (auto done = checked_answer(backend.post_json(path, std::move(body))); !done) {
    return Unexpected(std::move(done).error());
  }
  write_line(context.console.out, concat({"Direct Message sent from @", context.shown_active_user(),
                                          " to @", terminal_line(strip_at(user)), "."}));
  return 0;
}

// `delete dm DIRECT_MESSAGE_ID...`: deletes each message, in order, printing
// nothing. Every id is checked before the first request: an empty one would
// name the event list itself.
Expected<int, CliError> delete_dm(CommandContext& context) {
  const std::vector<std::string> ids = trim_each(context.args);
  if (std::any_of(ids.begin(), ids.end(), [](const std::string& id) { return id.empty(); })) {
    return Unexpected<CliError>(InputError{"Direct message id must not be empty"});
  }
  for (const std::string& id : ids) {
    auto done = checked_answer(context.backend().del("/2/dm_events/" + path_segment(id), {}));
    if (!done) return Unexpected(std::move(done).error());
  }
  return 0;
}

constexpr CommandRow kRows[] = {
    {.word = "direct_messages", .minimum = 0, .body = direct_messages},
    {.word = "direct_messages_sent", .minimum = 0, .body = direct_messages_sent},
    {.word = "dm", .minimum = 2, .body = dm},
    {.group = "delete", .word = "dm", .minimum = 1, .body = delete_dm},
};

}  // namespace

std::span<const CommandRow> direct_message_commands() { return kRows; }

}  // namespace vell
