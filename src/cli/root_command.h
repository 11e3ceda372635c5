// Builds the CLI11 definition of the command line from the command records.
// Only the command-line layer (cli/command_line.cpp) and its tests see CLI11.
#pragma once

#include <CLI/CLI.hpp>
#include <memory>
#include <string>
#include <vector>

#include "manifest/manifest.h"

namespace vell {

struct RootCommand {
  std::unique_ptr<CLI::App> app;
  CLI::Option* version_flag = nullptr;  // absent unless the version aliases ask for it
};

// When a command's options and subcommands (or its `args`) are added: at
// once, or when the parse enters the command. Building the whole tree costs
// CLI11 about a millisecond, most of it for commands that a run never
// reaches; a command that the parse enters is complete before any of its
// words are read, and a command it never enters still has its name,
// aliases and about text for matching and for its parent's help.
enum class Completion { Now, OnEntry };

// The root `vell` (shown as `program_name` in help and usage texts): the
// class options as global options, a `--version`/`-v` flag when
// `version_aliases` holds one of those words, and one subcommand per
// command. Never fails: a definition that CLI11 refuses (a clashing or
// malformed name) is left out. With Completion::OnEntry the definition
// refers to `commands`, which must outlive it.
RootCommand build_root_command(const std::vector<OptionSpec>& class_options,
                               const std::vector<CommandSpec>& commands,
                               const std::vector<std::string>& version_aliases,
                               const std::string& program_name = "vell",
                               Completion completion = Completion::OnEntry);

// The long name of an option: its script name with '-' for '_'.
std::string long_option_name(const std::string& script_name);

}  // namespace vell
