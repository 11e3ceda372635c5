// Reading the settings text in the shapes that cost the reader most: 1 MiB
// files (the size limit) of deep nesting, of many small nodes, of one long
// scalar, and files whose aliases repeat as much as the limits allow. Each
// reports its time and, as the counter `peak_kib`, the most memory one read
// adds to the process (resident, from getrusage). The shapes are those that
// the reader test checks are read or refused.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "settings/rc_limits.h"
#include "settings/yaml_reader.h"

namespace vell {
namespace {

// `head`, then `piece` as often as the text stays within the size limit with
// `tail` after it.
std::string filled(std::string head, std::string_view piece, std::string_view tail) {
  while (head.size() + piece.size() + tail.size() <= kRcSizeLimit) head += piece;
  return head + std::string(tail);
}

std::string repeated(std::string_view piece, std::size_t count) {
  std::string text;
  text.reserve(piece.size() * count);
  for (std::size_t i = 0; i < count; ++i) text += piece;
  return text;
}

struct Shape {
  const char* name;
  std::string text;
  long peak_kib = -1;  // read_peak_kib of the text
};

std::vector<Shape>& shapes() {
  static std::vector<Shape> all = [] {
    const std::string deep_sequence = repeated("[", 509) + repeated("]", 509);
    const std::string deep_mapping = repeated("{a: ", 509) + "b" + repeated("}", 509);
    return std::vector<Shape>{
        {"deep_sequences", filled("junk:\n", "- " + deep_sequence + "\n", "")},
        {"deep_mappings", filled("junk:\n", "- " + deep_mapping + "\n", "")},
        {"flat_keys", filled("", "key: value\n", "")},
        {"accounts", filled("profiles:\n", "  a:\n    k: {username: a, token: t}\n", "")},
        {"accounts_in_flow_style", filled("profiles: {", "a: {k: {username: a}}, ", "}\n")},
        {"anchors_and_aliases", filled("junk:\n", "- &a x\n- *a\n", "")},
        {"one_long_scalar", filled("junk: ", "x", "\n")},
        {"aliases_of_a_long_text", "junk: " + std::string(200000, 'j') + "\ntext: &t " +
                                       std::string(1000, 't') + "\nprofiles: {" +
                                       repeated("a: {k: {token: *t}}, ", 1100) + "}\n"},
        {"aliases_of_a_wide_map", "junk: " + std::string(200000, 'j') + "\nkeys: &k {" +
                                      repeated("k: , ", 1000) + "}\nprofiles: {" +
                                      repeated("p: *k, ", 40) + "}\n"},
    };
  }();
  return all;
}

long peak_rss_kib() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;  // KiB on Linux
}

// The most resident memory that one read of `text` adds, in KiB, measured in
// a child process: the child starts at the parent's size, so its peak less
// its size at the start is the read's own. The measure is taken before any
// benchmark runs: memory that an earlier read freed stays resident and would
// hide the next read's. -1 when it cannot be measured.
long read_peak_kib(const std::string& text) {
  int pipe_ends[2];
  if (::pipe(pipe_ends) != 0) return -1;
  const pid_t child = ::fork();
  if (child < 0) {
    ::close(pipe_ends[0]);
    ::close(pipe_ends[1]);
    return -1;
  }
  if (child == 0) {
    ::close(pipe_ends[0]);
    const long before = peak_rss_kib();
    {
      auto read = parse_rc_text(text);
      benchmark::DoNotOptimize(read);
    }
    const long added = peak_rss_kib() - before;
    const bool sent = ::write(pipe_ends[1], &added, sizeof added) == sizeof added;
    ::_exit(sent ? 0 : 1);
  }
  ::close(pipe_ends[1]);
  long added = -1;
  if (::read(pipe_ends[0], &added, sizeof added) != sizeof added) added = -1;
  ::close(pipe_ends[0]);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return added;
}

void BM_ReadSettings(benchmark::State& state, const Shape& shape) {
  bool read_fine = false;
  for (auto _ : state) {
    auto read = parse_rc_text(shape.text);
    read_fine = read.has_value();
    benchmark::DoNotOptimize(read);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(shape.text.size()));
  state.counters["file_kib"] = static_cast<double>(shape.text.size()) / 1024.0;
  state.counters["peak_kib"] = static_cast<double>(shape.peak_kib);
  state.counters["read"] = read_fine ? 1 : 0;
}

// One benchmark a shape, named by it: BM_ReadSettings/deep_sequences, ...
[[maybe_unused]] const bool kRegistered = [] {
  for (Shape& shape : shapes()) {
    shape.peak_kib = read_peak_kib(shape.text);
    benchmark::RegisterBenchmark((std::string("BM_ReadSettings/") + shape.name).c_str(),
                                 BM_ReadSettings, shape)
        ->Unit(benchmark::kMillisecond);
  }
  return true;
}();

}  // namespace
}  // namespace vell
