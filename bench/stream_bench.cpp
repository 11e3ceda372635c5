// The event path of a stream, from one line as the reader hands it over to
// the printed row: the reader's per-line work (UTF-8 check, trimming, JSON
// parse), the rebuild into a post and the printing in each layout, with the
// write and flush of each event. Items per second are events per second.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "commands/stream_events.h"
#include "core/console.h"
#include "core/utf8.h"

namespace vell {
namespace {

const Clock kClock = fixed_clock(Instant{1719792000, 0});  // 2024-07-01T00:00:00Z

// Filtered-stream events as the service sends them: the post, its author in
// "includes" and the matching rule; texts of 100 to 280 bytes, a few with
// line feeds and non-ASCII letters.
std::vector<std::string> make_lines(std::size_t n) {
  std::vector<std::string> lines;
  lines.reserve(n);
  const std::string words =
      "Harbour walk this morning, the tide was out and the gulls were loud. Café by the quay "
      "after.\n\nMore pictures later, and a longer note about the boats, the nets, the weather "
      "and the people on the pier who were fishing all day long without a single bite.";
  for (std::size_t i = 0; i < n; ++i) {
    const std::string id = std::to_string(1800000000000000000ULL + i);
    const std::string author = std::to_string(1000 + i % 500);
    const Json event = {
        {"data",
         {{"id", id},
          {"text", words.substr(0, 100 + (i * 37) % 180) + " #" + std::to_string(i)},
          {"author_id", author},
          {"created_at", "2024-06-30T12:" + std::to_string(10 + i % 50) + ":00.000Z"},
          {"edit_history_tweet_ids", {id}}}},
        {"includes",
         {{"users",
           {{{"id", author}, {"name", "Name " + author}, {"username", "user" + author}}}}}},
        {"matching_rules", {{{"id", "1799"}, {"tag", "vell-core-1719792000000-0"}}}}};
    lines.push_back(event.dump() + "\r\n");
  }
  return lines;
}

void BM_StreamEvent(benchmark::State& state, PrintLayout layout) {
  const std::vector<std::string> lines = make_lines(1000);
  StringOutputStream out;
  PrintFormat format;
  format.layout = layout;
  EventPrinter printer{format, out, kClock, std::nullopt};
  std::size_t next = 0;
  for (auto _ : state) {
    std::string_view line = lines[next];
    next = (next + 1) % lines.size();
    if (!is_valid_utf8(line)) state.SkipWithError("not UTF-8");
    line.remove_suffix(2);  // CR LF
    const Json event = parse_json(trim_white_space(line));
    benchmark::DoNotOptimize(on_stream_event(printer, event));
    if (out.text().size() > (1u << 20)) out.clear();
  }
  state.SetItemsProcessed(state.iterations());
}

// The reader's share of the event path: the line parsed into a JSON value
// and that value dropped again, nothing printed.
void BM_StreamEventParse(benchmark::State& state) {
  const std::vector<std::string> lines = make_lines(1000);
  std::size_t next = 0;
  for (auto _ : state) {
    std::string_view line = lines[next];
    next = (next + 1) % lines.size();
    if (!is_valid_utf8(line)) state.SkipWithError("not UTF-8");
    line.remove_suffix(2);
    const Json event = parse_json(trim_white_space(line));
    benchmark::DoNotOptimize(event.is_object());
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_MatrixEvent(benchmark::State& state) {
  // Japanese posts of about 60 characters, half of them kana.
  std::vector<std::string> lines;
  for (int i = 0; i < 100; ++i) {
    lines.push_back(
        Json{{"data",
              {{"id", std::to_string(i)},
               {"text", "今日はとてもいい天気ですね。海へ行きました、" + std::to_string(i) +
                            "回目の散歩です。また明日もいきたいとおもいます。"}}}}
            .dump() +
        "\n");
  }
  StringOutputStream out;
  MatrixPrinter printer{out, std::nullopt};
  std::size_t next = 0;
  for (auto _ : state) {
    const Json event = parse_json(trim_white_space(lines[next]));
    next = (next + 1) % lines.size();
    benchmark::DoNotOptimize(on_matrix_event(printer, event));
    if (out.text().size() > (1u << 20)) out.clear();
  }
  state.SetItemsProcessed(state.iterations());
}

BENCHMARK_CAPTURE(BM_StreamEvent, csv, PrintLayout::Csv);
BENCHMARK_CAPTURE(BM_StreamEvent, long, PrintLayout::Long);
BENCHMARK_CAPTURE(BM_StreamEvent, blocks, PrintLayout::Human);
BENCHMARK(BM_StreamEventParse);
BENCHMARK(BM_MatrixEvent);

}  // namespace
}  // namespace vell
