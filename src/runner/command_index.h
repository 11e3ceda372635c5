// Every command path the runner accepts, with the fewest positional
// arguments it needs and its body. Words match exactly: case-sensitive,
// whole words, no prefixes, no aliases (the command line has already turned
// aliases into the canonical words).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/parsed_options.h"
#include "commands/command_context.h"

namespace vell {

struct CommandEntry {
  std::string_view group;  // "delete", "list", "search", "set", "stream"; "" for one word
  std::string_view word;
  std::uint64_t minimum;
  CommandBody body = nullptr;        // nullptr: a path this build does not serve yet
  bool file_waives_minimum = false;  // `update` needs no message when a file is attached
};

// All 70 paths, the one-word ones first.
std::span<const CommandEntry> command_index();

// The entry of a path of one or two words; nullptr for any other path.
const CommandEntry* find_command(const std::vector<std::string>& path);

// The fewest positional arguments the command needs with these options.
std::uint64_t required_arguments(const CommandEntry& entry, const ParsedOptions& options);

// The path words joined with one blank.
std::string path_text(const std::vector<std::string>& path);

}  // namespace vell
