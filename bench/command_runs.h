// Whole command runs timed in a benchmark: the run's streams in memory, and
// the loop that resets the fake service between runs.
#pragma once

#include <benchmark/benchmark.h>

#include <string>

#include "core/console.h"

namespace vell::bench {

// A run's standard streams, in memory; input is empty.
struct RunStreams {
  StringOutputStream out;
  StringOutputStream err;
  StringInputStream in{""};
  Console console{out, err, in};
};

// Times `run` once per iteration. Before each run, untimed: `reset` (the fake
// service rewound, its requests cleared) and both output streams emptied.
// `run` returns an empty text when it went as expected, else the reason, with
// which the benchmark stops.
template <class Reset, class Run>
void time_runs(benchmark::State& state, RunStreams& streams, Reset&& reset, Run&& run) {
  for (auto _ : state) {
    state.PauseTiming();
    reset();
    streams.out.clear();
    streams.err.clear();
    state.ResumeTiming();
    if (const std::string failure = run(); !failure.empty()) {
      state.SkipWithError(failure.c_str());
      break;
    }
  }
}

}  // namespace vell::bench
