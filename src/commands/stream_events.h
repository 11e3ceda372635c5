// The events of a stream: each JSON value the reader hands over is turned
// into a post in the v1.1 layout and printed at once, in the layout of the
// print format, or, for the matrix display, as a run of coloured characters.
// Each event is written with one write and flushed, so that a reader on a
// pipe sees it as it arrives. A write that fails ends the stream: one to a
// reader that went away (EPIPE) as the event limit does, any other (a full
// disk) with its error.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/console.h"
#include "core/json.h"
#include "output/clock.h"
#include "output/print_format.h"

namespace vell {

// The event limit: VELL_STREAM_MAX_EVENTS when it is set and valid UTF-8,
// else QUIB_STREAM_MAX_EVENTS the same way; the chosen value read by
// parse_count (digits after one optional '+'), nothing when it reads as no
// count. Nothing: no limit.
std::optional<std::uint64_t> stream_max_events();

// The heading written before a post stream opens: the CSV heading, the
// heading of the column lines, or nothing for blocks; with its line feed.
std::string stream_heading(PrintLayout layout);

// Writes `text` and flushes it: true when that went well, false when the
// reader has gone (EPIPE: the output ends quietly, as at the event limit),
// else the write's error.
Expected<bool, IoError> put_stream_text(OutputStream& out, std::string_view text);

struct EventPrinter {
  PrintFormat format;
  OutputStream& out;
  const Clock& clock;  // the now of the column lines' times
  std::optional<std::uint64_t> limit;
  std::uint64_t count = 0;  // posts printed
  // A write that failed other than by EPIPE: the error the stream ends with.
  std::optional<IoError> write_error = std::nullopt;
};

// Prints the post of the event, if it is one; false when the stream must
// end: `limit` posts printed (a limit of 0 stops after the first), or the
// write failed (see write_error).
bool on_stream_event(EventPrinter& printer, const Json& event);

struct MatrixPrinter {
  OutputStream& out;
  std::optional<std::uint64_t> limit;
  std::uint64_t count = 0;                            // runs printed
  std::optional<IoError> write_error = std::nullopt;  // as for EventPrinter
};

// Writes the post's characters from U+3000 to U+309F, last first, in bold
// green on black, without a line end; a post without such characters prints
// and counts nothing. False as for on_stream_event.
bool on_matrix_event(MatrixPrinter& printer, const Json& event);

}  // namespace vell
