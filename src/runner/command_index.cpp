#include "runner/command_index.h"

#include "commands/command_rows.h"

namespace vell {
namespace {

std::vector<CommandRow> joined_rows() {
  std::vector<CommandRow> rows;
  for (auto rows_of :
       {local_commands, account_commands, post_commands, timeline_commands, user_commands,
        follow_graph_commands, list_commands, search_commands, direct_message_commands,
        stream_commands, trend_commands, profile_commands}) {
    const std::span<const CommandRow> file_rows = rows_of();
    rows.insert(rows.end(), file_rows.begin(), file_rows.end());
  }
  return rows;
}

}  // namespace

std::span<const CommandRow> command_index() {
  static const std::vector<CommandRow> index = joined_rows();
  return index;
}

const CommandRow* find_command(const std::vector<std::string>& path) {
  if (path.empty() || path.size() > 2) return nullptr;
  const bool two_words = path.size() == 2;
  const std::string_view group = two_words ? std::string_view(path[0]) : "";
  const std::string_view word = path.back();
  for (const CommandRow& row : command_index()) {
    if (row.group.empty() != !two_words) continue;
    if (row.group == group && row.word == word) return &row;
  }
  return nullptr;
}

std::uint64_t required_arguments(const CommandRow& row, const ParsedOptions& options) {
  if ((row.flags & kFileWaivesMinimum) != 0 && options.text(kFile)) return 0;
  return row.minimum;
}

}  // namespace vell
