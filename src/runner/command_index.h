// The command index: the rows of every command file (commands/command_rows.h)
// joined, every command path of the scripts once. Words match exactly:
// case-sensitive, whole words, no prefixes, no aliases (the command line has
// already turned aliases into the canonical words).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "cli/parsed_options.h"
#include "commands/command_context.h"

namespace vell {

// All 75 paths: the five local ones and the 70 remote ones.
std::span<const CommandRow> command_index();

// The row of a path of one or two words; nullptr for any other path.
const CommandRow* find_command(const std::vector<std::string>& path);

// The fewest positional arguments the command needs with these options.
std::uint64_t required_arguments(const CommandRow& row, const ParsedOptions& options);

}  // namespace vell
