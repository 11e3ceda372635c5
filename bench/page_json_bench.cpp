// The JSON cost of one page of 100 posts (timeline_pages.h, about 70 KB):
// the text read into JSON values and rebuilt into v1.1 posts.
#include <benchmark/benchmark.h>

#include <string>

#include "core/json.h"
#include "records/normalize.h"
#include "records/post_page.h"
#include "timeline_pages.h"

namespace vell {
namespace {

// Serialised on the first call and kept in the static, so the benchmarks here all work from the
// same bytes and later calls build nothing.
const std::string& page_text() {
  static const std::string text = bench::timeline_page(0).dump();
  return text;
}

// What the lexer alone costs: every event accepted, nothing built.
struct NoSax : nlohmann::json_sax<Json> {
  // A handler returns true to let the parser go on; false from any of them would end the parse at
  // that event and time only part of the page.
  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return true; }
  bool key(string_t&) override { return true; }
  bool end_object() override { return true; }
  bool start_array(std::size_t) override { return true; }
  bool end_array() override { return true; }
  // Malformed text makes sax_parse return false instead of throwing.
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
    return false;
  }
};

void BM_PageLexOnly(benchmark::State& state) {
  for (auto _ : state) {
    NoSax sax;
    benchmark::DoNotOptimize(Json::sax_parse(page_text(), &sax));
  }
  // Iterations times the text's length gives the bytes read in total, from which the library
  // reports a throughput.
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(page_text().size()));
}

void BM_PageParseDom(benchmark::State& state) {
  for (auto _ : state) {
    // The value lives inside the loop, so freeing its tree is timed along with building it.
    Json page = Json::parse(page_text());
    benchmark::DoNotOptimize(page);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(page_text().size()));
}

void BM_PageRebuildFromDom(benchmark::State& state) {
  // Parsed once, outside the loop, so only the rebuild is timed; being const, the page is the same
  // input for each iteration.
  const Json page = Json::parse(page_text());
  for (auto _ : state) {
    auto posts = normalize_statuses(page);
    benchmark::DoNotOptimize(posts.data());
  }
}

void BM_PageDomThenRebuild(benchmark::State& state) {
  for (auto _ : state) {
    // The parsed page is a temporary, destroyed at the end of this statement, so its parse and
    // release both count.
    auto posts = normalize_statuses(Json::parse(page_text()));
    benchmark::DoNotOptimize(posts.data());
  }
}

// Takes the same text to posts in one call, for comparison with BM_PageDomThenRebuild.
void BM_PageReadIntoPosts(benchmark::State& state) {
  for (auto _ : state) {
    PostPage page = read_post_page(page_text());
    benchmark::DoNotOptimize(page.posts.data());
  }
}

BENCHMARK(BM_PageLexOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PageParseDom)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PageRebuildFromDom)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PageDomThenRebuild)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PageReadIntoPosts)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vell
