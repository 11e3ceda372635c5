// Start-up work that every run repeats: reading the six command scripts and
// building the command line from them.
#include <benchmark/benchmark.h>

#include "cli/command_line.h"
#include "cli/root_command.h"
#include "manifest/command_set.h"
#include "manifest/embedded_scripts.h"
#include "manifest/script_patterns.h"

namespace vell {
namespace {

// Once per process: the fifteen patterns, for ASCII scripts (every run) and
// for scripts with other characters (only when such a text is met).
void BM_CompilePatterns(benchmark::State& state) {
  const auto text = static_cast<ScriptPatterns::Text>(state.range(0));
  for (auto _ : state) {
    ScriptPatterns patterns(text);
    benchmark::DoNotOptimize(&patterns);
  }
}
BENCHMARK(BM_CompilePatterns)
    ->Arg(static_cast<int>(ScriptPatterns::Text::Ascii))
    ->Arg(static_cast<int>(ScriptPatterns::Text::Unicode))
    ->Unit(benchmark::kMicrosecond);

void BM_ParseScripts(benchmark::State& state) {
  for (auto _ : state) {
    CommandSet set = load_command_set(embedded_scripts());
    benchmark::DoNotOptimize(set.commands.data());
  }
}
BENCHMARK(BM_ParseScripts)->Unit(benchmark::kMicrosecond);

void BM_BuildRootCommand(benchmark::State& state) {
  const CommandSet set = load_command_set(embedded_scripts());
  for (auto _ : state) {
    RootCommand root = build_root_command(set.class_options, set.commands, set.version_aliases);
    benchmark::DoNotOptimize(root.app.get());
  }
}
BENCHMARK(BM_BuildRootCommand)->Unit(benchmark::kMicrosecond);

// What a run does before its command starts: parse the scripts, build the
// definition and parse a typical command line against it.
void BM_ScriptsToParsedCommand(benchmark::State& state) {
  const std::vector<std::string> argv{"vell", "timeline", "--number", "5", "-a", "alice"};
  for (auto _ : state) {
    CommandSet set = load_command_set(embedded_scripts());
    ParseOutcome outcome = parse_command_line(set, argv);
    benchmark::DoNotOptimize(&outcome);
  }
}
BENCHMARK(BM_ScriptsToParsedCommand)->Unit(benchmark::kMicrosecond);

void BM_RootHelp(benchmark::State& state) {
  const CommandSet set = load_command_set(embedded_scripts());
  for (auto _ : state) {
    std::string help = root_help(set, {"vell"});
    benchmark::DoNotOptimize(help.data());
  }
}
BENCHMARK(BM_RootHelp)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vell
