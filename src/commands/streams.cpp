// The streams: the sample stream and the filtered stream, each post printed
// as it arrives until the connection ends, the stream fails, the event limit
// is reached or standard output is gone (a write fails, or, while the stream
// is quiet, the reader is seen to have gone). The filtered commands add their
// rules first and delete them afterwards, however the stream ended; an
// interrupt stops the stream and ends the run only once the rules are gone
// (commands/stream_interrupt.h).
#include <functional>

#include "api/app_only_listings.h"
#include "commands/command_rows.h"
#include "commands/ids.h"
#include "commands/list_ids.h"
#include "commands/option_values.h"
#include "commands/stream_events.h"
#include "commands/stream_interrupt.h"
#include "commands/stream_rules.h"
#include "output/terminal_text.h"

namespace vell {
namespace {

constexpr std::string_view kSamplePath = "/2/tweets/sample/stream";
constexpr std::string_view kFilterPath = "/2/tweets/search/stream";
// The hiragana letter no, then lang:ja: the rule of the matrix display.
constexpr std::string_view kMatrixRule = "\xE3\x81\xAE lang:ja";

Params post_fields() {
  return {{"tweet.fields", "author_id,created_at"}, {"expansions", "author_id"}};
}

using StreamRead = std::function<Expected<void, CliError>()>;

// Reads the stream into `handler`. A quiet stream ends too, as the event
// limit ends it, once standard output is seen to have no reader left, so
// that `vell stream search cats | head -n 1` lets go of the connection and
// the rules without waiting for the next post. A write that failed ends it
// with its error (`write_error`, the printer's).
Expected<void, CliError> read_stream(CommandContext& context, std::string_view path, Params params,
                                     const StreamHandler& handler,
                                     const std::optional<IoError>& write_error) {
  HttpClient& client = context.backend().client();
  client.set_stream_check([&out = context.console.out] { return out.reader_gone(); });
  auto streamed = context.backend().stream(path, std::move(params), handler);
  client.set_stream_check({});
  if (!streamed) return Unexpected(std::move(streamed).error());
  if (write_error) return Unexpected(*write_error);
  return {};
}

// The heading, then every post of the stream. A heading that cannot be
// written ends the command before the stream opens.
Expected<void, CliError> run_stream_printer(CommandContext& context, std::string_view path,
                                            Params params) {
  const PrintFormat format = read_print_format(context.options);
  OutputStream& out = context.console.out;
  if (const std::string heading = stream_heading(format.layout); !heading.empty()) {
    auto delivered = put_stream_text(out, heading);
    if (!delivered) return Unexpected(std::move(delivered).error());
    if (!*delivered) return {};
  }
  EventPrinter printer{format, out, context.clock, stream_max_events()};
  return read_stream(
      context, path, std::move(params),
      [&](const Json& event) { return on_stream_event(printer, event); }, printer.write_error);
}

// Adds the rules of `terms`, runs `read` and deletes the rules again, those
// the add may have left when it failed too. A clean-up that fails leaves
// rules of this run on the service, however the stream ended: that is told
// on its own line, "Stream rules not deleted: REASON", and the run fails,
// with the error of the add or else that of the stream beside it when there
// is one. After an interrupt the process ends by its signal once the rules
// are deleted.
Expected<int, CliError> with_stream_rules(CommandContext& context,
                                          const std::vector<std::string>& terms,
                                          const StreamRead& read) {
  StreamInterrupts interrupts(context.backend().client(), context.console);
  AddedRules added;
  auto adding = add_stream_rules(context.backend(), terms, context.clock, added);
  Expected<void, CliError> streamed;
  if (adding && !interrupts.interrupted()) streamed = read();
  interrupts.begin_clean_up();
  auto deleted = delete_stream_rules(context.backend(), added);
  if (!deleted) {
    (void)context.console.err.write(
        "Stream rules not deleted: " + terminal_line(error_display_text(deleted.error())) + "\n");
    // When the clean-up's failure alone ends the run, its hint follows its
    // line; beside another error, the runner's report gives the hint of both.
    if (adding && streamed) {
      if (const auto hint = error_hint(deleted.error())) {
        (void)context.console.err.write(std::string(*hint) + "\n");
      }
    }
  }
  interrupts.end_of_stream();
  // The error that wins stands for the clean-up's refusals too.
  const auto with_clean_up = [&](CliError error) {
    if (!deleted) take_statuses(error, deleted.error());
    return Unexpected(std::move(error));
  };
  if (!adding) return with_clean_up(std::move(adding).error());
  if (!streamed) return with_clean_up(std::move(streamed).error());
  return deleted ? 0 : 1;
}

Expected<int, CliError> filter_stream(CommandContext& context,
                                      const std::vector<std::string>& terms) {
  return with_stream_rules(context, terms,
                           [&] { return run_stream_printer(context, kFilterPath, post_fields()); });
}

// `stream all`: the sample stream; no rules.
Expected<int, CliError> stream_all(CommandContext& context) {
  auto streamed = run_stream_printer(context, kSamplePath, post_fields());
  if (!streamed) return Unexpected(std::move(streamed).error());
  return 0;
}

// `stream search KEYWORD...`: each keyword one term, as typed.
Expected<int, CliError> stream_search(CommandContext& context) {
  return filter_stream(context, context.args);
}

// `stream users USER_ID...`: posts from those ids; nothing is looked up.
Expected<int, CliError> stream_users(CommandContext& context) {
  return filter_stream(context, from_terms(trim_each(context.args)));
}

// `stream timeline`: posts from the accounts the authenticated one follows.
Expected<int, CliError> stream_timeline(CommandContext& context) {
  auto id = own_user_id(context.backend());
  if (!id) return Unexpected(std::move(id).error());
  auto followed = follow_graph_ids(context.backend(), *id, "following");
  if (!followed) return Unexpected(std::move(followed).error());
  if (followed->empty()) return 0;
  return filter_stream(context, from_terms(*followed));
}

// `stream list [USER/]LIST`: posts from the list's members.
Expected<int, CliError> stream_list(CommandContext& context) {
  auto list_id = list_id_of(context.backend(), context.args.front(), context.options.flag(kId),
                            context.active_user);
  if (!list_id) return Unexpected(std::move(list_id).error());
  auto members = list_member_ids(context.backend(), *list_id);
  if (!members) return Unexpected(std::move(members).error());
  if (members->empty()) return 0;
  return filter_stream(context, from_terms(*members));
}

// `stream matrix`, `matrix`: Japanese posts as green characters.
Expected<int, CliError> matrix(CommandContext& context) {
  return with_stream_rules(context, {std::string(kMatrixRule)}, [&] {
    MatrixPrinter printer{context.console.out, stream_max_events()};
    return read_stream(
        context, kFilterPath, {{"tweet.fields", "text"}},
        [&](const Json& event) { return on_matrix_event(printer, event); }, printer.write_error);
  });
}

constexpr CommandRow kRows[] = {
    {.group = "stream", .word = "all", .minimum = 0, .body = stream_all},
    {.group = "stream", .word = "search", .minimum = 1, .body = stream_search},
    {.group = "stream", .word = "timeline", .minimum = 0, .body = stream_timeline},
    {.group = "stream", .word = "users", .minimum = 1, .body = stream_users},
    {.group = "stream", .word = "list", .minimum = 1, .body = stream_list},
    {.group = "stream", .word = "matrix", .minimum = 0, .body = matrix},
    {.word = "matrix", .minimum = 0, .body = matrix},
};

}  // namespace

std::span<const CommandRow> stream_commands() { return kRows; }

}  // namespace vell
